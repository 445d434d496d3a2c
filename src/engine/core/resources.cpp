/*
 * Builds templates on first load and hands out copies of them. builders_ holds what can be built
 * and built_ what has been, by handle, so a template that is gone reads as empty and is built
 * again.
 */
#include "engine/core/resources.h"

#include "engine/core/engine.h"
#include "engine/core/scene.h"

namespace engine {

void Resources::AddTemplate(std::string path, Builder build) {
  // Forgets the built template so that the next load uses the new builder; it must come before
  // path is moved from.
  built_.erase(path);
  builders_[std::move(path)] = std::move(build);
}

bool Resources::HasTemplate(std::string_view path) const { return builders_.contains(std::string(path)); }

Object* Resources::LoadTemplate(std::string_view path) {
  const std::string key(path);
  if (auto built = built_.find(key); built != built_.end())
    if (Object* object = built->second.get()) return object;
  auto builder = builders_.find(key);
  if (builder == builders_.end()) {
    scene_->engine().log().Error("no resource at {}", path);
    return nullptr;
  }
  const size_t slash = key.rfind('/');
  // The root is named after the last part of the path: "ui/Shop" gives "Shop".
  Object& root = scene_->CreateTemplate(slash == std::string::npos ? key : key.substr(slash + 1));
  scene_->engine().Guard("building a template", [&] { builder->second(root); });
  built_[key] = &root;
  return &root;
}

Object* Resources::Instantiate(std::string_view path, Object* parent) {
  Object* original = LoadTemplate(path);
  return original ? &scene_->Instantiate(*original, parent) : nullptr;
}

}  // namespace engine
