/*
 * Builds the models, particle effect and world boards of rubbish and lost items out of code, with
 * no model files. Two functions are open to the rest of the program: BuildRubbishSlot dresses an
 * existing object at once, while AddRubbishContent makes sure the tap layer has a name and then
 * registers templates under fixed path names. Each template is a function that receives a bare
 * root and fills it with children and components. The mesh builders return merged meshes by value,
 * and Model turns such a mesh into a child object. Whatever a template function uses after
 * registration must be captured by value or live for the whole program.
 */
#include "content/rubbish/rubbish_content.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "agents/lost/lost_item_rubbish_proxy.h"
#include "agents/rubbish/cleaning_schedule_proxy.h"
#include "agents/rubbish/rubbish_proxy.h"
#include "content/kit/widget.h"
#include "content/screens/look.h"
#include "engine/anim/particles.h"
#include "engine/core/engine.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh_kit.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "framework/pool/recycle_fx.h"
#include "framework/tools/util.h"
#include "framework/view/view_helpers.h"
#include "train/equipment/path_point_node.h"

namespace content {
namespace {
using engine::Color;
using engine::vec2;
using engine::vec3;
namespace mk = engine::kit;
namespace palette = kit::palette;

// A world board: one canvas pixel is this many units before the pop-in scale. The bubble stands 20 units toward
// the camera, about two thirds of the way, so it is drawn small to look the size of a head over the rubbish.
constexpr float kBoardPixel = 0.0014f;
// The bubble over a lost item is read and tapped at a glance: larger than the boards of the cleaning.
constexpr float kBubblePixel = 0.0024f;
constexpr int kBubbleSortOrder = 1;  // world boards draw at 0
// One name for the model of every kind of lost item, so that a play-test script finds whichever turns up.
constexpr char kLostItemName[] = "Lost item";
// Where a cleaner stands to sweep, beside the litter.
constexpr vec3 kSweepSpot{0.9f, 0, 0};
// Used only when the layer name has no number yet; a number given earlier stays in force, so code
// must ask for the layer by name and not count on 8.
constexpr int kRubbishLayer = 8;
// Litter big enough to be seen, and tapped, at the camera's default zoom.
constexpr float kLitterScale = 1.6f;

// Takes no colour or texture, because the models here get their colours from their mesh parts.
std::shared_ptr<engine::Material> Lit() { return engine::Material::Make("Rubbish", "Toon/Lit"); }

// Adds a child to `parent` in the current engine's scene, so an engine must be current when this
// runs. The mesh is copied into storage that the renderer shares, which lets callers pass a
// temporary such as Litter(). The returned reference is for further setup, such as scaling.
engine::Object& Model(engine::Object& parent, std::string name, const engine::Mesh& mesh,
                      const std::shared_ptr<engine::Material>& material) {
  engine::Object& object = engine::Engine::Current().scene().Create(std::move(name), &parent);
  object.Add<engine::MeshRenderer>(std::make_shared<engine::Mesh>(mesh), material).castsBlobShadow = true;
  return object;
}

// Crumpled paper balls, a tipped cup and a banana peel: litter anybody reads as litter at a glance.
engine::Mesh Litter() {
  const engine::Mesh paper = mk::Sphere(0.17f, 6, Color{0.96f, 0.96f, 0.92f, 1});
  const engine::Mesh paperBlue = mk::Sphere(0.14f, 6, Color{0.72f, 0.84f, 0.96f, 1});
  const engine::Mesh cup = mk::Cylinder(0.12f, 0.3f, 8, Color{0.93f, 0.30f, 0.25f, 1});
  const engine::Mesh lid = mk::Cylinder(0.13f, 0.04f, 8, Color{1, 1, 1, 1});
  const engine::Mesh peel = mk::Capsule(0.07f, 0.42f, 5, Color{1.0f, 0.86f, 0.25f, 1});
  // Each part holds a pointer to a mesh above, so those locals must stay alive until Merge has
  // returned.
  const std::array parts{
      mk::Part{.mesh = &paper, .transform = mk::Place({-0.18f, 0.15f, 0.05f}), .tint = {}},
      mk::Part{.mesh = &paperBlue, .transform = mk::Place({0.12f, 0.13f, -0.16f}), .tint = {}},
      mk::Part{.mesh = &cup, .transform = mk::Place({0.16f, 0.12f, 0.14f}, {0, 20, 90}), .tint = {}},
      mk::Part{.mesh = &lid, .transform = mk::Place({0.33f, 0.12f, 0.2f}, {0, 20, 90}), .tint = {}},
      mk::Part{.mesh = &peel, .transform = mk::Place({-0.05f, 0.06f, 0.22f}, {0, 60, 90}), .tint = {}},
  };
  return mk::Merge(parts);
}

// Ties a kind of lost item to the function that builds its mesh. `kind` becomes the end of the
// template's name, so changing its spelling or case changes the name the template is found by.
struct ItemLook {
  std::string_view kind;
  engine::Mesh (*build)();
};

engine::Mesh Book() {
  // Cover and band are nested by small margins: the band is 0.125 high and 0.385 deep against 0.12
  // and 0.38, so it shows on the cover's faces instead of lying in the same plane. The pages are
  // moved 0.03 along x, so they reach 0.26 where the cover ends at 0.25.
  const engine::Mesh cover = mk::RoundedBox({0.5f, 0.12f, 0.38f}, 0.03f, 1, Color{0.80f, 0.22f, 0.25f, 1});
  const engine::Mesh pages = mk::RoundedBox({0.46f, 0.09f, 0.35f}, 0.01f, 1, Color{1, 0.97f, 0.88f, 1});
  const engine::Mesh band = mk::RoundedBox({0.06f, 0.125f, 0.385f}, 0.01f, 1, Color{0.98f, 0.80f, 0.25f, 1});
  const std::array parts{mk::Part{.mesh = &cover, .transform = mk::Place({0, 0.06f, 0}), .tint = {}},
                         mk::Part{.mesh = &pages, .transform = mk::Place({0.03f, 0.06f, 0}), .tint = {}},
                         mk::Part{.mesh = &band, .transform = mk::Place({-0.14f, 0.06f, 0}), .tint = {}}};
  return mk::Merge(parts);
}

engine::Mesh Gold() {
  const engine::Mesh bar = mk::RoundedBox({0.42f, 0.14f, 0.2f}, 0.04f, 2, Color{1.0f, 0.78f, 0.18f, 1});
  const engine::Mesh coin = mk::Cylinder(0.11f, 0.04f, 12, Color{1.0f, 0.86f, 0.3f, 1});
  // One bar mesh serves twice. The second copy is raised by the bar's height, 0.07 + 0.14 = 0.21,
  // and the coins are likewise one thickness apart, 0.02 and 0.06.
  const std::array parts{mk::Part{.mesh = &bar, .transform = mk::Place({0, 0.07f, 0}), .tint = {}},
                         mk::Part{.mesh = &bar, .transform = mk::Place({0.05f, 0.21f, 0.02f}, {0, 12, 0}), .tint = {}},
                         mk::Part{.mesh = &coin, .transform = mk::Place({0.3f, 0.02f, 0.12f}), .tint = {}},
                         mk::Part{.mesh = &coin, .transform = mk::Place({0.28f, 0.06f, 0.1f}), .tint = {}}};
  return mk::Merge(parts);
}

engine::Mesh Phone() {
  const engine::Mesh body = mk::RoundedBox({0.24f, 0.05f, 0.46f}, 0.04f, 2, Color{0.18f, 0.2f, 0.26f, 1});
  const engine::Mesh screen = mk::RoundedBox({0.2f, 0.01f, 0.38f}, 0.02f, 1, Color{0.35f, 0.75f, 1.0f, 1});
  // The body's top is at 0.03 + 0.025 = 0.055 and the screen's underside at 0.06 - 0.005 = 0.055,
  // so the screen rests on the body. A change to either thickness needs a new height here.
  const std::array parts{mk::Part{.mesh = &body, .transform = mk::Place({0, 0.03f, 0}), .tint = {}},
                         mk::Part{.mesh = &screen, .transform = mk::Place({0, 0.06f, 0}), .tint = {}}};
  return mk::Merge(parts);
}

engine::Mesh Ring() {
  // A band turned round the vertical from a small circle beside the axis, standing up, with a blue stone.
  std::vector<vec2> circle;
  constexpr int kSteps = 10;
  // The bound is inclusive so that the outline closes: step 0 and step 10 both give (0.15,
  // -0.035), with the top of the circle, (0.15, 0.035), at step 5.
  for (int i = 0; i <= kSteps; ++i) {
    const float a = -3.14159265f / 2 + 3.14159265f * 2 * static_cast<float>(i) / kSteps;
    circle.emplace_back(0.15f + 0.035f * std::cos(a), 0.035f * std::sin(a));
  }
  const engine::Mesh band = mk::Lathe(circle, 16, Color{1.0f, 0.82f, 0.25f, 1});
  const engine::Mesh stone = mk::Sphere(0.07f, 8, Color{0.35f, 0.7f, 1.0f, 1});
  // The band's outer radius is 0.15 + 0.035 = 0.185, so a centre at 0.19 keeps the upright ring
  // just above the ground and puts its top at 0.375, where the stone sits.
  const std::array parts{mk::Part{.mesh = &band, .transform = mk::Place({0, 0.19f, 0}, {90, 0, 0}), .tint = {}},
                         mk::Part{.mesh = &stone, .transform = mk::Place({0, 0.38f, 0}), .tint = {}}};
  return mk::Merge(parts);
}

engine::Mesh Wallet() {
  const engine::Mesh body = mk::RoundedBox({0.44f, 0.12f, 0.32f}, 0.05f, 2, Color{0.55f, 0.33f, 0.18f, 1});
  const engine::Mesh flap = mk::RoundedBox({0.2f, 0.13f, 0.14f}, 0.03f, 1, Color{0.42f, 0.24f, 0.12f, 1});
  const engine::Mesh note = mk::RoundedBox({0.3f, 0.02f, 0.1f}, 0.005f, 1, Color{0.55f, 0.85f, 0.5f, 1});
  // The flap's top, 0.135, and the note's, 0.14, both rise above the body's 0.12; at the body's
  // own height they would be hidden in it.
  const std::array parts{
      mk::Part{.mesh = &body, .transform = mk::Place({0, 0.06f, 0}), .tint = {}},
      mk::Part{.mesh = &flap, .transform = mk::Place({0.14f, 0.07f, 0}), .tint = {}},
      mk::Part{.mesh = &note, .transform = mk::Place({-0.02f, 0.13f, -0.1f}, {0, 8, 0}), .tint = {}}};
  return mk::Merge(parts);
}

// Must keep static storage: the template functions from AddItems hold references to these
// elements.
constexpr std::array<ItemLook, 5> kItems{
    {{"Book", Book}, {"gold", Gold}, {"iphone", Phone}, {"Ring", Ring}, {"Wallet", Wallet}}};

// A soft grey cloud, light at its heart.
std::shared_ptr<engine::Texture> PuffSprite() {
  constexpr int kSize = 64;
  std::vector<uint8_t> pixels;
  pixels.reserve(static_cast<size_t>(kSize) * kSize * 4);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      // Takes the pixel's centre into the range -1 to 1: column 0 gives -0.984 and column 63 gives
      // 0.984, so the cloud is symmetric.
      const vec2 p = (vec2(x, y) + 0.5f) / (kSize / 2.0f) - 1.0f;
      const float d = glm::length(p);
      // The distance passes 1 in the corners, up to about 1.39, and the clamp makes those pixels
      // fully transparent, leaving no square edge.
      const float alpha = std::clamp(1 - d, 0.0f, 1.0f);
      const float light = 0.85f + 0.15f * (1 - d);
      // Squaring softens the rim, and the factor 1.6 keeps the heart solid: at distance 0.5 the
      // opacity is 0.25 * 1.6 = 0.4, and within about 0.2 of the centre it passes 1. The clamp
      // below is therefore needed before the value is turned into a byte.
      for (float channel : {light, light, light * 0.97f, alpha * alpha * 1.6f})
        pixels.push_back(static_cast<uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255)));
    }
  return engine::Texture::Make(kSize, kSize, std::move(pixels));
}

