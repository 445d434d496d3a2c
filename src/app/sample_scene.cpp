/*
 * Builds a small demo in code: a stage of lit shapes, a figure that walks round a wall, and a
 * screen with a button that counts taps. Studio carries the scene and one shared material through
 * the builders of the 3D parts, while the screen needs only the scene. BuildSampleScene fixes the
 * order: the stage must stand before the navigation scan, and the walker is added after it. From
 * then on the scene runs through two components, Patrol, which steers the agent and feeds the
 * animator, and TapCounter, which answers the button.
 */
#include "app/sample_scene.h"

#include <array>

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_surface.h"
#include "engine/nav/navigation.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_kit.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace app {
namespace {

using engine::Color;
using engine::Object;
using engine::vec2;
using engine::vec3;
namespace kit = engine::kit;

constexpr Color kGrass{0.55f, 0.78f, 0.38f, 1};
constexpr Color kCream{1, 0.96f, 0.86f, 1};
constexpr Color kInk{0.29f, 0.22f, 0.18f, 1};
constexpr Color kOrange{1, 0.6f, 0.16f, 1};
constexpr Color kOrangeLip{0.85f, 0.42f, 0.08f, 1};
// One full walk cycle, a step with each leg; the keys of the walking clip are derived from it.
constexpr float kWalkSeconds = 0.8f;

// The world the sample scene's parts are made in.
struct Studio {
  engine::Engine& engine;
  // Initialised from the member above, so engine has to stay declared first.
  engine::Scene& scene = engine.scene();
  // One material serves every model; the colours are given to the meshes instead.
  std::shared_ptr<engine::Material> lit = engine::Material::Make("Sample", "Toon/Lit");

