/*
 * Runs the window of purchase rows and the button each row shares. A row reads price and progress
 * from its manager in refresh() and hands them to its ButtonProxy, which keeps the price so that a
 * later coin change needs only a recolour. A click travels the other way: the proxy calls the
 * row's CallUp(), and a true result leads to the ad request. InitCtrl must build the rows before
 * OnPreOpen can fill them. Focusing is deferred through DelayCallBack, and the shared focusVersion
 * tells an outdated removal timer from the current one.
 */
#include "screens/manage/manage_window.h"

#include <algorithm>
#include <cmath>

#include "agents/staff/cleaner_mgr.h"
#include "engine/core/bind.h"
#include "engine/core/engine.h"
#include "engine/ui/ui.h"
#include "framework/bus/send.h"
#include "framework/pool/object_pool.h"
#include "framework/tables/ref_rows.h"
#include "framework/time/ease.h"
#include "framework/tools/colors.h"
#include "framework/tools/tool_mgr.h"
#include "framework/tools/util.h"
#include "sdk/glue/my_ad_mgr.h"
#include "train/economy/currency_mgr.h"
#include "train/economy/upgrade_mgr.h"
#include "train/model/carriage_info.h"
#include "train/model/carriage_mgr.h"

namespace game {
namespace {
using framework::ColorDistribute;
using framework::Util;

constexpr const char* kFocusGroup = "Other";
constexpr const char* kFocusName = "Focus";
constexpr const char* kUiAtlas = "UI";

double Coins() { return CurrencyMgr::Instance().GetCoin(); }

// The coin burst of a row: played by switching it off and on, so it starts again.
void PlayBurst(const engine::Handle<engine::Object>& burst) {
  if (engine::Object* object = burst.get()) {
    object->SetActive(false);
    object->SetActive(true);
  }
}

}  // namespace

// ---------------------------------------------------------------------------------------------------- ButtonProxy

ButtonProxy::ButtonProxy(engine::Object& row, std::function<bool()> clickAction)
    : imgMax(Util::FindHandle(row, "btnHire/imgMax")),
      Cost(Util::FindHandle<engine::Text>(row, "btnHire/txtCount")),
      shadow(Util::FindHandle<engine::ShadowEffect>(row, "btnHire")),
      Btn_Up(Util::FindHandle<engine::Button>(row, "btnHire")),
      btnImage(Util::FindHandle<engine::Image>(row, "btnHire")),
      OpenDecorate(Util::FindHandle(row, "btnHire/txt")),
      ClickAction(std::move(clickAction)) {
  // The listener is bound to this very object, so a proxy has to stay at the address where it was
  // built; it lives as a member inside its row.
  if (Btn_Up) Btn_Up->onClick.Add(engine::Bind(*this, &ButtonProxy::Onclick));
}

void ButtonProxy::Onclick() {
  // The ad request depends on the result of the buy: a click that fails for lack of coins or is
  // refused by the manager returns false and asks for nothing.
  if (ClickAction && ClickAction()) MyAdMgr::Instance().ShowInterstitialAD(InterADType::ManagerUpgrade);
}

// Stores price and maximum flag first, because ChangeBtn works from these two fields alone, both
// here and on later coin changes. At the maximum the price and its decoration give way to the
// maximum mark.
void ButtonProxy::refreshToMax(bool ToMax, double _cost) {
  logCost = _cost;
  LogisToMax = ToMax;
  if (ToMax) {
    Util::SetExActive(imgMax.get(), true);
    Util::SetExActive(OpenDecorate.get(), false);
    if (Cost) Util::SetExActive(&Cost->object(), false);
    ChangeBtn();
    return;
  }
  // The button object goes on before ChangeBtn, which looks at its active state to choose between
  // fading the colours and setting them at once.
  if (Btn_Up) Util::SetExActive(&Btn_Up->object(), true);
  if (Cost) Cost->text = framework::ToolMgr::ACNum(_cost);
  ChangeBtn();
  if (Cost) Util::SetExActive(&Cost->object(), true);
  Util::SetExActive(OpenDecorate.get(), true);
  Util::SetExActive(imgMax.get(), false);
}

// Compares the coins with the stored price, not with the manager's current one, so a changed price
// needs refreshToMax first. An exact match is enough: 500 coins against a price of 500 gives the
// unlocked colours. The maximum flag outranks affordability for the face and the shadow, but not
// for the text colour.
bool ButtonProxy::ChangeBtn() {
  const bool enough = Coins() >= logCost;
  const auto ease = framework::EaseType::InSine;
  const engine::Color text = enough ? engine::Color{1, 1, 1, 1} : ColorDistribute::TextLock.Color();
  const auto face = LogisToMax ? ColorDistribute::BtnMax
                    : enough   ? ColorDistribute::BtnUnlock
                               : ColorDistribute::BtnLock;
  const auto lip = LogisToMax ? ColorDistribute::ShadowMax
                   : enough   ? ColorDistribute::ShadowUnlock
                              : ColorDistribute::ShadowLock;
  // A window that is still opening is not active yet: its colours are set at once.
  if (!Btn_Up || !Btn_Up->object().activeInHierarchy()) {
    if (Cost) Cost->color = text;
    if (btnImage) btnImage->color = face.Color();
    if (shadow) shadow->effectColor = lip.Color();
    return enough;
  }
  Util::DoColorChange(Cost.get(), text, kColorSeconds, ease);
  Util::DoColorChange(btnImage.get(), face.Color(), kColorSeconds, ease);
  Util::DoColorChange(shadow.get(), lip.Color(), kColorSeconds, ease);
  return enough;
}

engine::Object* ButtonProxy::CreateFocus() {
  if (!Btn_Up) return nullptr;
  engine::Object& button = Btn_Up->object();
  engine::Object* marker = framework::ObjectPool::Instance().Get(kFocusGroup, kFocusName, &button, true);
  if (!marker) return nullptr;
  auto* markerRect = marker->Get<engine::RectTransform>();
  if (markerRect && button.Get<engine::RectTransform>()) {
    // Anchored to the middle of the button's left edge with the pivot on the marker's own right
    // edge, so the marker ends 110 units left of the button whatever the width of either.
    markerRect->anchorMin = markerRect->anchorMax = {0, 0.5f};
    markerRect->pivot = {1, 0.5f};
    markerRect->anchoredPosition = {-FOCUS_LEFT_OFFSET, 0};
  } else {
    marker->transform().SetLocalPosition({-FOCUS_LEFT_OFFSET, 0, 0});
  }
  // A marker from the pool may still carry the scale and rotation of its last use, so both are
  // reset each time.
  marker->transform().SetLocalScale(engine::vec3{1});
  marker->transform().SetLocalEulerAngles(engine::vec3{0});
  marker->SetAsLastSibling();
  marker->SetActive(true);
  return marker;
}

// ------------------------------------------------------------------------------------------------------ the rows

Item_TypeCleaner::Item_TypeCleaner(engine::Object& row)
    : RectTransform(row.Get<engine::RectTransform>()),
      particleSystem_Money(Util::FindHandle(row, "Money")),
      buttonProxy(row, engine::Bind(*this, &Item_TypeCleaner::CallUp)) {
  // A slot is added for each child even if its "Not hired" mark is not found, which keeps slot i
  // matched to child i for the comparison in refresh().
  if (engine::Object* staff = row.Find("staff"))
    for (size_t i = 0; i < staff->childCount(); ++i)
      UnlockCleanerNum.push_back(Util::FindHandle(staff->child(i), "Not hired"));
  row.SetActive(true);
}

void Item_TypeCleaner::refresh() {
  auto& cleaners = CleanerMgr::Instance();
  const int hired = cleaners.HasUnlockClearNum();
  // Marks from index hired onwards are shown. With 2 cleaners hired, marks 0 and 1 go off and
  // those from 2 on stay visible.
  for (size_t i = 0; i < UnlockCleanerNum.size(); ++i)
    Util::SetExActive(UnlockCleanerNum[i].get(), static_cast<int>(i) >= hired);
  if (cleaners.NoReachMax())
    buttonProxy.refreshToMax(false, cleaners.GetCost());
  else
    buttonProxy.refreshToMax(true, 0);
  buttonProxy.ChangeBtn();
}

bool Item_TypeCleaner::CallUp() {
  auto& cleaners = CleanerMgr::Instance();
  // The price is read again at the click, and TryUpgrade has the last word. On refusal the row
  // stays as drawn and plays no burst.
  if (Coins() < cleaners.GetCost() || !cleaners.TryUpgrade()) return false;
  refresh();
  PlayBurst(particleSystem_Money);
  return true;
}

Item_Type1::Item_Type1(engine::Object& row)
    : particleSystem_Money(Util::FindHandle(row, "Money")),
      buttonProxy(row, engine::Bind(*this, &Item_Type1::CallUp)),
      RewardPlus(Util::FindHandle<engine::Text>(row, "Reward")) {
  row.SetActive(true);
}

void Item_Type1::refresh() {
  auto& platform = UpgradeMgr::Instance();
  // The string needs a name of its own: args holds only a view into it, which must stay valid
  // until the text is formatted.
  const std::string range = platform.GetPreTimeCustomerNum();
  const framework::Value args[] = {std::string_view(range)};
  Util::SetTextFormat(RewardPlus.get(), rewrd, args);
  if (platform.NoReachMax())
    buttonProxy.refreshToMax(false, platform.GetCost());
  else
    buttonProxy.refreshToMax(true, 0);
  buttonProxy.ChangeBtn();
}

bool Item_Type1::CallUp() {
  auto& platform = UpgradeMgr::Instance();
  if (Coins() < platform.GetCost() || !platform.TryUpgrade()) return false;
  refresh();
  PlayBurst(particleSystem_Money);
  return true;
}

Item_Type2::Item_Type2(framework::CarriageType type, engine::Object& row)
    : RectTransform(row.Get<engine::RectTransform>()),
      buttonProxy(row, engine::Bind(*this, &Item_Type2::CallUp)),
      carriageType(type),
      num(Util::FindHandle<engine::Text>(row, "staff/staff (1)/txtName (2)")),
      Title(Util::FindHandle<engine::Text>(row, "txtName")),
      Detail(Util::FindHandle<engine::Text>(row, "txtName (1)")),
      Icon(Util::FindHandle<engine::Image>(row, "staff/Not hired")) {}

// Lets one row object serve another carriage type; the refresh is needed at once, since nextUnlock
// still points to a carriage of the former type.
void Item_Type2::ResetCarriageTypeAndRefresh(framework::CarriageType type) {
  carriageType = type;
  refresh();
}

// The manager fills in the unlocked count and the next carriage to buy. With 2 of 5 unlocked the
// counter reads "2/5"; no next carriage means the button shows its maximum state. A type without a
// table row keeps its present icon and texts.
void Item_Type2::refresh() {
  int unlocked = 0;
  CarriageInfo* next = nullptr;
  const auto carriages = CarriageMgr::Instance().GetCarriageInfoData(carriageType, unlocked, next);
  nextUnlock = next;
  if (num) num->text = fmt::format("{0}/{1}", unlocked, carriages.size());
  buttonProxy.refreshToMax(next == nullptr, next ? next->GetCost() : 0);
  if (const auto* row = framework::RefManageWindowData::GetRef(carriageType)) {
    Util::SetSprite(Icon.get(), row->Icon, kUiAtlas);
    Util::SetText(Title.get(), row->Title);
    Util::SetText(Detail.get(), row->Detail);
  }
  buttonProxy.ChangeBtn();
}

// Buys the carriage found by the last refresh(), so the row must have been refreshed before.
// Unlike the other rows it neither refreshes nor plays a burst, but closes the window; an in-scene
// panel using this row makes the same close request.
bool Item_Type2::CallUp() {
  if (!nextUnlock) return false;
  if (Coins() < nextUnlock->GetCost() || !nextUnlock->TryUpgrade()) return false;
  framework::WindowMgr::Instance().CloseWindow<ManageWindow>();
  return true;
}

// --------------------------------------------------------------------------------------------------- the window

ManageWindow::~ManageWindow() = default;

// The position in this list is also the index into UnlockCarriage, which is how FocusCarriageType
// finds its row.
std::vector<framework::CarriageType> ManageWindow::UnlockOrder() {
  std::vector<framework::CarriageType> types;
  for (const auto& [id, row] : framework::RefManageWindowData::cacheMap()) types.push_back(row.carriageType);
  return types;
}

void ManageWindow::InitCtrl() {
  engine::Object& root = object();
  const std::string rows = kRowsPath;
  if (engine::Object* row = root.Find(rows + "Cleaning staff"))
    item_TypeCleaner = std::make_unique<Item_TypeCleaner>(*row);
  if (engine::Object* row = root.Find(rows + "A bigger platform")) item_Type1 = std::make_unique<Item_Type1>(*row);
  for (framework::CarriageType type : UnlockOrder()) {
    engine::Object* row = root.Find(rows + std::string(framework::EnumName(type)));
    if (!row) {
      engine::Engine::Current().log().Error("ManageWindow: no row for {}", framework::EnumName(type));
      // An empty slot holds the place of the missing row, so later rows keep their index. Loops
      // over UnlockCarriage therefore test each entry for null.
      UnlockCarriage.emplace_back();
      continue;
    }
    UnlockCarriage.emplace_back(std::make_unique<Item_Type2>(type, *row));
  }
  btnClose = Util::FindHandle<engine::Button>(root, "Root/BG/TitleBg/btnClose");
  if (btnClose) btnClose->onClick.Add(engine::Bind(*this, &ManageWindow::CloseWindow));
  scrollRect = Util::FindHandle<engine::ScrollRect>(root, "Root/BG/Common/BG");
  Process = Util::FindHandle<engine::Image>(root, "Root/BG/TitleBg/Progress/imgFill");
  textProcess = Util::FindHandle<engine::Text>(root, "Root/BG/TitleBg/txtProgress");
}

void ManageWindow::OnPreOpen() {
  // A vertical position of 1 is the top of the list; the horizontal position is kept.
  if (scrollRect) scrollRect->SetNormalizedPosition({scrollRect->normalizedPosition().x, 1});
  BaseWindow::OnPreOpen();
  // A full refresh is needed on opening, because the coin handler only recolours and would not
  // pick up new prices or counts.
  if (item_TypeCleaner) item_TypeCleaner->refresh();
  if (item_Type1) item_Type1->refresh();
  for (auto& row : UnlockCarriage)
    if (row) row->refresh();
  FoodreshProcess();
}

void ManageWindow::OnClose() {
  BaseWindow::OnClose();
  // Gives a marker still on display back to the pool, and makes its pending timer ineffective.
  RecycleFocus();
}

void ManageWindow::InitMsg() {
  framework::Send::RegisterMsg(framework::SendType::GoldChange,
                               framework::BroadcastCallBack::Of<&ManageWindow::OnGoldChange>(*this));
}

void ManageWindow::ClearMsg() {
  // Built from the same method and object as in InitMsg, so that it names the same registration.
  framework::Send::UnregisterMsg(framework::SendType::GoldChange,
                                 framework::BroadcastCallBack::Of<&ManageWindow::OnGoldChange>(*this));
}

void ManageWindow::FoodreshProcess() {
  const float rate = CarriageMgr::Instance().GetCurCarriageWorldInfo().ManageUpgradeRate();
  if (Process) Process->fillAmount = rate;
  // The label rounds up while the bar takes the exact rate: 0.334 reads "34%", and 0.995 already
  // reads "100%".
  if (textProcess) textProcess->text = fmt::format("{0}%", static_cast<int>(std::ceil(rate * 100)));
}

// Prices are not read again here; the rows that are bought from refresh themselves. The progress
// is read in a later callback, so an upgrade that completes after the coin message is still
// counted, and the handle covers a window destroyed in the meantime.
void ManageWindow::OnGoldChange(const framework::Payload& /*objs*/) {
  if (item_TypeCleaner) item_TypeCleaner->buttonProxy.ChangeBtn();
  if (item_Type1) item_Type1->buttonProxy.ChangeBtn();
  for (auto& row : UnlockCarriage)
    if (row) row->buttonProxy.ChangeBtn();
  framework::ToolMgr::DelayCallBack([window = engine::Handle<ManageWindow>(this)] {
    if (window) window->FoodreshProcess();
  });
}

void ManageWindow::FocusCarriageType(framework::CarriageType carriageType) {
  const auto order = UnlockOrder();
  const auto found = std::ranges::find(order, carriageType);
  // A type that is not in the management table is ignored, with no marker and no scrolling.
  if (found == order.end()) return;
  const int index = static_cast<int>(found - order.begin());
  framework::ToolMgr::DelayCallBack([window = engine::Handle<ManageWindow>(this), index] {
    if (window) window->ShowFocus(index);
  });
}

void ManageWindow::FocusCleaner() {
  framework::ToolMgr::DelayCallBack([window = engine::Handle<ManageWindow>(this)] {
    if (window) window->ShowCleanerFocus();
  });
}

void ManageWindow::ShowFocus(int index) {
  // An index can be in range and still have no row, when InitCtrl did not find its object.
  if (index < 0 || index >= static_cast<int>(UnlockCarriage.size()) || !UnlockCarriage[index]) return;
  Item_Type2& row = *UnlockCarriage[index];
  PutFocus(row.buttonProxy, row.RectTransform.get());
}

void ManageWindow::ShowCleanerFocus() {
  if (item_TypeCleaner) PutFocus(item_TypeCleaner->buttonProxy, item_TypeCleaner->RectTransform.get());
}

void ManageWindow::PutFocus(ButtonProxy& button, engine::RectTransform* row) {
  if (row) ScrollToItem(*row);
  // Removes the former marker first, as focusGO can hold only one; overwriting it would leave the
  // old marker outside the pool.
  RecycleFocus();
  engine::Object* marker = button.CreateFocus();
  focusGO = marker ? marker->handle() : engine::Handle<engine::Object>();
  const int version = ++focusVersion;
  framework::ToolMgr::DelayCallBack(
      [window = engine::Handle<ManageWindow>(this), version] {
        if (window && window->focusVersion == version) window->RecycleFocus();
      },
      FOCUS_RECYCLE_DELAY);
}

void ManageWindow::RecycleFocus() {
  // Counts up even when there is no marker, so any timer still waiting no longer matches.
  ++focusVersion;
  if (engine::Object* marker = focusGO.get()) framework::ObjectPool::Instance().Recycle(marker, true);
  focusGO = {};
}

void ManageWindow::ScrollToItem(engine::RectTransform& row) {
  if (!scrollRect || !scrollRect->content) return;
  // The rectangles only: the frame's own layout builds and hands over the draw lists.
  engine::Engine::Current().ui().Layout(false);
  auto* viewport = scrollRect->viewport ? scrollRect->viewport.get() : scrollRect->Get<engine::RectTransform>();
  if (!viewport) return;
  // The distance the content can travel. If the content fits in the viewport there is nothing to
  // scroll, and the early return also keeps zero out of the division below.
  const float range = scrollRect->content->size().y - viewport->size().y;
  if (range <= 0) return;
  const engine::Rect rowRect = row.canvasRect();
  const engine::Rect view = viewport->canvasRect();
  const float rowCentre = rowRect.center().y;
  const float viewCentre = view.center().y;
  // Stops any movement still under way, which could otherwise carry the list past the position set
  // here.
  scrollRect->StopMovement();
  // Turns the distance between the centres into a share of the range. With the view centre at 500,
  // the row centre at 400, a range of 400 and a position of 1, the result is 1 - 100/400 = 0.75.
  // The clamp stops rows near either end at the edge of the list instead of centring them.
  const float position = scrollRect->normalizedPosition().y - (viewCentre - rowCentre) / range;
  scrollRect->SetNormalizedPosition({scrollRect->normalizedPosition().x, std::clamp(position, 0.0f, 1.0f)});
}

}  // namespace game
