#include "engine/render/renderer.h"

#include <GLES3/gl3.h>
#include <SDL.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <limits>
#include <span>
#include <tuple>
#include <utility>

#include "engine/anim/animation.h"
#include "engine/anim/particles.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/physics/roster.h"
#include "engine/platform/driver_allocations.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/gpu_cache.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_kit.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/png.h"
#include "engine/render/quality.h"
#include "engine/render/shaders.h"

namespace engine {
namespace {
// An additive draw in black adds nothing to the picture: a glow switched off by day costs no draw and no fill.
bool AddsNothing(const Material& material) {
  const Color& c = material.color;
  return material.shaderInfo().additive && c.r <= 0 && c.g <= 0 && c.b <= 0;
}

constexpr uint64_t kSweepEveryFrames = 600;  // how often GPU copies of dropped meshes and textures are freed
constexpr float kSkyWeight = 0.55f;          // the sky light's share of a fully lit surface
constexpr float kSunWeight = 0.6f;           // and the sun's
constexpr float kBlobLift = 0.02f;           // above the ground, against flicker
constexpr float kBlobSpread = 1.4f;          // the shadow's half size over the object's, along x and along z
constexpr float kBlobMargin = 0.2f;          // added to both, over the object's larger half size: long things
                                             // get a soft edge, not a sliver
constexpr float kBlobStrength = 0.38f;       // darkness at the disc's centre
constexpr float kPercent = 0.01f;
constexpr int kStillSamples = 4;
constexpr float kStillDepthSlack = 0.1f;  // world units before and behind a still's meshes
// On a software rasteriser the calling thread sorts a frame's triangles into tiles, and the rasteriser's threads
// start to draw them only once the frame is handed over: until then they wait, and then the calling thread does.
// Handed over every so many triangles, the first part of the frame is drawn while the rest is being sorted. On a
// single processor there is nothing to draw alongside, and each part costs its tiles read and written once more.
constexpr int kTrianglesPerHandOver = 10'000;

// The mesh programs in State::meshes: fogged or not, lit or not, textured or not, one copy or many. The fogged
// ones are built only once a light brings fog, as the game's never does: fog costs every vertex its distance.
constexpr size_t kMeshPrograms = 16;
constexpr size_t MeshProgram(bool fogged, bool lit, bool textured, bool instanced) {
  return size_t{fogged} * 8 + size_t{lit} * 4 + size_t{textured} * 2 + size_t{instanced};
}
// A canvas's programs in State::canvasPrograms: a batch without a texture samples none.
constexpr size_t kCanvasPrograms = 4;
constexpr size_t CanvasProgram(bool plain, bool clipped) { return size_t{plain} * 2 + size_t{clipped}; }

glm::mat3 NormalMatrix(const mat4& model) { return glm::transpose(glm::inverse(glm::mat3(model))); }

void UseBlending(bool additive) {
  glEnable(GL_BLEND);
  if (additive)
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  else
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

void Storage(GLuint renderbuffer, int samples, GLenum format, ivec2 size) {
  glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, size.x, size.y);
}

// Depth tested, back faces culled (the engine's triangles wind clockwise), no blending.
void UseOpaqueState() {
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glFrontFace(GL_CW);
  glCullFace(GL_BACK);
  glDisable(GL_BLEND);
}

// An orthographic view along `lookAlong` that just holds every vertex of the parts (or the top of them), with
// `margin` of the side left clear round them.
mat4 FitView(const Renderer::Still& still) {
  const vec3 along = glm::normalize(still.lookAlong);
  const vec3 up = std::abs(along.y) > 0.99f ? kForward : kUp;
  const mat4 view = glm::lookAt(vec3{0}, along, up);
  vec3 low{std::numeric_limits<float>::max()}, high{std::numeric_limits<float>::lowest()};
  for (const Renderer::Still::Part& part : still.parts) {
    const mat4 toView = view * part.model;
    for (const Vertex& vertex : part.mesh->vertices) {
      const vec3 seen{toView * vec4{vertex.position, 1}};
      low = glm::min(low, seen);
      high = glm::max(high, seen);
    }
  }
  if (low.x > high.x) return mat4{1};
  low.y = high.y - (high.y - low.y) * std::clamp(still.keepTop, 0.f, 1.f);
  const vec2 centre = (vec2{low} + vec2{high}) / 2.f;
  const float half = std::max({high.x - low.x, high.y - low.y, 1e-3f}) / 2 / (1 - 2 * still.margin);
  const mat4 projection = glm::ortho(centre.x - half, centre.x + half, centre.y - half, centre.y + half,
                                     low.z - kStillDepthSlack, high.z + kStillDepthSlack);
  return projection * view;
}

bool BuildProgram(gl::Program& program, const char* vertex, const char* fragment, const std::string& defines,
                  std::string& error) {
  program = gl::Build(vertex, fragment, defines, error);
  if (!program.id) return false;
  // Every textured program samples unit 0.
  glUseProgram(program.id);
  if (program.texture >= 0) glUniform1i(program.texture, 0);
  return true;
}

// A picture to draw into and then sample, stretched smoothly.
void SampledStorage(GLuint texture, ivec2 size) {
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

}  // namespace

// A mesh renderer or a particle system as seen this frame, before culling.
struct Renderer::Drawable {
  const std::shared_ptr<Mesh>* mesh = nullptr;
  const Material* material = nullptr;
  const ShaderInfo* shader = nullptr;
  mat4 model{1};
  glm::mat3 normalMatrix{1};
  Bounds bounds;
  int layer = 0;
  bool twoSided = false;
  bool blobShadow = false;
};

struct Renderer::Item {
  const Drawable* drawable;
  float distance;  // along the camera's forward axis
  int queue;
  uint32_t order;  // ties keep the order renderers were met, so frames repeat
};

struct Renderer::State {
  bool ready = false;
  bool failed = false;
  GLint maxSamples = 0;
  bool screenMultisampled = false;  // the screen's own buffer; then the picture is drawn onto it, not copied
  GLint screenStencilBits = 0;
  // The 3D picture's buffer this frame: the screen's own when nothing is done to the picture afterwards.
  GLuint target = 0;
  gl::Program meshes[kMeshPrograms];  // see MeshProgram
  bool fogFailed = false;             // the fogged ones did not build: fog is left out
  gl::Program outline, blob, fxaa, copy;
  gl::Program canvasPrograms[kCanvasPrograms];  // textured or plain, clipped or not: see CanvasProgram
  gl::GpuCache cache;

