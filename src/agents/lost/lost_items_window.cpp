/*
 * Fills the thank-you window, pays the reward and hands back what it borrowed for the figure.
 * InitCtrl has to run before SetData, because it creates the two helpers that SetData fills, and
 * SetData skips a helper that is absent. The kind string ties the parts together: it selects the
 * family of lines, the item in the figure's hand and, failing that, a pooled model. The figure is
 * either a clone that Clear destroys or a pool object that Clear restores and recycles, and
 * customerModelFromPool tells the two apart.
 */
#include "agents/lost/lost_items_window.h"

#include <span>

#include "agents/lost/lost_item_rubbish_proxy.h"
#include "agents/passengers/new_customer_view.h"
#include "engine/anim/animator.h"
#include "engine/core/bind.h"
#include "engine/core/engine.h"
#include "engine/core/layers.h"
#include "engine/core/scene.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/button.h"
#include "framework/pool/object_pool.h"
#include "framework/random/random_tool.h"
#include "framework/tools/animator_tool.h"
#include "framework/tools/util.h"
#include "framework/window/ui_root.h"
#include "framework/window/window_mgr.h"
#include "progression/rewards/reward_mgr.h"
#include "progression/rewards/show_fly_effect_mgr.h"
#include "screens/top/top_data_window.h"
#include "sdk/glue/my_ad_mgr.h"
#include "train/economy/currency_mgr.h"

