/*
 * Draws the score and records held by PassengerComplaintMgr. The face button polls the score in
 * OnUpdate and takes messages for new complaints, world changes and opened windows; its dot reads
 * a flag per world that is shared through the engine's services. The toast queues copies of
 * resolved complaints and plays them one after another. The window pulls score and records just
 * before it opens, and a tap on a row closes it before the upgrade is focused. SetData and
 * ClearData bracket the subscriptions of the button and the toast.
 */
#include "screens/satisfaction/satisfaction_window.h"

#include <algorithm>
#include <cmath>

#include "engine/core/bind.h"
#include "framework/bus/send.h"
#include "framework/tools/util.h"
#include "progression/complaints/passenger_complaint_mgr.h"
#include "screens/upgrade/upgrade_window.h"
#include "train/model/carriage_upgrade_focus_helper.h"
#include "train/world/world_mgr.h"

namespace game {
namespace {
using framework::BroadcastCallBack;
using framework::Send;
using framework::SendType;
using framework::Util;

constexpr int kDaySeconds = 86400;
constexpr int kHalfDay = 43200;
constexpr int kHour = 3600;

PassengerComplaintMgr& Complaints() { return PassengerComplaintMgr::Instance(); }

// The world a message names in its element `index` when it carries an int there; else the current world.
int WorldOf(const framework::Payload& objs, size_t index) {
  if (objs.Has(index) && std::holds_alternative<int32_t>(objs.values()[index].data())) return objs.Get<int>(index);
  return WorldMgr::Instance().CurWorldIndex;
}

// Whether each world has a complaint the player has not looked at: kept for the run only.
std::map<int, bool>& WorldHasNewComplaint() {
  struct Held {
    std::map<int, bool> flags;
  };
  return engine::Engine::Current().services().Get<Held>().flags;
}

}  // namespace

// -------------------------------------------------------------------------------------------------- the helper

SatisfactionExpressionType SatisfactionStateHelper::GetExpressionType(int satisfaction) {
  // The limits are inclusive: 30 is Sad, 31 and 70 are Common, 71 is Happy.
  if (satisfaction <= SadMaxSatisfaction) return SatisfactionExpressionType::Sad;
  if (satisfaction <= CommonMaxSatisfaction) return SatisfactionExpressionType::Common;
  return SatisfactionExpressionType::Happy;
}

std::string SatisfactionStateHelper::GetIncomeStateText() {
  const float effect = (Complaints().GetIncomeMultiplier() - 1.0f) * 100.0f;
  // A float multiplier may miss the whole percentage by a hair: 1.15f yields about 14.999998,
  // which a plain cast would cut to 14 and rounding makes 15. Only a gain needs its sign added,
  // since a loss brings its own minus and 0 stays bare.
  const int rounded = static_cast<int>(std::nearbyint(effect));  // halves to even
  return rounded > 0 ? fmt::format("+{}%", rounded) : fmt::format("{}%", rounded);
}

const char* SatisfactionStateHelper::GetStateDescriptionText(int satisfaction) {
  // Having no default lets the compiler warn when an enumerator is added without a case. Happy
  // leaves the switch for the return below, which also serves a value outside the enumeration.
  switch (GetExpressionType(satisfaction)) {
    case SatisfactionExpressionType::Sad:
      return "Unsatisfied";
    case SatisfactionExpressionType::Common:
      return "Normal";
    case SatisfactionExpressionType::Happy:
      break;
  }
  return "Satisfied";
}

engine::Color SatisfactionStateHelper::GetStateColor(int satisfaction) {
  switch (GetExpressionType(satisfaction)) {
    case SatisfactionExpressionType::Sad:
      return SatisfactionStatePanel::SadStateColor;
    case SatisfactionExpressionType::Common:
      return SatisfactionStatePanel::CommonStateColor;
    case SatisfactionExpressionType::Happy:
      break;
  }
  return SatisfactionStatePanel::HappyStateColor;
}

SatisfactionExpressionView::SatisfactionExpressionView(engine::Object& group)
    : happyExpression(Util::FindHandle(group, "Happy")),
      commonExpression(Util::FindHandle(group, "common")),
      sadExpression(Util::FindHandle(group, "Sad")) {}

void SatisfactionExpressionView::Refresh(int satisfaction) {
  const auto face = SatisfactionStateHelper::GetExpressionType(satisfaction);
  Util::SetExActive(happyExpression.get(), face == SatisfactionExpressionType::Happy);
  Util::SetExActive(commonExpression.get(), face == SatisfactionExpressionType::Common);
  Util::SetExActive(sadExpression.get(), face == SatisfactionExpressionType::Sad);
}

// -------------------------------------------------------------------------------------------- the face button

MainSatisfactionButton::MainSatisfactionButton(engine::Object& item)
    : button(item.Get<engine::Button>()), tipGO(Util::FindHandle(item, "Tip")) {
  if (engine::Object* faces = item.Find("Expression"))
    expressionView = std::make_unique<SatisfactionExpressionView>(*faces);
}

MainSatisfactionButton::~MainSatisfactionButton() = default;

// Both SetData and ClearData take this list, so a message added here is registered and
// unregistered alike.
std::array<framework::Subscription, 3> MainSatisfactionButton::Subscriptions() {
  return {{{SendType::PassengerComplaintCreated,
            BroadcastCallBack::Of<&MainSatisfactionButton::OnPassengerComplaintCreated>(*this)},
           {SendType::WorldChange_View, BroadcastCallBack::Of<&MainSatisfactionButton::OnWorldChange>(*this)},
           {SendType::WindowOPen, BroadcastCallBack::Of<&MainSatisfactionButton::OnWindowOpen>(*this)}}};
}

void MainSatisfactionButton::SetData() {
  // The stored id keeps a repeated SetData from adding a second handler, which would run the
  // opening twice per tap.
  if (button && !clickId_)
    clickId_ = button->onClick.Add(engine::Bind(*this, &MainSatisfactionButton::OpenSatisfactionWindow));
  Send::RegisterMsgs(Subscriptions());
  Refresh();
  RefreshTip();
}

void MainSatisfactionButton::ClearData() {
  if (button && clickId_) button->onClick.Remove(*clickId_);
  clickId_.reset();
  Send::UnregisterMsgs(Subscriptions());
  // -1 marks that nothing is drawn, so the next OnUpdate redraws even if the score is the same as
  // before.
  lastSatisfaction = -1;
}

void MainSatisfactionButton::OnUpdate() {
  const int score = Complaints().GetSatisfaction();
  if (score != lastSatisfaction) Refresh(score);
}

void MainSatisfactionButton::Refresh() { Refresh(Complaints().GetSatisfaction()); }

void MainSatisfactionButton::Refresh(int satisfaction) {
  lastSatisfaction = satisfaction;
  if (expressionView) expressionView->Refresh(satisfaction);
}

void MainSatisfactionButton::RefreshTip() { Util::SetExActive(tipGO.get(), GetHasNewComplaint(GetCurWorldIndex())); }

bool MainSatisfactionButton::GetHasNewComplaint(int worldIndex) {
  const auto& flags = WorldHasNewComplaint();
  // A world without an entry has no new complaint; find leaves the map as it is where operator[]
  // would add an entry.
  const auto found = flags.find(worldIndex);
  return found != flags.end() && found->second;
}

int MainSatisfactionButton::GetCurWorldIndex() { return WorldMgr::Instance().CurWorldIndex; }

void MainSatisfactionButton::OnPassengerComplaintCreated(const framework::Payload& objs) {
  const int world = WorldOf(objs, 0);
  // Set for a world the player is not in as well: the dot then appears when OnWorldChange
  // refreshes it there.
  WorldHasNewComplaint()[world] = true;
  if (world == GetCurWorldIndex()) RefreshTip();
}

void MainSatisfactionButton::OnWorldChange(const framework::Payload& /*objs*/) {
  lastSatisfaction = -1;
  Refresh();
  RefreshTip();
}

void MainSatisfactionButton::OnWindowOpen(const framework::Payload& objs) {
  // The element's type is tested before Get reads it. Going by the window's name clears the dot
  // however the window was opened, not only through this button.
  if (objs.Has(0) && std::holds_alternative<std::string_view>(objs.values()[0].data()) &&
      objs.Get<std::string_view>(0) == "SatisfactionWindow")
    ClearCurWorldNewComplaint();
}

void MainSatisfactionButton::ClearCurWorldNewComplaint() {
  WorldHasNewComplaint()[GetCurWorldIndex()] = false;
  RefreshTip();
}

void MainSatisfactionButton::OpenSatisfactionWindow() {
  ClearCurWorldNewComplaint();
  if (UpgradeWindow* upgrade = UpgradeWindow::Instance(); upgrade && upgrade->hasOpen) upgrade->CallClose();
  framework::WindowMgr::Instance().OpenWindow<SatisfactionWindow>();
}

// ------------------------------------------------------------------------------------------------- a complaint

SatisfactionOpinionView::SatisfactionOpinionView(engine::Object& row, GoUpgrade goUpgrade)
    : VirtualGridView(row),
      opinionContent(Util::FindHandle<engine::Text>(row, "BG/Content")),
      nameText(Util::FindHandle<engine::Text>(row, "BG/Schedule/name")),
      timeText(Util::FindHandle<engine::Text>(row, "BG/Schedule/TimeTXT")),
      finishGO(Util::FindHandle(row, "BG/Finish")),
      btnGO(Util::FindHandle<engine::Button>(row, "BG/BtnGO")),
      onClickGoUpgrade(std::move(goUpgrade)) {
  // Added once per row view, while the list may bind the same view to one record after another;
  // the handler therefore reads currentRecord at the tap.
  if (btnGO) btnGO->onClick.Add(engine::Bind(*this, &SatisfactionOpinionView::OnClickUpgrade));
}

void SatisfactionOpinionView::OnBind(const PassengerComplaintRecord& data, int /*index*/) {
  // A copy, because the record behind `data` may go right after binding: the toast pops it from
  // its queue in the next statement.
  currentRecord = data;
  Util::SetText(opinionContent.get(), PassengerComplaintMgr::GetComplaintText(&data));
  Util::SetText(nameText.get(), data.PassengerName);
  if (timeText) timeText->text = FormatTime(data.CreateDayTime);
  Util::SetExActive(finishGO.get(), data.IsHandled);
  if (btnGO) Util::SetExActive(&btnGO->object(), !data.IsHandled);
}

void SatisfactionOpinionView::OnClickUpgrade() {
  if (onClickGoUpgrade) onClickGoUpgrade(currentRecord);
}

std::string SatisfactionOpinionView::FormatTime(int dayTime) {
  const float time = static_cast<float>(dayTime);
  // Floor, not truncation, wraps negative times too: 90000 leaves 3600, or "01:00 AM", and -3600
  // leaves 82800, or "11:00 PM".
  const float inDay = time - std::floor(time / kDaySeconds) * kDaySeconds;
  const int secs = static_cast<int>(std::floor(std::clamp(inDay, 0.0f, static_cast<float>(kDaySeconds))));
  const char* suffix = secs < kHalfDay ? "AM" : "PM";
  // Takes 12 off in the second half of the day: 45000 s gives 12 - 12 = 0, which the next line
  // turns into 12, and the 1800 s past the hour make minute 30, so "12:30 PM".
  int hour = secs / kHour - (secs / kHalfDay) * 12;
  if (hour == 0) hour = 12;
  const int minute = (secs % kHour) / 60;
  return fmt::format("{:02}:{:02} {}", hour, minute, suffix);
}

// ------------------------------------------------------------------------------------------------------ the toast

MainOpinionCompleteView::MainOpinionCompleteView(engine::Object& toast)
    : SatisfactionOpinionView(toast, nullptr),
      rectTransform(toast.Get<engine::RectTransform>()),
      checkTransform(Util::FindHandle(toast, "BG/Finish/Check")),
      showLocalPos(toast.transform().localPosition()) {
  toast.SetActive(false);
}

MainOpinionCompleteView::~MainOpinionCompleteView() { sequence.Kill(); }

void MainOpinionCompleteView::SetData() {
  Send::RegisterMsg(SendType::PassengerComplaintHandled,
                    BroadcastCallBack::Of<&MainOpinionCompleteView::OnPassengerComplaintHandled>(*this));
}

void MainOpinionCompleteView::ClearData() {
  Send::UnregisterMsg(SendType::PassengerComplaintHandled,
                      BroadcastCallBack::Of<&MainOpinionCompleteView::OnPassengerComplaintHandled>(*this));
  // Emptied so that records still waiting do not appear after the next SetData. The toast may be
  // stopped halfway through a slide, hence the return to its showing place below.
  pendingRecords.clear();
  sequence.Kill();
  // An empty sequence is not active, which lets the next record start PlayNext.
  sequence = {};
  if (engine::Object* toast = object()) {
    toast->transform().SetLocalPosition(showLocalPos);
    toast->SetActive(false);
  }
}

void MainOpinionCompleteView::OnPassengerComplaintHandled(const framework::Payload& objs) {
  if (!objs.Has(0)) return;
  const auto* record = objs.Get<const PassengerComplaintRecord*>(0);
  if (!record) return;
  // Element 1 is the world here, whereas the created message has it in element 0. A complaint of
  // another world is dropped, not kept for a later visit.
  if (WorldOf(objs, 1) != MainSatisfactionButton::GetCurWorldIndex()) return;
  // Queued by value, so the sender's record need not outlive this call. A toast already running
  // picks it up in its OnComplete, and only an idle one has to be started.
  pendingRecords.push_back(*record);
  if (!sequence.active()) PlayNext();
}

engine::vec3 MainOpinionCompleteView::GetHideLocalPos() const {
  // The larger of the laid-out width and the size delta, so that one of them reading 0 does not
  // shorten the way out. A width of 400 puts the hidden place 480 to the right of the showing one;
  // without a rectangle it is just 80.
  const float width = rectTransform ? std::max(rectTransform->size().x, rectTransform->sizeDelta.x) : 0;
  return showLocalPos + engine::vec3{width + HideExtraOffsetX, 0, 0};
}

void MainOpinionCompleteView::PlayNext() {
  engine::Object* toast = object();
  if (pendingRecords.empty() || !toast) {
    sequence = {};
    if (toast) toast->SetActive(false);
    return;
  }
  Bind(pendingRecords.front(), 0);
  pendingRecords.pop_front();
  engine::Object* check = checkTransform.get();
  if (check) {
    check->SetActive(true);
    // An earlier run leaves the tick at full scale, so it goes back to 0 and can pop up again once
    // the toast has slid in.
    check->transform().SetLocalScale(engine::vec3{0});
  }
  toast->transform().SetLocalPosition(GetHideLocalPos());
  auto& tweens = engine::Engine::Current().tweens();
  sequence = tweens.NewSequence(toast->handle());
  // Appended steps run one after another: 0.65 + 0.4 + 1.2 + 0.35 = 2.6 s per complaint, or 2.2 s
  // when the layout has no tick.
  sequence.Append(
      tweens.Move(*toast, showLocalPos, SlideInDuration, engine::Space::Local).SetEase(engine::Ease::OutCubic));
  if (check) sequence.Append(tweens.Scale(*check, 1.0f, CheckScaleDuration).SetEase(engine::Ease::OutBack));
  sequence.AppendInterval(StayDuration);
  sequence.Append(
      tweens.Move(*toast, GetHideLocalPos(), SlideOutDuration, engine::Space::Local).SetEase(engine::Ease::InCubic));
  sequence.OnComplete(engine::Bind(*this, [](MainOpinionCompleteView& view) {
    view.sequence = {};
    view.PlayNext();
  }));
}

// ------------------------------------------------------------------------------------------------------ window

SatisfactionStatePanel::SatisfactionStatePanel(engine::Object& item)
    : sliderValue(Util::FindHandle<engine::Image>(item, "Schedule/SliderBG/SliderValue")),
      incomeState(Util::FindHandle<engine::Text>(item, "Income/State")),
      stateText(Util::FindHandle<engine::Text>(item, "Schedule/txtState")),
      Rice(Util::FindHandle(item, "Income/Money/rise")),
      Drop(Util::FindHandle(item, "Income/Money/drop")) {
  if (engine::Object* faces = item.Find("Schedule/Expression"))
    expressionView = std::make_unique<SatisfactionExpressionView>(*faces);
}

void SatisfactionStatePanel::Refresh(int satisfaction) {
  // A score of 45 fills 0.45 of the bar; the clamp holds a score outside 0 to 100 at the nearer
  // end.
  if (sliderValue) sliderValue->fillAmount = std::clamp(static_cast<float>(satisfaction) / 100.0f, 0.0f, 1.0f);
  if (incomeState) incomeState->text = SatisfactionStateHelper::GetIncomeStateText();
  const engine::Color color = SatisfactionStateHelper::GetStateColor(satisfaction);
  if (sliderValue) sliderValue->color = color;
  // The income text takes its colour from the score, not from the sign of the percentage it shows.
  if (incomeState) incomeState->color = color;
  const float multiplier = Complaints().GetIncomeMultiplier();
  // Strict comparisons: a multiplier of exactly 1 shows neither mark.
  Util::SetExActive(Rice.get(), multiplier > 1);
  Util::SetExActive(Drop.get(), multiplier < 1);
  Util::SetText(stateText.get(), SatisfactionStateHelper::GetStateDescriptionText(satisfaction));
  if (expressionView) expressionView->Refresh(satisfaction);
}

SatisfactionOpinionPanel::SatisfactionOpinionPanel(engine::Object& item)
    : scrollRect(item.Get<engine::ScrollRect>()),
      remainText(Util::FindHandle<engine::Text>(item, "Remain")),
      emptyGO(Util::FindHandle(item, "Empty")) {
  engine::Object* viewport = item.Find("Viewport");
  engine::Object* content = item.Find("Viewport/Content");
  engine::Object* original = item.Find("Viewport/Content/Opinion");
  // Without one of these the panel has no list; Refresh still writes the count and switches the
  // empty line.
  if (!scrollRect || !viewport || !content || !original) return;
  const auto* cell = original->Get<engine::RectTransform>();
  // A row of fixed size is its size delta; a stretched one takes its laid-out rectangle.
  engine::vec2 size{0};
  if (cell) size = cell->anchorMin == cell->anchorMax ? cell->sizeDelta : cell->size();
  // If the laid-out rectangle is still empty, one side of 0 or less is enough to take both from
  // the size delta.
  if (cell && (size.x <= 0 || size.y <= 0)) size = cell->sizeDelta;
  opinionList =
      std::make_unique<screens::OffsetVirtualGridScrollList<SatisfactionOpinionView, PassengerComplaintRecord>>(
          scrollRect.get(), *viewport->Get<engine::RectTransform>(), *content->Get<engine::RectTransform>(), *original,
          1, size, engine::vec2{0, 20}, engine::Padding{},
          [this](engine::Object& row) {
            return std::make_unique<SatisfactionOpinionView>(
                row, engine::Bind(*this, &SatisfactionOpinionPanel::OnClickGoUpgrade));
          },
          false, 1);
}

void SatisfactionOpinionPanel::Refresh(const std::vector<PassengerComplaintRecord>& records) {
  // A copy of its own, because the sorting below must not reorder the caller's records.
  showRecords = records;
  SortRecordsForDisplay();
  const framework::Value args[] = {GetUnhandledCount()};
  Util::SetTextFormat(remainText.get(), RemainOpinionFormat, args);
  Util::SetExActive(emptyGO.get(), showRecords.empty());
  if (!opinionList) return;
  opinionList->SetData(showRecords, false);
  opinionList->SetRowExtraOffsets({}, true);
}

void SatisfactionOpinionPanel::SortRecordsForDisplay() {
  // Stable, so each group keeps its given order: A resolved, B open, C resolved, D open becomes B,
  // D, A, C.
  std::ranges::stable_partition(showRecords, [](const PassengerComplaintRecord& record) { return !record.IsHandled; });
}

int SatisfactionOpinionPanel::GetUnhandledCount() const {
  return static_cast<int>(std::ranges::count_if(showRecords, [](const auto& record) { return !record.IsHandled; }));
}

void SatisfactionOpinionPanel::OnClickGoUpgrade(const PassengerComplaintRecord& record) {
  // NOLINTNEXTLINE(performance-unnecessary-copy-initialization): the row is rebound when the window closes
  const PassengerComplaintRecord kept = record;
  framework::WindowMgr::Instance().CloseWindow<SatisfactionWindow>();
  CarriageUpgradeFocusHelper::Go(kept);
}

SatisfactionWindow::~SatisfactionWindow() = default;

void SatisfactionWindow::InitCtrl() {
  engine::Object& root = object();
  btnClose = Util::FindHandle<engine::Button>(root, "Root/BG/Close/btnClose");
  if (engine::Object* state = root.Find("Root/BG/StateBG"))
    statePanel = std::make_unique<SatisfactionStatePanel>(*state);
  if (engine::Object* list = root.Find("Root/BG/Scroll View"))
    opinionPanel = std::make_unique<SatisfactionOpinionPanel>(*list);
}

void SatisfactionWindow::InitMsg() {
  if (btnClose) closeClick_ = btnClose->onClick.Add(engine::Bind(*this, &SatisfactionWindow::CloseWindow));
}

void SatisfactionWindow::ClearMsg() {
  if (btnClose) btnClose->onClick.Remove(closeClick_);
}

void SatisfactionWindow::OnPreOpen() {
  BaseWindow::OnPreOpen();
  // Filled before the window is shown, so that it does not come up with the values of its last
  // opening.
  RefreshView();
}

void SatisfactionWindow::RefreshView() {
  const int score = Complaints().GetSatisfaction();
  if (statePanel) statePanel->Refresh(score);
  if (opinionPanel) opinionPanel->Refresh(Complaints().GetComplaintRecords());
}

}  // namespace game
