// Draws the scene's cameras and then the widgets' canvases with OpenGL ES 3, into the context that is current
// when Draw is called (the platform makes it). Per camera: renderers are culled by layer and frustum, opaque
// ones drawn nearest first, then blob shadows, then transparent ones farthest first, then world canvases, then
// outlines on top. Screen canvases follow over the finished picture, in their sort order.
//
// The inspector's side: what was drawn in the last frame (shaders and materials with their renderer counts,
// triangles, draw calls, time until the GPU finished) and switches that take every renderer of a shader or of a
// material out of the picture.
#pragma once

#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/texture.h"

namespace engine {

class Camera;
class Engine;
class Light;
class MeshRenderer;
class Outline;
class Platform;
struct Material;
struct Mesh;
struct ShaderInfo;
struct UiDrawList;

class Renderer {
 public:
  // A picture of a few meshes, made once away from the screen (icons rendered from models). The view looks along
  // `lookAlong` without perspective, fitted to the meshes with `margin` (a share of the side) left clear round
  // them; below 1, `keepTop` is the share of their height in the picture that it holds, from the top (a bust).
  struct Still {
    struct Part {
      std::shared_ptr<Mesh> mesh;
      std::shared_ptr<Material> material;
      mat4 model{1};
    };
    std::vector<Part> parts;
    vec3 lookAlong{0, 0, 1};
    float margin = 0.1f;
    float keepTop = 1;
  };

  struct Stats {
    int triangles = 0;
    int drawCalls = 0;
    double renderMs = 0;  // from the start of Draw until the GPU finished
  };
  struct ShaderUse {
    std::string_view shader;
    int renderers = 0;
  };
  struct MaterialUse {
    std::shared_ptr<const Material> material;
    int renderers = 0;
  };

  Renderer(Engine& engine, Platform& platform);
  ~Renderer();
  Renderer(const Renderer&) = delete;

  void Draw();

  // A canvas to draw in this frame (the widgets hand theirs in as they lay out); the list must stay alive and
  // unchanged until Draw has run. Canvases of a frame that is not drawn are let go.
  void SubmitUi(const UiDrawList& list);

  // The size of the picture on screen, in pixels: the device's screen, which the platform keeps up to date.
  [[nodiscard]] ivec2 drawableSize() const;

  [[nodiscard]] const Stats& stats() const;
  // Whether an enabled camera that draws `layer` has any of `worldBounds` in view. What no camera sees need not
  // be kept up to date this frame.
  [[nodiscard]] bool InView(const Bounds& worldBounds, int layer) const;
  // How many pixels across `worldBounds` (its largest side) stands on the nearest view of an enabled camera that
  // draws `layer` and has it in view; 0 when none has. What is a few pixels across can be drawn with less.
  [[nodiscard]] float PixelsAcross(const Bounds& worldBounds, int layer) const;
  // Active, enabled renderers and particle systems of the last frame, whether culled or not, by shader and by
  // material, in the order first met. Renderers without a mesh or material are not counted.
  [[nodiscard]] std::span<const ShaderUse> shadersInUse() const;
  [[nodiscard]] std::span<const MaterialUse> materialsInUse() const;

  // The last drawn picture, RGBA rows from the bottom. Read it before the platform swaps the buffers.
  [[nodiscard]] std::shared_ptr<Texture> ReadPixels() const;
  // Writes the last drawn picture; false (and logged) when it cannot.
  bool SavePng(const std::filesystem::path& path) const;

  // Draws each still into a `cell`-pixel square of one picture, in rows from the bottom left, lit by the default
  // sun and sky over a clear background and smoothed by multisampling where the GPU has it. The colour comes
  // premultiplied by coverage. Null (and logged) when there is no context to draw with or the picture is too big.
  [[nodiscard]] std::shared_ptr<Texture> DrawStills(std::span<const Still> stills, int cell);

  // The components join as they are enabled and leave as they are disabled.
  void Join(Camera& camera);
  void Join(Light& light);
  void Join(MeshRenderer& renderer);
  void Join(Outline& outline);
  void Leave(Camera& camera);
  void Leave(Light& light);
  void Leave(MeshRenderer& renderer);
  void Leave(Outline& outline);

 private:
  struct State;
  struct Drawable;
  struct Item;

  bool Prepare();
  bool BuildPrograms(std::string& error);
  bool BuildMeshPrograms(bool fogged, std::string& error);
  void PrepareSceneTarget(ivec2 size, int samples);
  // Counts a draw call of that many triangles, and hands the frame over to the driver when it is time.
  void Drawn(int triangles);
  // A buffer to write this frame's streamed data to, that no draw of the frame has read yet.
  unsigned NextStreamBuffer();
  void Gather();
  void Consider(const std::shared_ptr<Mesh>& mesh, const std::shared_ptr<Material>& material, const mat4& model,
                int layer, bool blobShadow, bool twoSided);
  void CountUse(const ShaderInfo& shader, const std::shared_ptr<Material>& material);
  void WarnUnknownShader(const Material& material);
  void DrawCamera(const Camera& camera, bool blobShadows);
  void DrawStill(const Still& still);
  void CollectItems(const Camera& camera);
  void SetCameraUniforms(const mat4& viewProj, vec3 eye);
  static auto InstanceKey(const Item& item);
  // Groups the runs of `s.byMesh` whose items share their InstanceKey, in that order.
  void GroupRuns(const std::vector<Item>& items);
  void DrawOpaque();
  // Makes the program of the item's material current (one copy's or many copies'), with its state.
  void UseItemState(const Item& item, bool blended, bool instanced);
  void DrawItem(const Item& item, bool blended);
  void DrawTransparent();
  // Draws the grouped `items` in the order of their groups, each group of two or more in one instanced call.
  void DrawGroups(const std::vector<Item>& items, bool blended);
  // `instances`: the buffer holding the pass's placements, from `firstInstance` on for these items.
  void DrawInstances(const std::vector<Item>& list, std::span<const uint32_t> items, uint32_t instances,
                     size_t firstInstance, bool blended);
  void DrawBlobs(const mat4& viewProj);
  void DrawOutlines(const Camera& camera, const mat4& viewProj, const Rect& pixels);
  void GroupCanvasBatches(const UiDrawList& list);
  void DrawCanvas(const UiDrawList& list, const mat4& viewProj);
  void Present(ivec2 sceneSize, int samples, bool fxaa);
  void DrawScreenCanvases();

  Engine* engine_;
  std::unique_ptr<State> state_;
};

}  // namespace engine
