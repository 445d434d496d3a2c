// A real engine drawing into a small offscreen picture, with helpers to build a scene and read pixels.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/platform/platform.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_kit.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/quality.h"
#include "engine/render/renderer.h"

namespace engine::testing {

// Also the size of the window and of the reported screen, so a position in the picture is a
// position on the screen.
inline constexpr ivec2 kPictureSize{96, 160};
inline constexpr Color kSky{0.2f, 0.4f, 0.8f, 1};

// Hands canvases to the renderer in the frame, as the widgets do when they lay out.
class CanvasSource : public Component {
 public:
  // Bare pointers, not owned: a list put here has to outlive every frame run while it is listed.
  // It is handed over again each frame, so clearing the vector is what ends the drawing.
  std::vector<const UiDrawList*> canvases;
  void LateUpdate() override {
    for (const UiDrawList* canvas : canvases) object().scene().engine().renderer()->SubmitUi(*canvas);
  }
};

// The real window, offscreen.
inline std::unique_ptr<Platform> OpenPlatform(ivec2 size, std::string& error) {
  // A failed window is turned into text and a null pointer, because this runs from a member
  // initialiser, before a test could assert anything; SetUp reports it later.
  try {
    return std::make_unique<Platform>(WindowSettings{"render test", size});
  } catch (const PlatformError& failure) {
    error = failure.what();
    return nullptr;
  }
}

class RenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(platform) << platformError;
    ASSERT_NE(engine.renderer(), nullptr);
  }

  // A camera 6 units in front of the origin looking at it, and a sun from the upper left behind it.
  Camera& AddCamera(Camera::Projection projection = Camera::Projection::Perspective) {
    Object& object = scene.Create("Camera");
    object.transform().SetPosition({0, 0, -6});
    Camera& camera = object.Add<Camera>();
    camera.projection = projection;
    camera.clearColor = kSky;
    camera.orthographicSize = 3;
    return camera;
  }

  Light& AddLight() {
    Object& object = scene.Create("Sun");
    object.transform().SetEulerAngles({40, 30, 0});
    return object.Add<Light>();
  }

  // Each call builds a mesh of its own, so two boxes never share one even with the same material,
  // which matters to tests that count draw calls.
  MeshRenderer& AddBox(std::string name, vec3 position, std::shared_ptr<Material> material, float size = 2) {
    Object& object = scene.Create(std::move(name));
    object.transform().SetPosition(position);
    auto mesh = std::make_shared<Mesh>(kit::RoundedBox(vec3{size}, 0, 0));
    return object.Add<MeshRenderer>(std::move(mesh), std::move(material));
  }

  std::shared_ptr<Texture> DrawFrame() {
    engine.Frame();
    return renderer().ReadPixels();
  }

  Renderer& renderer() { return *engine.renderer(); }
  CanvasSource& canvases() {
    // Created on first use, so scenes without canvases hold no extra object.
    if (!canvasSource_) canvasSource_ = &scene.Create("Canvases").Add<CanvasSource>();
    return *canvasSource_;
  }

  static DeviceFacts PictureDevice() {
    DeviceFacts device;
    device.screen = kPictureSize;
    return device;
  }

  static glm::ivec4 PixelAt(const Texture& picture, int x, int y) {
    // Four bytes a pixel, rows from the bottom up: pixel (1, 2) of a 96-wide picture starts at
    // byte (2 * 96 + 1) * 4 = 772. The position has to lie inside the picture.
    const size_t at = (static_cast<size_t>(y) * picture.width + x) * 4;
    return {picture.pixels[at], picture.pixels[at + 1], picture.pixels[at + 2], picture.pixels[at + 3]};
  }
  static glm::ivec4 Centre(const Texture& picture) { return PixelAt(picture, picture.width / 2, picture.height / 2); }
  // kSky comes out as 51, 102, 204, 255.
  static glm::ivec4 Bytes(Color color) { return glm::ivec4(glm::round(color * 255.f)); }
  // The tolerance holds for each channel by itself, alpha included.
  static bool Near(glm::ivec4 a, glm::ivec4 b, int tolerance = 2) {
    return glm::all(glm::lessThanEqual(glm::abs(a - b), glm::ivec4(tolerance)));
  }

  // Members are built in this order and destroyed in reverse: the error text has to exist before
  // OpenPlatform may write to it, and the platform and host have to outlive the engine that uses
  // them.
  std::string platformError;
  std::unique_ptr<Platform> platform = OpenPlatform(kPictureSize, platformError);
  FixedHost host{std::filesystem::temp_directory_path(), 1, PictureDevice()};
  Engine engine{host, platform.get()};
  Scene& scene = engine.scene();

 private:
  CanvasSource* canvasSource_ = nullptr;
};

}  // namespace engine::testing
