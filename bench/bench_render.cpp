// The renderer against the floor of this machine's rasteriser: 40,000 triangles of boxes at 540x960, drawn
// through the whole engine and, in the same context and the same run, by the plainest GL draw there is (one
// program that passes a colour through, one indexed mesh, no scene). Frames of the two alternate, so a busy
// machine slows both alike; the counters give each one's median and their ratio.
#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "allocations.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/platform/platform.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_kit.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/quality.h"
#include "engine/render/renderer.h"
#include "support/train_views.h"

namespace engine {
namespace {

constexpr ivec2 kScreen{540, 960};
constexpr int kTriangles = 40'000;
constexpr int kIndicesPerBox = 36;
constexpr int kBoxes = kTriangles * 3 / kIndicesPerBox;
// The floor's split of its triangles into draws, as the budget allows a view.
constexpr int kFloorDraws = 150;

// Where each box goes: a square grid over the whole view, each box turned the same way so three faces show.
struct BoxGrid {
  int perRow = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(kBoxes))));
  float half = 1.5f / static_cast<float>(perRow);
  // The same turn and squash for every box, as columns.
  glm::mat3 shape{vec3{0.8f, 0.3f, 0.52f}, vec3{0, 0.87f, -0.5f}, vec3{-0.6f, 0.4f, 0.69f}};

  [[nodiscard]] vec2 Centre(int box) const {
    return vec2{(static_cast<float>(box % perRow) + 0.5f) / static_cast<float>(perRow) * 2 - 1,
                (static_cast<float>(box / perRow) + 0.5f) / static_cast<float>(perRow) * 2 - 1};
  }
  [[nodiscard]] Color Colour(int box) const { return {0.3f, 0.5f, static_cast<float>(box % 7) / 7.f, 1}; }
};

// The floor tool's boxes: six faces of two triangles each, turned and squashed the same way, in clip space.
void FloorBoxes(int count, std::vector<float>& vertices, std::vector<GLuint>& indices) {
  const int perRow = static_cast<int>(std::ceil(std::sqrt(count)));
  const float half = 1.5f / static_cast<float>(perRow);
  for (int box = 0; box < count; ++box)
    for (int axis = 0; axis < 3; ++axis)
      for (float side : {-1.f, 1.f}) {
        const auto first = static_cast<GLuint>(vertices.size() / 6);
        for (GLuint corner : {0u, 1u, 2u, 2u, 1u, 3u}) indices.push_back(first + corner);
        for (int corner = 0; corner < 4; ++corner) {
          float p[3];
          p[axis] = side * half;
          p[(axis + 1) % 3] = (corner & 1 ? half : -half) * side;
          p[(axis + 2) % 3] = corner & 2 ? half : -half;
          const float x = (static_cast<float>(box % perRow) + .5f) / static_cast<float>(perRow) * 2 - 1;
          const float y = (static_cast<float>(box / perRow) + .5f) / static_cast<float>(perRow) * 2 - 1;
          vertices.insert(vertices.end(), {x + .8f * p[0] - .6f * p[2], y + .3f * p[0] + .87f * p[1] + .4f * p[2],
                                           .52f * p[0] - .5f * p[1] + .69f * p[2], static_cast<float>(axis) * .3f, .5f,
                                           static_cast<float>(box % 7) / 7.f});
        }
      }
}