namespace game {

namespace {
constexpr std::string_view kMoneyPath = "Root/Money";
constexpr std::string_view kCollectPath = "Root/Money/btnCollect";
constexpr std::string_view kRewardPath = "Root/Money/BG/txtCount";
constexpr std::string_view kCoinIcon = "money";
constexpr float kFlyStartSize = 0.8f;
constexpr float kFlyEndSize = 0.5f;

using Lines = std::array<std::string_view, LostItemsThankTextView::kLinesPerList>;

// Each line is its own key of the language table.
constexpr Lines GeneralThankKeys{
    "Thank you for finding my lost item!",         "You saved my trip, thank you so much!",
    "I thought it was gone for good. Thank you!",  "What a kind crew! Thank you for returning it!",
    "I owe you one. Thanks for bringing it back!",
};
constexpr Lines BookThankKeys{
    "My book! I was just at the best chapter.",           "Thank you! That book is full of my notes.",
    "I can finish my story before the next station now!", "My favourite book is back. You are wonderful!",
    "I searched every seat for that book. Thank you!",
};
constexpr Lines GoldThankKeys{
    "My gold! That is my whole savings, thank you!",   "You are honest as gold. Thank you!",
    "I would have lost a fortune. Thank you so much!", "My lucky gold bar is back where it belongs!",
    "Not many would give gold back. Thank you!",
};
constexpr Lines IphoneThankKeys{
    "My phone! All my photos are on it. Thank you!",    "Thank you! I could not call anyone without my phone.",
    "My phone is back, and it is not even scratched!",  "I was lost without my phone. Thank you so much!",
    "Now I can tell everyone how great this train is!",
};
constexpr Lines RingThankKeys{
    "My ring! It was my grandmother's. Thank you!", "I am getting married next week. You saved the day!",
    "My ring is back! I cannot thank you enough.",  "That ring means the world to me. Thank you!",
    "I felt so empty without my ring. Thank you!",
};
constexpr Lines WalletThankKeys{
    "My wallet! My tickets are all inside. Thank you!", "Thank you! Everything is still in my wallet.",
    "I could not pay for dinner without my wallet!",    "My wallet is back. Please take a little reward!",
    "I was so worried about my wallet. Thank you!",
};

// The reference points at one of the constant arrays above, which live as long as the program, so
// the table copies no lines.
struct KindLines {
  std::string_view kind;
  const Lines& lines;
};
// The spelling and case must match LostItemPrefabNames exactly. A kind without a row here still
// gets a line, drawn from the general ones alone.
constexpr std::array<KindLines, 5> kKindLines{{{"Book", BookThankKeys},
                                               {"gold", GoldThankKeys},
                                               {"iphone", IphoneThankKeys},
                                               {"Ring", RingThankKeys},
                                               {"Wallet", WalletThankKeys}}};

engine::Object* FindPalm(engine::Object& figure, std::string_view name) {
  return framework::Util::DeepFind(&figure, name);
}

}  // namespace

// --- the owner's figure

void LostItemsCustomerModelView::SetData(NewCustomerView* owner, std::string_view kind) {
  // The previous figure goes back first, because Pose overwrites the record in borrowed_ that is
  // needed to restore it.
  Clear();
  engine::Object* parent = root.get();
  if (!parent) return;
  engine::Object* figure = nullptr;
  engine::Object* ownerModel = owner ? owner->Root() : nullptr;
  // An owner whose object is inactive counts as gone, just like a null owner, and a fixed figure
  // stands in.
  if (ownerModel && ownerModel->activeInHierarchy()) {
    figure = &engine::Engine::Current().scene().Instantiate(*ownerModel, parent);
    figure->SetActive(true);
    customerModelFromPool = false;
  } else {
    // The result is used directly as an index, so this relies on Range leaving out its upper
    // bound: four names need 0 to 3.
    const auto skin = FIXED_SKIN_NAMES[static_cast<size_t>(
        framework::RandomTool::Range(0, static_cast<int>(FIXED_SKIN_NAMES.size())))];
    figure = framework::ObjectPool::Instance().Get(kPool, skin, parent, true);
    customerModelFromPool = true;
  }
  if (!figure) return;
  customerModel = figure->handle();
  Pose(*figure, kind);
}

// Poses the figure in a fixed order: record its layer, reset its place, switch it to the UI layer,
// empty both hands, then put the lost item in the right one.
void LostItemsCustomerModelView::Pose(engine::Object& figure, std::string_view kind) {
  // The layer has to be read here, before SetLayerRecursively below replaces it. The empty list
  // and handle drop anything noted for an earlier figure.
  borrowed_ = {figure.layer(), {}, {}};
  figure.transform().SetLocalPosition(engine::vec3(0));
  figure.transform().SetLocalEulerAngles(engine::vec3(0));
  figure.transform().SetLocalScale(engine::vec3(kScale));
  std::vector<engine::MeshRenderer*> renderers;
  figure.GetAllInChildren(renderers, true);
  for (engine::MeshRenderer* renderer : renderers) renderer->SetEnabled(true);
  figure.SetLayerRecursively(engine::Engine::Current().layers().NameToLayer(UI_LAYER_NAME));

  if (auto* animator = figure.GetInChildren<engine::Animator>(true)) {
    // Layer 0 alone keeps its weight, so no other animation layer blends over the holding pose.
    for (int layer = 0; layer < animator->layerCount(); ++layer) animator->SetLayerWeight(layer, layer == 0 ? 1 : 0);
    framework::AnimatorTool::PlayAnimation(animator, anim, 0, 0, 0, true);
  }

  engine::Object* rightPalm = FindPalm(figure, RIGHT_PALM_NAME);
  for (engine::Object* palm : {FindPalm(figure, LEFT_PALM_NAME), rightPalm}) {
    if (!palm) continue;
    for (size_t i = 0; i < palm->childCount(); ++i) {
      engine::Object& item = palm->child(i);
      // The item's own flag is noted before it is hidden. activeInHierarchy would not do, since it
      // also depends on the parents and could not be restored on the item.
      borrowed_.handItems.emplace_back(item.handle(), item.activeSelf());
      item.SetActive(false);
    }
  }
  // Without a right palm or a kind the figure stays as it is now, with empty hands.
  if (!rightPalm || kind.empty()) return;
  // The hand item's name is the prefix plus the kind, so "Book" looks for "RBook". It was hidden
  // by the loop above and is already in the record, so a pooled figure gets its old state back.
  if (engine::Object* item = rightPalm->Find(std::string(LOST_ITEM_PREFIX) + std::string(kind))) {
    item->SetActive(true);
    return;
  }
  // A figure made without the item in its hand holds the item's own model for as long as the window shows it.
  if (engine::Object* item =
          framework::ObjectPool::Instance().Get(LostItemRubbishProxy::kItemPool, kind, rightPalm, true)) {
    item->transform().SetLocalScale(engine::vec3(kLentItemScale));
    // The figure is on the UI layer by now, so the lent model joins it there.
    item->SetLayerRecursively(figure.layer());
    borrowed_.lent = item->handle();
  }
}

// Undoes SetData. It ends with empty handles and an empty record, so a repeated call does nothing.
void LostItemsCustomerModelView::Clear() {
  // The lent model leaves first because it hangs under the figure's palm: destroying the figure
  // would take it along, and recycling the figure would leave it in the hand.
  if (engine::Object* lent = borrowed_.lent.get()) {
    lent->SetLayerRecursively(engine::LayerNames::kDefault);
    framework::ObjectPool::Instance().Recycle(lent, true);
  }
  if (engine::Object* figure = customerModel.get()) {
    if (customerModelFromPool) {
      // The pool hands the figure to passengers next: it goes back as it came, not posed for the window.
      figure->SetLayerRecursively(borrowed_.layer);
      for (const auto& [item, active] : borrowed_.handItems)
        if (item) item->SetActive(active);
      figure->transform().SetLocalScale(engine::vec3(kScale));
      framework::ObjectPool::Instance().Recycle(figure, true);
    } else {
      // A clone belongs to this window alone, so there is nothing to restore and no pool to return
      // it to.
      figure->Destroy();
    }
  }
  customerModel = nullptr;
  customerModelFromPool = false;
  borrowed_ = {};
}

// --- the thank-you line

void LostItemsThankTextView::Init() {
  if (engine::Object* owner = window.get())
    thankText = framework::Util::GetChildControl<engine::Text>(owner, THANK_TEXT_PATH);
}

// Draws from one joined list, so a known kind picks among ten lines, five general and five of its
// own, and an unknown or empty kind among the five general ones.
std::string LostItemsThankTextView::GetThankTextKey(std::string_view kind) {
  std::vector<std::string_view> pool(GeneralThankKeys.begin(), GeneralThankKeys.end());
  for (const auto& [lineKind, lines] : kKindLines)
    if (lineKind == kind) pool.insert(pool.end(), lines.begin(), lines.end());
  return std::string(pool[static_cast<size_t>(framework::RandomTool::Range(0, static_cast<int>(pool.size())))]);
}

void LostItemsThankTextView::SetThankTextKey(std::string_view langKey) {
  framework::Util::SetText(thankText.get(), langKey);
}

// --- the window

double LostItemsWindow::GetLostItemReward() {
  // The rate is a float widened to double, so a fly reward of 500 gives a hair over 50, not
  // exactly 50.
  return RewardMgr::Instance().GetFlyRewardGold() * static_cast<double>(LOST_ITEM_REWARD_RATE);
}

void LostItemsWindow::InitCtrl() {
  engine::Object& self = object();
  moneyGO = self.Find(kMoneyPath);
  btnCollect = framework::Util::GetChildControl<engine::Button>(&self, kCollectPath);
  txtReward = framework::Util::GetChildControl<engine::Text>(&self, kRewardPath);
  // If the Man node is not found, the helper holds an empty root and its SetData stops after
  // clearing.
  customerModelView.emplace(self.Find(MAN_ROOT_PATH));
  thankTextView.emplace(self);
  thankTextView->Init();
}

void LostItemsWindow::InitMsg() {
  // The listener's number is kept so that ClearMsg can take off this one listener.
  if (btnCollect) collectListener_ = btnCollect->onClick.Add(engine::Bind(*this, &LostItemsWindow::OnCollect));
}

void LostItemsWindow::ClearMsg() {
  if (btnCollect) btnCollect->onClick.Remove(collectListener_);
}

// The caller passes in the amount, and the same value is shown and later paid. A null rubbish
// gives an empty kind, which means a general line and empty hands.
void LostItemsWindow::SetData(LostItemRubbishProxy* rubbish, double value, NewCustomerView* itemOwner) {
  lostItemRubbish = rubbish;
  reward = value;
  owner = itemOwner;
  // The kind is copied into the window, so later use does not depend on the rubbish slot still
  // existing.
  kind = rubbish ? rubbish->LostItemPrefabName() : std::string();
  framework::Util::SetText(txtReward.get(), reward);
  if (thankTextView) thankTextView->SetThankTextKey(LostItemsThankTextView::GetThankTextKey(kind));
  if (customerModelView) customerModelView->SetData(itemOwner, kind);
}

void LostItemsWindow::OnCollect() {
  MyAdMgr::Instance().ShowInterstitialAD(InterADType::GetLostItem);
  // The whole reward is credited here, before the coins fly. The flight is only for show, so the
  // player is paid even when FlyCoins returns early.
  CurrencyMgr::Instance().AddCoin_Abs(reward);
  FlyCoins();
  CloseWindow();
}

void LostItemsWindow::FlyCoins() {
  engine::Object* money = moneyGO.get();
  const TopDataWindow* top = TopDataWindow::Instance();
  engine::Object* tips = framework::UIRootTwoD::Instance().tipCanvas.get();
  if (!money || !top || !top->Img_Gold || !tips) return;
  engine::Transform& space = tips->transform();
  ShowFlyEffectMgr::Instance().ShowFlyEffect(
      space, ShowFlyEffectMgr::UIPosition(*money, space), ShowFlyEffectMgr::UIPosition(top->Img_Gold->object(), space),
      kFlyCoins, kCoinIcon, [] {}, kFlyStartSize, kFlyEndSize);
}

void LostItemsWindow::OnClose() {
  // The figure hangs under the window's own root, so it is handed back before the base class
  // closes the window.
  if (customerModelView) customerModelView->Clear();
  BaseWindowWrapper::OnClose();
}

}  // namespace game
