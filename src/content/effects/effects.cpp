#include "content/effects/effects.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "content/icons/icons.h"
#include "engine/anim/particles.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/effects.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/anim/anim_components.h"
#include "framework/pool/recycle_fx.h"
#include "framework/view/view_helpers.h"

namespace content {
namespace {
using engine::Color;
using engine::vec2;
using engine::vec3;

constexpr int kSpriteSize = 64;
// Cone emitters shoot along +z; this turns +z to world up.
constexpr vec3 kPointUp{-90, 0, 0};

constexpr Color kGold{1.0f, 0.80f, 0.22f, 1};
constexpr Color kGoldDeep{0.86f, 0.55f, 0.08f, 1};
constexpr Color kGoldEdge{0.55f, 0.31f, 0.04f, 1};
constexpr Color kGoldShine{1.0f, 0.95f, 0.70f, 1};
constexpr Color kLabelGold{1.0f, 0.84f, 0.18f, 1};
constexpr Color kLabelEdge{0.42f, 0.22f, 0.04f, 1};
// The upgrade's stars are laid over the picture, not added to it: added, a cloud of them over a pale rug or a
// lit floor summed to a white glare; laid over, they stay gold on any floor, by day and by night.
constexpr Color kUpgradeGold{1, 0.72f, 0.18f, 0.85f};
constexpr Color kUpgradeShine{1, 0.9f, 0.55f, 0.75f};

uint8_t Byte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

// A square RGBA sprite from a function of the point in [-1, 1]^2.
template <class Paint>
std::shared_ptr<engine::Texture> PaintSprite(Paint paint) {
  std::vector<uint8_t> pixels;
  pixels.reserve(static_cast<size_t>(kSpriteSize) * kSpriteSize * 4);
  for (int y = 0; y < kSpriteSize; ++y)
    for (int x = 0; x < kSpriteSize; ++x) {
      const vec2 p = (vec2(x, y) + 0.5f) / (kSpriteSize / 2.0f) - 1.0f;
      const Color c = paint(p);
      for (float channel : {c.r, c.g, c.b, c.a}) pixels.push_back(Byte(channel));
    }
  return engine::Texture::Make(kSpriteSize, kSpriteSize, std::move(pixels));
}

// Opaque inside radius r, with an edge one pixel soft.
float Inside(float distance, float r) { return std::clamp((r - distance) * kSpriteSize / 2.0f + 0.5f, 0.0f, 1.0f); }

// A chunky gold coin seen face on: dark edge, deep rim, a raised inner ring and a shine at the top left.
std::shared_ptr<engine::Texture> CoinSprite() {
  return PaintSprite([](vec2 p) {
    constexpr float kOuter = 0.94f, kRim = 0.80f, kRingOut = 0.60f, kRingIn = 0.50f;
    const float d = glm::length(p);
    Color c = kGoldEdge;
    c = glm::mix(c, kGoldDeep, Inside(d, kRim + 0.07f));
    c = glm::mix(c, kGold, Inside(d, kRim));
    const float ring = Inside(d, kRingOut) * (1 - Inside(d, kRingIn));
    c = glm::mix(c, kGoldDeep, ring * 0.8f);
    const float shine = std::clamp(1 - glm::length(p - vec2(-0.32f, 0.36f)) / 0.42f, 0.0f, 1.0f);
    c = glm::mix(c, kGoldShine, shine * shine * 0.9f);
    c.a = Inside(d, kOuter);
    return c;
  });
}

// A white four-pointed star in a soft glow, tinted by each particle's colour.
std::shared_ptr<engine::Texture> SparkleSprite() {
  return PaintSprite([](vec2 p) {
    const vec2 a = glm::abs(p);
    const float beams = std::exp(-a.x * 6) * std::exp(-a.y * 1.4f) + std::exp(-a.y * 6) * std::exp(-a.x * 1.4f);
    const float glow = std::exp(-glm::dot(p, p) * 4) * 0.8f;
    const float fadeOut = 1 - std::clamp(glm::length(p), 0.0f, 1.0f);
    return Color{1, 1, 1, std::clamp((beams + glow) * fadeOut * 1.4f, 0.0f, 1.0f)};
  });
}

std::vector<engine::Key<Color>> FadeInOut(float fadeFrom) {
  return {{0, Color{1, 1, 1, 0}}, {0.08f, Color{1}}, {fadeFrom, Color{1}}, {1, Color{1, 1, 1, 0}}};
}

engine::ParticleSystem& Burst(engine::Object& object, std::shared_ptr<engine::Material> look, int count) {
  auto& system = object.Add<engine::ParticleSystem>();
  system.loop = false;
  system.rateOverTime = 0;
  system.bursts = {{0, count}};
  system.material = std::move(look);
  return system;
}

// Coins thrown up and out; they tumble back down and fade before they land.
void AddCoinBurst(engine::Engine& engine) {
  auto coin = engine::Material::Make("FX_Coin", "Unlit/Transparent", Color{1}, CoinSprite());
  engine.resources().AddTemplate("Prefab/Particles/FX_Money", [coin](engine::Object& root) {
    root.transform().SetLocalEulerAngles(kPointUp);
    auto& coins = Burst(root, coin, 9);
    coins.duration = 0.2f;
    coins.shape = {engine::EmitShape::Cone, 45, 0.3f, vec3{1}};
    coins.startSpeed = {4.5f, 7};
    coins.startLifetime = {0.95f, 1.2f};
    coins.startSize = {0.55f, 0.75f};
    coins.gravity = 1.4f;
    coins.colorOverLifetime = FadeInOut(0.75f);
    coins.sizeOverLifetime = {{0, 0.6f}, {0.15f, 1}, {1, 0.85f}};
    root.Add<framework::AutoRecycleFX>();
  });
}

// Where a facing line stands on its board: over the middle, or running out from it to one side. An income and the
// face a passenger pulls at the same moment rise from one spot; the figure runs right and the face ends left of it,
// so the face sits beside the "+12" whatever its length.
enum class Side { Over, Right, Left };
// Screen pixels of the board between a line run out to one side and the middle.
constexpr float kSideGap = 12;

// Where the line sits on its board, out to one side with its near edge `kSideGap` off the middle.
void PlaceOnBoard(engine::RectTransform& rect, vec2 boardSize, Side side) {
  if (side == Side::Over) {
    rect.Stretch(0);
    return;
  }
  const bool right = side == Side::Right;
  rect.anchorMin = rect.anchorMax = vec2(0.5f);
  rect.pivot = {right ? 0.f : 1.f, 0.5f};
  rect.sizeDelta = {boardSize.x / 2 - kSideGap, boardSize.y};
  rect.anchoredPosition = {right ? kSideGap : -kSideGap, 0};
}

// A board in the world that always faces the camera, with one line on it ("Root/Label") that pops in each time
// the effect is handed out, and fades after `hold` seconds over `fade`. The caller puts a text or a picture on it.
engine::Object& FacingLine(engine::Object& root, vec2 boardSize, float hold, float fade, Side side = Side::Over) {
  constexpr float kPixelsToUnits = 0.013f;
  engine::Scene& scene = engine::Engine::Current().scene();
  engine::Object& board = scene.Create("Root", &root);
  board.transform().SetLocalScale(vec3(kPixelsToUnits));
  board.Add<engine::Canvas>().space = engine::Canvas::Space::World;
  board.Add<engine::RectTransform>().sizeDelta = boardSize;
  board.Add<engine::CanvasGroup>().blocksRaycasts = false;
  board.Add<framework::LookCamera>();
  auto& fading = board.Add<FadeAfter>();
  fading.hold = hold;
  fading.fade = fade;

  engine::Object& label = scene.Create("Label", &board);
  PlaceOnBoard(label.Add<engine::RectTransform>(), boardSize, side);
  auto& pop = label.Add<framework::ScaleToAnim>();
  pop.AnimEaseType = framework::EaseType::OutBack;
  pop.AnimTime = 0.25f;
  label.Add<PopOnEnable>();
  return label;
}

void Rise(engine::Object& root, float distance, float seconds) {
  auto& rise = root.Add<framework::UpProxy>();
  rise.UpDistance = distance;
  rise.timeMul = 1 / seconds;
  rise.easeType = framework::EaseType::OutCubic;
}

// "+12" in bold gold with a dark outline: it pops in, rises and fades, always facing the camera, from the middle
// out to the right.
void AddIncomeLabel(engine::Engine& engine) {
  constexpr float kLife = 1.3f;
  constexpr float kHold = 0.7f;
  engine.resources().AddTemplate("Prefab/Particles/FX_Income", [](engine::Object& root) {
    root.Add<framework::RecycleProxy>().waitTime = kLife;
    Rise(root, 1.6f, kLife);
    auto& text = FacingLine(root, {800, 160}, kHold, kLife - kHold, Side::Right).Add<engine::Text>();
    text.size = text.maxSize = 96;
    text.alignment = engine::Alignment::MiddleLeft;
    text.wrap = false;
    text.bestFit = true;
    text.raycastTarget = false;
    text.color = kLabelGold;
    text.text = "+0";
    auto& edge = text.object().Add<engine::OutlineEffect>();
    edge.effectColor = kLabelEdge;
    edge.effectDistance = {5, -5};
    text.object().Add<PrefixText>().prefix = "+";
  });
}

// The mood bursts over a passenger, named as the game's emoji kinds: the drawn face pops up in a puff of sparkles,
// rises a little and fades. The puff's run is the effect's length, after which it returns to the pool.
void AddEmojiBursts(engine::Engine& engine, const std::shared_ptr<engine::Material>& sparkle) {
  static constexpr struct {
    const char* name;
    const char* face;  // in the icon atlas
    Color tint;
  } kEmojis[] = {
      {"EmojiAngry", "face_angry", {1, 0.45f, 0.3f, 1}},
      {"EmojiCool", "face_cool", {0.5f, 0.8f, 1, 1}},
      {"EmojiDisappointed", "face_disappointed", {0.7f, 0.7f, 0.9f, 1}},
      {"EmojiCry", "face_cry", {0.5f, 0.75f, 1, 1}},
      {"EmojiHappy", "face_happy", {1, 0.85f, 0.35f, 1}},
      {"EmojiHeart", "face_heart", {1, 0.5f, 0.7f, 1}},
  };
  constexpr float kRun = 0.6f;
  // In board pixels: the face stands a head taller than the income's figures beside it.
  constexpr vec2 kBoard{320, 200};
  constexpr float kFace = 130;
  for (const auto& emoji : kEmojis)
    engine.resources().AddTemplate(std::string("Prefab/Particles/") + emoji.name,
                                   [&emoji, sparkle, kBoard](engine::Object& root) {
                                     auto& puff = root.Add<engine::ParticleSystem>();
                                     puff.material = sparkle;
                                     puff.loop = false;
                                     puff.duration = kRun;
                                     puff.rateOverTime = 0;
                                     puff.bursts = {{0, 8}};
                                     puff.shape = {engine::EmitShape::Sphere, 0, 0.4f, vec3{1}};
                                     puff.startSpeed = {0.6f, 1.4f};
                                     puff.startLifetime = kRun;
                                     puff.startSize = {0.4f, 0.7f};
                                     puff.startColor = emoji.tint;
                                     puff.colorOverLifetime = FadeInOut(0.5f);
                                     Rise(root, 0.8f, 2 * kRun);
                                     engine::Object& line = FacingLine(root, kBoard, kRun, kRun, Side::Left);
                                     line.Get<engine::RectTransform>()->sizeDelta = vec2(kFace);
                                     AddIcon(line, emoji.face);
                                   });
}

// Gold and white stars rising round the model from a ring at its foot, with a quick flash of glitter.
void AddUpgradeBurst(engine::Engine& engine, const std::shared_ptr<engine::Material>& sparkle) {
  engine.resources().AddTemplate("Prefab/Particles/HealOnce", [sparkle](engine::Object& root) {
    root.transform().SetLocalEulerAngles(kPointUp);
    auto& rising = root.Add<engine::ParticleSystem>();
    rising.material = sparkle;
    rising.loop = true;  // the upgrade switches looping off for its one burst
    rising.duration = 0.5f;
    rising.rateOverTime = 70;
    rising.bursts = {{0, 14}};
    rising.shape = {engine::EmitShape::Cone, 4, 1, vec3{1}};
    rising.startSpeed = {1.6f, 3.2f};
    rising.startLifetime = {0.6f, 0.9f};
    rising.startSize = {0.9f, 1.5f};
    rising.startColor = {kUpgradeGold, kUpgradeShine};
    rising.colorOverLifetime = FadeInOut(0.55f);
    rising.sizeOverLifetime = {{0, 0.4f}, {0.2f, 1}, {1, 0.3f}};

    engine::Object& glitter = engine::Engine::Current().scene().Create("Glitter", &root);
    glitter.transform().SetLocalPosition({0, 0, 0.9f});
    auto& flash = Burst(glitter, sparkle, 16);
    flash.duration = 0.3f;
    flash.shape = {engine::EmitShape::Sphere, 25, 0.9f, vec3{1}};
    flash.startSpeed = {0.8f, 2.2f};
    flash.startLifetime = {0.45f, 0.8f};
    flash.startSize = {0.9f, 1.4f};
    flash.startColor = {kUpgradeGold, kUpgradeShine};
    flash.colorOverLifetime = FadeInOut(0.4f);
    flash.sizeOverLifetime = {{0, 1}, {1, 0.2f}};
  });
}

}  // namespace

void FadeAfter::OnEnable() {
  elapsed = 0;
  if (auto* group = Get<engine::CanvasGroup>()) group->alpha = 1;
}

void FadeAfter::Update() {
  auto* group = Get<engine::CanvasGroup>();
  if (!group || elapsed > hold + fade) return;
  elapsed += engine::Engine::Current().time().deltaTime();
  group->alpha = fade > 0 ? 1 - std::clamp((elapsed - hold) / fade, 0.0f, 1.0f) : 0;
}

void PrefixText::LateUpdate() {
  auto* label = Get<engine::Text>();
  if (label && !label->text.starts_with(prefix)) label->text.insert(0, prefix);
}

void PopOnEnable::OnEnable() {
  if (auto* pop = Get<framework::ScaleToAnim>()) {
    pop->ToDefault();
    pop->CallAnim(from, 1, 0, nullptr);
  }
}

void AddEffects(engine::Engine& engine) {
  AddCoinBurst(engine);
  AddIncomeLabel(engine);
  auto sparkle = engine::Material::Make("FX_Sparkle", "Particles/Additive", Color{1}, SparkleSprite());
  AddUpgradeBurst(engine, engine::Material::Make("FX_UpgradeStar", "Unlit/Transparent", Color{1}, SparkleSprite()));
  AddEmojiBursts(engine, sparkle);
}

}  // namespace content