  // The 3D picture is drawn here, then resolved and copied (or drawn filtered) onto the screen. Its colour is a
  // renderbuffer when multisampled, resolved into a texture; a texture otherwise, for the filter to sample.
  GLuint sceneFramebuffer = 0, sceneColor = 0, sceneTexture = 0, sceneDepth = 0;
  ivec2 sceneSize{0};
  int sceneSamples = -1;
  GLuint resolveFramebuffer = 0, resolveTexture = 0;
  ivec2 resolveSize{0};

  GLuint uiVao = 0;
  GLuint emptyVao = 0;  // for draws that need no vertex data
  std::shared_ptr<Mesh> blobs = std::make_shared<Mesh>();
  // For particle systems that bring no material of their own.
  std::shared_ptr<Material> particles = Material::Make("Particles", "Unlit/Transparent");

  Roster<Camera> cameras;
  Roster<Light> lights;
  Roster<MeshRenderer> renderers;
  Roster<Outline> outlines;

  // Reused every frame, so that a steady frame allocates nothing.
  std::vector<Camera*> cameraOrder;
  std::vector<Drawable> drawables;
  std::vector<Item> opaque, transparent;
  // Items that share a mesh, a material and a side, drawn in one call: item indices grouped, the groups as
  // (first, count) in that list in the order they are drawn, and every member's placement.
  std::vector<uint32_t> byMesh;
  std::vector<std::pair<uint32_t, uint32_t>> groups;
  std::vector<float> instances;
  // What is written to the driver more than once a frame (canvases, copies' placements) goes to a buffer of its
  // own each time: a software rasteriser waits for the draws that still read a buffer before it writes into it.
  // The next frame starts over, the last one drawn.
  std::vector<GLuint> streamBuffers;
  size_t streamBuffersUsed = 0;
  std::vector<MeshRenderer*> outlineParts;
  std::vector<std::pair<const Outline*, Drawable>> outlined;
  std::vector<const UiDrawList*> canvases;
  // A canvas's batches regrouped for drawing (see GroupCanvasBatches), and its indices in that order.
  struct CanvasGroup {
    const UiBatch* first;  // its texture, clip and kind of glyphs
    vec2 low, high;        // what its batches cover, in canvas pixels
    uint32_t firstIndex, indexCount;
  };
  std::vector<CanvasGroup> canvasGroups;
  std::vector<uint32_t> canvasGroupOf;  // per batch; a batch that draws nothing has none
  std::vector<uint32_t> canvasIndices;
  uint64_t canvasFrame = 0;
  std::vector<std::pair<std::pair<int, size_t>, const UiDrawList*>> screenCanvases;
  std::vector<ShaderUse> shaderUses;
  std::vector<MaterialUse> materialUses;
  std::vector<std::string> warnedShaders;
  Stats stats;
  uint64_t frames = 0;

