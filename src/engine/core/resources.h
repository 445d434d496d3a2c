// Resources by path. Content registers a builder for each path; the first load builds the template (an object
// tree under the scene's template root, whole and with every field set) and later loads reuse it. Other kinds of
// resource (meshes, textures, clips, records) register a value for a path the same way.
#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/handle.h"

namespace engine {

class Object;
class Scene;

class Resources {
 public:
  using Builder = std::function<void(Object& root)>;

  explicit Resources(Scene& scene) : scene_(&scene) {}

  // Registers how to build the template at `path`; a later registration for the same path replaces it.
  void AddTemplate(std::string path, Builder build);
  [[nodiscard]] bool HasTemplate(std::string_view path) const;
  // The template at `path`, built on first use; null (and logged) if nothing is registered there.
  Object* LoadTemplate(std::string_view path);
  // A copy of the template at `path`, under `parent` or at the top of the scene; null if there is none.
  Object* Instantiate(std::string_view path, Object* parent = nullptr);

  // Any other resource: shared values by path.
  template <class T>
  void Add(std::string path, std::shared_ptr<T> value) {
    values_[std::move(path)] = std::move(value);
  }
  template <class T>
  [[nodiscard]] std::shared_ptr<T> Get(std::string_view path) const {
    auto found = values_.find(std::string(path));
    if (found == values_.end()) return nullptr;
    auto* value = std::any_cast<std::shared_ptr<T>>(&found->second);
    return value ? *value : nullptr;
  }

 private:
  Scene* scene_;
  std::unordered_map<std::string, Builder> builders_;
  std::unordered_map<std::string, Handle<Object>> built_;
  std::unordered_map<std::string, std::any> values_;
};

}  // namespace engine