// The plain draw, as the floor tool draws it: the same boxes (its vertex for vertex), the same program, the same
// state and the same split into draws, into a plain picture of the screen's size (as the floor's own window is),
// whatever the platform's screen buffer is.
class PlainDraw {
 public:
  explicit PlainDraw(int draws) : draws_(std::max(draws, 1)) {
    glGenFramebuffers(1, &framebuffer_);
    glGenRenderbuffers(2, renderbuffers_);
    glBindRenderbuffer(GL_RENDERBUFFER, renderbuffers_[0]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, kScreen.x, kScreen.y);
    glBindRenderbuffer(GL_RENDERBUFFER, renderbuffers_[1]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, kScreen.x, kScreen.y);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, renderbuffers_[0]);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, renderbuffers_[1]);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    std::vector<float> vertices;
    std::vector<GLuint> indices;
    FloorBoxes(kBoxes, vertices, indices);
    program_ = Program();
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(2, buffers_);
    glBindBuffer(GL_ARRAY_BUFFER, buffers_[0]);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers_[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLuint)), indices.data(),
                 GL_STATIC_DRAW);
    for (GLuint attribute : {0u, 1u}) {
      glEnableVertexAttribArray(attribute);
      glVertexAttribPointer(attribute, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float),
                            reinterpret_cast<const void*>(attribute * 3 * sizeof(float)));
    }
    glBindVertexArray(0);
  }
  ~PlainDraw() {
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteRenderbuffers(2, renderbuffers_);
    glDeleteProgram(program_);
    glDeleteBuffers(2, buffers_);
    glDeleteVertexArrays(1, &vao_);
  }
  PlainDraw(const PlainDraw&) = delete;

  void Frame() const {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, kScreen.x, kScreen.y);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_STENCIL_TEST);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glUseProgram(program_);
    glBindVertexArray(vao_);
    // Every box in one of the draws, whole boxes to each.
    for (int draw = 0; draw < draws_; ++draw) {
      const auto first = static_cast<uintptr_t>(kBoxes * draw / draws_ * kIndicesPerBox);
      const auto end = static_cast<uintptr_t>(kBoxes * (draw + 1) / draws_ * kIndicesPerBox);
      glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(end - first), GL_UNSIGNED_INT,
                     reinterpret_cast<const void*>(first * sizeof(GLuint)));
    }
    glFinish();
  }

 private:
  static GLuint Program() {
    const char* vertex = R"(#version 300 es
layout(location = 0) in vec3 p; layout(location = 1) in vec3 c; out vec3 colour;
void main() { gl_Position = vec4(p, 1.0); colour = c; })";
    const char* fragment = R"(#version 300 es
precision mediump float; in vec3 colour; out vec4 o; void main() { o = vec4(colour, 1.0); })";
    const GLuint program = glCreateProgram();
    for (auto [kind, source] : {std::pair{GL_VERTEX_SHADER, vertex}, std::pair{GL_FRAGMENT_SHADER, fragment}}) {
      const GLuint shader = glCreateShader(kind);
      glShaderSource(shader, 1, &source, nullptr);
      glCompileShader(shader);
      glAttachShader(program, shader);
      glDeleteShader(shader);
    }
    glLinkProgram(program);
    return program;
  }

  GLuint framebuffer_ = 0;
  GLuint renderbuffers_[2] = {};
  GLuint program_ = 0, vao_ = 0;
  GLuint buffers_[2] = {};
  int draws_;
};

// The same boxes as a scene: merged into `renderers` meshes under an orthographic camera that frames them as the
// plain draw's clip space does, lit by the sun.
struct SceneDraw {
  static DeviceFacts Screen() {
    DeviceFacts device;
    device.screen = kScreen;
    return device;
  }

  SceneDraw(Platform& platform, int renderers, const QualitySettings& settings) : engine{host, &platform} {
    engine.quality().Set(settings);
    Scene& scene = engine.scene();
    Object& eye = scene.Create("Camera");
    eye.transform().SetPosition({0, 0, -5});
    Camera& camera = eye.Add<Camera>();
    camera.projection = Camera::Projection::Orthographic;
    camera.orthographicSize = 1;
    scene.Create("Sun").Add<Light>().transform().SetEulerAngles({40, 30, 0});

    const BoxGrid grid;
    const Mesh box = kit::RoundedBox(vec3{2 * grid.half}, 0, 0);
    const auto material = Material::Make("Boxes", "Toon/Lit");
    // Clip space is two units wide whatever the screen's shape; the camera's view is two units tall.
    const vec3 squash{static_cast<float>(kScreen.x) / static_cast<float>(kScreen.y), 1, 1};
    std::vector<kit::Part> parts;
    for (int group = 0; group < renderers; ++group) {
      parts.clear();
      for (int b = group; b < kBoxes; b += renderers) {
        mat4 place{grid.shape};
        place[3] = vec4{grid.Centre(b), 0, 1};
        parts.push_back({&box, place, grid.Colour(b)});
      }
      Object& object = scene.Create("Boxes");
      object.transform().SetLocalScale(squash);
      object.Add<MeshRenderer>(std::make_shared<Mesh>(kit::Merge(parts)), material);
    }
  }

  FixedHost host{std::filesystem::temp_directory_path(), 1, Screen()};
  Engine engine;
};

double Median(std::vector<double> values) {
  std::ranges::sort(values);
  return values.empty() ? 0 : values[values.size() / 2];
}

