/*
 * Drives four small displays above a passenger, each a component that shows and hides its own
 * object. A show call starts one, and its Update then advances an animation, a poll or a countdown
 * by the frame's delta time. The drink bubble also finds the waiter hint under its parent and
 * passes requests on to it. Work that ends later, such as a delayed hide or a shrink, holds a
 * handle and tests it first, since the object may be gone by then.
 */
#include "agents/passengers/overhead_widgets.h"

#include <algorithm>
#include <utility>

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/anim/anim_components.h"
#include "framework/random/random_tool.h"
#include "framework/time/delay_call_back_mgr.h"
#include "framework/tools/tool_mgr.h"
#include "framework/tools/util.h"
#include "screens/main/hud_cover.h"
#include "train/camera/camera_mgr.h"

namespace game {
namespace {

constexpr std::string_view kRed = "#db413f";
constexpr std::string_view kYellow = "#ffc600";
constexpr std::string_view kGreen = "#6FCC57";
// Red up to 0.2, yellow at 0.5, green from 0.7.
constexpr float kRedUntil = 0.2f;
constexpr float kYellowAt = 0.5f;
// A span, not a level: green is reached at 0.5 + 0.2 = 0.7.
constexpr float kToGreen = 0.2f;

float Clamp01(float value) { return std::clamp(value, 0.f, 1.f); }

engine::Object* FindChild(engine::Object& of, std::string_view path) { return of.Find(path); }

template <class T>
T* ChildComponent(engine::Object& of, std::string_view path) {
  engine::Object* child = of.Find(path);
  return child ? child->Get<T>() : nullptr;
}

}  // namespace

// --- mood bar

void FeelingModle::Init(float Rate) {
  InANim = false;
  // SetFeelRateForevery starts its slide from the image's fill, so the value set here is where the
  // first change begins.
  ChangeFill(Rate);
  Hidden();
}

void FeelingModle::SetFeelRate(float Rate) {
  SetFeelRateForevery(Rate);
  // The callback runs 2 s later, when this bar may have been destroyed; the handle then gives null
  // and nothing is touched.
  engine::Handle<FeelingModle> self = *this;
  framework::DelayCallBackMgr::Instance().DelayCallBack(
      [self] {
        if (FeelingModle* mood = self.get()) mood->Hidden();
      },
      kShowSeconds);
}

void FeelingModle::SetFeelRateForevery(float Rate) {
  const engine::Image* fill = FillImage.get();
  // Starting from the fill on screen lets a mood set in the middle of a slide carry on from there
  // without a jump.
  StartFillRate = fill ? fill->fillAmount : 0;
  GoldFillRate = Rate;
  lerp = 0;
  InANim = true;
  object().SetActive(true);
  const int shown = GetEmopjiIndexx(Rate);
  for (size_t i = 0; i < emoji.size(); ++i)
    if (engine::Object* face = emoji[i].get()) face->SetActive(static_cast<int>(i) == shown);
}

// The first limit not exceeded picks the face: 0.2 gives 0, 0.7 gives 1 and 0.71 gives 2, so emoji
// must be ordered from low to high mood.
int FeelingModle::GetEmopjiIndexx(float Rate) {
  for (size_t i = 0; i < emojiRate.size(); ++i)
    if (Rate <= emojiRate[i]) return static_cast<int>(i);
  return MaxEmojiIndex;
}

engine::vec4 FeelingModle::FillColour(float fill) {
  const engine::vec4 red = framework::ToolMgr::HexToColor(kRed);
  const engine::vec4 yellow = framework::ToolMgr::HexToColor(kYellow);
  const engine::vec4 green = framework::ToolMgr::HexToColor(kGreen);
  // A fill of 0.35 gives (0.35 - 0.2) / 0.3 = 0.5, halfway from red to yellow; below 0.2 the clamp
  // keeps plain red.
  if (fill < kYellowAt) return glm::mix(red, yellow, Clamp01((fill - kRedUntil) / (kYellowAt - kRedUntil)));
  return glm::mix(yellow, green, Clamp01((fill - kYellowAt) / kToGreen));
}

void FeelingModle::ChangeFill(float fill) {
  engine::Image* image = FillImage.get();
  if (!image) return;
  image->fillAmount = fill;
  image->color = FillColour(fill);
}

void FeelingModle::Hidden() { object().SetActive(false); }

void FeelingModle::Update() {
  if (!InANim) return;
  lerp += engine::Engine::Current().time().deltaTime() / AnimTime;
  // lerp is the share of the 2 s slide already done: going from 0.2 to 0.8, one second gives 0.5.
  // The clamp makes the last step land on GoldFillRate before the slide ends.
  ChangeFill(StartFillRate + (GoldFillRate - StartFillRate) * Clamp01(lerp));
  if (lerp > 1) InANim = false;
}

// --- drink bubble

const std::map<CarryEquipment, std::string_view>& TeaBubbles::DrinkTypes() {
  static const std::map<CarryEquipment, std::string_view> kDrinks{{CarryEquipment::TeaCup, "Tea"},
                                                                  {CarryEquipment::Coffee_cup, "Coffee"},
                                                                  {CarryEquipment::Cola_cup, "Cola"},
                                                                  {CarryEquipment::Juice_cup, "Juice"},
                                                                  {CarryEquipment::Mineral_Cup, "Mineral"}};
  return kDrinks;
}

// TeaCup gives "drink_Tea"; a drink that is not in the table gives an empty name.
std::string TeaBubbles::DrinkIcon(CarryEquipment drink) {
  const auto found = DrinkTypes().find(drink);
  return found == DrinkTypes().end() ? std::string() : "drink_" + std::string(found->second);
}

void TeaBubbles::Awake() {
  Slider = ChildComponent<engine::Image>(object(), "BG2/Process");
  Icon = ChildComponent<engine::Image>(object(), "BG2/Drinks");
  Get = FindChild(object(), "Get");
  // The field Get hides the component lookup of the same name in this class, so lookups go through
  // object().
  if (auto* scale = object().Get<framework::ScaleToAnim>()) scale->ToDefault();
  if (!needMoreWaiter)
    if (engine::Object* parent = object().parent())
      needMoreWaiter = ChildComponent<NeedMoreWaiter>(*parent, "NeedCleaner");
}

void TeaBubbles::SetWaiting(std::function<void()> action, NewCustomerView& /*customerView*/) {
  if (engine::Object* got = Get.get()) got->SetActive(false);
  if (engine::Image* slider = Slider.get()) slider->object().SetActive(true);
  TeaType = framework::RandomTool::RandomGet(DrinkTypes());
  CLick = std::move(action);
  if (engine::Image* icon = Icon.get()) framework::Util::SetSprite(icon, DrinkIcon(TeaType), kAtlas);
  object().SetActive(true);
  auto& scale = framework::Util::AddMissingComponent<framework::ScaleToAnim>(object());
  scale.ToDefault();
  scale.CallAnim(0, LocalScale, 0, nullptr);
}

void TeaBubbles::OnEnable() { updateTimer.SetZero(); }

void TeaBubbles::OnDisable() {
  if (auto* scale = object().Get<framework::ScaleToAnim>()) scale->ToDefault();
}

void TeaBubbles::Update() {
  if (CLick && updateTimer.Update(engine::Engine::Current().time().deltaTime())) {
    // Polls a copy because the action may call SetHidden, which clears CLick; without the copy the
    // function would be destroyed while it runs.
    auto poll = CLick;
    poll();
  }
}

void TeaBubbles::FillUpdate(float process) {
  if (engine::Image* slider = Slider.get()) slider->fillAmount = process;
}

void TeaBubbles::AcceptMission() {
  if (engine::Object* got = Get.get()) got->SetActive(true);
  if (engine::Image* slider = Slider.get()) slider->object().SetActive(false);
}

void TeaBubbles::SetHidden() {
  // Cleared before the early return, so polling ends at once, even for an inactive bubble or while
  // the shrink is still on screen.
  CLick = nullptr;
  if (!object().activeSelf()) return;
  auto& scale = framework::Util::AddMissingComponent<framework::ScaleToAnim>(object());
  scale.ToDefault();
  engine::Handle<engine::Object> bubble = object();
  // Shrinks from the current scale, so a bubble hidden while still growing does not jump to full
  // size first.
  scale.CallAnim(transform().localScale().x, 0, 0, [bubble] {
    if (engine::Object* shown = bubble.get()) shown->SetActive(false);
  });
}

void TeaBubbles::ShowNeedMoreWorker() {
  if (NeedMoreWaiter* hint = needMoreWaiter.get()) hint->Show();
}

// --- complaint bubble

void CustomerComplaintText::Init() {
  // Both Awake and Show call this. A second run would record the zero scale set below as
  // showScale, and the bubble would stay invisible.
  if (isInit) return;
  isInit = true;
  textEfficiency = ChildComponent<engine::Text>(object(), "BG2/TextEfficiency");
  auto& scale = framework::Util::AddMissingComponent<framework::ScaleToAnim>(object());
  showScale = transform().localScale();
  if (const auto* rect = Get<engine::RectTransform>()) restHeight = rect->anchoredPosition.y;
  scale.ToDefault();
  transform().SetLocalScale(engine::vec3(0));
  object().SetActive(false);
}

void CustomerComplaintText::Show(std::string_view complaintText) {
  // Must come before the activation below: if Awake ran Init for the first time at that point, its
  // last line would hide the bubble again.
  Init();
  framework::Util::SetText(textEfficiency.get(), complaintText);
  // A complaint that arrives while another is showing replaces its text and gets the full 5 s.
  timer = ShowDuration;
  if (auto* scale = object().Get<framework::ScaleToAnim>()) scale->Stop();
  transform().SetLocalScale(showScale);
  object().SetActive(true);
}

void CustomerComplaintText::Update() {
  if (timer <= 0) return;
  timer -= engine::Engine::Current().time().deltaTime();
  if (timer <= 0) Hide();
}

void CustomerComplaintText::LateUpdate() {
  if (timer > 0) KeepBelowTopBar();
}

// The board faces the camera, so the bubble's way down on the screen is the board's own y: the screen pixels one
// canvas pixel spans there turn the overlap into how far to lower it.
void CustomerComplaintText::KeepBelowTopBar() {
  auto* rect = Get<engine::RectTransform>();
  const engine::Object* board = object().parent();
  const engine::Camera* camera = CameraMgr::Instance().MainCamera();
  if (!rect || !board || !camera) return;
  // Screen y grows upwards here, so the limit lies 8 pixels under the bar's lower edge, or under
  // the top of the camera's view when there is no bar.
  const float limit = TopBarBottom().value_or(camera->pixelRect().max().y) - kBarClearance;
  const float topAtRest = restHeight + rect->sizeDelta.y * showScale.y / 2;
  const engine::vec3 top = camera->WorldToScreenPoint(board->transform().TransformPoint({0, topAtRest, 0}));
  const engine::vec3 middle = camera->WorldToScreenPoint(board->transform().TransformPoint({0, 0, 0}));
  // With restHeight 100, a height of 60 and scale 1, topAtRest is 130; if it projects 260 pixels
  // above the middle, one unit spans 2 pixels.
  const float pixelsPerUnit = (top.y - middle.y) / topAtRest;
  // Starts from the rest height each frame, so the shift never accumulates and the bubble rises
  // again once there is room. A top 20 pixels over the limit at 2 pixels per unit lowers it by 10
  // units. A point behind the camera causes no shift.
  float height = restHeight;
  if (top.z > 0 && pixelsPerUnit > 0 && top.y > limit) height -= (top.y - limit) / pixelsPerUnit;
  if (rect->anchoredPosition.y != height) rect->anchoredPosition.y = height;
}

void CustomerComplaintText::Hide() {
  if (auto* scale = object().Get<framework::ScaleToAnim>()) scale->Stop();
  transform().SetLocalScale(engine::vec3(0));
  object().SetActive(false);
}

// --- waiter hint

void NeedMoreWaiter::Awake() {
  if (auto* scale = object().Get<framework::ScaleToAnim>()) scale->ToDefault();
  object().SetActive(false);
}

void NeedMoreWaiter::Show() {
  object().SetActive(true);
  auto& scale = framework::Util::AddMissingComponent<framework::ScaleToAnim>(object());
  scale.ToDefault();
  scale.CallAnim(0, Scale, 0, nullptr);
  timer = kShowSeconds;
}

void NeedMoreWaiter::Update() {
  // Once the countdown has run out this returns early, so the shrink below starts only once for
  // each Show.
  if (timer <= 0) return;
  timer -= engine::Engine::Current().time().deltaTime();
  if (timer > 0) return;
  auto& scale = framework::Util::AddMissingComponent<framework::ScaleToAnim>(object());
  engine::Handle<engine::Object> hint = object();
  scale.CallAnim(transform().localScale().x, 0, 0, [hint] {
    if (engine::Object* shown = hint.get()) shown->SetActive(false);
  });
}

}  // namespace game
