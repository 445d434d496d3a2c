/*
 * Hands a UI builder the template's root wrapped as a Widget, so the root has a RectTransform
 * before the builder runs; a scene builder gets the bare object.
 */
#include "content/kit/catalogue.h"

namespace content::kit {

void Catalogue::AddUIPrefab(std::string_view name, std::function<void(Widget)> build) {
  engine_->resources().AddTemplate("ui/Prefab/" + std::string(name),
                                   [build = std::move(build)](engine::Object& root) { build(Widget(root)); });
}

void Catalogue::AddPrefab(std::string_view name, std::function<void(engine::Object&)> build) {
  engine_->resources().AddTemplate("Prefab/" + std::string(name), std::move(build));
}

}  // namespace content::kit
