/*
 * Shows one carriage's upgrade lines as a grid of tiles with a detail panel for the chosen line,
 * and buys levels with currency or by watching an ad. The caller opens the window and then calls
 * SetData, which fills the tiles and picks a line. The choice itself lives in CarriageMgr: clicks
 * only set it there, and the ChooseSelectChange message brings tiles and details up to date.
 * Purchases work the same way, through CarriageUpgrade. Tiles are never rebuilt needlessly; they
 * move between useItemList and waitItemList.
 */
#include "screens/upgrade/upgrade_window.h"

#include <algorithm>

#include "engine/core/bind.h"
#include "engine/core/scene.h"
#include "engine/ui/layout_group.h"
#include "framework/anim/anim_components.h"
#include "framework/bus/send.h"
#include "framework/core/co_delegator.h"
#include "framework/core/numbers.h"
#include "framework/sound/sound_mgr.h"
#include "framework/tools/colors.h"
#include "framework/tools/tool_mgr.h"
#include "framework/tools/util.h"
#include "framework/view/view_helpers.h"
#include "progression/rewards/reward_mgr.h"
#include "sdk/glue/my_ad_mgr.h"
#include "train/model/carriage_info.h"
#include "train/model/carriage_mgr.h"
#include "train/model/carriage_upgrade_info.h"

