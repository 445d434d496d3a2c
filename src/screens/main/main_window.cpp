/*
 * Builds the main screen out of panels, one for each branch of the window's object tree, and
 * passes the window's life cycle on to them. InitCtrl creates the panels, OnPreOpen fills them,
 * Update drives them each frame and OnClose clears them. Within the panels, small proxies each
 * look after one button: they subscribe to bus messages, work out again from the managers whether
 * a tip is due, and open another window on a click. The managers hold the game state, so a proxy
 * keeps little more than its handles and the row or mission it last picked. Subscriptions made on
 * opening have to be removed on closing.
 */
#include "screens/main/main_window.h"

#include <algorithm>

#include "agents/staff/cleaner_mgr.h"
#include "engine/core/bind.h"
#include "framework/bus/send.h"
#include "framework/tools/util.h"
#include "progression/missions/mission_mgr.h"
#include "progression/rewards/ad_reward_window.h"
#include "screens/main/main_go_to_new_carriage_button.h"
#include "screens/main/main_time_panel.h"
#include "screens/manage/manage_window.h"
#include "screens/map/map_window.h"
#include "screens/mission/mission_window.h"
#include "screens/satisfaction/satisfaction_window.h"
#include "screens/shop/shop_window.h"
#include "train/economy/currency_mgr.h"
#include "train/economy/upgrade_mgr.h"
#include "train/model/carriage_mgr.h"
#include "train/model/carriage_upgrade_focus_helper.h"

