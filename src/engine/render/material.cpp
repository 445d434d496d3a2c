/*
 * Finds shaders by exact, case-sensitive name in kShaders; a material keeps only the name and
 * looks it up on each shaderInfo call.
 */
#include "engine/render/material.h"

#include <algorithm>

namespace engine {

const ShaderInfo* FindShader(std::string_view name) {
  const auto* found = std::ranges::find(kShaders, name, &ShaderInfo::name);
  return found == std::end(kShaders) ? nullptr : found;
}

std::shared_ptr<Material> Material::Make(std::string name, std::string shader, Color color,
                                         std::shared_ptr<Texture> texture) {
  auto material = std::make_shared<Material>();
  material->name = std::move(name);
  material->shader = std::move(shader);
  material->color = color;
  material->texture = std::move(texture);
  return material;
}

const ShaderInfo& Material::shaderInfo() const {
  const ShaderInfo* found = FindShader(shader);
  // An unknown name gets the table's first entry, so reordering kShaders changes the fallback.
  return found ? *found : kShaders[0];
}

}  // namespace engine