  bool handOverEarly = false;  // see kTrianglesPerHandOver
  int trianglesSinceHandOver = 0;
  // This frame's light, whether this camera's programs fog, and the program in use.
  const Light* sun = nullptr;
  bool sunOn = true;
  bool fogged = false;
  const gl::Program* program = nullptr;
};

// The platform made the context, which is all the renderer needs of it.
Renderer::Renderer(Engine& engine, Platform& /*platform*/) : engine_(&engine), state_(std::make_unique<State>()) {}

Renderer::~Renderer() {
  [[maybe_unused]] const DriverAllocations driver;
  State& s = *state_;
  if (!s.ready) return;
  for (gl::Program& program : s.meshes) gl::Destroy(program);
  for (gl::Program& program : s.canvasPrograms) gl::Destroy(program);
  for (gl::Program* program : {&s.outline, &s.blob, &s.fxaa, &s.copy}) gl::Destroy(*program);
  glDeleteFramebuffers(1, &s.sceneFramebuffer);
  glDeleteRenderbuffers(1, &s.sceneColor);
  glDeleteTextures(1, &s.sceneTexture);
  glDeleteRenderbuffers(1, &s.sceneDepth);
  glDeleteFramebuffers(1, &s.resolveFramebuffer);
  glDeleteTextures(1, &s.resolveTexture);
  glDeleteVertexArrays(1, &s.uiVao);
  glDeleteVertexArrays(1, &s.emptyVao);
  glDeleteBuffers(static_cast<GLsizei>(s.streamBuffers.size()), s.streamBuffers.data());
}

// --- hand-ins from components and widgets

bool Renderer::InView(const Bounds& worldBounds, int layer) const {
  return std::ranges::any_of(state_->cameras.members(), [&](const Camera* camera) {
    return camera->Sees(layer) && camera->frustum().Intersects(worldBounds);
  });
}

float Renderer::PixelsAcross(const Bounds& worldBounds, int layer) const {
  const float side = 2 * std::max({worldBounds.extents.x, worldBounds.extents.y, worldBounds.extents.z});
  float most = 0;
  for (const Camera* camera : state_->cameras.members()) {
    if (!camera->Sees(layer) || !camera->frustum().Intersects(worldBounds)) continue;
    const float viewHeight = camera->pixelRect().height;
    float worldHeight = 2 * camera->orthographicSize;  // of the view at the bounds' distance
    if (camera->projection == Camera::Projection::Perspective) {
      const Transform& place = camera->transform();
      const float depth = glm::dot(worldBounds.center - place.position(), place.forward());
      // Bounds reaching behind the camera's near plane fill the view.
      if (depth <= camera->nearClip + side) return viewHeight;
      worldHeight = 2 * (depth - side / 2) * std::tan(glm::radians(camera->fieldOfView) / 2);
    }
    most = std::max(most, side / worldHeight * viewHeight);
  }
  return most;
}

void Renderer::Join(Camera& camera) { state_->cameras.Join(camera, camera.slot_); }
void Renderer::Join(Light& light) { state_->lights.Join(light, light.slot_); }
void Renderer::Join(MeshRenderer& renderer) { state_->renderers.Join(renderer, renderer.slot_); }
void Renderer::Join(Outline& outline) { state_->outlines.Join(outline, outline.slot_); }
void Renderer::Leave(Camera& camera) {
  state_->cameras.Leave(camera.slot_, [](Camera& other) -> RosterSlot& { return other.slot_; });
}
void Renderer::Leave(Light& light) {
  state_->lights.Leave(light.slot_, [](Light& other) -> RosterSlot& { return other.slot_; });
}
void Renderer::Leave(MeshRenderer& renderer) {
  state_->renderers.Leave(renderer.slot_, [](MeshRenderer& other) -> RosterSlot& { return other.slot_; });
}
void Renderer::Leave(Outline& outline) {
  state_->outlines.Leave(outline.slot_, [](Outline& other) -> RosterSlot& { return other.slot_; });
}

void Renderer::SubmitUi(const UiDrawList& list) {
  // Frames that are not drawn still lay out their widgets; only the latest frame's canvases are kept.
  State& s = *state_;
  const uint64_t frame = engine_->time().frameCount();
  if (frame != s.canvasFrame) s.canvases.clear();
  s.canvasFrame = frame;
  s.canvases.push_back(&list);
}

ivec2 Renderer::drawableSize() const { return engine_->device().screen; }

// --- the inspector's side

const Renderer::Stats& Renderer::stats() const { return state_->stats; }
std::span<const Renderer::ShaderUse> Renderer::shadersInUse() const { return state_->shaderUses; }
std::span<const Renderer::MaterialUse> Renderer::materialsInUse() const { return state_->materialUses; }

// --- screenshots

std::shared_ptr<Texture> Renderer::ReadPixels() const {
  [[maybe_unused]] const DriverAllocations driver;
  const ivec2 size = drawableSize();
  auto picture = Texture::Make(size.x, size.y);
  if (!state_->ready) return picture;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, picture->pixels.data());
  return picture;
}

bool Renderer::SavePng(const std::filesystem::path& path) const {
  const auto picture = ReadPixels();
  const size_t row = static_cast<size_t>(picture->width) * 4;
  std::vector<uint8_t> topDown(picture->pixels.size());
  for (int y = 0; y < picture->height; ++y)
    std::copy_n(picture->pixels.begin() + static_cast<ptrdiff_t>(row * y), row,
                topDown.begin() + static_cast<ptrdiff_t>(row * (picture->height - 1 - y)));
  if (WritePng(path, picture->width, picture->height, topDown)) return true;
  engine_->log().Error("could not write the screenshot {}", path.string());
  return false;
}

// --- stills

std::shared_ptr<Texture> Renderer::DrawStills(std::span<const Still> stills, int cell) {
  [[maybe_unused]] const DriverAllocations driver;
  State& s = *state_;
  if (stills.empty() || cell <= 0 || !Prepare()) return nullptr;
  s.streamBuffersUsed = 0;
  const int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(stills.size()))));
  const int rows = (static_cast<int>(stills.size()) + columns - 1) / columns;
  const ivec2 size{columns * cell, rows * cell};
  GLint largest = 0;
  glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &largest);
  if (size.x > largest || size.y > largest) {
    engine_->log().Error("{} stills of {} pixels make a picture bigger than the GPU draws", stills.size(), cell);
    return nullptr;
  }
  // A row at a time, so the multisampled buffers stay small: drawn multisampled, resolved into a plain buffer
  // and read into the picture.
  const ivec2 row{size.x, cell};
  GLuint framebuffers[2] = {}, colours[2] = {}, depth = 0;
  glGenFramebuffers(2, framebuffers);
  glGenRenderbuffers(2, colours);
  glGenRenderbuffers(1, &depth);
  const int samples = std::min(kStillSamples, static_cast<int>(s.maxSamples));
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffers[1]);
  Storage(colours[1], 0, GL_RGBA8, row);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colours[1]);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffers[0]);
  Storage(colours[0], samples, GL_RGBA8, row);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colours[0]);
  Storage(depth, samples, GL_DEPTH24_STENCIL8, row);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth);

  glDisable(GL_SCISSOR_TEST);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  s.sun = nullptr;
  s.sunOn = true;
  auto picture = Texture::Make(size.x, size.y);
  for (int r = 0; r < rows; ++r) {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffers[0]);
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    for (int c = 0; c < columns && r * columns + c < static_cast<int>(stills.size()); ++c) {
      glViewport(c * cell, 0, cell, cell);
      const int index = r * columns + c;
      DrawStill(stills[static_cast<size_t>(index)]);
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffers[0]);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffers[1]);
    glBlitFramebuffer(0, 0, row.x, row.y, 0, 0, row.x, row.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffers[1]);
    glReadPixels(0, 0, row.x, row.y, GL_RGBA, GL_UNSIGNED_BYTE,
                 picture->pixels.data() + static_cast<size_t>(r) * cell * size.x * 4);
  }
  glBindVertexArray(0);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glDeleteFramebuffers(2, framebuffers);
  glDeleteRenderbuffers(2, colours);
  glDeleteRenderbuffers(1, &depth);
  s.drawables.clear();
  s.opaque.clear();
  return picture;
}

void Renderer::DrawStill(const Still& still) {
  State& s = *state_;
  s.drawables.clear();
  s.opaque.clear();
  for (const Still::Part& part : still.parts) {
    if (!part.mesh || part.mesh->indices.empty() || !part.material) continue;
    s.drawables.push_back({&part.mesh, part.material.get(), &part.material->shaderInfo(), part.model,
                           NormalMatrix(part.model), Transformed(part.mesh->bounds, part.model)});
  }
  uint32_t order = 0;
  for (const Drawable& drawable : s.drawables) s.opaque.push_back({&drawable, 0, drawable.material->queue(), order++});
  SetCameraUniforms(FitView(still), vec3{0});  // no fog: the eye's place does not matter
  UseOpaqueState();
  DrawOpaque();
}

// --- setting up

bool Renderer::Prepare() {
  State& s = *state_;
  if (s.ready || s.failed) return s.ready;
  if (!SDL_GL_GetCurrentContext()) {
    engine_->log().Error("the renderer has no OpenGL ES context to draw with");
    s.failed = true;
    return false;
  }
  std::string error;
  if (!BuildPrograms(error)) {
    engine_->log().Error("the renderer's shaders do not build: {}", error);
    s.failed = true;
    return false;
  }
  const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  engine_->quality().FollowDevice(renderer ? renderer : "");
  s.handOverEarly = IsSoftwareRasteriser(renderer ? renderer : "") && engine_->device().processors > 1;
  glGetIntegerv(GL_MAX_SAMPLES, &s.maxSamples);
  GLint screenSamples = 0;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glGetIntegerv(GL_SAMPLE_BUFFERS, &screenSamples);
  s.screenMultisampled = screenSamples > 0;
  glGetIntegerv(GL_STENCIL_BITS, &s.screenStencilBits);
  glGenVertexArrays(1, &s.uiVao);
  glGenVertexArrays(1, &s.emptyVao);
  glBindVertexArray(s.uiVao);
  for (const GLuint slot : {gl::kPosition, gl::kUv, gl::kColor}) glEnableVertexAttribArray(slot);
  glBindVertexArray(0);
  s.blobs->dynamic = true;
  s.ready = true;
  return true;
}