template <class F>
double Milliseconds(F&& run) {
  const auto start = std::chrono::steady_clock::now();
  run();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Arguments: renderers the boxes are spread over; anti-aliasing samples; 1 to smooth with the filter instead.
void BM_FortyThousandTrianglesAgainstTheFloor(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);  // no display needed; one given in the environment wins
  std::unique_ptr<Platform> platform;
  try {
    platform = std::make_unique<Platform>(WindowSettings{"render bench", kScreen});
  } catch (const PlatformError& error) {
    state.SkipWithError(error.what());
    return;
  }
  QualitySettings settings;
  settings.antiAliasing = static_cast<int>(state.range(1));
  settings.fxaa = state.range(2) != 0;
  {
    SceneDraw scene(*platform, static_cast<int>(state.range(0)), settings);
    const PlainDraw plain(kFloorDraws);
    Renderer& renderer = *scene.engine.renderer();
    std::vector<double> ours, floor;
    ours.reserve(state.max_iterations);
    floor.reserve(state.max_iterations);
    uint64_t allocations = 0;
    for (int warm = 0; warm < 3; ++warm) {
      scene.engine.Frame();
      plain.Frame();
    }
    for (auto _ : state) {
      const uint64_t before = bench::AllocationCount();
      ours.push_back(Milliseconds([&] { scene.engine.Frame(); }));
      allocations += bench::AllocationCount() - before;
      floor.push_back(Milliseconds([&] { plain.Frame(); }));
    }
    state.counters["ours_ms"] = Median(ours);
    state.counters["floor_ms"] = Median(floor);
    state.counters["ratio"] = Median(ours) / Median(floor);
    state.counters["triangles"] = renderer.stats().triangles;
    state.counters["draw_calls"] = renderer.stats().drawCalls;
    state.counters["allocations_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(std::max<int64_t>(state.iterations(), 1));
  }
}
BENCHMARK(BM_FortyThousandTrianglesAgainstTheFloor)
    ->Args({1, 0, 0})
    ->Args({150, 0, 0})
    ->Args({150, 2, 0})
    ->Args({150, 4, 0})
    ->Args({150, 2, 1})
    ->Iterations(60)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace engine

namespace engine {
namespace {

using testing_support::FullTrainViews;
using testing_support::ViewCost;

// A full train, or null with the reason: this machine cannot draw offscreen, or the game did not start as it
// should (its tables not beside the benchmark, say), when the views would be of some other game.
std::unique_ptr<FullTrainViews> StartedTrain(int world, std::string& whyNot) {
  auto train = FullTrainViews::Make(world, whyNot);
  if (train && !train->errors.empty()) {
    whyNot = "the game logged an error as it started: " + train->errors.front();
    return nullptr;
  }
  return train;
}

// One world's views in the order they are drawn: 30 s into the first stop and 10 s into the ride by night at both
// zoom limits, then again and again at the widest zoom as the next station's group comes onto the platform (a
// nearer zoom sees part of the same view). `visit` sees each view; false stops there. The game runs the same way
// every time, so the same world walked to the same view stands as it stood.
bool WalkViews(FullTrainViews& train, const FullTrainViews::Visitor& visit) {
  constexpr float kStep = 4;
  constexpr double kRideSeconds = 10, kRideLimit = 600;
  const float zooms[] = {FullTrainViews::NearestZoom(), FullTrainViews::WidestZoom()};
  const float widest[] = {FullTrainViews::WidestZoom()};
  train.RunFor(FullTrainViews::kStopSeconds);
  if (!train.Sweep(kStep, zooms, visit)) return false;
  train.RunUntil(game::WorldMgr::TrainMoveState::Move, kRideLimit);
  train.SetHour(FullTrainViews::kNight);
  train.RunFor(kRideSeconds);
  if (!train.Sweep(kStep, zooms, visit)) return false;
  train.RunUntil(game::WorldMgr::TrainMoveState::EnterStation, kRideLimit);
  return train.SweepFor(FullTrainViews::kArrivalSeconds, FullTrainViews::kArrivalGap, kStep, widest, visit);
}

// The busiest view of a full train with its HUD, against the floor in the same context and run. First every view
// of WalkViews in each world model is drawn once: the counters give the most triangles and draws of any view and
// how many views exceed the budget. Then the busiest view (most triangles) is walked to again and held: drawn
// again and again, without a step of play, under each way of smoothing edges, frames alternating with the
// floor's 40,000 triangles in 150 draws. The ways take turns in rounds, in orders such that each way is first in
// one round and follows every other way in one: a machine that warms up or slows down over the run, or a way
// that leaves the next one slower, falls on every way alike.
void BM_BusiestViewOfAFullTrainAgainstTheFloor(benchmark::State& state) {
  constexpr int kMaxTriangles = 40'000, kMaxDrawCalls = 150;
  // Frames drawn after each change of way before timing, and timed frames of each way in each round.
  constexpr int kWarmFrames = 3, kRounds = 4, kMeasuredFrames = 15;
  struct Busiest {
    int world = 0;
    size_t index = 0;  // among the world's views
    ViewCost view;
  } busiest;
  int mostDraws = 0, overBudget = 0, views = 0;
  std::string whyNot;
  for (const int world : {1, 2, 3}) {
    auto train = StartedTrain(world, whyNot);
    if (!train) return state.SkipWithError(whyNot.c_str());
    size_t index = 0;
    WalkViews(*train, [&](const ViewCost& view) {
      ++views;
      mostDraws = std::max(mostDraws, view.drawCalls);
      if (view.triangles > kMaxTriangles || view.drawCalls > kMaxDrawCalls) ++overBudget;
      if (view.triangles > busiest.view.triangles) busiest = {world, index, view};
      ++index;
      return true;
    });
  }

  auto train = StartedTrain(busiest.world, whyNot);
  if (!train) return state.SkipWithError(whyNot.c_str());
  size_t index = 0;
  ViewCost held;
  WalkViews(*train, [&](const ViewCost& view) {
    held = view;
    return index++ < busiest.index;
  });
  const PlainDraw plain(kFloorDraws);
  // The game's own default first, as this device gives it (none on a software rasteriser), then two samples a
  // pixel (the default on a graphics card), the same view smoothed by the filter instead, and no smoothing at all.
  struct Smoothing {
    const char* name;
    std::optional<int> antiAliasing;  // none: the device's default
    bool fxaa;
  };
  constexpr Smoothing kSmoothings[] = {
      {"default", std::nullopt, false}, {"msaa", 2, false}, {"fxaa", 2, true}, {"none", 0, false}};
  // Offsets of the ways from the round's first, so that each ordered pair of ways comes next to each other once.
  constexpr size_t kTurns[] = {0, 1, 3, 2};
  static_assert(std::size(kTurns) == std::size(kSmoothings) && size_t{kRounds} == std::size(kSmoothings));
  // What the device's default is here: 0 where it leaves edges unsmoothed, as on a software rasteriser.
  state.counters["default_samples"] = train->engine().quality().settings().antiAliasing;
  const QualitySettings deviceDefault = train->engine().quality().settings();
  struct Timed {
    std::vector<double> ours, floor;
  };
  std::vector<Timed> timed(std::size(kSmoothings));
  testing_support::ViewCost last;
  for (auto _ : state)
    for (size_t round = 0; round < kRounds; ++round)
      for (size_t turn = 0; turn < std::size(kSmoothings); ++turn) {
        const size_t way = (round + kTurns[turn]) % std::size(kSmoothings);
        const Smoothing& smoothing = kSmoothings[way];
        QualitySettings settings = deviceDefault;
        if (smoothing.antiAliasing) {
          settings.antiAliasing = *smoothing.antiAliasing;
          settings.fxaa = smoothing.fxaa;
        }
        train->engine().quality().Set(settings);
        for (int frame = 0; frame < kWarmFrames + kMeasuredFrames; ++frame) {
          last = train->Redraw(held);
          const double floorMs = Milliseconds([&] { plain.Frame(); });
          if (frame < kWarmFrames) continue;
          timed[way].ours.push_back(last.renderMs);
          timed[way].floor.push_back(floorMs);
        }
      }
  std::vector<double> everyFloor;
  for (size_t way = 0; way < std::size(kSmoothings); ++way) {
    // Each way is held against the floor's frames that alternated with its own.
    const std::string name = kSmoothings[way].name;
    state.counters[name + "_ms"] = Median(timed[way].ours);
    state.counters[name + "_ratio"] = Median(timed[way].ours) / Median(timed[way].floor);
    std::ranges::copy(timed[way].floor, std::back_inserter(everyFloor));
  }
  state.counters["floor_ms"] = Median(everyFloor);
  state.counters["views"] = views;
  state.counters["over_budget_views"] = overBudget;
  state.counters["most_draw_calls"] = mostDraws;
  state.counters["busiest_world"] = busiest.world;
  state.counters["busiest_distance"] = busiest.view.distance;
  state.counters["busiest_zoom"] = busiest.view.zoom;
  state.counters["busiest_seconds"] = busiest.view.seconds;
  state.counters["triangles"] = last.triangles;
  state.counters["draw_calls"] = last.drawCalls;
  // The view held for timing, as walked to again: it should match the busiest view as first found.
  state.counters["found_triangles"] = busiest.view.triangles;
  state.counters["found_draw_calls"] = busiest.view.drawCalls;
}
BENCHMARK(BM_BusiestViewOfAFullTrainAgainstTheFloor)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
}  // namespace engine