namespace game {
namespace {
using framework::ColorDistribute;
using framework::Util;

constexpr const char* kUiAtlas = "UI";

// The one source for the current choice, read afresh by each handler instead of being cached in
// the window. It can be null, for example after the close button has cleared it.
CarriageUpgradeInfo* Chosen() { return CarriageMgr::Instance().ChooseUpgradeInfo(); }

bool IsStaff(const CarriageUpgradeInfo& line) { return line.refCarriageUpgrade && line.refCarriageUpgrade->Employee; }

}  // namespace

// ------------------------------------------------------------------------------------------------------- a tile

UpgradeItemView::UpgradeItemView(engine::Object& tile)
    : ItemGO(tile.handle()),
      btnSelect(tile.Get<engine::Button>()),
      txtLevel(Util::FindHandle<engine::Text>(tile, "upgrade/Level/Text")),
      lockGO(Util::FindHandle(tile, "lock")),
      lockSelect(Util::FindHandle<framework::SelectAnim>(tile, "lock/select")),
      upgradeGO(Util::FindHandle(tile, "upgrade")),
      upgradeSelect(Util::FindHandle<framework::SelectAnim>(tile, "upgrade/select")),
      arrowGO(Util::FindHandle(tile, "upgrade/Arrow")),
      TipUnlock(Util::FindHandle(tile, "lock/Tip")) {
  // Both faces, locked and bought, carry a plain icon and one inside their selection mark, and all
  // four show the same sprite. A missing image is logged but its empty handle is still stored.
  for (const char* path : {"lock/icon", "upgrade/icon", "lock/select/icon", "upgrade/select/icon"}) {
    auto image = Util::FindHandle<engine::Image>(tile, path);
    if (!image) engine::Engine::Current().log().Error("ImgIcon is null: {}", tile.name());
    imgIconList.push_back(image);
  }
  // Added once per tile, in the constructor, because tiles are reused. The listener reads
  // UpgradeInfo at click time, so a recycled tile chooses the line it shows now.
  if (btnSelect)
    btnSelect->onClick.Add(engine::Bind(*this, [](UpgradeItemView& view) {
      if (view.UpgradeInfo) CarriageMgr::Instance().SetChooseUpgrade(view.UpgradeInfo.get());
    }));
}

// The mark sits inside the face that is visible: at level 0 it is the lock's, from level 1 on the
// upgrade's. Null if that mark was not found.
framework::SelectAnim* UpgradeItemView::CurrentSelect() const {
  const bool bought = UpgradeInfo && UpgradeInfo->Level() > 0;
  return bought ? upgradeSelect.get() : lockSelect.get();
}

// Binds the tile to a line, without animation; _info must not be null. A recycled tile may still
// show a mark from its last line, so both are hidden before the right one is shown.
void UpgradeItemView::SetData(CarriageUpgradeInfo* _info, bool _isSelect) {
  UpgradeInfo = _info;
  for (auto& image : imgIconList) Util::SetSprite(image.get(), _info->Icon(), kUiAtlas);
  isSelect = _isSelect;
  for (framework::SelectAnim* mark : {lockSelect.get(), upgradeSelect.get()})
    if (mark) mark->Hide(false);
  if (isSelect)
    if (framework::SelectAnim* mark = CurrentSelect()) mark->Show(false);
  // Recording the present state before Refresh runs makes RefreshTipUnlock see no change, so a
  // freshly filled tile shows its tip at full size or not at all instead of animating it.
  LogCurShowTip = _info->IsEnoughCurrent();
  if (engine::Object* tip = TipUnlock.get()) {
    tip->SetActive(LogCurShowTip);
    tip->transform().SetLocalScale(engine::vec3{1});
  }
  Util::SetExActive(ItemGO.get(), true);
  Refresh();
}

// Redraws everything that depends on level or balance, and does nothing on a recycled tile with no
// line. A line that ReachReachContinue rejects keeps its tile in useItemList but hidden, so a
// later Refresh can reveal it.
void UpgradeItemView::Refresh() {
  if (!UpgradeInfo) return;
  Util::SetExActive(ItemGO.get(), UpgradeInfo->ReachReachContinue());
  if (txtLevel) txtLevel->text = std::to_string(UpgradeInfo->Level());
  const bool bought = UpgradeInfo->Level() > 0;
  // The tip is a child of the lock face, so it matters only until the first level is bought.
  if (!bought) RefreshTipUnlock();
  Util::SetExActive(lockGO.get(), !bought);
  Util::SetExActive(upgradeGO.get(), bought);
  Util::SetExActive(arrowGO.get(), UpgradeInfo->IsEnoughCurrent() && !UpgradeInfo->IsMax());
  // The mark of a chosen line moves from the lock to the upgrade face with its first level; else the tile just
  // bought would look unchosen until the player chose another line and came back.
  if (isSelect && bought)
    if (framework::SelectAnim* mark = upgradeSelect.get(); mark && !mark->object().activeSelf()) mark->Show(false);
  RefreshSelect();
}

// Animates the tip only when affordability flips. Gold messages can arrive often, and without the
// comparison each would restart the scaling.
void UpgradeItemView::RefreshTipUnlock() {
  const bool enough = UpgradeInfo->IsEnoughCurrent();
  if (enough == LogCurShowTip) return;
  LogCurShowTip = enough;
  engine::Object* tip = TipUnlock.get();
  if (!tip) return;
  tip->SetActive(true);
  if (enough) {
    tip->transform().SetLocalScale(engine::vec3{0});
    Util::DoScaleToAnim(tip, engine::vec3{1}, kTipSeconds, framework::EaseType::OutCubic);
  } else {
    tip->transform().SetLocalScale(engine::vec3{1});
    // The tip must stay active while it shrinks, so it is switched off only when the animation
    // ends. The callback holds a handle to the tip alone, not to the tile view.
    Util::DoScaleToAnim(tip, engine::vec3{0}, kTipSeconds, framework::EaseType::InCubic,
                        [handle = TipUnlock] { Util::SetExActive(handle.get(), false); });
  }
}

// isSelect remembers what was last drawn, so a mark animates only on the tile that loses the
// choice and the one that gains it; other tiles do nothing.
void UpgradeItemView::RefreshSelect() {
  const bool chosen = UpgradeInfo && Chosen() == UpgradeInfo;
  if (chosen && !isSelect) {
    isSelect = true;
    if (framework::SelectAnim* mark = CurrentSelect()) mark->Show(true);
  } else if (!chosen && isSelect) {
    isSelect = false;
    if (framework::SelectAnim* mark = CurrentSelect()) mark->Hide(true);
  }
}

// Leaves the tile hidden and unbound. With UpgradeInfo null, clicks and Refresh do nothing until
// SetData binds it again; the selection marks are reset there, not here.
void UpgradeItemView::ClearData() {
  LogCurShowTip = false;
  Util::SetExActive(TipUnlock.get(), false);
  UpgradeInfo = nullptr;
  isSelect = false;
  Util::SetExActive(ItemGO.get(), false);
}

// ------------------------------------------------------------------------------------------------- income panel

void UpgradeIncomePanel::Init(engine::Object& window) {
  m_itemIncome = Util::FindHandle<engine::Text>(window, ITEM_INCOME_PATH);
  m_allIncome = Util::FindHandle<engine::Text>(window, ALL_INCOME_PATH);
  // The label's text from the layout serves as the format string for total and gain, so it must be
  // saved before the first Refresh overwrites it.
  if (m_allIncome) m_allIncomeFormat = m_allIncome->text;
  if (engine::Object* root = window.Find(ALL_INCOME_ROOT_PATH))
    m_allIncomeScaleAnim = &Util::AddMissingComponent<framework::ScaleAnim>(*root);
}

// Writes the line's own income and the carriage's total, each with the gain of the next level. The
// total is shown times ten with one decimal: a GetMoneyIncome of 2.34 reads 23.4. Staff lines show
// their value unscaled.
void UpgradeIncomePanel::Refresh(const CarriageInfo* carriage, const CarriageUpgradeInfo* line) {
  if (!carriage || !line) return;
  const bool staff = IsStaff(*line);
  const double mul = staff ? 1 : INCOME_DISPLAY_MULTIPLIER;
  const std::string own = framework::FormatFixed(mul * line->GetIncome(), 1);
  const std::string all = framework::FormatFixed(10 * carriage->GetMoneyIncome(), 1);
  // A maxed line has no next level, so both labels show the bare number without a gain.
  if (line->IsMax()) {
    if (m_itemIncome) m_itemIncome->text = own;
    if (m_allIncome) m_allIncome->text = all;
    return;
  }
  const std::string gain = "+" + framework::ToolMgr::ACNum3Length(mul * line->GetAddIncome(), false, 3);
  if (m_itemIncome) m_itemIncome->text = fmt::format(fmt::runtime(INCOME_FORMAT), own, gain);
  // A staff line's gain is not money, so it is left out of the carriage total.
  if (m_allIncome) m_allIncome->text = staff ? all : fmt::format(fmt::runtime(m_allIncomeFormat), all, gain);
}

// Pulses the total only when it is this carriage's money that grew. An upgrade elsewhere or of a
// staff line leaves it still.
void UpgradeIncomePanel::OnUpgrade(const CarriageInfo* carriage, const CarriageUpgradeInfo* line) {
  if (!carriage || !line || line->belongCarriageInfo != carriage || IsStaff(*line)) return;
  if (framework::ScaleAnim* pulse = m_allIncomeScaleAnim.get()) {
    // Back to the resting scale first, so quick purchases restart the pulse instead of starting it
    // from a half-scaled label.
    pulse->ToDefault();
    pulse->CallAnim();
  }
}

void UpgradeIncomePanel::OnClose() {
  if (framework::ScaleAnim* pulse = m_allIncomeScaleAnim.get()) pulse->ToDefault();
}

// --------------------------------------------------------------------------------------------------- the window

UpgradeWindow::~UpgradeWindow() = default;

void UpgradeWindow::InitCtrl() {
  engine::Object& root = object();
  txtTitle = Util::FindHandle<engine::Text>(root, "Root/Title/title");
  btnClose = Util::FindHandle<engine::Button>(root, "Root/Title/btnClose");
  txtProgress = Util::FindHandle<engine::Text>(root, "Root/Title/txtProgress");
  imgFill = Util::FindHandle<engine::Image>(root, "Root/Title/Progress/imgFill");
  txtName = Util::FindHandle<engine::Text>(root, "Root/Upgrade/Detailed/txtName");
  imgIcon = Util::FindHandle<engine::Image>(root, "Root/Upgrade/Detailed/Data/imgIcon");
  txtDes = Util::FindHandle<engine::Text>(root, "Root/Upgrade/Detailed/txtDes");
  txtLevel = Util::FindHandle<engine::Text>(root, "Root/Upgrade/Detailed/Data/Level/txtLevel");
  imgIncomeIcon = Util::FindHandle<engine::Image>(root, "Root/Upgrade/Detailed/txtIncome/icon");
  btnUpgrade = Util::FindHandle<engine::Button>(root, "Root/Upgrade/Detailed/Up List/btnUpgrade");
  // The button, its image and its shadow are three components of the same object, hence the
  // repeated path; RefreshDetail recolours the last two together.
  btnUpgradeImage = Util::FindHandle<engine::Image>(root, "Root/Upgrade/Detailed/Up List/btnUpgrade");
  shadowUpgrade = Util::FindHandle<engine::ShadowEffect>(root, "Root/Upgrade/Detailed/Up List/btnUpgrade");
  upgradeTR = Util::FindHandle(root, "Root/Upgrade/Detailed/Up List/btnUpgrade/upgrade");
  txtCost = Util::FindHandle<engine::Text>(root, "Root/Upgrade/Detailed/Up List/btnUpgrade/upgrade/txtCost");
  imgCostType = Util::FindHandle<engine::Image>(root, "Root/Upgrade/Detailed/Up List/btnUpgrade/upgrade/txtCost/icon");
  imgMax = Util::FindHandle(root, "Root/Upgrade/Detailed/Up List/btnUpgrade/imgMax");
  btnADUpgrade = Util::FindHandle<engine::Button>(root, "Root/Upgrade/Detailed/Up List/btnADS");
  txtADBtnTip = Util::FindHandle<engine::Text>(root, "Root/Upgrade/Detailed/Up List/btnADS/txtCount");
  particleSystem_Money = Util::FindHandle(root, "Root/Upgrade/Detailed/Up List/btnUpgrade/Money");
  sr = Util::FindHandle<engine::ScrollRect>(root, "Root/Upgrade/SR");
  transListParent = Util::FindHandle<engine::RectTransform>(root, "Root/Upgrade/SR/Content");
  itemTemplate = Util::FindHandle(root, "Root/Upgrade/SR/Content/Train");
  // The template stays in the list's content as the source for InitList's copies, and must not
  // show up as a tile itself.
  Util::SetExActive(itemTemplate.get(), false);
  m_incomePanel = std::make_unique<UpgradeIncomePanel>();
  m_incomePanel->Init(root);
}

void UpgradeWindow::OnPreOpen() {
  // A window opened again during its close animation never ran OnClose: the tiles of that carriage go first.
  RecycleTiles();
  // Until SetData runs the window has no carriage, and the refresh methods that need one return
  // early.
  currentCarriageInfo = nullptr;
  initialUpgradeInfo = nullptr;
  framework::SoundMgr::Instance().PlaySound(framework::SoundType::click, 1);
}

std::array<framework::Subscription, 4> UpgradeWindow::Subscriptions() {
  using framework::BroadcastCallBack;
  using framework::SendType;
  const auto recolour = BroadcastCallBack::Of<&UpgradeWindow::OnGoldChange>(*this);
  // The waiter line is priced in diamonds: diamonds bought over this window recolour its button too.
  return {{{SendType::GoldChange, recolour},
           {SendType::DiamondChange, recolour},
           {SendType::CarriageUpgrade, BroadcastCallBack::Of<&UpgradeWindow::OnCarriageUpgrade>(*this)},
           {SendType::ChooseSelectChange, BroadcastCallBack::Of<&UpgradeWindow::OnChooseSelectChange>(*this)}}};
}

void UpgradeWindow::InitMsg() {
  if (btnClose) btnClose->onClick.Add(engine::Bind(*this, &UpgradeWindow::OnBtnCloseClick));
  if (btnUpgrade) btnUpgrade->onClick.Add(engine::Bind(*this, &UpgradeWindow::OnBtnUpgradeClick));
  if (btnADUpgrade) btnADUpgrade->onClick.Add(engine::Bind(*this, &UpgradeWindow::OnBtnADUpgradeClick));
  framework::Send::RegisterMsgs(Subscriptions());
}

// Clears every listener on these buttons, not only those InitMsg added, so no ids are kept.
// Anything else that listens to them would be dropped too.
void UpgradeWindow::ClearMsg() {
  for (auto* button : {btnClose.get(), btnUpgrade.get(), btnADUpgrade.get()})
    if (button) button->onClick.Clear();
  framework::Send::UnregisterMsgs(Subscriptions());
}

void UpgradeWindow::OnClose() {
  if (m_incomePanel) m_incomePanel->OnClose();
  // A re-choose still waiting from the last upgrade must not fire after the window has closed.
  StopReChoose();
  currentCarriageInfo = nullptr;
  initialUpgradeInfo = nullptr;
  RecycleTiles();
  BaseWindow::OnClose();
}

// Walking backwards while inserting at the front keeps the order: with A, B, C in use and D
// waiting, the result is A, B, C, D. InitList takes from the front, so tiles are handed out in the
// order they were created.
void UpgradeWindow::RecycleTiles() {
  for (auto tile = useItemList.rbegin(); tile != useItemList.rend(); ++tile) {
    (*tile)->ClearData();
    waitItemList.insert(waitItemList.begin(), std::move(*tile));
  }
  useItemList.clear();
}

// For the carriage already shown, the tiles stay and InitList returns at once; only the title and
// progress are written again.
void UpgradeWindow::SetData(CarriageInfo* _carriageInfo, CarriageUpgradeInfo* _initialUpgradeInfo) {
  // Another carriage while the window is open (a jump from a mission or a complaint): its own tiles, not the
  // last one's under its title.
  if (_carriageInfo != currentCarriageInfo) RecycleTiles();
  currentCarriageInfo = _carriageInfo;
  initialUpgradeInfo = _initialUpgradeInfo;
  InitList();
  if (currentCarriageInfo && currentCarriageInfo->RefCarriage)
    Util::SetText(txtTitle.get(), currentCarriageInfo->RefCarriage->Name);
  RefreshProgress();
}

// Gives each line a tile, taking waiting ones first and cloning the template only when they run
// out. It does nothing while tiles are in use, so a change of carriage needs RecycleTiles
// beforehand.
void UpgradeWindow::InitList() {
  if (!currentCarriageInfo || !useItemList.empty() || !itemTemplate) return;
  engine::Object& original = *itemTemplate;
  const auto& lines = currentCarriageInfo->UpgradeInfosList();
  for (const auto& line : lines) {
    Built<UpgradeItemView> tile;
    if (!waitItemList.empty()) {
      tile = std::move(waitItemList.front());
      waitItemList.erase(waitItemList.begin());
    } else {
      engine::Object& made = engine::Engine::Current().scene().Instantiate(original, original.parent());
      // createIndex only ever counts up here, so each copy gets its own name.
      made.SetName(original.name() + "_" + std::to_string(createIndex++));
      tile = std::make_unique<UpgradeItemView>(made);
    }
    tile->SetData(line.get(), line.get() == initialUpgradeInfo);
    useItemList.push_back(std::move(tile));
  }
  // The requested line may be null or belong to another carriage. Then the first line is chosen,
  // or none if the carriage has no lines.
  const bool ownLine =
      std::ranges::any_of(lines, [this](const auto& line) { return line.get() == initialUpgradeInfo; });
  CarriageUpgradeInfo* first = lines.empty() ? nullptr : lines.front().get();
  CarriageMgr::Instance().SetChooseUpgrade(ownLine ? initialUpgradeInfo.get() : first);
  if (auto* content = transListParent.get())
    if (const auto* grid = content->Get<engine::GridLayoutGroup>()) {
      // Every tile counts, hidden ones too.
      const int rows = (static_cast<int>(useItemList.size()) - 1) / kColumns + 1;
      // The row count rounds up: if kColumns were 3, seven tiles would give (7 - 1) / 3 + 1 = 3
      // rows, and six would give 2. The scroll area gets its height from this.
      content->sizeDelta.y = (grid->cellSize.y + grid->spacing.y) * static_cast<float>(rows);
    }
  // Back to the top, once the content has its new height.
  if (sr) sr->SetNormalizedPosition({0, 1});
}

void UpgradeWindow::RefreshProgress() {
  if (!currentCarriageInfo) return;
  const float progress = currentCarriageInfo->GetUpgradeProgress();
  // From the float the bar shows, rounded half away from zero: one level of forty reads 3%.
  if (txtProgress) txtProgress->text = framework::FormatFixed(progress * 100.0f, 0) + "%";
  if (imgFill) imgFill->fillAmount = progress;
}

// Fills the panel for the chosen line. With no choice, or a line without its table row, the panel
// keeps what it last showed.
void UpgradeWindow::RefreshDetail() {
  CarriageUpgradeInfo* line = Chosen();
  if (!line || !line->refCarriageUpgrade) return;
  const auto& row = *line->refCarriageUpgrade;
  Util::SetText(txtName.get(), row.Name);
  Util::SetSprite(imgIcon.get(), line->Icon(), kUiAtlas);
  Util::SetText(txtDes.get(), row.Des);
  if (txtLevel) txtLevel->text = std::to_string(line->Level());
  if (m_incomePanel) m_incomePanel->Refresh(currentCarriageInfo.get(), line);
  if (txtCost) txtCost->text = framework::ToolMgr::ACNum(line->GetCost());
  Util::SetSprite(imgCostType.get(), line->isColsDiamond() ? "diamond_4001" : "money", kUiAtlas);
  const bool max = line->IsMax();
  Util::SetExActive(upgradeTR.get(), !max);
  Util::SetExActive(imgMax.get(), max);
  // A maxed line counts as fine even when its cost is out of reach; otherwise its button would
  // offer an ad for a level that does not exist.
  const bool ok = line->IsEnoughCurrent() || max;
  if (btnADUpgrade) Util::SetExActive(&btnADUpgrade->object(), !ok && line->CanADUpgrade());
  if (txtCost) txtCost->color = ok ? engine::Color{1, 1, 1, 1} : ColorDistribute::TextLock.Color();
  // Max is tested before affordability, since ok is true for maxed lines as well and would give
  // them the ordinary colours.
  const auto face = max ? ColorDistribute::BtnMax : ok ? ColorDistribute::BtnUnlock : ColorDistribute::BtnLock;
  const auto lip = max ? ColorDistribute::ShadowMax : ok ? ColorDistribute::ShadowUnlock : ColorDistribute::ShadowLock;
  if (btnUpgradeImage) btnUpgradeImage->color = face.Color();
  if (shadowUpgrade) shadowUpgrade->effectColor = lip.Color();
  Util::SetSprite(imgIncomeIcon.get(), row.Employee ? "speed" : "money", kUiAtlas);
  ChangeTxtADBtnTip();
}

void UpgradeWindow::ChangeTxtADBtnTip() {
  const framework::Value args[] = {GetADUpgradeLevel(Chosen())};
  Util::SetTextFormat(txtADBtnTip.get(), ADBtnTip, args);
}

// How many levels one ad grants on this line: 0 if there is nothing to upgrade, otherwise at least
// 1. The button's text and SuccessAD both use it, so offer and reward follow the same rule.
int UpgradeWindow::GetADUpgradeLevel(CarriageUpgradeInfo* line) {
  if (!line || line->IsMax() || !line->refCarriageUpgrade) return 0;
  return FreeLevelCount(line->GetNexUpgradeCost(), line->refCarriageUpgrade->MaxLevel - line->Level(),
                        RewardMgr::Instance().GetFlyRewardGold());
}

// Counts how many of the next levels the gold would cover, in order. Prices 100, 150, 300 with 300
// gold: the sums are 100, 250, 550, so 2 levels. A sum equal to the gold still counts. With 50
// gold none fits, yet the result is 1, so an ad is never worthless. The count stops at levelsLeft
// or at the end of the prices.
int UpgradeWindow::FreeLevelCount(std::span<const double> prices, int levelsLeft, double gold) {
  int count = 0;
  double sum = 0;
  while (count < levelsLeft && count < static_cast<int>(prices.size())) {
    sum += prices[count];
    if (sum > gold) break;
    ++count;
  }
  return std::max(count, 1);
}

// Clearing the choice and sending the camera back happen only here, not in OnClose, so closing the
// window by another route does neither.
void UpgradeWindow::OnBtnCloseClick() {
  framework::WindowMgr::Instance().CloseWindow<UpgradeWindow>();
  CarriageMgr::Instance().SetChooseUpgrade(nullptr);
  framework::Send::SendMsg(framework::SendType::MoveCameraBack, {});
}

void UpgradeWindow::OnBtnUpgradeClick() {
  CarriageUpgradeInfo* line = Chosen();
  if (!line) return;
  // On a maxed line the same button moves on to another line instead of buying.
  if (line->IsMax()) {
    GoNext();
    return;
  }
  // Nothing is redrawn here: tiles, details and progress follow from the CarriageUpgrade message.
  if (line->IsEnoughCurrent() && line->TryUpgrade()) {
    // Switching the effect off and on again restarts it, even if the last burst is still playing.
    Util::SetExActive(particleSystem_Money.get(), false);
    Util::SetExActive(particleSystem_Money.get(), true);
  }
}

void UpgradeWindow::OnBtnADUpgradeClick() {
  CarriageUpgradeInfo* line = Chosen();
  if (!line) return;
  if (line->IsMax()) {
    GoNext();
    return;
  }
  // The ad can outlast the window, so the callback holds a handle and does nothing if the window
  // is gone.
  MyAdMgr::Instance().ShowRewardAD(ADType::FreeUpgrade, [window = engine::Handle<UpgradeWindow>(this)] {
    if (window) window->SuccessAD();
  });
}

// Rewards the line chosen when the ad ends, which need not be the one chosen when it started.
void UpgradeWindow::SuccessAD() {
  CarriageUpgradeInfo* line = Chosen();
  if (!line) return;
  // Counted once before the loop, because each ForceUpgrade changes the level and the prices the
  // count is based on.
  const int levels = GetADUpgradeLevel(line);
  for (int i = 0; i < levels && !line->IsMax(); ++i) line->ForceUpgrade();
  if (particleSystem_Money) {
    Util::SetExActive(particleSystem_Money.get(), false);
    Util::SetExActive(particleSystem_Money.get(), true);
  }
}

// Picks the nearest later tile whose line ReachReachContinue accepts. From A in A, B, C, D with B
// refused, that is C; if none is accepted it falls back to the last tile, D. From D, or if the
// choice has no tile here, it wraps to A.
void UpgradeWindow::GoNext() {
  if (useItemList.empty()) return;
  CarriageUpgradeInfo* chosen = Chosen();
  auto at = std::ranges::find_if(useItemList, [chosen](const auto& tile) { return tile->UpgradeInfo == chosen; });
  CarriageUpgradeInfo* next = useItemList.front()->UpgradeInfo.get();
  if (at != useItemList.end() && std::next(at) != useItemList.end()) {
    next = useItemList.back()->UpgradeInfo.get();
    for (auto later = std::next(at); later != useItemList.end(); ++later)
      if ((*later)->UpgradeInfo && (*later)->UpgradeInfo->ReachReachContinue()) {
        next = (*later)->UpgradeInfo.get();
        break;
      }
  }
  CarriageMgr::Instance().SetChooseUpgrade(next);
}

// Handles diamonds as well as gold. A new balance can change the tips, arrows, button colours and
// ad offer, so tiles and details are both refreshed.
void UpgradeWindow::OnGoldChange(const framework::Payload& /*objs*/) {
  for (auto& tile : useItemList) tile->Refresh();
  RefreshDetail();
}

void UpgradeWindow::OnCarriageUpgrade(const framework::Payload& objs) {
  for (auto& tile : useItemList) tile->Refresh();
  RefreshDetail();
  RefreshProgress();
  // Payload element 1 is the line that was upgraded. It may differ from the chosen one, and
  // OnUpgrade checks that it belongs to this carriage.
  if (m_incomePanel) m_incomePanel->OnUpgrade(currentCarriageInfo.get(), objs.Get<CarriageUpgradeInfo*>(1));
  CarriageUpgradeInfo* line = Chosen();
  if (!line || !line->refCarriageUpgrade || !line->refCarriageUpgrade->ModleTogetherShow) return;
  // At most one re-choose is pending: each upgrade cancels the last and starts the delay over, so
  // a quick series ends in a single redraw.
  StopReChoose();
  // Choosing the same line again makes the models redraw it at its new size.
  CoWaitMove = framework::ToolMgr::DelayCallBack(
      [] {
        // The choice is read again after the delay and checked afresh instead of being captured,
        // as it may have been cleared meanwhile.
        CarriageUpgradeInfo* again = Chosen();
        if (again && again->refCarriageUpgrade && again->refCarriageUpgrade->ModleTogetherShow)
          CarriageMgr::Instance().SetChooseUpgrade(again);
      },
      kReChooseDelay);
}

// A new choice makes a pending re-choose pointless, so that is cancelled before the marks and
// details are redrawn.
void UpgradeWindow::OnChooseSelectChange(const framework::Payload& /*objs*/) {
  StopReChoose();
  for (auto& tile : useItemList) tile->RefreshSelect();
  RefreshDetail();
}

// Emptying the handle records that nothing is pending, so repeated calls do nothing.
void UpgradeWindow::StopReChoose() {
  if (CoWaitMove) framework::CoDelegator::StopCoroutineEx(CoWaitMove);
  CoWaitMove = {};
}

}  // namespace game