bool Renderer::BuildPrograms(std::string& error) {
  State& s = *state_;
  struct Recipe {
    gl::Program* program;
    const char* vertex;
    const char* fragment;
    const char* defines;
  };
  if (!BuildMeshPrograms(false, error)) return false;
  const Recipe recipes[] = {
      {&s.outline, gl::kOutlineVertex, gl::kFlatFragment, ""},
      {&s.blob, gl::kBlobVertex, gl::kBlobFragment, ""},
      {&s.canvasPrograms[CanvasProgram(false, false)], gl::kUiVertex, gl::kUiFragment, ""},
      {&s.canvasPrograms[CanvasProgram(false, true)], gl::kUiVertex, gl::kUiFragment, "#define CLIPPED\n"},
      {&s.canvasPrograms[CanvasProgram(true, false)], gl::kUiVertex, gl::kUiFragment, "#define PLAIN\n"},
      {&s.canvasPrograms[CanvasProgram(true, true)], gl::kUiVertex, gl::kUiFragment,
       "#define PLAIN\n#define CLIPPED\n"},
      {&s.fxaa, gl::kFullscreenVertex, gl::kFxaaFragment, ""},
      {&s.copy, gl::kFullscreenVertex, gl::kCopyFragment, ""},
  };
  return std::ranges::all_of(recipes, [&](const Recipe& recipe) {
    return BuildProgram(*recipe.program, recipe.vertex, recipe.fragment, recipe.defines, error);
  });
}

bool Renderer::BuildMeshPrograms(bool fogged, std::string& error) {
  State& s = *state_;
  for (const bool lit : {false, true})
    for (const bool textured : {false, true})
      for (const bool instanced : {false, true}) {
        const std::string defines = std::string(fogged ? "#define FOGGED\n" : "") + (lit ? "#define LIT\n" : "") +
                                    (textured ? "#define TEXTURED\n" : "") + (instanced ? "#define INSTANCED\n" : "");
        gl::Program& program = s.meshes[MeshProgram(fogged, lit, textured, instanced)];
        if (!BuildProgram(program, gl::kMeshVertex, gl::kMeshFragment, defines, error)) return false;
      }
  return true;
}

void Renderer::PrepareSceneTarget(ivec2 size, int samples) {
  State& s = *state_;
  if (s.sceneSize != size || s.sceneSamples != samples) {
    if (!s.sceneFramebuffer) {
      glGenFramebuffers(1, &s.sceneFramebuffer);
      glGenRenderbuffers(1, &s.sceneColor);
      glGenTextures(1, &s.sceneTexture);
      glGenRenderbuffers(1, &s.sceneDepth);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, s.sceneFramebuffer);
    if (samples > 0) {
      Storage(s.sceneColor, samples, GL_RGBA8, size);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, s.sceneColor);
    } else {
      SampledStorage(s.sceneTexture, size);
      glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, s.sceneTexture, 0);
    }
    Storage(s.sceneDepth, samples, GL_DEPTH24_STENCIL8, size);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, s.sceneDepth);
    s.sceneSize = size;
    s.sceneSamples = samples;
  }
  if (samples > 0 && s.resolveSize != size) {
    if (!s.resolveFramebuffer) {
      glGenFramebuffers(1, &s.resolveFramebuffer);
      glGenTextures(1, &s.resolveTexture);
    }
    SampledStorage(s.resolveTexture, size);
    glBindFramebuffer(GL_FRAMEBUFFER, s.resolveFramebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, s.resolveTexture, 0);
    s.resolveSize = size;
  }
}

// --- the frame

