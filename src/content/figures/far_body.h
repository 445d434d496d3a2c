// A figure as it is drawn far from the camera, a few pixels tall: the same bones, build and colours as its near
// body, in some 200 triangles instead of 600. No face, no fingers and one hair shape for most styles: at that size
// a crowd reads by its silhouettes and colours alone.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "content/figures/looks.h"
#include "engine/render/mesh.h"

namespace content::figures {

// A part of a figure's body, in its bone's space.
struct BodyPiece {
  std::string_view bone;
  std::shared_ptr<const engine::Mesh> mesh;
  bool clothes;  // takes the skin colour when bare
};

[[nodiscard]] std::vector<BodyPiece> FarBody(const Look& look);

}  // namespace content::figures
