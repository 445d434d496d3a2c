#include "content/guide/guide_props.h"

#include <array>
#include <memory>
#include <string>

#include "content/kit/catalogue.h"
#include "content/kit/widget.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/render/material.h"
#include "engine/render/mesh_kit.h"
#include "engine/render/mesh_renderer.h"

namespace content {
namespace {
using engine::Color;
using engine::vec2;
using engine::vec3;
namespace mk = engine::kit;

// The ring sits on the point; the finger's tip touches the ring from below right, so it never hides the target.
constexpr float kRing = 96;
constexpr float kHand = 88;
constexpr vec2 kHandOffset{34, -40};
constexpr Color kRingColor{1, 0.86f, 0.3f, 0.55f};

void BuildHand(engine::Object& root) {
  kit::Widget click(root);
  click.Size({kRing, kRing});
  auto ring = click.Panel("Focus", {kRing, kRing}, kRingColor, static_cast<int>(kRing / 2));
  ring.At(kit::Center());
  click.Icon("Hand", "👆", kHand).At(kit::Center(kHandOffset));
}

// The reception carriage as it was found: faded paint, bare patches, dust and smoke over it. Each repair tap
// puts one fresh patch on, clears its smoke and plays its sparkle; the last tap blows the dust away.
constexpr vec3 kBody{3.2f, 2.6f, 9.6f};
constexpr Color kFaded{0.62f, 0.55f, 0.48f, 1};
constexpr Color kRoof{0.45f, 0.38f, 0.34f, 1};
constexpr Color kFresh{0.98f, 0.55f, 0.2f, 1};
constexpr Color kSmoke{0.55f, 0.55f, 0.58f, 1};
constexpr Color kDust{0.72f, 0.66f, 0.58f, 1};
constexpr std::array<vec3, 3> kSpots{vec3{1.65f, 1.4f, -2.8f}, vec3{1.65f, 1.6f, 0.2f}, vec3{1.65f, 1.3f, 3.1f}};

std::shared_ptr<engine::Material> Lit() { return engine::Material::Make("GuideProps", "Toon/Lit"); }

engine::Object& Model(engine::Object& parent, std::string name, const engine::Mesh& mesh) {
  engine::Object& object = engine::Engine::Current().scene().Create(std::move(name), &parent);
  object.Add<engine::MeshRenderer>(std::make_shared<engine::Mesh>(mesh), Lit());
  return object;
}

engine::Object& Group(engine::Object& parent, std::string name) {
  return engine::Engine::Current().scene().Create(std::move(name), &parent);
}

void BuildWornReception(engine::Object& root) {
  const engine::Mesh body = mk::RoundedBox(kBody, 0.3f, 2, kFaded);
  const engine::Mesh roof = mk::RoundedBox({kBody.x + 0.3f, 0.3f, kBody.z + 0.3f}, 0.12f, 1, kRoof);
  const std::array parts{mk::Part{.mesh = &body, .transform = mk::Place({0, kBody.y / 2 + 0.5f, 0}), .tint = {}},
                         mk::Part{.mesh = &roof, .transform = mk::Place({0, kBody.y + 0.65f, 0}), .tint = {}}};
  Model(root, "Body", mk::Merge(parts));
  engine::Object& chips = Group(root, "chip");
  engine::Object& effects = Group(root, "Upgrade");
  engine::Object& smokes = Group(root, "Smokes");
  engine::Object& hands = Group(root, "GuideHandPos");
  const engine::Mesh patch = mk::RoundedBox({0.2f, 1.1f, 1.8f}, 0.08f, 1, kFresh);
  const engine::Mesh sparkle = mk::Sphere(0.25f, 5, Color{1, 0.95f, 0.5f, 1});
  const engine::Mesh puff = mk::Sphere(0.6f, 6, kSmoke);
  for (std::size_t i = 0; i < kSpots.size(); ++i) {
    const std::string number = " (" + std::to_string(i + 1) + ")";
    Model(chips, "chip" + number, patch).transform().SetLocalPosition(kSpots[i]);
    Model(effects, "Upgrade" + number, sparkle).transform().SetLocalPosition(kSpots[i] + vec3{0.3f, 0.8f, 0});
    Model(smokes, "Smoke" + number, puff).transform().SetLocalPosition(kSpots[i] + vec3{0.4f, 0.9f, 0});
    Group(hands, "Pos" + number).transform().SetLocalPosition(kSpots[i]);
  }
  Group(hands, "Pos (4)").transform().SetLocalPosition({0, kBody.y + 0.8f, 0});
  Model(root, "Dust", mk::RoundedBox({kBody.x + 0.2f, 0.12f, kBody.z}, 0.05f, 1, kDust))
      .transform()
      .SetLocalPosition({0, kBody.y + 0.85f, 0});
}

}  // namespace

void AddGuideProps(engine::Engine& engine) {
  kit::Catalogue catalogue(engine);
  catalogue.AddPrefab("Other/Click", BuildHand);
  catalogue.AddPrefab("Carriage/Train worn", BuildWornReception);
}

}  // namespace content