void Renderer::Draw() {
  [[maybe_unused]] const DriverAllocations driver;
  const auto start = std::chrono::steady_clock::now();
  State& s = *state_;
  if (!Prepare()) {
    s.canvases.clear();
    return;
  }
  s.stats = {};
  s.streamBuffersUsed = 0;  // the last frame is drawn
  s.trianglesSinceHandOver = 0;
  if (s.canvasFrame != engine_->time().frameCount()) s.canvases.clear();  // left from a frame not drawn
  Gather();

  const QualitySettings& quality = engine_->quality().settings();
  const ivec2 screen = drawableSize();
  const ivec2 sceneSize = glm::max(ivec2(glm::round(vec2(screen) * quality.renderScale)), ivec2(1));
  const bool multisample = quality.antiAliasing > 0 && !quality.fxaa && s.maxSamples >= 2;
  const bool fxaa = quality.antiAliasing > 0 && !multisample;
  const int samples = multisample ? std::min(quality.antiAliasing, static_cast<int>(s.maxSamples)) : 0;
  // Drawing straight onto the screen saves a copy of every pixel, where the screen's buffer is as ours would be.
  const bool direct = samples == 0 && !fxaa && sceneSize == screen && !s.screenMultisampled && s.screenStencilBits > 0;
  if (!direct) PrepareSceneTarget(sceneSize, samples);
  s.target = direct ? 0 : s.sceneFramebuffer;

  glBindFramebuffer(GL_FRAMEBUFFER, s.target);
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glStencilMask(0xFF);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  // Clearing is not free on a software rasteriser: skip it when a camera clears the whole picture anyway.
  s.cameraOrder = s.cameras.members();
  const bool cleared = std::ranges::any_of(s.cameraOrder, [](const Camera* camera) {
    return !camera->target && camera->clear == Camera::Clear::ColorAndDepth && camera->viewport == Rect{0, 0, 1, 1};
  });
  if (!cleared) {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  }

  s.sun = s.lights.members().empty() ? nullptr : s.lights.members().front();
  s.sunOn = quality.maxLights > 0;
  // Cameras that draw into textures go first, so the screen's cameras and widgets can show what they drew.
  std::ranges::sort(s.cameraOrder, [](const Camera* a, const Camera* b) {
    if ((a->target != nullptr) != (b->target != nullptr)) return a->target != nullptr;
    return a->depth < b->depth;
  });
  for (const Camera* camera : s.cameraOrder) DrawCamera(*camera, quality.blobShadows);

  if (!direct) Present(sceneSize, samples, fxaa);
  DrawScreenCanvases();
  glBindVertexArray(0);
  glFinish();
  s.canvases.clear();
  if (++s.frames % kSweepEveryFrames == 0) s.cache.Sweep();
  s.stats.renderMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void Renderer::Drawn(int triangles) {
  State& s = *state_;
  s.stats.drawCalls += 1;
  s.stats.triangles += triangles;
  s.trianglesSinceHandOver += triangles;
  if (s.handOverEarly && s.trianglesSinceHandOver >= kTrianglesPerHandOver) {
    glFlush();
    s.trianglesSinceHandOver = 0;
  }
}

GLuint Renderer::NextStreamBuffer() {
  State& s = *state_;
  if (s.streamBuffersUsed == s.streamBuffers.size()) glGenBuffers(1, &s.streamBuffers.emplace_back());
  return s.streamBuffers[s.streamBuffersUsed++];
}

void Renderer::Gather() {
  State& s = *state_;
  s.drawables.clear();
  s.shaderUses.clear();
  s.materialUses.clear();
  for (MeshRenderer* renderer : s.renderers.members())
    if (renderer->mesh && renderer->material)
      Consider(renderer->mesh, renderer->material, renderer->transform().localToWorld(), renderer->object().layer(),
               renderer->castsBlobShadow, false);
  // Their quads face the camera already, whichever way their object turns.
  for (ParticleSystem* system : engine_->animation().particleSystems())
    Consider(system->mesh(), system->material ? system->material : s.particles, system->transform().localToWorld(),
             system->object().layer(), false, true);
}

void Renderer::Consider(const std::shared_ptr<Mesh>& mesh, const std::shared_ptr<Material>& material, const mat4& model,
                        int layer, bool blobShadow, bool twoSided) {
  State& s = *state_;
  const ShaderInfo& shader = material->shaderInfo();
  if (shader.name != material->shader) WarnUnknownShader(*material);
  CountUse(shader, material);
  if (mesh->indices.empty() || AddsNothing(*material)) return;
  s.drawables.push_back({&mesh, material.get(), &shader, model, NormalMatrix(model), Transformed(mesh->bounds, model),
                         layer, twoSided || shader.twoSided, blobShadow});
}

void Renderer::CountUse(const ShaderInfo& shader, const std::shared_ptr<Material>& material) {
  State& s = *state_;
  auto shaderUse = std::ranges::find(s.shaderUses, shader.name, &ShaderUse::shader);
  if (shaderUse == s.shaderUses.end()) shaderUse = s.shaderUses.insert(s.shaderUses.end(), {shader.name, 0});
  ++shaderUse->renderers;
  auto materialUse =
      std::ranges::find_if(s.materialUses, [&](const MaterialUse& use) { return use.material == material; });
  if (materialUse == s.materialUses.end()) materialUse = s.materialUses.insert(s.materialUses.end(), {material, 0});
  ++materialUse->renderers;
}

void Renderer::WarnUnknownShader(const Material& material) {
  State& s = *state_;
  if (std::ranges::find(s.warnedShaders, material.shader) != s.warnedShaders.end()) return;
  s.warnedShaders.push_back(material.shader);
  engine_->log().Warning("material {} asks for shader {}, which is not built in; it draws as Toon/Lit", material.name,
                         material.shader);
}

void Renderer::DrawCamera(const Camera& camera, bool blobShadows) {
  State& s = *state_;
  Rect pixels = camera.pixelRect();
  if (camera.target) {
    // A texture made for sampling has no framebuffer to draw into.
    if (!camera.target->renderTarget || camera.target->width <= 0 || camera.target->height <= 0) return;
    const gl::GpuTexture& target = s.cache.Get(camera.target);
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
  } else {
    // The scene is drawn at the render scale.
    const vec2 scale = s.target ? vec2(s.sceneSize) / vec2(drawableSize()) : vec2{1};
    pixels = {pixels.x * scale.x, pixels.y * scale.y, pixels.width * scale.x, pixels.height * scale.y};
    glBindFramebuffer(GL_FRAMEBUFFER, s.target);
  }
  const glm::ivec4 box{glm::round(vec4{pixels.x, pixels.y, pixels.width, pixels.height})};
  if (box.z <= 0 || box.w <= 0) return;
  glViewport(box.x, box.y, box.z, box.w);
  glScissor(box.x, box.y, box.z, box.w);
  glEnable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  if (camera.clear == Camera::Clear::ColorAndDepth) {
    const Color& c = camera.clearColor;
    glClearColor(c.r, c.g, c.b, c.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  } else if (camera.clear == Camera::Clear::DepthOnly) {
    glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  }

  const mat4 viewProj = camera.viewProjection();
  CollectItems(camera);
  SetCameraUniforms(viewProj, camera.transform().position());
  UseOpaqueState();
  DrawOpaque();
  if (blobShadows) DrawBlobs(viewProj);
  glDepthMask(GL_FALSE);
  DrawTransparent();
  if (!camera.target)
    for (const UiDrawList* canvas : s.canvases)
      if (!canvas->screenSpace) DrawCanvas(*canvas, viewProj * canvas->world);
  DrawOutlines(camera, viewProj, pixels);
  glDepthMask(GL_TRUE);
  glDisable(GL_SCISSOR_TEST);
}

void Renderer::CollectItems(const Camera& camera) {
  State& s = *state_;
  const Frustum& frustum = camera.frustum();
  const vec3 eye = camera.transform().position();
  const vec3 forward = camera.transform().forward();
  s.opaque.clear();
  s.transparent.clear();
  uint32_t order = 0;
  for (const Drawable& drawable : s.drawables) {
    ++order;
    if (!camera.Sees(drawable.layer) || !frustum.Intersects(drawable.bounds)) continue;
    const Item item{&drawable, glm::dot(drawable.bounds.center - eye, forward), drawable.material->queue(), order};
    (drawable.material->isTransparent() ? s.transparent : s.opaque).push_back(item);
  }
  std::ranges::sort(s.opaque, [](const Item& a, const Item& b) {
    return std::tie(a.queue, a.distance, a.order) < std::tie(b.queue, b.distance, b.order);
  });
  std::ranges::sort(s.transparent, [](const Item& a, const Item& b) {
    return std::tie(a.queue, b.distance, a.order) < std::tie(b.queue, a.distance, b.order);
  });
}

void Renderer::SetCameraUniforms(const mat4& viewProj, vec3 eye) {
  State& s = *state_;
  const Light* light = s.sun;
  const vec3 toSun = -(light ? light->direction() : glm::normalize(kDefaultSunDirection));
  const vec3 sun = s.sunOn ? vec3(light ? light->color * light->intensity : kSunColor) * kSunWeight : vec3{0};
  const float ambient = (light ? light->ambientIntensity : 1.f) * kSkyWeight;
  const vec3 sky = vec3(light ? light->skyColor : kSkyColor) * ambient;
  const vec3 ground = vec3(light ? light->groundColor : kGroundColor) * ambient;
  const std::optional<Fog>& fog = light ? light->fog : std::nullopt;
  s.fogged = fog && !s.fogFailed;
  if (s.fogged && !s.meshes[MeshProgram(true, false, false, false)].id) {
    std::string error;
    if (!BuildMeshPrograms(true, error)) {
      engine_->log().Error("the renderer's fogged shaders do not build, so nothing is fogged: {}", error);
      for (gl::Program& program : std::span(s.meshes).subspan(MeshProgram(true, false, false, false)))
        gl::Destroy(program);
      s.fogFailed = true;
      s.fogged = false;
    }
  }
  const vec2 fogRange = fog ? vec2{fog->start, 1 / std::max(fog->end - fog->start, 1e-3f)} : vec2{0};
  const vec3 fogColor = fog ? vec3(fog->color) : vec3{0};
  for (const gl::Program& mesh : s.meshes) {
    if (!mesh.id) continue;
    const gl::Program* p = &mesh;
    glUseProgram(p->id);
    s.program = p;
    glUniformMatrix4fv(p->viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
    if (p->fog >= 0) {
      glUniform3fv(p->cameraPosition, 1, glm::value_ptr(eye));
      glUniform2fv(p->fog, 1, glm::value_ptr(fogRange));
      glUniform3fv(p->fogColor, 1, glm::value_ptr(fogColor));
    }
    if (p->sunDirection < 0) continue;
    glUniform3fv(p->sunDirection, 1, glm::value_ptr(toSun));
    glUniform3fv(p->sunColor, 1, glm::value_ptr(sun));
    glUniform3fv(p->sky, 1, glm::value_ptr(sky));
    glUniform3fv(p->ground, 1, glm::value_ptr(ground));
  }
}

// What copies must share to go in one instanced call.
auto Renderer::InstanceKey(const Item& item) {
  const Drawable& d = *item.drawable;
  return std::tuple{item.queue, d.mesh->get(), d.material, d.twoSided};
}

void Renderer::GroupRuns(const std::vector<Item>& items) {
  State& s = *state_;
  s.groups.clear();
  for (uint32_t at = 0; at < s.byMesh.size();) {
    uint32_t end = at + 1;
    while (end < s.byMesh.size() && InstanceKey(items[s.byMesh[end]]) == InstanceKey(items[s.byMesh[at]])) ++end;
    s.groups.emplace_back(at, end - at);
    at = end;
  }
}

void Renderer::DrawOpaque() {
  State& s = *state_;
  // A draw call each costs little, but a view holds hundreds of copies of a few meshes (rails, trees, tables):
  // copies go in one instanced call, made where the nearest of them comes, so the picture is still drawn
  // roughly front to back.
  s.byMesh.resize(s.opaque.size());
  for (uint32_t i = 0; i < s.byMesh.size(); ++i) s.byMesh[i] = i;
  const auto key = [&](uint32_t i) { return InstanceKey(s.opaque[i]); };
  // Ties by place, so each group lists its members nearest first (a stable sort would allocate every frame).
  std::ranges::sort(s.byMesh, [&](uint32_t a, uint32_t b) { return std::pair{key(a), a} < std::pair{key(b), b}; });
  GroupRuns(s.opaque);
  std::ranges::sort(s.groups, {}, [&](const auto& group) { return s.byMesh[group.first]; });

  DrawGroups(s.opaque, false);
}

// Copies of one mesh in one material that come next to each other from back to front (the figures' shadows on a
// floor) go in one call too. Instances are drawn in their order, so the blend comes out as it did one by one.
void Renderer::DrawTransparent() {
  State& s = *state_;
  s.byMesh.resize(s.transparent.size());
  for (uint32_t i = 0; i < s.byMesh.size(); ++i) s.byMesh[i] = i;
  GroupRuns(s.transparent);
  DrawGroups(s.transparent, true);
}

void Renderer::DrawGroups(const std::vector<Item>& items, bool blended) {
  State& s = *state_;
  s.instances.clear();
  for (const auto& [first, count] : s.groups) {
    if (count < 2) continue;
    for (uint32_t i = first; i < first + count; ++i) {
      const Drawable& d = *items[s.byMesh[i]].drawable;
      const float* model = glm::value_ptr(d.model);
      const float* normal = glm::value_ptr(d.normalMatrix);
      s.instances.insert(s.instances.end(), model, model + 16);
      s.instances.insert(s.instances.end(), normal, normal + 9);
    }
  }
  GLuint instanceBuffer = 0;
  if (!s.instances.empty()) {
    instanceBuffer = NextStreamBuffer();
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(s.instances.size() * sizeof(float)), s.instances.data(),
                 GL_STREAM_DRAW);
  }
  size_t instance = 0;
  for (const auto& [first, count] : s.groups) {
    const std::span<const uint32_t> members{s.byMesh.data() + first, count};
    if (count < 2) {
      DrawItem(items[members.front()], blended);
      continue;
    }
    DrawInstances(items, members, instanceBuffer, instance, blended);
    instance += count;
  }
}

void Renderer::UseItemState(const Item& item, bool blended, bool instanced) {
  State& s = *state_;
  const Drawable& drawable = *item.drawable;
  const Material& material = *drawable.material;
  const ShaderInfo& shader = *drawable.shader;
  const bool textured = material.texture != nullptr;
  const gl::Program& p = s.meshes[MeshProgram(s.fogged, shader.lit, textured, instanced)];
  if (&p != s.program) {
    glUseProgram(p.id);
    s.program = &p;
  }
  if (blended) UseBlending(shader.additive);
  if (drawable.twoSided)
    glDisable(GL_CULL_FACE);
  else
    glEnable(GL_CULL_FACE);
  glUniform4fv(p.color, 1, glm::value_ptr(material.color));
  if (textured) {
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, s.cache.Get(material.texture).id);
  }
}

void Renderer::DrawItem(const Item& item, bool blended) {
  State& s = *state_;
  const Drawable& drawable = *item.drawable;
  UseItemState(item, blended, false);
  const gl::Program& p = *s.program;
  glUniformMatrix4fv(p.model, 1, GL_FALSE, glm::value_ptr(drawable.model));
  glUniformMatrix3fv(p.normalMatrix, 1, GL_FALSE, glm::value_ptr(drawable.normalMatrix));
  const gl::GpuMesh& mesh = s.cache.Get(*drawable.mesh);
  glBindVertexArray(mesh.vao);
  glDrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr);
  Drawn(mesh.indexCount / 3);
}

