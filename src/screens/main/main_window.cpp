#include "screens/main/main_window.h"

#include <algorithm>

#include "agents/staff/cleaner_mgr.h"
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

template <class T>
engine::Handle<T> Part(engine::Object& root, std::string_view path) {
  engine::Object* found = root.Find(path);
  return found ? engine::Handle<T>(found->Get<T>()) : engine::Handle<T>();
}

engine::Handle<engine::Object> Node(engine::Object& root, std::string_view path) {
  engine::Object* found = root.Find(path);
  return found ? found->handle() : engine::Handle<engine::Object>();
}

// The components of type T on the direct children of `parent`, in child order.
template <class T>
std::vector<engine::Handle<T>> OnChildren(engine::Object* parent) {
  std::vector<engine::Handle<T>> found;
  if (!parent) return found;
  for (size_t i = 0; i < parent->childCount(); ++i)
    if (T* view = parent->child(i).Get<T>()) found.emplace_back(view);
  return found;
}

std::vector<MissionInfo*> Slots() { return MissionMgr::Instance().CurMissionList(); }

}  // namespace

// ---------------------------------------------------------------------------------------------- the mission tip

MissionTipPanle::MissionTipPanle(engine::Object& item)
    : ItemGO(item.handle()),
      btnMissionTip(item.Get<engine::Button>()),
      txtMissionTip(Part<engine::Text>(item, "Text")),
      Tip_Doing(Node(item, "Misson")),
      Tip_OK(Node(item, "Tick")) {
  if (btnMissionTip) btnMissionTip->onClick.Add([this] { OnMissionTipClick(); });
}

void MissionTipPanle::OnPreOpen() {
  RefreshMission({});
  InitMsg();
}

void MissionTipPanle::InitMsg() {
  Send::RegisterMsg(SendType::MissionComplete, BroadcastCallBack::Of<&MissionTipPanle::RefreshMission>(*this));
  Send::RegisterMsg(SendType::MissionValueChange, BroadcastCallBack::Of<&MissionTipPanle::RefreshMission>(*this));
}

void MissionTipPanle::ClearMsg() {
  Send::UnregisterMsg(SendType::MissionComplete, BroadcastCallBack::Of<&MissionTipPanle::RefreshMission>(*this));
  Send::UnregisterMsg(SendType::MissionValueChange, BroadcastCallBack::Of<&MissionTipPanle::RefreshMission>(*this));
}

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
  for (MissionInfo* slot : Slots())
    if (slot && slot->CanComplete()) completable = slot;
  TipMission = completable ? completable : FinMinCostMission();
  if (TipMission) TipMission->GetDesc_HasValue(txtMissionTip.get());
  Util::SetExActive(Tip_OK.get(), completable != nullptr);
  Util::SetExActive(Tip_Doing.get(), completable == nullptr);
  RefreshGuideMission();
}

void MissionTipPanle::RefreshGuideMission() { Util::SetExActive(ItemGO.get(), false); }

void MissionTipPanle::OnMissionTipClick() {
  if (!TipMission) return;
  if (TipMission->CanComplete()) {
    OpenMissionWin();
  } else if (TipMission->missionData && TipMission->missionData->refMission) {
    CarriageUpgradeFocusHelper::Go(*TipMission->missionData->refMission);
  }
}

void MissionTipPanle::OpenMissionWin() { framework::WindowMgr::Instance().OpenWindow<MissionWindow>(); }

// ------------------------------------------------------------------------------------------ the mission button

MissionUIProxy::MissionUIProxy(engine::Object& bottom)
    : btnMisson(Part<engine::Button>(bottom, "btnMisson")),
      btnMissonDetails(Part<engine::Button>(bottom, "btnMisson/btnMissonDetails")),
      RedTip(Node(bottom, "btnMisson/Tip")),
      txt_Tip(Part<engine::Text>(bottom, "btnMisson/Tip/Text")) {
  if (btnMisson) btnMisson->onClick.Add([this] { OnBtnMissionClick(); });
  if (btnMissonDetails) btnMissonDetails->onClick.Add([this] { OnBtnMissionDetailsClick(); });
  if (engine::Object* details = bottom.Find("btnMisson/btnMissonDetails"))
    missionTipPanle = std::make_unique<MissionTipPanle>(*details);
}

void MissionUIProxy::OnPreOpen() {
  if (missionTipPanle) missionTipPanle->OnPreOpen();
  for (SendType type : {SendType::MissionValueChange, SendType::MissionComplete, SendType::WorldChange_View})
    Send::RegisterMsg(type, BroadcastCallBack::Of<&MissionUIProxy::OnMissionValueChange>(*this));
}