void AddDust(engine::Engine& engine) {
  // Made once at registration and captured by value, so the puffs share one material and texture,
  // and the template keeps them alive.
  auto puff = engine::Material::Make("FX_Dust", "Unlit/Transparent", Color{1}, PuffSprite());
  engine.resources().AddTemplate("Prefab/Particles/Dust", [puff](engine::Object& root) {
    auto& dust = root.Add<engine::ParticleSystem>();
    dust.material = puff;
    // A single burst of ten at the start and no steady flow. Particles live 0.6 to 0.9 seconds,
    // longer than the 0.3 second duration, so the cloud is still visible after emission has ended.
    dust.loop = false;
    dust.duration = 0.3f;
    dust.rateOverTime = 0;
    dust.bursts = {{0, 10}};
    dust.shape = {engine::EmitShape::Sphere, 0, 0.5f, vec3{1}};
    dust.startSpeed = {0.6f, 1.6f};
    dust.startLifetime = {0.6f, 0.9f};
    dust.startSize = {0.7f, 1.2f};
    dust.startColor = {Color{0.85f, 0.83f, 0.78f, 0.9f}, Color{1, 1, 1, 0.8f}};
    // Opacity rises over the first 15% of a particle's life and then falls to nothing, so puffs
    // neither pop in nor vanish abruptly.
    dust.colorOverLifetime = {{0, Color{1, 1, 1, 0}}, {0.15f, Color{1}}, {1, Color{1, 1, 1, 0}}};
    dust.sizeOverLifetime = {{0, 0.5f}, {1, 1.4f}};
    root.Add<framework::RecycleProxy>();
  });
}