  // The position is local to the parent, or to the scene's root when there is none. Each call
  // moves the mesh into a shared pointer of its own, so two models never share one.
  Object& Model(std::string name, engine::Mesh mesh, vec3 position, Object* parent = nullptr) {
    Object& object = scene.Create(std::move(name), parent);
    object.transform().SetLocalPosition(position);
    object.Add<engine::MeshRenderer>(std::make_shared<engine::Mesh>(std::move(mesh)), lit);
    return object;
  }
  // A thing standing on the ground, with a soft shadow under it.
  Object& Prop(std::string name, engine::Mesh mesh, vec3 position) {
    Object& object = Model(std::move(name), std::move(mesh), position);
    object.Get<engine::MeshRenderer>()->castsBlobShadow = true;
    return object;
  }
};

// --- the stage: ground, a few lit shapes and a wall to walk round

void BuildStage(Studio& studio) {
  Object& ground = studio.Model("Ground", kit::Plane({60, 60}, kGrass), {0, 0, 0});
  auto& walkable = ground.Add<engine::NavSurface>();
  // A slab 0.1 thick centred at -0.05 has its top at y = 0, level with the drawn ground.
  walkable.center = {0, -0.05f, 0};
  // Much smaller than the 60 by 60 ground that is drawn: walking is possible only from -11 to 11
  // on both axes.
  walkable.size = {22, 0.1f, 22};

  Object& wall = studio.Prop("Wall", kit::RoundedBox({7, 1.6f, 1}, 0.3f, 3, {0.93f, 0.55f, 0.45f, 1}), {0, 0.8f, 0});
  auto& obstacle = wall.Add<engine::NavSurface>();
  obstacle.kind = engine::NavSurface::Kind::Obstacle;
  // Repeats the size of the wall's mesh. Change both together, or the walker's path will not match
  // the wall that is seen.
  obstacle.size = {7, 1.6f, 1};

  // These props get no NavSurface, unlike the wall. Each is lifted by half its height to rest on
  // the ground: 0.8 for the crate's 1.6, 0.9 for the barrel's 1.8.
  studio.Prop("Crate", kit::RoundedBox({1.6f, 1.6f, 1.6f}, 0.25f, 3, {0.95f, 0.72f, 0.35f, 1}), {-4.3f, 0.8f, 5.5f});
  studio.Prop("Barrel", kit::Cylinder(0.7f, 1.8f, 24, {0.36f, 0.6f, 0.9f, 1}), {4.3f, 0.9f, 5.5f});
  studio.Prop("Ball", kit::Sphere(0.8f, 20, {0.95f, 0.5f, 0.7f, 1}), {-4.2f, 0.8f, -6.5f});

  // The vase's outline as pairs of radius and height, from the foot up. The radius of 0.01 at both
  // ends closes the bottom and the top almost to the axis. Heights start at 0, so the vase is
  // placed at y = 0 and not at half its height.
  const std::array<vec2, 7> vase{
      {{0.01f, 0}, {0.5f, 0}, {0.75f, 0.5f}, {0.6f, 1.2f}, {0.3f, 1.6f}, {0.45f, 2}, {0.01f, 2}}};
  studio.Prop("Vase", kit::Lathe(vase, 24, {0.6f, 0.45f, 0.85f, 1}), {4.2f, 0, -6.5f});

  const engine::Mesh trunk = kit::Cylinder(0.25f, 1.2f, 10, {0.55f, 0.36f, 0.2f, 1});
  const engine::Mesh crown = kit::Cone(1.3f, 2.6f, 12, {0.3f, 0.62f, 0.3f, 1});
  // The parts point to the trunk and the crown, so both meshes must live until the last Merge.
  const std::array tree{kit::Part{.mesh = &trunk, .transform = kit::Place({0, 0.6f, 0}), .tint = {}},
                        kit::Part{.mesh = &crown, .transform = kit::Place({0, 2.4f, 0}), .tint = {}}};
  // Merged anew for each tree, because Prop takes its mesh over. Trunk and crown become one mesh
  // on one object.
  for (const vec3 at : {vec3{-9, 0, 0}, vec3{9, 0, 1}, vec3{0, 0, 9}}) studio.Prop("Tree", kit::Merge(tree), at);
}

// --- the walker: a big-headed figure on bones, with an idle and a walking clip

// A part of the figure that hangs below its bone's pivot (`drop` -1) or stands on it (+1).
engine::Mesh Limb(float radius, float length, Color color, float drop = -1) {
  const engine::Mesh capsule = kit::Capsule(radius, length, 12, color);
  // The shift goes into the mesh and not into the object's transform, so the object's origin stays
  // at the joint and a rotation swings the limb from its end. An arm of length 0.9 with drop -1
  // has its centre moved to -0.45.
  const std::array parts{kit::Part{.mesh = &capsule, .transform = kit::Place({0, drop * length / 2, 0}), .tint = {}}};
  return kit::Merge(parts);
}

// The clips address the bones by path from the object that holds the animator, so these names must
// match those in BuildWalker.
std::shared_ptr<engine::AnimatorController> WalkerController() {
  auto walk = std::make_shared<engine::AnimationClip>("Walk");
  const float half = kWalkSeconds / 2;
  // The legs swing in opposite phase, and each arm goes against the leg on its own side: at time 0
  // the left leg is at 30 degrees and the left arm at -25. First and last keys are equal, so the
  // cycle repeats without a jump.
  walk->Rotation("Hips/LegL", {{0, {30, 0, 0}}, {half, {-30, 0, 0}}, {kWalkSeconds, {30, 0, 0}}});
  walk->Rotation("Hips/LegR", {{0, {-30, 0, 0}}, {half, {30, 0, 0}}, {kWalkSeconds, {-30, 0, 0}}});
  walk->Rotation("Hips/Spine/ArmL", {{0, {-25, 0, 0}}, {half, {25, 0, 0}}, {kWalkSeconds, {-25, 0, 0}}});
  walk->Rotation("Hips/Spine/ArmR", {{0, {25, 0, 0}}, {half, {-25, 0, 0}}, {kWalkSeconds, {25, 0, 0}}});
  // The hips rise twice in a cycle, at 0.2 s and 0.6 s, when the legs pass each other. The low
  // value 1.1 is the height at which BuildWalker places them.
  walk->Position("Hips", {{0, {0, 1.1f, 0}},
                          {half / 2, {0, 1.18f, 0}},
                          {half, {0, 1.1f, 0}},
                          {half * 1.5f, {0, 1.18f, 0}},
                          {kWalkSeconds, {0, 1.1f, 0}}});
  auto idle = std::make_shared<engine::AnimationClip>("Idle");
  idle->Rotation("Hips/Spine/Head", {{0, {0, -8, 0}}, {1.5f, {0, 8, 0}}, {3, {0, -8, 0}}});

  auto controller = std::make_shared<engine::AnimatorController>();
  controller->Float("Speed");
  // The two states share the threshold 0.2 from opposite sides; at exactly 0.2 neither condition
  // holds and the current state stays.
  controller->Layer("Base")
      .State("Idle", idle)
      .State("Walk", walk)
      .Transition("Idle", "Walk", {{"Speed", engine::Compare::Greater, 0.2f}})
      .Transition("Walk", "Idle", {{"Speed", engine::Compare::Less, 0.2f}});
  return controller;
}

Object& BuildWalker(Studio& studio) {
  // The root carries no mesh. The agent moves the root and the walking clip moves the hips below
  // it, so the two never write the same position.
  Object& root = studio.scene.Create("Walker");
  Object& hips =
      studio.Model("Hips", kit::RoundedBox({0.9f, 0.4f, 0.5f}, 0.15f, 2, {0.25f, 0.35f, 0.6f, 1}), {0, 1.1f, 0}, &root);
  // Only the hips cast the soft shadow, which gives the whole figure one.
  hips.Get<engine::MeshRenderer>()->castsBlobShadow = true;
  Object& spine = studio.Model("Spine", Limb(0.42f, 1.1f, {0.95f, 0.45f, 0.35f, 1}, +1), {0, 0.1f, 0}, &hips);
  Object& head = studio.Model("Head", kit::Sphere(0.62f, 18, {1, 0.82f, 0.66f, 1}), {0, 1.6f, 0}, &spine);
  // Slightly larger than the head, flattened to 0.7 and raised: its top is at 0.18 + 0.64 * 0.7 =
  // 0.628, just above the head's 0.62.
  studio.Model("Hair", kit::Sphere(0.64f, 14, {0.35f, 0.2f, 0.1f, 1}), {0, 0.18f, -0.08f}, &head)
      .transform()
      .SetLocalScale({1, 0.7f, 1});
  for (const auto& [name, x] : {std::pair{"ArmL", -0.55f}, std::pair{"ArmR", 0.55f}}) {
    studio.Model(name, Limb(0.16f, 0.9f, {1, 0.82f, 0.66f, 1}), {x, 0.95f, 0}, &spine);
  }
  for (const auto& [name, x] : {std::pair{"LegL", -0.25f}, std::pair{"LegR", 0.25f}})
    studio.Model(name, Limb(0.2f, 1.0f, {0.25f, 0.35f, 0.6f, 1}), {x, 0, 0}, &hips);
  root.Add<engine::Animator>(WalkerController());
  return root;
}

// Walks between two points on either side of the wall, so every path bends round it.
class Patrol : public engine::Component {
 public:
  std::array<vec3, 2> stops{vec3{-3, 0, -5}, vec3{3, 0, 5}};

