#include "content/figures/overhead.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "agents/movement/rvo_ai.h"
#include "agents/passengers/head_tips.h"
#include "agents/passengers/new_customer_view.h"
#include "agents/passengers/new_customer_view_mgr.h"
#include "agents/passengers/overhead_widgets.h"
#include "agents/passengers/rich_man_proxy.h"
#include "content/figures/figures.h"
#include "content/icons/icons.h"
#include "content/trees/passenger_trees.h"
#include "engine/anim/particles.h"
#include "engine/bt/behavior_tree.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/nav/avoidance_agent.h"
#include "engine/nav/seeker.h"
#include "engine/render/material.h"
#include "engine/render/mesh_kit.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/effects.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/anim/anim_components.h"
#include "framework/lang/lang_proxy.h"
#include "framework/view/view_helpers.h"
#include "train/actors/preventing_ai_freezing.h"

namespace content::figures {
namespace {

using engine::Color;
using engine::vec2;
using engine::vec3;

// One canvas pixel in world units: a 150 pixel bar is about as wide as a passenger's shoulders are high.
constexpr float kPixel = 0.012f;
constexpr float kBoardHeight = 1.8f;  // just over the heads; a top hat reaches into the lowest bar
constexpr float kAgentRadius = 0.35f;
constexpr float kHintMinSize = 16;
constexpr float kSleepFloat = 24;  // canvas pixels
constexpr float kSleepFloatSpeed = 0.6f;
constexpr vec2 kMoodAt{16, 58};  // canvas pixels from the board's middle
constexpr vec2 kMoodSize{130, 24};
constexpr float kMoodTop = kMoodAt.y + kMoodSize.y / 2;
constexpr vec2 kComplaintBox{440, 160};
constexpr vec2 kComplaintPadding{28, 20};
constexpr float kComplaintSize = 30;
constexpr float kComplaintLeastSize = 22;

constexpr Color kBarBack{0.2f, 0.16f, 0.14f, 0.85f};
constexpr Color kProgress{0.42f, 0.86f, 0.38f, 1};
constexpr Color kBubble{1, 0.98f, 0.93f, 1};
constexpr Color kBubbleEdge{0.42f, 0.3f, 0.22f, 1};
constexpr Color kInk{0.33f, 0.22f, 0.16f, 1};
constexpr Color kShadow{0, 0, 0, 0.28f};

engine::Object& Widget(engine::Object& parent, std::string name, vec2 at, vec2 size) {
  engine::Object& widget = parent.scene().Create(std::move(name), &parent);
  auto& rect = widget.Add<engine::RectTransform>();
  rect.anchoredPosition = at;
  rect.sizeDelta = size;
  return widget;
}

engine::Image& Fill(engine::Object& widget, Color color, const engine::Sprite& shape) {
  auto& image = widget.Add<engine::Image>();
  image.sprite = shape;
  image.type = engine::Image::Type::Sliced;
  image.color = color;
  image.raycastTarget = false;
  return image;
}

engine::Text& Label(engine::Object& widget, std::string_view text, float size, Color color) {
  auto& label = widget.Add<engine::Text>();
  label.text = text;
  label.size = size;
  label.color = color;
  label.alignment = engine::Alignment::MiddleCenter;
  label.wrap = false;
  label.raycastTarget = false;
  return label;
}

void Outline(engine::Object& widget, Color color, float width) {
  auto& edge = widget.Add<engine::OutlineEffect>();
  edge.effectColor = color;
  edge.effectDistance = {width, -width};
}

struct Shapes {
  engine::Sprite pill = engine::Sprite::Rounded(12);
  engine::Sprite bubble = engine::Sprite::Rounded(28);
};

// A bar of `size` with a fill that grows from the left.
engine::Image& Bar(engine::Object& parent, std::string name, vec2 at, vec2 size, Color fill, const Shapes& shapes) {
  engine::Object& back = Widget(parent, std::move(name), at, size);
  Fill(back, kBarBack, shapes.pill);
  engine::Object& inner = Widget(back, "Fill", {0, 0}, size - vec2(8));
  auto& image = Fill(inner, fill, shapes.pill);
  image.type = engine::Image::Type::Filled;
  image.fillAmount = 0;
  return image;
}

std::shared_ptr<engine::Mesh> Disc(float radius) {
  return std::make_shared<engine::Mesh>(engine::kit::Cylinder(radius, 0.01f, 12, Color{1}));
}

void AddShadow(engine::Object& effect) {
  engine::Object& shadow = effect.scene().Create("SS2", &effect);
  shadow.transform().SetLocalPosition({0, 0.02f, 0});
  shadow.transform().SetLocalScale({1, 1, 0.8f});
  shadow.Add<engine::MeshRenderer>(Disc(0.42f), engine::Material::Make("FigureShadow", "Unlit/Transparent", kShadow));
}

engine::Object& AddBoard(engine::Object& effect) {
  engine::Object& board = effect.scene().Create("Canvas", &effect);
  board.transform().SetLocalPosition({0, kBoardHeight, 0});
  board.transform().SetLocalScale(vec3(kPixel));
  board.Add<engine::Canvas>().space = engine::Canvas::Space::World;
  auto& rect = board.Add<engine::RectTransform>();
  // Widgets are placed from the board's middle, which is its origin.
  rect.sizeDelta = {320, 320};
  board.Add<engine::CanvasGroup>().blocksRaycasts = false;
  board.Add<framework::LookCamera>();
  return board;
}

void AddProgress(engine::Object& board, game::HeadTips& tips, const Shapes& shapes) {
  engine::Image& fill = Bar(board, "Progress", {0, 20}, {150, 26}, kProgress, shapes);
  tips._imgProgress = fill;
  fill.object().parent()->SetActive(false);
}

// The mood bar with a face at its left for low, middle and high mood.
void AddMood(engine::Object& board, game::NewCustomerView& view, const Shapes& shapes) {
  engine::Object& mood = Widget(board, "Feeling", kMoodAt, kMoodSize);
  auto& feeling = mood.Add<game::FeelingModle>();
  feeling.FillImage = Bar(mood, "Bar", {0, 0}, kMoodSize, Color{1}, shapes);
  for (std::string_view face : {"face_sad", "face_common", "face_happy"}) {
    engine::Object& emoji = Widget(mood, std::string("Emoji"), {-90, 0}, {56, 56});
    AddIcon(emoji, face);
    feeling.emoji.emplace_back(emoji);
  }
  view._feelingModle = feeling;
  mood.SetActive(false);
}

// "Bring me a drink": a round bubble with the drink's icon inside a ring that fills while the passenger waits. It
// is drawn at a third of its size and grows to full size when shown.
void AddDrinkBubble(engine::Object& board, game::NewCustomerView& view, const Shapes& shapes) {
  constexpr float kThird = 1 / game::TeaBubbles::LocalScale;
  engine::Object& tea = Widget(board, "TeaBubbles", {0, 130}, vec2(96 * kThird));
  Fill(tea, kBubble, shapes.bubble);
  Outline(tea, kBubbleEdge, 1);
  engine::Object& inner = Widget(tea, "BG2", {0, 0}, vec2(96 * kThird));
  engine::Object& ring = Widget(inner, "Process", {0, 0}, vec2(84 * kThird));
  auto& slider = Fill(ring, Color{1, 0.62f, 0.2f, 0.55f}, shapes.bubble);
  slider.type = engine::Image::Type::Filled;
  slider.fillMethod = engine::Image::FillMethod::Radial360;
  slider.fillOrigin = engine::Image::FillOrigin::Top;
  engine::Object& icon = Widget(inner, "Drinks", {0, 0}, vec2(66 * kThird));
  AddIcon(icon, game::TeaBubbles::DrinkIcon(game::CarryEquipment::TeaCup));
  engine::Object& got = Widget(tea, "Get", vec2(30 * kThird, -30 * kThird), vec2(44 * kThird));
  AddIcon(got, "tick");
  got.SetActive(false);
  tea.transform().SetLocalScale(vec3(0));
  view.teaBubbles = tea.Add<game::TeaBubbles>();
}

// The complaint as a speech bubble over the head.
// Four lines of the longest complaint in any language fit it at the smallest size that still reads at the default
// zoom; its foot rests on the mood bar.
void AddComplaint(engine::Object& board, game::NewCustomerView& view, const Shapes& shapes) {
  engine::Object& need = Widget(board, "Need", {0, kMoodTop + kComplaintBox.y / 2}, kComplaintBox);
  engine::Object& bubble = Widget(need, "BG2", {0, 0}, kComplaintBox);
  Fill(bubble, kBubble, shapes.bubble);
  Outline(bubble, kBubbleEdge, 3);
  engine::Object& words = Widget(bubble, "TextEfficiency", {0, 0}, kComplaintBox - kComplaintPadding);
  engine::Text& text = Label(words, "", kComplaintSize, kInk);
  text.wrap = true;
  text.bestFit = true;
  text.minSize = kComplaintLeastSize;
  text.maxSize = kComplaintSize;
  view.ComplaintText = need.Add<game::CustomerComplaintText>();
}

void AddWaiterHint(engine::Object& board, const Shapes& shapes) {
  constexpr float kHalf = 1 / game::NeedMoreWaiter::Scale;
  engine::Object& hint = Widget(board, "NeedCleaner", {0, 230}, vec2(220, 56) * kHalf);
  Fill(hint, Color{0.97f, 0.37f, 0, 1}, shapes.pill);
  engine::Object& words = Widget(hint, "Text", {0, 0}, vec2(210, 50) * kHalf);
  engine::Text& text = Label(words, "More waiters!", 28 * kHalf, Color{1});
  // Some languages say it at twice the length: they shrink to fit the pill.
  text.bestFit = true;
  text.minSize = kHintMinSize * kHalf;
  text.maxSize = text.size;
  words.Add<framework::LangProxy>();
  hint.Add<game::NeedMoreWaiter>();
}

// "Z z z" rising beside a sleeper's head.
void AddSleep(engine::Object& root, game::NewCustomerView& view) {
  engine::Object& sleep = root.scene().Create("Sleep", &root);
  view.SleepFX = sleep;
  sleep.transform().SetLocalPosition({0.4f, 1.1f, 0});
  sleep.transform().SetLocalScale(vec3(kPixel));
  sleep.Add<engine::Canvas>().space = engine::Canvas::Space::World;
  sleep.Add<engine::RectTransform>().sizeDelta = {160, 90};
  sleep.Add<engine::CanvasGroup>().blocksRaycasts = false;
  sleep.Add<framework::LookCamera>();
  engine::Object& words = Widget(sleep, "Zzz", {0, 0}, {160, 90});
  engine::Text& text = Label(words, "Z z z", 54, Color{0.55f, 0.75f, 1, 1});
  Outline(text.object(), Color{0.15f, 0.2f, 0.45f, 1}, 3);
  // A float up and back that starts from its place at each sleep: a one-way rise would climb a little higher with
  // every sleep of the pooled figure.
  auto& bob = words.Add<framework::ElevatorAnimAuto>();
  bob.LocalEndRange = {0, kSleepFloat, 0};
  bob.Speed = kSleepFloatSpeed;
  bob.isRandomStart = true;
  sleep.SetActive(false);
}

// Dust kicked up by the feet while a speed boost runs.
void AddTyreDust(engine::Object& root) {
  engine::Object& dust = root.scene().Create("TireSmoke_PS", &root);
  dust.transform().SetLocalPosition({0, 0.05f, -0.2f});
  dust.transform().SetLocalEulerAngles({-150, 0, 0});
  auto& puff = dust.Add<engine::ParticleSystem>();
  puff.playOnAwake = false;
  puff.rateOverTime = 14;
  puff.startLifetime = {0.35f, 0.6f};
  puff.startSpeed = {0.6f, 1.2f};
  puff.startSize = {0.18f, 0.3f};
  puff.startColor = {Color{0.93f, 0.88f, 0.78f, 0.8f}, Color{0.85f, 0.8f, 0.7f, 0.6f}};
  puff.colorOverLifetime = {{0, Color{1}}, {1, Color{1, 1, 1, 0}}};
  puff.sizeOverLifetime = {{0, 0.6f}, {1, 1.4f}};
  puff.shape.radius = 0.15f;
  puff.maxParticles = 24;
  puff.material = engine::Material::Make("TyreDust", "Unlit/Transparent");
}

void BuildAgent(engine::Object& root, bool richMan, const Shapes& shapes) {
  root.Add<engine::Seeker>();
  auto& avoidance = root.Add<engine::AvoidanceAgent>();
  avoidance.radius = kAgentRadius;
  root.Add<game::RVOAI>();
  root.Add<engine::BehaviorTree>().startWhenEnabled = false;
  auto& tips = root.Add<game::HeadTips>();
  auto& view = root.Add<game::NewCustomerView>();
  view.defaultBehavior = richMan ? RichManDefaultTree() : PassengerDefaultTree();
  view.leaveBehavior = richMan ? RichManLeaveTree() : PassengerLeaveTree();
  view.forceLeaveBehavior = richMan ? RichManForceLeaveTree() : PassengerForceLeaveTree();
  if (richMan) root.Add<game::RichManProxy>();
  root.Add<game::PreventingAIFreezing>().rVOAI = root.Get<game::RVOAI>();

  engine::Object& effect = root.scene().Create("Effect", &root);
  AddShadow(effect);
  engine::Object& board = AddBoard(effect);
  AddProgress(board, tips, shapes);
  AddMood(board, view, shapes);
  AddDrinkBubble(board, view, shapes);
  AddComplaint(board, view, shapes);
  AddWaiterHint(board, shapes);
  engine::Object& emoji = root.scene().Create("Emoji", &root);
  // Bursts rise from 4 above the anchor: this puts them just over the bars.
  emoji.transform().SetLocalPosition({0, -1.5f, 0});
  tips._Emoji = emoji;
  AddSleep(root, view);
  AddTyreDust(root);
}

}  // namespace

void AddAgents(engine::Engine& engine) {
  auto shapes = std::make_shared<const Shapes>();
  for (const auto& [name, richMan] : {std::pair{game::NewCustomerViewMgr::kCustomerTemplate, false},
                                      std::pair{game::NewCustomerViewMgr::kRichManTemplate, true}}) {
    engine.resources().AddTemplate(FigureTemplate(name), [richMan = richMan, shapes](engine::Object& root) {
      BuildAgent(root, richMan, *shapes);
    });
  }
}

}  // namespace content::figures