void AddItems(engine::Engine& engine) {
  auto lit = Lit();
  // `item` is captured by reference, which holds only because it refers to an element of kItems
  // and not to a copy in the loop. The mesh is built each time the template function runs; the
  // material is shared by all five kinds.
  for (const ItemLook& item : kItems)
    engine.resources().AddTemplate("Prefab/Lost items/" + std::string(item.kind), [&item, lit](engine::Object& root) {
      Model(root, kLostItemName, item.build(), lit);
    });
}

// A board facing the camera, sized in canvas pixels; the bubble's components scale and turn its root.
kit::Widget Board(engine::Object& root, vec2 size, float pixel = kBoardPixel) {
  engine::Object& board = engine::Engine::Current().scene().Create("Board", &root);
  // The scale goes on this child and not on `root`, which stays free for other components to
  // scale. With the default pixel a board 200 wide measures 0.28 units; the bubble's 260 at 0.0024
  // measures 0.624.
  board.transform().SetLocalScale(vec3(pixel));
  board.Add<engine::Canvas>().space = engine::Canvas::Space::World;
  board.Add<engine::RectTransform>().sizeDelta = size;
  return kit::Widget(board);
}

void AddCleaningSchedule(engine::Engine& engine) {
  engine.resources().AddTemplate("ui/Prefab/Cleaning Schedule", [](engine::Object& root) {
    auto board = Board(root, {200, 64});
    // The radius is half the height, 32 of 64, which gives fully round ends; the track and its
    // fill do the same with 12 of 24.
    auto pill = board.Panel("BG", {200, 64}, palette::kCream, 32).Stretch();
    look::Sprite(pill, "Broom", "broom", 52).At(kit::Left(6));
    auto track = pill.Panel("Track", {130, 24}, palette::kCreamEdge, 12).At(kit::Right(14));
    auto fill = track.Panel("imgFill", {130, 24}, Color{0.42f, 0.80f, 0.34f, 1}, 12).Stretch();
    auto& image = *fill.object().Get<engine::Image>();
    // The bar shows progress by revealing part of the image from 0 to 1, not by resizing it, so
    // its rounded shape isn't squeezed. It starts empty.
    image.type = engine::Image::Type::Filled;
    image.fillMethod = engine::Image::FillMethod::Horizontal;
    image.fillAmount = 0;
    root.Add<game::CleaningScheduleProxy>();
  });
}

