// An image the renderer can sample: pixels on the CPU (RGBA8, rows from the bottom), uploaded when first drawn
// and again whenever `version` moves on. A render target has no pixels: a camera draws into it.
// An image that never changes once drawn can let its pixels go at its upload (`releaseAfterUpload`): the GPU's
// copy is then the only one, so its pixels can be read only before it is first drawn (always, without a window).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/math.h"

namespace engine {

struct Texture {
  enum class Filter { Nearest, Linear };

  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;  // width * height * 4, empty for a render target
  Filter filter = Filter::Linear;
  bool renderTarget = false;
  uint64_t version = 0;  // bump after changing pixels
  bool releaseAfterUpload = false;

  static std::shared_ptr<Texture> Make(int width, int height, std::vector<uint8_t> pixels = {});
  static std::shared_ptr<Texture> MakeTarget(int width, int height);
  // A 1x1 opaque white texture, for untextured drawing.
  static const std::shared_ptr<Texture>& White();
};

}  // namespace engine
