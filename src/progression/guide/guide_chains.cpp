/*
 * Plays the sleeper guide and the VIP guide. Each chain registers for one bus message, and its
 * handler links the chain to the manager after a delay. The steps then point a hand at their
 * target and end by setting isOver, either from a message handler or from a check made in Update.
 * The chain answers with Over, which gives back the hand and what else the step took. A step that
 * listens on the bus keeps listening_, so Unlisten can be called from the handler, Over and the
 * destructor alike.
 */
#include "progression/guide/guide_chains.h"

#include <algorithm>

#include "agents/passengers/new_customer_view.h"
#include "agents/passengers/new_customer_view_mgr.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "framework/bus/send.h"
#include "framework/tools/tool_mgr.h"
#include "framework/window/window_mgr.h"
#include "screens/main/main_window.h"
#include "screens/top/top_data_window.h"
#include "screens/upgrade/upgrade_window.h"
#include "train/economy/currency_mgr.h"
#include "train/layout/new_carriage_view_mgr.h"
#include "train/model/carriage_mgr.h"
#include "train/track/train_line_mgr.h"
#include "train/views/new_carriage_view.h"

namespace game {
namespace {

using framework::BroadcastCallBack;
using framework::Send;
using framework::SendType;

constexpr int kCameraViewSize = 45;

void Focus(engine::Object& target) { Send::SendMsg(SendType::CameraFocus, {&target.transform(), kCameraViewSize}); }

bool UpgradeWindowOpen() {
  const UpgradeWindow* window = UpgradeWindow::Instance();
  return window && window->hasOpen;
}

}  // namespace

// --- the sleeper guide

GuideUnlockBed::GuideUnlockBed() : GuideChain("GuideUnlockBed", false, false) {
  guideChain.push_back(std::make_unique<GuideUnlockBedNode_1>());
  guideChain.push_back(std::make_unique<GuideUnlockBedNode_2>());
}

GuideUnlockBed::~GuideUnlockBed() = default;

void GuideUnlockBed::DOListen() {
  Send::RegisterMsg(SendType::FirstPlayerGuideOver, BroadcastCallBack::Of<&GuideUnlockBed::OnFirstGuideOver>(*this));
}

void GuideUnlockBed::OnFirstGuideOver(const framework::Payload& /*objs*/) {
  auto& currency = CurrencyMgr::Instance();
  // Tops the player up to the floor instead of adding a fixed sum: 250 coins get 350 more, while
  // 600 or above get nothing.
  if (currency.GetCoin() < kGoldFloor) currency.AddCoin(kGoldFloor - currency.GetCoin());
  framework::ToolMgr::DelayCallBack(
      [this] {
        Send::UnregisterMsg(SendType::FirstPlayerGuideOver,
                            BroadcastCallBack::Of<&GuideUnlockBed::OnFirstGuideOver>(*this));
        // With HasBedNum() at 2 or more the chain is not linked and its flag stays unsaved. The
        // coins above have been granted by then in either case.
        if (CarriageMgr::Instance().HasBedNum() <= 1) LinkToMgr();
      },
      kStartDelay);
}

void GuideUnlockBedNode_1::Start() {
  NewCarriageView* sleeper = NewCarriageViewMgr::Instance().GetCanUseCarriage(framework::CarriageType::Sleeper);
  if (sleeper) {
    Sleep = sleeper;
    Focus(sleeper->object());
  }
  // Without the main window or its Root the hand is not taken, but the step can still end, since
  // Update only waits for the upgrade window.
  MainWindow* main = MainWindow::Instance();
  engine::Object* root = main ? main->object().Find("Root") : nullptr;
  if (root) {
    Bg = root->handle();
    GuideObj.Take(*root, GuideHand::Taps::PassThrough);
  }
}

void GuideUnlockBedNode_1::Update() {
  if (UpgradeWindowOpen()) isOver = true;
  // Pointed again every frame, so the hand keeps to the sleeper while the camera moves.
  if (Sleep) GuideObj.PointAt(Sleep->object().transform().position());
}

// Covers a step destroyed without Over, as when its chain is destroyed while running: the bus
// registration refers to this object and must not outlive it.
GuideUnlockBedNode_2::~GuideUnlockBedNode_2() { Unlisten(); }

void GuideUnlockBedNode_2::Start() {
  UpgradeWindow* window = UpgradeWindow::Instance();
  if (!window) {
    isOver = true;
    return;
  }
  window->GoNext();
  if (window->btnUpgrade) GuideObj.Take(window->btnUpgrade->object(), GuideHand::Taps::PassThrough);
  Send::RegisterMsg(SendType::CarriageUpgrade, BroadcastCallBack::Of<&GuideUnlockBedNode_2::OnCarriageUpgrade>(*this));
  listening_ = true;
}

void GuideUnlockBedNode_2::OnCarriageUpgrade(const framework::Payload& /*objs*/) {
  isOver = true;
  // Unregistered at once rather than after a delay: the step is freed with the chain's next move.
  Unlisten();
}

void GuideUnlockBedNode_2::Update() {
  // Closing the window without buying ends the step as well. It is the last one, so the chain is
  // then saved as finished.
  if (!UpgradeWindowOpen()) isOver = true;
}

void GuideUnlockBedNode_2::Over() {
  Unlisten();
  GuideObj.Return();
}

void GuideUnlockBedNode_2::Unlisten() {
  if (!listening_) return;
  listening_ = false;
  Send::UnregisterMsg(SendType::CarriageUpgrade,
                      BroadcastCallBack::Of<&GuideUnlockBedNode_2::OnCarriageUpgrade>(*this));
}

// --- the VIP guide

GuideClickRichMan::GuideClickRichMan() : GuideChain("GuideClickRichMan", false, true) {
  guideChain.push_back(std::make_unique<GuideClickRichManNode_1>());
}

GuideClickRichMan::~GuideClickRichMan() = default;

void GuideClickRichMan::DOListen() {
  Send::RegisterMsg(SendType::RichManCanClick, BroadcastCallBack::Of<&GuideClickRichMan::OnRichManCanClick>(*this));
}

void GuideClickRichMan::OnRichManCanClick(const framework::Payload& /*objs*/) {
  // Unregistered before the chain is linked: AddGuideChain does not look for duplicates, so a
  // second message would put the chain in the active list twice.
  Send::UnregisterMsg(SendType::RichManCanClick, BroadcastCallBack::Of<&GuideClickRichMan::OnRichManCanClick>(*this));
  framework::ToolMgr::DelayCallBack([this] { LinkToMgr(); });
}

GuideClickRichManNode_1::~GuideClickRichManNode_1() { Unlisten(); }

void GuideClickRichManNode_1::Start() {
  NewCustomerView* vip = NewCustomerViewMgr::Instance().GetRichiMan();
  // The VIP can be gone by the time the delayed start runs. started_ then stays false, and Over
  // leaves alone the windows this step never touched.
  if (!vip) {
    isOver = true;
    return;
  }
  started_ = true;
  Sleep = vip;
  if (TopDataWindow* top = TopDataWindow::Instance()) {
    Bg = top->object().handle();
    GuideObj.Take(top->object(), GuideHand::Taps::PassThrough);
  }
  // Three ways to end share one handler. Unlisten walks the same three types, so a type added here
  // must be added there too.
  for (SendType type : {SendType::RichManPreReception, SendType::RichManLeave, SendType::WorldChange_Info})
    Send::RegisterMsg(type, BroadcastCallBack::Of<&GuideClickRichManNode_1::OnRichManDone>(*this));
  listening_ = true;
  framework::WindowMgr::Instance().CloseWindow<MainWindow>();
  // An object made only for the camera to look at, placed on the track kLogPosAhead beyond the
  // train's start position. Over destroys it.
  engine::Object& anchor = engine::Engine::Current().scene().Create("GuideClickRichManFocus");
  anchor.transform().SetPosition(
      TrainLineMgr::Instance().GetByDistance(NewCarriageViewMgr::StartPos + kLogPosAhead).position);
  LogPos = anchor.handle();
  Focus(anchor);
}

void GuideClickRichManNode_1::Update() {
  // A message may have ended the step since the last frame; the chain still calls Update once more
  // before it closes the step.
  if (!started_ || isOver) return;
  // The VIP may be recycled without a word: a guide that waited for it would hold the game still for good.
  if (!StillWaiting()) {
    isOver = true;
    return;
  }
  GuideObj.PointAt(Sleep->object().transform().position());
  if (LogPos) Focus(*LogPos);
}

bool GuideClickRichManNode_1::StillWaiting() const {
  // The view must still exist, be active and be the manager's current VIP; a view that is no
  // longer the current VIP does not count.
  if (!Sleep || !Sleep->object().activeInHierarchy() || NewCustomerViewMgr::Instance().GetRichiMan() != Sleep.get())
    return false;
  // The VIP waits for the player while its tap target is up; it is put away once the VIP is taken or leaves.
  const engine::Object* model = Sleep->Root();
  const engine::Object* tapTarget = model ? model->Find(kTapTargetName) : nullptr;
  // A model without a tap target counts as still waiting, so the end then rests on the checks
  // above and on the three messages.
  return !tapTarget || tapTarget->activeInHierarchy();
}

void GuideClickRichManNode_1::OnRichManDone(const framework::Payload& /*objs*/) {
  Unlisten();
  isOver = true;
}

void GuideClickRichManNode_1::Over() {
  Unlisten();
  // A step that found no VIP closed no window and took no hand, so there is nothing to put back.
  if (!started_) return;
  framework::WindowMgr::Instance().OpenWindow<MainWindow>();
  GuideObj.Return();
  if (LogPos) LogPos->Destroy();
  LogPos = {};
}

void GuideClickRichManNode_1::Unlisten() {
  if (!listening_) return;
  listening_ = false;
  for (SendType type : {SendType::RichManPreReception, SendType::RichManLeave, SendType::WorldChange_Info})
    Send::UnregisterMsg(type, BroadcastCallBack::Of<&GuideClickRichManNode_1::OnRichManDone>(*this));
}

}  // namespace game