namespace game {
namespace {
using framework::BroadcastCallBack;
using framework::Send;
using framework::SendType;
using framework::Util;

// The components of type T on the direct children of `parent`, in child order.
template <class T>
std::vector<engine::Handle<T>> OnChildren(engine::Object* parent) {
  std::vector<engine::Handle<T>> found;
  // A missing parent gives an empty list, so callers can pass the result of Find directly.
  // Children without a T are skipped, which means an index in the list need not match the child
  // index.
  if (!parent) return found;
  for (size_t i = 0; i < parent->childCount(); ++i)
    if (T* view = parent->child(i).Get<T>()) found.emplace_back(view);
  return found;
}

// Entries can be null, so the loops below test each slot before they use it.
std::vector<MissionInfo*> Slots() { return MissionMgr::Instance().CurMissionList(); }

}  // namespace

// ---------------------------------------------------------------------------------------------- the mission tip

MissionTipPanle::MissionTipPanle(engine::Object& item)
    : ItemGO(item.handle()),
      btnMissionTip(item.Get<engine::Button>()),
      txtMissionTip(Util::FindHandle<engine::Text>(item, "Text")),
      Tip_Doing(Util::FindHandle(item, "Misson")),
      Tip_OK(Util::FindHandle(item, "Tick")) {
  if (btnMissionTip) btnMissionTip->onClick.Add(engine::Bind(*this, &MissionTipPanle::OnMissionTipClick));
}

void MissionTipPanle::OnPreOpen() {
  // Fills the tip once before subscribing, as the messages report only later changes.
  RefreshMission({});
  InitMsg();
}

std::array<framework::Subscription, 2> MissionTipPanle::Subscriptions() {
  return {{{SendType::MissionComplete, BroadcastCallBack::Of<&MissionTipPanle::RefreshMission>(*this)},
           {SendType::MissionValueChange, BroadcastCallBack::Of<&MissionTipPanle::RefreshMission>(*this)}}};
}

void MissionTipPanle::InitMsg() { Send::RegisterMsgs(Subscriptions()); }

void MissionTipPanle::ClearMsg() { Send::UnregisterMsgs(Subscriptions()); }

// Goes by the lowest MissionId, whatever the missions cost: of the ids 12, 7 and 9 it picks 7.
// Slots without a table row are passed over. If none has a row, the first slot is returned, which
// may itself be null, and an empty list gives null.
MissionInfo* MissionTipPanle::FinMinCostMission() const {
  const std::vector<MissionInfo*> slots = Slots();
  MissionInfo* lowest = nullptr;
  for (MissionInfo* slot : slots)
    if (slot && slot->missionData && slot->missionData->refMission &&
        (!lowest || slot->missionData->refMission->MissionId < lowest->missionData->refMission->MissionId))
      lowest = slot;
  return lowest ? lowest : (slots.empty() ? nullptr : slots.front());
}

void MissionTipPanle::RefreshMission(const framework::Payload& /*objs*/) {
  MissionInfo* completable = nullptr;
  // Does not stop at the first hit, so when several missions can be completed the last one in the
  // list is taken.
  for (MissionInfo* slot : Slots())
    if (slot && slot->CanComplete()) completable = slot;
  TipMission = completable ? completable : FinMinCostMission();
  // With no mission at all the old text stays.
  if (TipMission) TipMission->GetDesc_HasValue(txtMissionTip.get());
  // Tick and working mark depend on the same test with opposite results, so exactly one of them is
  // switched on.
  Util::SetExActive(Tip_OK.get(), completable != nullptr);
  Util::SetExActive(Tip_Doing.get(), completable == nullptr);
  RefreshGuideMission();
}

void MissionTipPanle::RefreshGuideMission() { Util::SetExActive(ItemGO.get(), false); }

void MissionTipPanle::OnMissionTipClick() {
  if (!TipMission) return;
  // Asked again at the click, because the mission may have become completable since the tip was
  // last refreshed. A finished mission leads to the mission window; an unfinished one, if it has a
  // table row, is handed to the focus helper.
  if (TipMission->CanComplete()) {
    OpenMissionWin();
  } else if (TipMission->missionData && TipMission->missionData->refMission) {
    CarriageUpgradeFocusHelper::Go(*TipMission->missionData->refMission);
  }
}

void MissionTipPanle::OpenMissionWin() { framework::WindowMgr::Instance().OpenWindow<MissionWindow>(); }

// ------------------------------------------------------------------------------------------ the mission button

MissionUIProxy::MissionUIProxy(engine::Object& bottom)
    : btnMisson(Util::FindHandle<engine::Button>(bottom, "btnMisson")),
      btnMissonDetails(Util::FindHandle<engine::Button>(bottom, "btnMisson/btnMissonDetails")),
      RedTip(Util::FindHandle(bottom, "btnMisson/Tip")),
      txt_Tip(Util::FindHandle<engine::Text>(bottom, "btnMisson/Tip/Text")) {
  if (btnMisson) btnMisson->onClick.Add(engine::Bind(*this, &MissionUIProxy::OnBtnMissionClick));
  if (btnMissonDetails) btnMissonDetails->onClick.Add(engine::Bind(*this, &MissionUIProxy::OnBtnMissionDetailsClick));
  // The tip is built only if its object exists, hence the null checks on missionTipPanle below.
  if (engine::Object* details = bottom.Find("btnMisson/btnMissonDetails"))
    missionTipPanle = std::make_unique<MissionTipPanle>(*details);
}

std::array<framework::Subscription, 3> MissionUIProxy::Subscriptions() {
  // One callback serves all three messages, since each of them can change how many missions are
  // completable.
  const auto changed = BroadcastCallBack::Of<&MissionUIProxy::OnMissionValueChange>(*this);
  return {{{SendType::MissionValueChange, changed},
           {SendType::MissionComplete, changed},
           {SendType::WorldChange_View, changed}}};
}

void MissionUIProxy::OnPreOpen() {
  if (missionTipPanle) missionTipPanle->OnPreOpen();
  Send::RegisterMsgs(Subscriptions());
}

void MissionUIProxy::OnClose() {
  if (missionTipPanle) missionTipPanle->OnClose();
  Send::UnregisterMsgs(Subscriptions());
}

void MissionUIProxy::RefreshMissionState() {
  const auto slots = Slots();
  // Null slots do not count: a list of null, completable, unfinished and completable gives 2.
  const auto count = std::ranges::count_if(slots, [](MissionInfo* slot) { return slot && slot->CanComplete(); });
  Util::SetText(txt_Tip.get(), static_cast<double>(count));
  // At zero the whole badge is hidden, so the number 0 is not seen.
  Util::SetExActive(RedTip.get(), count > 0);
}

void MissionUIProxy::OnMissionValueChange(const framework::Payload& /*objs*/) {
  RefreshMissionState();
  if (missionTipPanle) missionTipPanle->OnPreOpen();
}

void MissionUIProxy::OnBtnMissionClick() { framework::WindowMgr::Instance().OpenWindow<MissionWindow>(); }

// -------------------------------------------------------------------------------------------- map and manager

MapBtnProxy::MapBtnProxy(engine::Object& item)
    : button(item.Get<engine::Button>()), tip(Util::FindHandle(item, "Tip")) {
  if (button) button->onClick.Add(engine::Bind(*this, &MapBtnProxy::CLick));
  // Off until SetUp has asked the managers, so a tip left on in the layout does not show by
  // mistake.
  Util::SetExActive(tip.get(), false);
}

// Runs each time the window opens. The check comes before OnGoldChange because it sets
// NexUnlockWorld, which OnGoldChange reads.
void MapBtnProxy::SetUp() {
  InitMsg();
  CheckAnyWorldCanUnlock();
  OnGoldChange();
}

std::array<framework::Subscription, 7> MapBtnProxy::Subscriptions() {
  // These messages can change which world may be unlocked, so they repeat the search. A change of
  // gold only affects whether it can be paid, and has a lighter handler of its own.
  const auto check = BroadcastCallBack::Of<&MapBtnProxy::CheckAnyWorldCanUnlock>(*this);
  return {{{SendType::CarriageUnlcok, check},
           {SendType::CarriageUpgrade, check},
           {SendType::PlatformLvUp, check},
           {SendType::CleanerNumUp, check},
           {SendType::GoldChange, BroadcastCallBack::Of<&MapBtnProxy::OnGoldChange>(*this)},
           {SendType::WorldChange_View, check},
           {SendType::WorldUnlock, check}}};
}

void MapBtnProxy::InitMsg() { Send::RegisterMsgs(Subscriptions()); }

void MapBtnProxy::ClearMsg() { Send::UnregisterMsgs(Subscriptions()); }

void MapBtnProxy::CheckAnyWorldCanUnlock(const framework::Payload& /*objs*/) {
  const framework::RefWorld* row = nullptr;
  // The row is filled in through the reference; it is used only if the call succeeds and the row
  // is not null.
  if (CarriageMgr::Instance().HasAnyWorldCanUnlock(row) && row) {
    // Remembered so that later gold changes can compare the price without searching again.
    NexUnlockWorld = row;
    OnGoldChange();
    return;
  }
  // Must be cleared along with the tip, or the next gold change could light it for a world that is
  // no longer on offer.
  NexUnlockWorld = nullptr;
  Util::SetExActive(tip.get(), false);
}

void MapBtnProxy::OnGoldChange(const framework::Payload& /*objs*/) {
  // The test for null comes first, so no price is asked when no world is on offer. Coins equal to
  // the price already light the tip.
  const bool affordable = NexUnlockWorld && CurrencyMgr::Instance().GetCoin() >=
                                                CarriageMgr::Instance().GetWorldUnlockPrice(NexUnlockWorld->WorldIndex);
  Util::SetExActive(tip.get(), affordable);
}

void MapBtnProxy::CLick() { framework::WindowMgr::Instance().OpenWindow<MapWindow>(); }

// The click is not bound here, unlike in MapBtnProxy: InitMsg adds it and ClearMsg takes it off
// again.
ManageBtnProxy::ManageBtnProxy(engine::Object& item)
    : button(item.Get<engine::Button>()), tip(Util::FindHandle(item, "Tip")) {
  Util::SetExActive(tip.get(), false);
  CheckShowTip();
}

void ManageBtnProxy::SetUp() {
  InitMsg();
  CheckShowTip();
}

std::array<framework::Subscription, 2> ManageBtnProxy::Subscriptions() {
  const auto check = BroadcastCallBack::Of<&ManageBtnProxy::CheckShowTip>(*this);
  return {{{SendType::GoldChange, check}, {SendType::WorldChange_View, check}}};
}

void ManageBtnProxy::InitMsg() {
  // The stored id keeps a second InitMsg from adding the click twice, which would open the window
  // twice for one tap.
  if (button && !clickId_) clickId_ = button->onClick.Add(engine::Bind(*this, &ManageBtnProxy::CLick));
  Send::RegisterMsgs(Subscriptions());
}

void ManageBtnProxy::ClearMsg() {
  if (button && clickId_) button->onClick.Remove(*clickId_);
  // Forgets the id, so that the next InitMsg binds the click again; with the old id kept, the
  // button would stay dead after reopening.
  clickId_.reset();
  Send::UnregisterMsgs(Subscriptions());
}

bool ManageBtnProxy::HasAnyCanUpgrade() {
  // Stops at the first manager that says yes, so the later ones are asked only when the earlier
  // ones have nothing to upgrade.
  return CleanerMgr::Instance().HasAnyCanUpgrade() || UpgradeMgr::Instance().HasAnyCanUpgrade() ||
         CarriageMgr::Instance().HasAnyCarriageCanUpgrade();
}

void ManageBtnProxy::CheckShowTip(const framework::Payload& /*objs*/) {
  Util::SetExActive(tip.get(), HasAnyCanUpgrade());
}

void ManageBtnProxy::CLick() { framework::WindowMgr::Instance().OpenWindow<ManageWindow>(); }

// ------------------------------------------------------------------------------------------------------ panels

MainBottomPanel::MainBottomPanel(engine::Object& item)
    : ItemGO(item.handle()), btnShop(Util::FindHandle<engine::Button>(item, "btnShop")) {
  bottomAdViewList = OnChildren<BottomAdItemVeiw>(item.Find("ADS"));
  // Init runs once, when the panel is built; SetData and ClearData follow each time the window
  // opens and closes.
  for (auto& view : bottomAdViewList) view->Init();
  // Created without a condition, so SetData and ClearData use it without a null check, unlike the
  // map and manager proxies.
  missionUIProxy = std::make_unique<MissionUIProxy>(item);
  if (btnShop) btnShop->onClick.Add(engine::Bind(*this, &MainBottomPanel::OnBtnShopClick));
  if (engine::Object* map = item.Find("btnMap")) mapBtnProxy = std::make_unique<MapBtnProxy>(*map);
  if (engine::Object* manager = item.Find("btnManager")) btnManager = std::make_unique<ManageBtnProxy>(*manager);
}

MainBottomPanel::~MainBottomPanel() = default;

void MainBottomPanel::SetData() {
  if (btnManager) btnManager->SetUp();
  if (mapBtnProxy) mapBtnProxy->SetUp();
  for (auto& view : bottomAdViewList)
    if (view) view->SetData();
  missionUIProxy->OnPreOpen();
  // OnPreOpen subscribes but does not count the missions, so the badge needs this first refresh.
  missionUIProxy->RefreshMissionState();
}

// Undoes what SetData set up; a part left out here would go on hearing messages while the window
// is closed.
void MainBottomPanel::ClearData() {
  if (btnManager) btnManager->ClearMsg();
  if (mapBtnProxy) mapBtnProxy->ClearMsg();
  for (auto& view : bottomAdViewList)
    if (view) view->ClearData();
  missionUIProxy->OnClose();
}

void MainBottomPanel::OnUpdate() {
  const float deltaTime = engine::Engine::Current().time().deltaTime();
  for (auto& view : bottomAdViewList)
    if (view) view->OnUpdate(deltaTime);
}

void MainBottomPanel::OnBtnShopClick() { framework::WindowMgr::Instance().OpenWindow<ShopWindow>(); }

MainLeftPanel::MainLeftPanel(engine::Object& item) : ItemGO(item.handle()) {
  // Looks at the panel's direct children only, so an item nested deeper is not picked up.
  leftItemView = OnChildren<LeftItemView>(&item);
  for (auto& view : leftItemView) view->Init();
}

void MainLeftPanel::SetData() {
  for (auto& view : leftItemView)
    if (view) view->SetData();
}

void MainLeftPanel::ClearData() {
  for (auto& view : leftItemView)
    if (view) view->ClearData();
}

MainRightPanel::MainRightPanel(engine::Object& item) : ItemGO(item.handle()) {
  if (engine::Object* button = item.Find("btnSatisfaction"))
    btnOpenSatisfactionWindow = std::make_unique<MainSatisfactionButton>(*button);
  if (engine::Object* toast = item.Find("OptionBG/Opinion"))
    opinionCompleteView = std::make_unique<MainOpinionCompleteView>(*toast);
}

// Defaulted here, where the types of the owned parts are complete, as deleting them requires.
MainRightPanel::~MainRightPanel() = default;

void MainRightPanel::SetData() {
  if (btnOpenSatisfactionWindow) btnOpenSatisfactionWindow->SetData();
  if (opinionCompleteView) opinionCompleteView->SetData();
  // SetData also runs on a world change, so a panel hidden by SetVisible(false) comes back then.
  SetVisible(true);
}

void MainRightPanel::ClearData() {
  if (btnOpenSatisfactionWindow) btnOpenSatisfactionWindow->ClearData();
  if (opinionCompleteView) opinionCompleteView->ClearData();
}

void MainRightPanel::InitMsg() {
  Send::RegisterMsg(SendType::WorldChange_View, BroadcastCallBack::Of<&MainRightPanel::OnWorldChange>(*this));
}

void MainRightPanel::ClearMsg() {
  // Names the same message and method as InitMsg, so that the two calls concern the same
  // subscription.
  Send::UnregisterMsg(SendType::WorldChange_View, BroadcastCallBack::Of<&MainRightPanel::OnWorldChange>(*this));
}

// Fills the panel again without a ClearData in between, so SetData of the button and of the toast
// must bear being called several times in a row.
void MainRightPanel::OnWorldChange(const framework::Payload& /*objs*/) { SetData(); }

void MainRightPanel::SetVisible(bool visible) { Util::SetExActive(ItemGO.get(), visible); }

void MainRightPanel::OnUpdate() {
  // The toast gets no update from here, only the satisfaction button.
  if (btnOpenSatisfactionWindow) btnOpenSatisfactionWindow->OnUpdate();
}

// --------------------------------------------------------------------------------------------------- the window

MainWindow::MainWindow() = default;
MainWindow::MainWindow(const MainWindow& other) = default;
MainWindow::~MainWindow() = default;

// Must run before the other life-cycle calls. A branch missing from the tree leaves its panel
// null, and the calls below then skip it.
void MainWindow::InitCtrl() {
  engine::Object& root = object();
  if (engine::Object* time = root.Find("Root/Time")) mainTimePanel = std::make_unique<MainTimePanel>(*time);
  if (engine::Object* bottom = root.Find("Root/Bottom")) mainBottomPanel = std::make_unique<MainBottomPanel>(*bottom);
  if (engine::Object* left = root.Find("Root/LeftPanel")) mainLeftPanel = std::make_unique<MainLeftPanel>(*left);
  if (engine::Object* right = root.Find("Root/RightPanel")) mainRightPanel = std::make_unique<MainRightPanel>(*right);
  // Takes the root and not a branch, because the button looks itself up by its full path. It is
  // created even if that lookup fails, and then does without its widgets.
  goToNewCarriageButton = std::make_unique<MainGoToNewCarriageButton>(root);
}

void MainWindow::OnPreOpen() {
  if (mainTimePanel) mainTimePanel->SetData();
  if (mainBottomPanel) mainBottomPanel->SetData();
  if (mainLeftPanel) mainLeftPanel->SetData();
  if (mainRightPanel) mainRightPanel->SetData();
  // Places the button at once, shown or hidden, so it does not slide when the window opens.
  if (goToNewCarriageButton) goToNewCarriageButton->SetData();
}

// Covers only the right panel and the carriage button. The time and bottom panels subscribe in
// their SetData and unsubscribe in their ClearData, so they must not be added here as well.
void MainWindow::InitMsg() {
  if (mainRightPanel) mainRightPanel->InitMsg();
  if (goToNewCarriageButton) goToNewCarriageButton->InitMsg();
}

// Has to mirror InitMsg: a part registered there and not removed here would still be called after
// the window has closed.
void MainWindow::ClearMsg() {
  if (mainRightPanel) mainRightPanel->ClearMsg();
  if (goToNewCarriageButton) goToNewCarriageButton->ClearMsg();
}

void MainWindow::OnClose() {
  BaseWindow::OnClose();
  if (mainTimePanel) mainTimePanel->ClearData();
  if (mainBottomPanel) mainBottomPanel->ClearData();
  if (mainLeftPanel) mainLeftPanel->ClearData();
  if (mainRightPanel) mainRightPanel->ClearData();
  if (goToNewCarriageButton) goToNewCarriageButton->ClearData();
}

void MainWindow::Update() {
  // Passed to the time panel and the carriage button, while the bottom panel reads the frame time
  // itself.
  const float deltaTime = engine::Engine::Current().time().deltaTime();
  if (mainBottomPanel) mainBottomPanel->OnUpdate();
  if (mainTimePanel) mainTimePanel->Update(deltaTime);
  if (mainRightPanel) mainRightPanel->OnUpdate();
  if (goToNewCarriageButton) goToNewCarriageButton->OnUpdate(deltaTime);
}

}  // namespace game