void Renderer::DrawInstances(const std::vector<Item>& list, std::span<const uint32_t> items, uint32_t instances,
                             size_t firstInstance, bool blended) {
  State& s = *state_;
  const Item& item = list[items.front()];
  UseItemState(item, blended, true);
  const gl::GpuMesh& mesh = s.cache.Get(*item.drawable->mesh);
  glBindVertexArray(mesh.vao);
  glBindBuffer(GL_ARRAY_BUFFER, instances);
  constexpr GLsizei kStride = (16 + 9) * sizeof(float);
  const size_t base = firstInstance * kStride;
  const auto attribute = [&](GLuint location, GLint size, size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, kStride, reinterpret_cast<const void*>(base + offset));
    glVertexAttribDivisor(location, 1);
  };
  for (GLuint column = 0; column < 4; ++column) attribute(gl::kModel + column, 4, size_t{column} * 4 * sizeof(float));
  for (GLuint column = 0; column < 3; ++column)
    attribute(gl::kNormalMatrix + column, 3, (16 + column * 3) * sizeof(float));
  const auto count = static_cast<GLsizei>(items.size());
  glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr, count);
  Drawn(mesh.indexCount / 3 * count);
}

void Renderer::DrawBlobs(const mat4& viewProj) {
  State& s = *state_;
  Mesh& blobs = *s.blobs;
  blobs.vertices.clear();
  blobs.indices.clear();
  for (const auto* items : {&s.opaque, &s.transparent})
    for (const Item& item : *items) {
      if (!item.drawable->blobShadow) continue;
      const Bounds& bounds = item.drawable->bounds;
      const float reach = std::max(bounds.extents.x, bounds.extents.z);
      const vec3 radius{bounds.extents.x * kBlobSpread + reach * kBlobMargin, 1,
                        bounds.extents.z * kBlobSpread + reach * kBlobMargin};
      const vec3 centre{bounds.center.x, bounds.min().y + kBlobLift, bounds.center.z};
      // An octagon round the disc: its square's corners fade to nothing anyway.
      const auto first = static_cast<uint32_t>(blobs.vertices.size());
      for (const vec2 corner : kit::RoundCorners())
        blobs.vertices.push_back({centre + vec3{corner.x, 0, corner.y} * radius, kUp, (corner + 1.f) / 2.f});
      for (uint32_t i = 1; i + 1 < kit::RoundCorners().size(); ++i)
        blobs.indices.insert(blobs.indices.end(), {first, first + i, first + i + 1});
    }
  if (blobs.indices.empty()) return;
  ++blobs.version;
  const gl::GpuMesh& mesh = s.cache.Get(s.blobs);
  glUseProgram(s.blob.id);
  s.program = &s.blob;
  glUniformMatrix4fv(s.blob.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
  glUniform1f(s.blob.strength, kBlobStrength);
  glDisable(GL_CULL_FACE);
  UseBlending(false);
  glDepthMask(GL_FALSE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(-1, -1);
  glBindVertexArray(mesh.vao);
  glDrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr);
  glDisable(GL_POLYGON_OFFSET_FILL);
  Drawn(mesh.indexCount / 3);
}

void Renderer::DrawOutlines(const Camera& camera, const mat4& viewProj, const Rect& pixels) {
  State& s = *state_;
  s.outlined.clear();
  const Frustum& frustum = camera.frustum();
  for (const Outline* outline : s.outlines.members()) {
    s.outlineParts.clear();
    outline->object().GetAllInChildren(s.outlineParts);
    for (MeshRenderer* part : s.outlineParts) {
      if (!part->isActiveAndEnabled() || !part->mesh || part->mesh->indices.empty() || !part->material) continue;
      const Bounds bounds = part->worldBounds();
      if (!camera.Sees(part->object().layer()) || !frustum.Intersects(bounds)) continue;
      const mat4& model = part->transform().localToWorld();
      s.outlined.push_back({outline, {&part->mesh, part->material.get(), nullptr, model, NormalMatrix(model), bounds}});
    }
  }
  if (s.outlined.empty()) return;

  const gl::Program& p = s.outline;
  glUseProgram(p.id);
  s.program = &p;
  glUniformMatrix4fv(p.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
  glUniform2f(p.viewport, pixels.width, pixels.height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_STENCIL_TEST);
  glStencilMask(0xFF);
  glClear(GL_STENCIL_BUFFER_BIT);
  const auto drawAll = [&](bool shell) {
    for (const auto& [outline, part] : s.outlined) {
      glUniformMatrix4fv(p.model, 1, GL_FALSE, glm::value_ptr(part.model));
      glUniformMatrix3fv(p.normalMatrix, 1, GL_FALSE, glm::value_ptr(part.normalMatrix));
      glUniform1f(p.width, shell ? outline->width * kPercent * pixels.height : 0.f);
      glUniform4fv(p.color, 1, glm::value_ptr(outline->color));
      const gl::GpuMesh& mesh = s.cache.Get(*part.mesh);
      glBindVertexArray(mesh.vao);
      glDrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr);
      Drawn(mesh.indexCount / 3);
    }
  };
  // First the silhouettes into the stencil, then the pushed-out shells wherever the silhouettes are not.
  glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
  glStencilFunc(GL_ALWAYS, 1, 0xFF);
  glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
  drawAll(false);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glStencilFunc(GL_NOTEQUAL, 1, 0xFF);
  glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
  UseBlending(false);
  drawAll(true);
  glDisable(GL_STENCIL_TEST);
  glEnable(GL_DEPTH_TEST);
}

// A canvas's batches differ in texture, clip or kind of glyphs, and each costs a draw. A batch is drawn together
// with the latest earlier one of its kind that no batch in between overlaps: moved in front of batches it does not
// touch, it covers the same pixels in the same order as before, so the picture is the same in fewer draws.
void Renderer::GroupCanvasBatches(const UiDrawList& list) {
  State& s = *state_;
  constexpr uint32_t kNoGroup = std::numeric_limits<uint32_t>::max();
  const auto sameKind = [](const UiBatch& a, const UiBatch& b) {
    return a.texture == b.texture && a.clip == b.clip && a.colorGlyphs == b.colorGlyphs;
  };
  s.canvasGroups.clear();
  s.canvasGroupOf.assign(list.batches.size(), kNoGroup);
  for (uint32_t b = 0; b < list.batches.size(); ++b) {
    const UiBatch& batch = list.batches[b];
    if (batch.indexCount == 0 || batch.firstIndex + batch.indexCount > list.indices.size()) continue;
    vec2 low{std::numeric_limits<float>::max()}, high{std::numeric_limits<float>::lowest()};
    for (uint32_t i = batch.firstIndex; i < batch.firstIndex + batch.indexCount; ++i) {
      if (list.indices[i] >= list.vertices.size()) continue;
      const vec2 at = list.vertices[list.indices[i]].position;
      low = glm::min(low, at);
      high = glm::max(high, at);
    }
    if (batch.clip) {
      low = glm::max(low, batch.clip->min());
      high = glm::min(high, batch.clip->max());
    }
    uint32_t joined = kNoGroup;
    for (auto group = s.canvasGroups.size(); group-- > 0;) {
      State::CanvasGroup& g = s.canvasGroups[group];
      if (sameKind(*g.first, batch)) {
        joined = static_cast<uint32_t>(group);
        break;
      }
      // Touching counts as overlapping: an edge pixel may belong to either.
      if (low.x <= g.high.x && g.low.x <= high.x && low.y <= g.high.y && g.low.y <= high.y) break;
    }
    if (joined == kNoGroup) {
      joined = static_cast<uint32_t>(s.canvasGroups.size());
      s.canvasGroups.push_back({&batch, low, high, 0, 0});
    }
    State::CanvasGroup& g = s.canvasGroups[joined];
    g.low = glm::min(g.low, low);
    g.high = glm::max(g.high, high);
    g.indexCount += batch.indexCount;
    s.canvasGroupOf[b] = joined;
  }
  uint32_t next = 0;
  for (State::CanvasGroup& g : s.canvasGroups) {
    g.firstIndex = next;
    next += g.indexCount;
    g.indexCount = 0;
  }
  s.canvasIndices.resize(next);
  for (uint32_t b = 0; b < list.batches.size(); ++b) {
    if (s.canvasGroupOf[b] == kNoGroup) continue;
    const UiBatch& batch = list.batches[b];
    State::CanvasGroup& g = s.canvasGroups[s.canvasGroupOf[b]];
    std::copy_n(list.indices.begin() + batch.firstIndex, batch.indexCount,
                s.canvasIndices.begin() + g.firstIndex + g.indexCount);
    g.indexCount += batch.indexCount;
  }
}

void Renderer::DrawCanvas(const UiDrawList& list, const mat4& viewProj) {
  State& s = *state_;
  if (list.indices.empty() || list.batches.empty()) return;
  GroupCanvasBatches(list);
  // Each program this canvas draws with takes its view once, on first use.
  std::array<bool, kCanvasPrograms> viewed{};
  glDisable(GL_CULL_FACE);
  UseBlending(false);
  glBindVertexArray(s.uiVao);
  glBindBuffer(GL_ARRAY_BUFFER, NextStreamBuffer());
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices.size() * sizeof(UiVertex)), list.vertices.data(),
               GL_STREAM_DRAW);
  const auto attribute = [](GLuint slot, GLint size, size_t offset) {
    glVertexAttribPointer(slot, size, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<const void*>(offset));
  };
  attribute(gl::kPosition, 2, offsetof(UiVertex, position));
  attribute(gl::kUv, 2, offsetof(UiVertex, uv));
  attribute(gl::kColor, 4, offsetof(UiVertex, color));
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, NextStreamBuffer());
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(s.canvasIndices.size() * sizeof(uint32_t)),
               s.canvasIndices.data(), GL_STREAM_DRAW);
  glActiveTexture(GL_TEXTURE0);
  for (const State::CanvasGroup& group : s.canvasGroups) {
    const UiBatch& batch = *group.first;
    const size_t program = CanvasProgram(!batch.texture, batch.clip.has_value());
    const gl::Program& p = s.canvasPrograms[program];
    if (&p != s.program) {
      glUseProgram(p.id);
      s.program = &p;
    }
    if (!std::exchange(viewed[program], true)) glUniformMatrix4fv(p.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
    if (batch.texture) glBindTexture(GL_TEXTURE_2D, s.cache.Get(batch.texture).id);
    if (batch.clip) glUniform4f(p.clip, batch.clip->x, batch.clip->y, batch.clip->max().x, batch.clip->max().y);
    glUniform1i(p.colorGlyphs, batch.colorGlyphs ? 1 : 0);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(group.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(static_cast<uintptr_t>(group.firstIndex) * sizeof(uint32_t)));
    Drawn(static_cast<int>(group.indexCount / 3));
  }
}