  // The walker is placed at stops[0], so the first goal is the other stop. The object needs a
  // NavAgent and an Animator beside this component, as the pointers are used unchecked.
  void Start() override { Get<engine::NavAgent>()->SetDestination(stops[next_]); }
  void Update() override {
    auto* agent = Get<engine::NavAgent>();
    if (agent->reached()) {
      next_ = 1 - next_;
      agent->SetDestination(stops[next_]);
    }
    // Uses the agent's real speed, not its set speed of 3, so the figure goes back to idling
    // whenever the agent stands still.
    Get<engine::Animator>()->SetFloat("Speed", glm::length(agent->velocity()));
  }

 private:
  size_t next_ = 1;
};

// --- the screen: a card with text in four scripts, and a button that counts its presses

Object& Widget(engine::Scene& scene, std::string name, Object& parent) {
  Object& object = scene.Create(std::move(name), &parent);
  object.Add<engine::RectTransform>();
  return object;
}

engine::Text& Label(engine::Scene& scene, std::string name, Object& parent, std::string text, float size, Color color) {
  Object& object = Widget(scene, std::move(name), parent);
  object.Get<engine::RectTransform>()->Stretch();
  auto& label = object.Add<engine::Text>();
  label.text = std::move(text);
  label.size = size;
  label.color = color;
  label.alignment = engine::Alignment::MiddleCenter;
  // The text must not catch taps, or it would cover the button face it is written on.
  label.raycastTarget = false;
  return label;
}

engine::Image& Panel(Object& object, const engine::Sprite& sprite, Color color) {
  auto& image = object.Add<engine::Image>();
  image.sprite = sprite;
  // Sliced drawing keeps the rounded corners in shape while the panel takes any size.
  image.type = engine::Image::Type::Sliced;
  image.color = color;
  return image;
}

// Counts the presses of its button, on screen and in the log.
class TapCounter : public engine::Component {
 public:
  engine::Handle<engine::Text> shown;