void MissionUIProxy::OnClose() {
  if (missionTipPanle) missionTipPanle->OnClose();
  for (SendType type : {SendType::MissionValueChange, SendType::MissionComplete, SendType::WorldChange_View})
    Send::UnregisterMsg(type, BroadcastCallBack::Of<&MissionUIProxy::OnMissionValueChange>(*this));
}

void MissionUIProxy::RefreshMissionState() {
  const auto slots = Slots();
  const auto count = std::ranges::count_if(slots, [](MissionInfo* slot) { return slot && slot->CanComplete(); });
  Util::SetText(txt_Tip.get(), static_cast<double>(count));
  Util::SetExActive(RedTip.get(), count > 0);
}

void MissionUIProxy::OnMissionValueChange(const framework::Payload& /*objs*/) {
  RefreshMissionState();
  if (missionTipPanle) missionTipPanle->OnPreOpen();
}

void MissionUIProxy::OnBtnMissionClick() { framework::WindowMgr::Instance().OpenWindow<MissionWindow>(); }

// -------------------------------------------------------------------------------------------- map and manager

MapBtnProxy::MapBtnProxy(engine::Object& item) : button(item.Get<engine::Button>()), tip(Node(item, "Tip")) {
  if (button) button->onClick.Add([this] { CLick(); });
  Util::SetExActive(tip.get(), false);
}

void MapBtnProxy::SetUp() {
  InitMsg();
  CheckAnyWorldCanUnlock();
  OnGoldChange();
}

void MapBtnProxy::InitMsg() {
  for (SendType type :
       {SendType::CarriageUnlcok, SendType::CarriageUpgrade, SendType::PlatformLvUp, SendType::CleanerNumUp})
    Send::RegisterMsg(type, BroadcastCallBack::Of<&MapBtnProxy::CheckAnyWorldCanUnlock>(*this));
  Send::RegisterMsg(SendType::GoldChange, BroadcastCallBack::Of<&MapBtnProxy::OnGoldChange>(*this));
  for (SendType type : {SendType::WorldChange_View, SendType::WorldUnlock})
    Send::RegisterMsg(type, BroadcastCallBack::Of<&MapBtnProxy::CheckAnyWorldCanUnlock>(*this));
}

void MapBtnProxy::ClearMsg() {
  for (SendType type : {SendType::CarriageUnlcok, SendType::CarriageUpgrade, SendType::PlatformLvUp,
                        SendType::CleanerNumUp, SendType::WorldChange_View, SendType::WorldUnlock})
    Send::UnregisterMsg(type, BroadcastCallBack::Of<&MapBtnProxy::CheckAnyWorldCanUnlock>(*this));
  Send::UnregisterMsg(SendType::GoldChange, BroadcastCallBack::Of<&MapBtnProxy::OnGoldChange>(*this));
}

void MapBtnProxy::CheckAnyWorldCanUnlock(const framework::Payload& /*objs*/) {
  const framework::RefWorld* row = nullptr;
  if (CarriageMgr::Instance().HasAnyWorldCanUnlock(row) && row) {
    NexUnlockWorld = row;
    OnGoldChange();
    return;
  }
  NexUnlockWorld = nullptr;
  Util::SetExActive(tip.get(), false);
}

void MapBtnProxy::OnGoldChange(const framework::Payload& /*objs*/) {
  const bool affordable = NexUnlockWorld && CurrencyMgr::Instance().GetCoin() >=
                                                CarriageMgr::Instance().GetWorldUnlockPrice(NexUnlockWorld->WorldIndex);
  Util::SetExActive(tip.get(), affordable);
}

void MapBtnProxy::CLick() { framework::WindowMgr::Instance().OpenWindow<MapWindow>(); }

ManageBtnProxy::ManageBtnProxy(engine::Object& item) : button(item.Get<engine::Button>()), tip(Node(item, "Tip")) {
  Util::SetExActive(tip.get(), false);
  CheckShowTip();
}

void ManageBtnProxy::SetUp() {
  InitMsg();
  CheckShowTip();
}

void ManageBtnProxy::InitMsg() {
  if (button && !clickId_) clickId_ = button->onClick.Add([this] { CLick(); });
  Send::RegisterMsg(SendType::GoldChange, BroadcastCallBack::Of<&ManageBtnProxy::CheckShowTip>(*this));
  Send::RegisterMsg(SendType::WorldChange_View, BroadcastCallBack::Of<&ManageBtnProxy::CheckShowTip>(*this));
}

