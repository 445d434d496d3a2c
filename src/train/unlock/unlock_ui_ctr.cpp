/*
 * Shows the offer of the next carriage to buy and keeps it in step with locks, money and the
 * track. An unlock message goes to Refresh, which picks the offer, fills the row and then runs
 * OnGoldChange to settle the ad button; a gold message goes to OnGoldChange alone. UpdatePos works
 * apart from these, once a frame, placing the panel and fading it near the bottom bar. While
 * inGuideMode is set, Refresh and UpdatePos return at once, so what ShowForGuide staged stays put
 * until EndGuideMode clears the flag and refreshes.
 */
#include "train/unlock/unlock_ui_ctr.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include <glm/gtx/quaternion.hpp>

#include "engine/core/bind.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/spline/spline.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "engine/ui/ui.h"
#include "framework/bus/send.h"
#include "framework/time/delay_call_back_mgr.h"
#include "framework/tools/tool_mgr.h"
#include "framework/view/view_helpers.h"
#include "framework/window/base_window.h"
#include "framework/window/window_mgr.h"
#include "progression/rewards/reward_mgr.h"
#include "screens/main/hud_cover.h"
#include "screens/manage/manage_window.h"
#include "sdk/glue/my_ad_mgr.h"
#include "train/camera/camera_mgr.h"
#include "train/economy/currency_mgr.h"
#include "train/layout/new_carriage_view_mgr.h"
#include "train/model/carriage_info.h"
#include "train/model/carriage_mgr.h"
#include "train/track/train_line_mgr.h"
#include "train/world/world_mgr.h"

