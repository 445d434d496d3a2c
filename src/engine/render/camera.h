// A view of the scene: where it looks from (its transform; it looks along its forward axis), how it projects,
// which layers it draws and where the picture goes (the screen, or a render target texture). The renderer draws
// cameras that render into textures first, then the screen's cameras by depth, lowest first.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/physics/roster.h"
#include "engine/render/texture.h"

namespace engine {

class Scene;

// Six planes (a, b, c, d with the normal pointing inward) of what a camera sees.
struct Frustum {
  std::array<vec4, 6> planes{};
  [[nodiscard]] bool Intersects(const Bounds& bounds) const;
};

class Camera final : public Component {
 public:
  enum class Projection { Perspective, Orthographic };
  enum class Clear { ColorAndDepth, DepthOnly, Nothing };

  Projection projection = Projection::Perspective;
  float fieldOfView = 60;      // vertical, in degrees
  float orthographicSize = 5;  // half the view's height, in world units
  float nearClip = 0.3f;
  float farClip = 1000;
  Clear clear = Clear::ColorAndDepth;
  Color clearColor{0.55f, 0.78f, 0.95f, 1};
  uint32_t cullingMask = kAllLayers;  // LayerBit of every layer drawn
  float depth = 0;
  Rect viewport{0, 0, 1, 1};        // the part of the picture drawn into, as fractions of it
  std::shared_ptr<Texture> target;  // a render target; null: the screen

  // The enabled screen camera with the lowest depth: the one the player looks through. Null when there is none.
  static Camera* Main(const Scene& scene);

  [[nodiscard]] bool Sees(int layer) const { return (cullingMask & LayerBit(layer)) != 0; }
  // In pixels of the screen or of the target.
  [[nodiscard]] Rect pixelRect() const;
  [[nodiscard]] float aspect() const;
  [[nodiscard]] mat4 viewMatrix() const;
  [[nodiscard]] mat4 projectionMatrix() const;
  [[nodiscard]] mat4 viewProjection() const { return projectionMatrix() * viewMatrix(); }
  // Worked out again only when the camera moved or a setting it depends on changed: figures ask for it one by one.
  [[nodiscard]] const Frustum& frustum() const;
  [[nodiscard]] bool IsVisible(const Bounds& worldBounds) const { return frustum().Intersects(worldBounds); }

  // Screen points are pixels from the bottom left of the screen (or target).
  [[nodiscard]] Ray ScreenPointToRay(vec2 point) const;
  // x, y in pixels; z is the distance in front of the camera along its forward axis.
  [[nodiscard]] vec3 WorldToScreenPoint(vec3 world) const;
  // The inverse: x, y in pixels, z the distance in front of the camera.
  [[nodiscard]] vec3 ScreenToWorldPoint(vec3 screen) const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Renderer;
  // What the kept frustum was worked out from.
  struct Seen {
    const Transform* place = nullptr;
    uint64_t placed = 0;  // the transform's version
    Projection projection = Projection::Perspective;
    float fieldOfView = 0, orthographicSize = 0, nearClip = 0, farClip = 0;
    Rect pixels;
    friend bool operator==(const Seen&, const Seen&) = default;
  };
  [[nodiscard]] Seen seen() const;
  mutable Seen frustumFrom_;
  mutable Frustum frustum_;

  RosterSlot slot_;         // in the renderer's list
  RosterSlot enabledSlot_;  // among the enabled cameras, for Main
};

}  // namespace engine
