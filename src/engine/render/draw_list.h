// What the widgets hand the renderer each frame: textured, coloured triangles in canvas pixels, in drawing
// order, split into batches by texture and clip rectangle.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/texture.h"

namespace engine {

struct UiVertex {
  vec2 position{0};  // canvas pixels, origin bottom left
  vec2 uv{0};
  Color color{1};
};

struct UiBatch {
  std::shared_ptr<Texture> texture;  // null: white
  uint32_t firstIndex = 0;
  uint32_t indexCount = 0;
  std::optional<Rect> clip;  // in canvas pixels
  bool colorGlyphs = false;  // texture holds colour glyphs: the vertex colour tints only its alpha
};

struct UiDrawList {
  // Screen canvases map canvas pixels to the window; world canvases place them with `world`.
  bool screenSpace = true;
  int sortOrder = 0;
  vec2 canvasSize{750, 1334};
  mat4 world{1};
  std::vector<UiVertex> vertices;
  std::vector<uint32_t> indices;
  std::vector<UiBatch> batches;

  void Clear() {
    vertices.clear();
    indices.clear();
    batches.clear();
  }
};

}  // namespace engine