namespace game {
namespace {
using framework::BroadcastCallBack;
using framework::CarriageType;
using framework::FitTapArea;
using framework::Send;
using framework::SendType;
using framework::WorldCorners;

constexpr engine::vec3 kAboveFoot{0, UnlockUICTR::GUIDE_UI_HEIGHT, 0};
constexpr float kSameSpot = 0.1f;
constexpr engine::Color kFreeColour{1, 1, 1, 1};

engine::Log& Log() { return engine::Engine::Current().log(); }

// A missing child is logged, a child without the component is not; both give null, which the users
// of these handles test for.
template <class T>
T* FindOn(engine::Object& root, std::string_view path) {
  engine::Object* found = root.Find(path);
  if (!found) Log().Error("UnlockUI lacks {0}", path);
  return found ? found->Get<T>() : nullptr;
}

// Stands the panel at `foot` + its height with its top edge toward `up`.
void Stand(engine::Object& panel, engine::vec3 foot, engine::vec3 up) {
  panel.transform().SetPosition(foot + kAboveFoot);
  if (glm::length(up) > 0) panel.transform().SetRotation(glm::rotation(engine::kUp, glm::normalize(up)));
}

// Whether any part of the panel would be drawn below `barTop`.
bool ReachesBelow(const engine::Object& panel, const engine::Camera& camera, float barTop) {
  for (const engine::vec3& corner : WorldCorners(panel)) {
    const engine::vec3 screen = camera.WorldToScreenPoint(corner);
    // A corner with z of 0 or less is not in front of the camera and its screen y means nothing,
    // so it is passed over.
    if (screen.z > 0 && screen.y < barTop) return true;
  }
  return false;
}
}  // namespace

UnlockUICTR::UnlockUICTR(engine::Object& panel) : UI(&panel) {
  BtnAD = FindOn<engine::Button>(panel, "btnADS");
  // Sleeper is only a starting type: Refresh and ShowForGuide set the type they offer.
  UnlockUI = std::make_unique<Item_Type2>(CarriageType::Sleeper, panel);
  GuideButton = FindOn<engine::Button>(panel, "btnHire");
  GuideCost = FindOn<engine::Text>(panel, "btnHire/txtCount");
  GuideButtonText = panel.Find("btnHire/txt");
  GuideButtonMax = panel.Find("btnHire/imgMax");
  // Registered last, because OnGoldChange goes through UnlockUI, which has to exist by then.
  InitMsg();
}

UnlockUICTR::~UnlockUICTR() {
  Send::UnregisterMsg(SendType::CarriageUnlcok, BroadcastCallBack::Of<&UnlockUICTR::OnCarriageUnlcok>(*this));
  Send::UnregisterMsg(SendType::GoldChange, BroadcastCallBack::Of<&UnlockUICTR::OnGoldChange>(*this));
}

void UnlockUICTR::InitMsg() {
  Send::RegisterMsg(SendType::CarriageUnlcok, BroadcastCallBack::Of<&UnlockUICTR::OnCarriageUnlcok>(*this));
  Send::RegisterMsg(SendType::GoldChange, BroadcastCallBack::Of<&UnlockUICTR::OnGoldChange>(*this));
  if (BtnAD) BtnAD->onClick.Add(engine::Bind(*this, &UnlockUICTR::OnADClidk));
}

void UnlockUICTR::OnCarriageUnlcok(const framework::Payload& /*objs*/) { Refresh(); }

CarriageInfo* UnlockUICTR::GetNextUnlockInfo() const {
  CarriageInfo* cheapest = nullptr;
  for (CarriageInfo* carriage : CarriageMgr::Instance().GetLockCarriageInfo())
    if (!cheapest || carriage->GetCost() < cheapest->GetCost()) cheapest = carriage;
  return cheapest;
}

void UnlockUICTR::Refresh() {
  // An unlock during the tutorial must not swap the staged offer; EndGuideMode catches up.
  if (inGuideMode || !UI) return;
  nextUnlockInfo = GetNextUnlockInfo();
  UI->SetActive(nextUnlockInfo != nullptr);
  if (nextUnlockInfo) UnlockUI->ResetCarriageTypeAndRefresh(nextUnlockInfo->carriageType);
  // Called directly, as a new offer has a new price to weigh; with no offer this still turns the
  // ad button off.
  OnGoldChange({});
}

void UnlockUICTR::OnGoldChange(const framework::Payload& /*objs*/) {
  if (inGuideMode) {
    SetADButton(false);
    return;
  }
  const bool affordable = UnlockUI->RefreshAtGoldChange();
  // Without an offer there is nothing an ad could unlock.
  const bool isFlyRewardADCanUnlock =
      nextUnlockInfo &&
      nextUnlockInfo->GetCost() <= std::max(kAdUnlockPriceFloor, RewardMgr::Instance().GetFlyRewardGold());
  // The ad is for a price out of reach but within the limit. With a fly reward of 1500 the limit
  // is 2000, so an offer at 1800 qualifies; with a reward of 5000 one at 4000 does too.
  SetADButton(!affordable && isFlyRewardADCanUnlock);
}

void UnlockUICTR::SetADButton(bool shown) {
  if (BtnAD) BtnAD->object().SetActive(shown);
}

void UnlockUICTR::UpdatePos() {
  if (inGuideMode || !UI || !UI->activeSelf()) return;
  const auto& layout = NewCarriageViewMgr::Instance();
  const float behind = WorldMgr::Instance().ModelIndex() == 2 ? kBehindTrain_W2 : kBehindTrain;
  // With a MaxTruckLength of 40 the panel stands at StartPos + 50, or StartPos + 53 in world model
  // 2. The sample is a reference the next lane evaluation overwrites, so Stand uses it at once.
  const engine::SplineSample& sample =
      TrainLineMgr::Instance().GetByDistance(NewCarriageViewMgr::StartPos + layout.MaxTruckLength + behind);
  Stand(*UI, sample.position, -sample.forward);
  if (BtnAD) FitTapArea(BtnAD->object());
  if (GuideButton) FitTapArea(GuideButton->object());
  FadeUnderBottomBar(engine::Engine::Current().time().deltaTime());
}

void UnlockUICTR::FadeUnderBottomBar(float deltaTime) {
  const engine::Camera* camera = CameraMgr::Instance().MainCamera();
  const std::optional<float> barTop = BottomBarTop();
  const bool hidden = camera && barTop && ReachesBelow(*UI, *camera, *barTop);
  auto* group = UI->Get<engine::CanvasGroup>();
  const float alpha = group ? group->alpha : 1;
  // The fade goes on from the alpha reached so far, so a change of direction midway does not jump.
  // A frame of 0.03 s moves it by 0.2, five frames for the whole way.
  const float step = deltaTime / kBarFadeSeconds;
  SetBarFade(hidden ? std::max(0.0f, alpha - step) : std::min(1.0f, alpha + step), !hidden);
}

void UnlockUICTR::SetBarFade(float alpha, bool tappable) {
  auto* group = UI->Get<engine::CanvasGroup>();
  if (!group) group = &UI->Add<engine::CanvasGroup>();
  group->alpha = alpha;
  // A panel fading out under the bar takes no taps: its buttons would be pressed unseen. One fading back in takes
  // them at once, as it looks.
  group->interactable = tappable;
}

void UnlockUICTR::FocusUnlockUI() {
  if (UI) Send::SendMsg(SendType::CameraFocus, {&UI->transform()});
}

bool UnlockUICTR::IsUnlockUIInCameraView() const {
  const engine::Camera* camera = CameraMgr::Instance().MainCamera();
  return UI && UI->activeInHierarchy() && camera && CameraMgr::IsInCameraView(UI->transform().position(), *camera);
}

void UnlockUICTR::OnADClidk() {
  MyAdMgr::Instance().ShowRewardAD(ADType::UnlockCarriage, engine::Bind(*this, &UnlockUICTR::SuccesAD));
}

void UnlockUICTR::SuccesAD() {
  // Looked up afresh, since nextUnlockInfo may be out of date, for one while the tutorial holds
  // Refresh back. With nothing left locked the ad unlocks nothing.
  if (CarriageInfo* offer = GetNextUnlockInfo()) offer->Unlock();
}

// --- the first tutorial

void UnlockUICTR::HideForGuide() {
  inGuideMode = true;
  if (GuideButton) GuideButton->SetEnabled(true);
  if (UI) UI->SetActive(false);
}

double UnlockUICTR::GetCarriageCost(CarriageType type) {
  int bought = 0;
  CarriageInfo* next = nullptr;
  const auto carriages = CarriageMgr::Instance().GetCarriageInfoData(type, bought, next);
  if (next) return next->GetCost();
  if (!carriages.empty()) return carriages.front()->GetCost();
  for (CarriageInfo* locked : CarriageMgr::Instance().GetLockCarriageInfo())
    if (locked->carriageType == type) return locked->GetCost();
  return 0;
}

void UnlockUICTR::ShowForGuide(CarriageType type, bool isFree, engine::Transform* target,
                               engine::Transform* positionAnchor) {
  engine::Transform* anchor = positionAnchor ? positionAnchor : target;
  if (!UI || !anchor) {
    Log().Error("ShowForGuide without a place for the panel");
    return;
  }
  // Set ahead of the wallet top-up, so that a GoldChange arriving meanwhile takes the tutorial
  // branch and leaves the row alone.
  inGuideMode = true;
  UI->SetActive(true);
  // UpdatePos no longer runs the fade in this mode; a panel caught half faded would stay so.
  SetBarFade(1, true);
  SetADButton(false);

  const double cost = GetCarriageCost(type);
  if (!isFree) {
    const double coins = CurrencyMgr::Instance().GetCoin();
    // Asks for just what is missing: a price of 300 and 120 coins make it 180. The row is
    // refreshed after this, so it sees the raised balance.
    if (cost > coins) CurrencyMgr::Instance().AddCoin_Abs(cost - coins);
  }
  UnlockUI->ResetCarriageTypeAndRefresh(type);
  // A gift is offered on an open orange button, whatever the wallet holds: priced at nothing, it never greys.
  if (isFree) UnlockUI->buttonProxy.refreshToMax(false, 0);
  if (GuideCost) {
    GuideCost->text = isFree ? "Free" : framework::ToolMgr::ACNum(cost);
    if (isFree) {
      GuideCost->color = kFreeColour;
      // The row's own recolouring runs for a moment after the switch; white wins once it has.
      framework::ToolMgr::DelayCallBack(
          [cost = GuideCost] {
            // The handle is captured by value and tested, so the delayed call needs neither this
            // controller nor a living text.
            if (cost) cost->color = kFreeColour;
          },
          kFreeRecolourDelay);
    }
  }
  if (GuideButton) {
    GuideButton->object().SetActive(true);
    GuideButton->SetEnabled(false);
  }
  if (GuideCost) GuideCost->object().SetActive(true);
  if (GuideButtonText) GuideButtonText->SetActive(true);
  if (GuideButtonMax) GuideButtonMax->SetActive(false);

  // This is the foot, without the panel's height. For an anchor at (0, 0, 0) and a target at (0,
  // 2, 20) the flattened direction is (0, 0, 1), the foot (0, 0, 10), and the panel stands at (0,
  // 3, 10).
  guideFocusPosition = anchor->position();
  if (target && target != anchor) {
    engine::vec3 toward = target->position() - anchor->position();
    toward.y = 0;
    const engine::vec3 direction = glm::length(toward) < kSameSpot ? anchor->forward() : glm::normalize(toward);
    guideFocusPosition += direction * GUIDE_POSITION_OFFSET;
  }
  Stand(*UI, guideFocusPosition, anchor->forward());
  if (GuideButton) FitTapArea(GuideButton->object());
}

bool UnlockUICTR::IsGuideUnlockButtonClick(engine::vec2 screenPoint) const {
  const engine::Camera* camera = CameraMgr::Instance().MainCamera();
  if (!camera || !GuideButton) return false;
  const auto [low, high] = framework::ScreenSpanOf(GuideButton->object(), *camera);
  return screenPoint.x >= low.x && screenPoint.x <= high.x && screenPoint.y >= low.y && screenPoint.y <= high.y;
}

void UnlockUICTR::EndGuideMode() {
  // Cleared first, or Refresh would return without doing anything.
  inGuideMode = false;
  if (GuideButton) GuideButton->SetEnabled(true);
  Refresh();
}

engine::Transform* UnlockUICTR::UnlockButtonTransform() const {
  return GuideButton ? &GuideButton->transform() : nullptr;
}

}  // namespace game