void Renderer::Present(ivec2 sceneSize, int samples, bool fxaa) {
  State& s = *state_;
  glDisable(GL_SCISSOR_TEST);  // it would cut the copies short
  GLuint picture = s.sceneTexture;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, s.sceneFramebuffer);
  if (samples > 0) {
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, s.resolveFramebuffer);
    glBlitFramebuffer(0, 0, sceneSize.x, sceneSize.y, 0, 0, sceneSize.x, sceneSize.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, s.resolveFramebuffer);
    picture = s.resolveTexture;
  }
  const ivec2 screen = drawableSize();
  if (!fxaa && !s.screenMultisampled) {  // a copy is the cheapest way, where the screen takes one
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, sceneSize.x, sceneSize.y, 0, 0, screen.x, screen.y, GL_COLOR_BUFFER_BIT,
                      sceneSize == screen ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, screen.x, screen.y);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  const gl::Program& p = fxaa ? s.fxaa : s.copy;
  glUseProgram(p.id);
  s.program = &p;
  if (fxaa) glUniform2f(p.texel, 1.f / static_cast<float>(sceneSize.x), 1.f / static_cast<float>(sceneSize.y));
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, picture);
  glBindVertexArray(s.emptyVao);
  glDrawArrays(GL_TRIANGLES, 0, 3);  // not counted: the statistics tell what the content costs
}

void Renderer::DrawScreenCanvases() {
  State& s = *state_;
  s.screenCanvases.clear();
  for (size_t i = 0; i < s.canvases.size(); ++i)
    if (s.canvases[i]->screenSpace) s.screenCanvases.push_back({{s.canvases[i]->sortOrder, i}, s.canvases[i]});
  if (s.screenCanvases.empty()) return;
  std::ranges::sort(s.screenCanvases, {}, &decltype(s.screenCanvases)::value_type::first);
  const ivec2 screen = drawableSize();
  glViewport(0, 0, screen.x, screen.y);
  glDisable(GL_DEPTH_TEST);
  for (const auto& [order, canvas] : s.screenCanvases)
    DrawCanvas(*canvas, glm::ortho(0.f, canvas->canvasSize.x, 0.f, canvas->canvasSize.y, -1.f, 1.f));
}

}  // namespace engine
