/*
 * Shows the time of day, an icon for the train's move state, and a slot in which the cleaning bar
 * and the customer count take turns. Bus messages drive the changes: the handlers choose the icon
 * and call Show on one piece and Hidden on the other, which slide at the same time. Update then
 * runs each frame, and a piece does work there only while its NeedUpdate is set. SetData
 * subscribes and ClearData unsubscribes, so the two have to be paired.
 */
#include "screens/main/main_time_panel.h"

#include <algorithm>
#include <vector>

#include "agents/staff/cleaner_mgr.h"
#include "engine/core/bind.h"
#include "engine/core/engine.h"
#include "framework/bus/send.h"
#include "framework/tools/util.h"
#include "train/daytime/day_time_mgr.h"
#include "train/layout/new_carriage_view_mgr.h"
#include "train/model/carriage_mgr.h"

namespace game {
namespace {
using framework::BroadcastCallBack;
using framework::Send;
using framework::SendType;
using framework::Util;
using State = WorldMgr::TrainMoveState;

constexpr float kFillRate = 5;  // the bar closes this share of the gap to the progress a second

engine::Object* Required(engine::Object& root, std::string_view path) {
  engine::Object* found = root.Find(path);
  // A missing object is logged but not fatal, as the slot pieces accept null.
  if (!found) engine::Engine::Current().log().Error("MainTimePanel: no {} under {}", path, root.name());
  return found;
}

}  // namespace

// Remembers the position in the layout as the place in view. It has to be read before a piece is
// moved, since HiddenPos is worked out from it.
SlotPiece::SlotPiece(engine::Object* object)
    : Object(object ? object->handle() : engine::Handle<engine::Object>()),
      InitLocalPos(object ? object->transform().localPosition() : engine::vec3{0}) {}

void SlotPiece::Slide(engine::vec3 from, engine::vec3 to) {
  engine::Object* object = Object.get();
  if (!object) return;
  object->transform().SetLocalPosition(from);
  // Without this a slide still running would go on pulling the object towards its old target,
  // against the new one.
  CurTween.Kill();
  CurTween = engine::Engine::Current().tweens().Move(*object, to, kSlideSeconds, engine::Space::Local);
  // Drops the finished tween, so that a later Slide has no old one to kill.
  CurTween.OnComplete(engine::Bind(*this, [](SlotPiece& piece) { piece.CurTween = {}; }));
}

ClearSliderProxy::ClearSliderProxy(engine::Object* object) : SlotPiece(object) {
  if (!object) return;
  image = Util::FindHandle<engine::Image>(*object, "Slider");
  Remain = Util::FindHandle<engine::Text>(*object, "Text");
  if (Remain) Remain->object().SetActive(false);
  // Idle until the first cleaning: out of sight, where Hidden would put it.
  object->transform().SetLocalPosition(HiddenPos());
}

void ClearSliderProxy::Show() {
  NeedUpdate = true;
  if (image) image->fillAmount = 0;
  Slide(HiddenPos(), InitLocalPos);
}

void ClearSliderProxy::Hidden() {
  NeedUpdate = false;
  // Shown full while it slides out, even if the smoothed fill had not yet caught up with the
  // progress.
  if (image) image->fillAmount = 1;
  Slide(InitLocalPos, HiddenPos());
}

void ClearSliderProxy::Update(float deltaTime) {
  if (!NeedUpdate || !image) return;
  const float progress = CleanerMgr::Instance().GetClearProcess();
  // Moves a share of the gap, so the bar glides when the progress jumps. With the fill at 0.1,
  // progress at 0.6 and a frame of 0.02 s, the share is 0.1 and the fill becomes 0.15. The clamp
  // makes a frame longer than 0.2 s land on the progress and not beyond it.
  image->fillAmount += (progress - image->fillAmount) * std::clamp(kFillRate * deltaTime, 0.0f, 1.0f);
}

HasCustomerProxy::HasCustomerProxy(engine::Object* object) : SlotPiece(object) {
  if (object) text = Util::FindHandle<engine::Text>(*object, "Text");
}

void HasCustomerProxy::Show() {
  NeedUpdate = true;
  Slide(HiddenPos(), InitLocalPos);
  // Differs from any count of zero or more, so the next Update writes the text again, with the bed
  // number of that moment.
  LogHasCustomerNum = -1;
}

void HasCustomerProxy::Hidden() {
  NeedUpdate = false;
  Slide(InitLocalPos, HiddenPos());
}

void HasCustomerProxy::Update() {
  if (!NeedUpdate) return;
  const int received = NewCarriageViewMgr::Instance().CustomersAlreadyReceived;
  // Compares first, so the text is formatted only when the count has changed and not every frame.
  if (received != LogHasCustomerNum) Write(received);
}

void HasCustomerProxy::ForceUpdate() {
  // Can be skipped while hidden, because Show makes the text be written again anyway.
  if (NeedUpdate) Write(NewCarriageViewMgr::Instance().CustomersAlreadyReceived);
}

void HasCustomerProxy::Write(int received) {
  LogHasCustomerNum = received;
  // Three customers received and twelve beds read "3/12".
  if (text) text->text = fmt::format("{0}/{1}", received, CarriageMgr::Instance().HasBedNum());
}

MainTimePanel::MainTimePanel(engine::Object& item)
    : ItemGO(item.handle()),
      txtTime(Util::FindHandle<engine::Text>(item, "Text")),
      clearSliderProxy(Required(item, "cleanTime")),
      hasCustomerProxy(Required(item, "People")) {
  const std::pair<State, const char*> icons[] = {
      {State::Arrive, "boarding"}, {State::EnterStation, "get off"}, {State::Move, "run"}};
  // Only icons that are found enter the map, so ChangeIcon has no missing ones to deal with.
  for (const auto& [state, path] : icons)
    if (auto icon = Util::FindHandle(item, path)) StateIcon[state] = icon;
}

// The subscriptions are bound to this panel, so they are removed here too, in case it is destroyed
// without a ClearData.
MainTimePanel::~MainTimePanel() { ClearData(); }

std::array<framework::Subscription, 8> MainTimePanel::Subscriptions() {
  using Self = MainTimePanel;
  // ChangeIcon has two overloads; the cast picks the one that takes a payload, as the bus needs.
  constexpr auto changeIcon = static_cast<void (Self::*)(const framework::Payload&)>(&Self::ChangeIcon);
  return {{{SendType::RefreshDayTime, BroadcastCallBack::Of<&Self::OnRefreshDayTime>(*this)},
           {SendType::CleanerOverEvent, BroadcastCallBack::Of<&Self::CleanerOverEvent>(*this)},
           {SendType::EnterStation, BroadcastCallBack::Of<&Self::EnterStation>(*this)},
           {SendType::ClearStart, BroadcastCallBack::Of<&Self::ClearStart>(*this)},
           {SendType::SwitchWorldStartClean, BroadcastCallBack::Of<&Self::SwitchWorldStartClean>(*this)},
           {SendType::TrackDriveOut, BroadcastCallBack::Of<changeIcon>(*this)},
           {SendType::WorldChange_View, BroadcastCallBack::Of<&Self::OnWorldChange_View>(*this)},
           {SendType::CarriageUpgrade, BroadcastCallBack::Of<&Self::OnCarriageUpgrade>(*this)}}};
}

void MainTimePanel::SetData() {
  // Icon and time are set by hand first, since the messages tell only of later changes.
  ChangeIcon(WorldMgr::Instance().moveState);
  Refresh();
  Send::RegisterMsgs(Subscriptions());
}

void MainTimePanel::ClearData() { Send::UnregisterMsgs(Subscriptions()); }

void MainTimePanel::Refresh() {
  if (txtTime) txtTime->text = DayTimeMgr::Instance().GetTimeFormat();
}

void MainTimePanel::ChangeIcon(State NowState) {
  // At most one icon is on. In a state that has no icon in the map, all of them go off.
  for (auto& [state, icon] : StateIcon)
    if (engine::Object* object = icon.get()) object->SetActive(state == NowState);
}

// Reads the state from the world and not from the payload, so the sender must have set moveState
// before it sends the message.
void MainTimePanel::ChangeIcon(const framework::Payload& /*objs*/) { ChangeIcon(WorldMgr::Instance().moveState); }

void MainTimePanel::Update(float deltaTime) {
  clearSliderProxy.Update(deltaTime);
  hasCustomerProxy.Update();
}

void MainTimePanel::OnRefreshDayTime(const framework::Payload& /*objs*/) { Refresh(); }

void MainTimePanel::CleanerOverEvent(const framework::Payload& objs) {
  ChangeIcon(objs);
  clearSliderProxy.Hidden();
  hasCustomerProxy.Show();
}

void MainTimePanel::EnterStation(const framework::Payload& objs) { ChangeIcon(objs); }

// Leaves the icon alone, unlike SwitchWorldStartClean, which makes the same swap and also
// refreshes the icon.
void MainTimePanel::ClearStart(const framework::Payload& /*objs*/) {
  clearSliderProxy.Show();
  hasCustomerProxy.Hidden();
}

void MainTimePanel::SwitchWorldStartClean(const framework::Payload& objs) {
  ChangeIcon(objs);
  clearSliderProxy.Show();
  hasCustomerProxy.Hidden();
}

void MainTimePanel::OnWorldChange_View(const framework::Payload& objs) {
  ChangeIcon(objs);
  // Puts the slot back to the customer count whatever it showed, so a cleaning bar from the world
  // just left does not stay.
  clearSliderProxy.Hidden();
  hasCustomerProxy.Show();
}

// An upgrade can change the number of beds while the count of customers stays the same, which the
// plain Update would not notice.
void MainTimePanel::OnCarriageUpgrade(const framework::Payload& /*objs*/) { hasCustomerProxy.ForceUpdate(); }

}  // namespace game