void AddFindTheOwner(engine::Engine& engine) {
  engine.resources().AddTemplate("ui/Prefab/Find the owner", [](engine::Object& root) {
    auto board = Board(root, {260, 170}, kBubblePixel);
    // Drawn over the other world boards, such as an unlock panel standing in front of it.
    board.object().Get<engine::Canvas>()->sortOrder = kBubbleSortOrder;
    // Button and bubble are 80 and 96 high on a board of 170, so they overlap by 6 pixels and
    // leave no gap between them.
    auto button = board.Button("btn", "Find the owner", kit::Tone::Go, {260, 80}).At(kit::Bottom(0));
    button.object().Add<engine::BoxCollider>();
    button.object().Add<framework::TapArea>();
    auto bubble = board.Panel("Bubble", {110, 96}, palette::kCream, 48).At(kit::Top(0));
    bubble.Panel("Lost items", {76, 76}, Color{1}, 0).At(kit::Center());
  });
}

}  // namespace

void BuildRubbishSlot(engine::Object& slot) {
  // Only the model is enlarged. Scaling the slot itself would also scale everything else placed
  // under it.
  Model(slot, "Litter", Litter(), Lit()).transform().SetLocalScale(vec3(kLitterScale));
  framework::Util::AddMissingComponent<game::PathPointNode>(slot).Offset = kSweepSpot;
  framework::Util::AddMissingComponent<game::RubbishProxy>(slot);
}

void AddRubbishContent(engine::Engine& engine) {
  // Taps on rubbish look only at this layer; whoever names it first sets it.
  if (engine.layers().NameToLayer(game::RubbishProxy::RUBBISH_LAYER_NAME) < 0)
    engine.layers().Define(kRubbishLayer, std::string(game::RubbishProxy::RUBBISH_LAYER_NAME));
  // These four register different names and share no state, so their order among themselves
  // doesn't matter.
  AddItems(engine);
  AddDust(engine);
  AddCleaningSchedule(engine);
  AddFindTheOwner(engine);
}

}  // namespace content