void ManageBtnProxy::ClearMsg() {
  if (button && clickId_) button->onClick.Remove(*clickId_);
  clickId_.reset();
  Send::UnregisterMsg(SendType::GoldChange, BroadcastCallBack::Of<&ManageBtnProxy::CheckShowTip>(*this));
  Send::UnregisterMsg(SendType::WorldChange_View, BroadcastCallBack::Of<&ManageBtnProxy::CheckShowTip>(*this));
}

bool ManageBtnProxy::HasAnyCanUpgrade() {
  return CleanerMgr::Instance().HasAnyCanUpgrade() || UpgradeMgr::Instance().HasAnyCanUpgrade() ||
         CarriageMgr::Instance().HasAnyCarriageCanUpgrade();
}

void ManageBtnProxy::CheckShowTip(const framework::Payload& /*objs*/) {
  Util::SetExActive(tip.get(), HasAnyCanUpgrade());
}

void ManageBtnProxy::CLick() { framework::WindowMgr::Instance().OpenWindow<ManageWindow>(); }

// ------------------------------------------------------------------------------------------------------ panels

MainBottomPanel::MainBottomPanel(engine::Object& item)
    : ItemGO(item.handle()), btnShop(Part<engine::Button>(item, "btnShop")) {
  bottomAdViewList = OnChildren<BottomAdItemVeiw>(item.Find("ADS"));
  for (auto& view : bottomAdViewList) view->Init();
  missionUIProxy = std::make_unique<MissionUIProxy>(item);
  if (btnShop) btnShop->onClick.Add([this] { OnBtnShopClick(); });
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
  missionUIProxy->RefreshMissionState();
}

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

MainRightPanel::~MainRightPanel() = default;

void MainRightPanel::SetData() {
  if (btnOpenSatisfactionWindow) btnOpenSatisfactionWindow->SetData();
  if (opinionCompleteView) opinionCompleteView->SetData();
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
  Send::UnregisterMsg(SendType::WorldChange_View, BroadcastCallBack::Of<&MainRightPanel::OnWorldChange>(*this));
}

void MainRightPanel::OnWorldChange(const framework::Payload& /*objs*/) { SetData(); }

void MainRightPanel::SetVisible(bool visible) { Util::SetExActive(ItemGO.get(), visible); }

void MainRightPanel::OnUpdate() {
  if (btnOpenSatisfactionWindow) btnOpenSatisfactionWindow->OnUpdate();
}

// --------------------------------------------------------------------------------------------------- the window

MainWindow::MainWindow() = default;
MainWindow::MainWindow(const MainWindow& other) = default;
MainWindow::~MainWindow() = default;

void MainWindow::InitCtrl() {
  engine::Object& root = object();
  if (engine::Object* time = root.Find("Root/Time")) mainTimePanel = std::make_unique<MainTimePanel>(*time);
  if (engine::Object* bottom = root.Find("Root/Bottom")) mainBottomPanel = std::make_unique<MainBottomPanel>(*bottom);
  if (engine::Object* left = root.Find("Root/LeftPanel")) mainLeftPanel = std::make_unique<MainLeftPanel>(*left);
  if (engine::Object* right = root.Find("Root/RightPanel")) mainRightPanel = std::make_unique<MainRightPanel>(*right);
  goToNewCarriageButton = std::make_unique<MainGoToNewCarriageButton>(root);
}

void MainWindow::OnPreOpen() {
  if (mainTimePanel) mainTimePanel->SetData();
  if (mainBottomPanel) mainBottomPanel->SetData();
  if (mainLeftPanel) mainLeftPanel->SetData();
  if (mainRightPanel) mainRightPanel->SetData();
  if (goToNewCarriageButton) goToNewCarriageButton->SetData();
}

void MainWindow::InitMsg() {
  if (mainRightPanel) mainRightPanel->InitMsg();
  if (goToNewCarriageButton) goToNewCarriageButton->InitMsg();
}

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
  const float deltaTime = engine::Engine::Current().time().deltaTime();
  if (mainBottomPanel) mainBottomPanel->OnUpdate();
  if (mainTimePanel) mainTimePanel->Update(deltaTime);
  if (mainRightPanel) mainRightPanel->OnUpdate();
  if (goToNewCarriageButton) goToNewCarriageButton->OnUpdate(deltaTime);
}

}  // namespace game
