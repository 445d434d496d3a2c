#include "engine/ui/effects.h"

#include "engine/ui/graphic.h"

namespace engine {

std::span<const vec2> Shadow::Offsets(std::array<vec2, 4>& scratch) const {
  scratch[0] = effectDistance;
  return {scratch.data(), 1};
}

std::span<const vec2> Outline::Offsets(std::array<vec2, 4>& scratch) const {
  const vec2 d = effectDistance;
  scratch = {vec2(d.x, d.y), vec2(-d.x, d.y), vec2(d.x, -d.y), vec2(-d.x, -d.y)};
  return scratch;
}

void Shadow::Apply(WidgetMesh& mesh) const {
  std::array<vec2, 4> scratch;
  const auto offsets = Offsets(scratch);
  std::vector<WidgetMesh::Part> copies;
  for (const WidgetMesh::Part& part : mesh.parts) {
    if (part.colorGlyphs) continue;  // an emoji's silhouette would be a blot
    WidgetMesh::Part copy{part.texture, false, {}, {}};
    for (const vec2 offset : offsets) {
      const auto base = static_cast<uint32_t>(copy.vertices.size());
      for (UiVertex vertex : part.vertices) {
        vertex.position += offset;
        const float alpha = useGraphicAlpha ? vertex.color.a : 1.0f;
        vertex.color = Color(vec3(effectColor), effectColor.a * alpha);
        copy.vertices.push_back(vertex);
      }
      for (uint32_t index : part.indices) copy.indices.push_back(base + index);
    }
    copies.push_back(std::move(copy));
  }
  mesh.parts.insert(mesh.parts.begin(), std::make_move_iterator(copies.begin()), std::make_move_iterator(copies.end()));
}

}  // namespace engine