  void Start() override {
    Get<engine::Button>()->onClick.Add([this] {
      ++presses_;
      engine::Engine::Current().log().Info("button pressed {}", presses_);
      // The label is looked up through its handle at each press; if it is gone, counting and
      // logging go on without it.
      if (engine::Text* label = shown.get()) label->text = fmt::format("Taps: {}", presses_);
    });
  }

 private:
  int presses_ = 0;
};

void BuildScreen(engine::Scene& scene) {
  Object& canvas = scene.Create("Canvas");
  canvas.Add<engine::RectTransform>();
  canvas.Add<engine::Canvas>();
  const engine::Sprite card = engine::Sprite::Rounded(28);

  Object& title = Widget(scene, "Title", canvas);
  auto& titleRect = *title.Get<engine::RectTransform>();
  // Anchor and pivot both at the top centre, so the card hangs 40 units below the upper edge at
  // any screen size.
  titleRect.anchorMin = titleRect.anchorMax = titleRect.pivot = {0.5f, 1};
  titleRect.anchoredPosition = {0, -40};
  titleRect.sizeDelta = {680, 200};
  Panel(title, card, kCream);
  Label(scene, "Text", title, "<b>Zirar Ezera</b>\nHello · Привет · สวัสดีครับ · 你好", 40, kInk);

  Object& button = Widget(scene, "btnTap", canvas);
  auto& buttonRect = *button.Get<engine::RectTransform>();
  buttonRect.anchorMin = buttonRect.anchorMax = {0.5f, 0.2f};
  buttonRect.sizeDelta = {340, 120};
  // Made before the face, so it is drawn underneath; shifted down by 10, it shows as a darker edge
  // below the button.
  Object& lip = Widget(scene, "Lip", button);
  lip.Get<engine::RectTransform>()->Stretch();
  lip.Get<engine::RectTransform>()->anchoredPosition = {0, -10};
  Panel(lip, card, kOrangeLip).raycastTarget = false;
  Object& face = Widget(scene, "Face", button);
  face.Get<engine::RectTransform>()->Stretch();
  Panel(face, card, kOrange);
  Label(scene, "Label", face, "<b>Tap me</b>", 46, Color{1});
  button.Add<engine::Button>();

  Object& count = Widget(scene, "Count", canvas);
  auto& countRect = *count.Get<engine::RectTransform>();
  countRect.anchorMin = countRect.anchorMax = {0.5f, 0.2f};
  // Shares the button's anchor, so the line keeps its distance below the button when the screen's
  // height changes.
  countRect.anchoredPosition = {0, -110};
  countRect.sizeDelta = {400, 60};
  button.Add<TapCounter>().shown = Label(scene, "Text", count, "Taps: 0", 34, kInk);
}

void BuildView(engine::Scene& scene) {
  Object& camera = scene.Create("Main Camera");
  camera.transform().SetPosition({0, 17, -17});
  camera.transform().LookAt({0, 0, -1});
  auto& lens = camera.Add<engine::Camera>();
  lens.fieldOfView = 50;

  Object& sun = scene.Create("Sun");
  sun.transform().SetEulerAngles({50, -30, 0});
  sun.Add<engine::Light>();
}

}  // namespace

void BuildSampleScene(engine::Engine& engine) {
  Studio studio{engine};
  BuildView(studio.scene);
  BuildStage(studio);
  // Comes after the stage, so the scan finds both the ground and the wall.
  engine.navigation().Scan();

  Object& walker = BuildWalker(studio);
  // Placed before the agent is added, so the agent begins on walkable ground. The point equals the
  // first of Patrol's stops.
  walker.transform().SetPosition({-3, 0, -5});
  walker.Add<engine::NavAgent>().speed = 3;
  walker.Add<Patrol>();

  BuildScreen(studio.scene);
}

}  // namespace app
