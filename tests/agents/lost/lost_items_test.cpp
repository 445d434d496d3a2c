/*
 * Checks what the lost-item window shows: the thank-you lines a kind can draw, the size of the
 * reward, and the passenger figure that is borrowed from the pool and handed back. The line checks
 * repeat a random draw until the set of keys is complete, then compare those sets between kinds.
 * The figure check registers its own small templates first, because the view takes its model from
 * the pool by skin name.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "../../train/train_test.h"
#include "agents/lost/lost_item_rubbish_proxy.h"
#include "agents/lost/lost_items_window.h"
#include "engine/core/layers.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "framework/pool/object_pool.h"
#include "progression/rewards/reward_mgr.h"

namespace game {
namespace {

class LostItemsTest : public testing::TrainTest {
 protected:
  LostItemsTest() {
    Start();
    framework::ObjectPool::Instance().Init();
  }

  static engine::Scene& Scene() { return engine::Engine::Current().scene(); }
  static std::set<std::string> Drawn(std::string_view kind) {
    std::set<std::string> keys;
    // If ten lines are equally likely, a given one stays undrawn through 400 tries with a chance
    // of 0.9^400, below 1e-18, so the set stands for what the kind can draw.
    for (int i = 0; i < 400; ++i) keys.insert(LostItemsThankTextView::GetThankTextKey(kind));
    return keys;
  }
};

TEST_F(LostItemsTest, AThankYouLineIsGeneralOrAboutTheItemNeverAboutAnother) {
  const std::set<std::string> general = Drawn("");
  EXPECT_EQ(general.size(), 5u);
  EXPECT_EQ(Drawn("Sock"), general) << "a kind outside the five draws the general lines only";

  std::vector<std::set<std::string>> perKind;
  for (std::string_view kind : LostItemRubbishProxy::LostItemPrefabNames) {
    const std::set<std::string> keys = Drawn(kind);
    // Five general lines plus five of the item's own. The pairwise comparison below proves that
    // the second five belong to one kind alone.
    EXPECT_EQ(keys.size(), 10u) << kind;
    EXPECT_TRUE(std::includes(keys.begin(), keys.end(), general.begin(), general.end())) << kind;
    perKind.push_back(keys);
  }
  for (size_t a = 0; a < perKind.size(); ++a)
    for (size_t b = a + 1; b < perKind.size(); ++b) {
      std::set<std::string> shared;
      // The algorithm needs sorted input, which std::set gives, and the inserter is needed because
      // the elements of a set cannot be assigned through its iterators.
      std::ranges::set_intersection(perKind[a], perKind[b], std::inserter(shared, shared.begin()));
      EXPECT_EQ(shared, general) << LostItemRubbishProxy::LostItemPrefabNames[a] << " and "
                                 << LostItemRubbishProxy::LostItemPrefabNames[b];
    }
}

TEST_F(LostItemsTest, TheRewardIsATenthOfTheFlyRewardInSinglePrecision) {
  // The long factor is the float 0.1f widened to double. It differs from the double 0.1 by about
  // 1.5 parts in 100 million, far more than EXPECT_DOUBLE_EQ tolerates.
  EXPECT_DOUBLE_EQ(LostItemsWindow::GetLostItemReward(),
                   RewardMgr::Instance().GetFlyRewardGold() * 0.10000000149011612);
}

// A pooled figure as passengers use it: luggage in the right hand, a cup in the left, on the default layer.
void AddFigureTemplates() {
  for (std::string_view skin : LostItemsCustomerModelView::FIXED_SKIN_NAMES)
    engine::Engine::Current().resources().AddTemplate("Prefab/Customer/" + std::string(skin), [](engine::Object& root) {
      engine::Scene& scene = engine::Engine::Current().scene();
      engine::Object& right = scene.Create("R_Palm", &root);
      scene.Create("Luggage_1", &right);
      // The items start hidden and the luggage visible, so the window has to change both, and the
      // way back has to undo both.
      for (std::string_view kind : LostItemRubbishProxy::LostItemPrefabNames)
        scene.Create("R" + std::string(kind), &right).SetActive(false);
      engine::Object& left = scene.Create("L_Palm", &root);
      scene.Create("TeaCup", &left).SetActive(false);
      scene.Create("Cup_1", &left);
    });
}

TEST_F(LostItemsTest, APooledFigureHoldsOnlyTheItemAndGoesBackAsItCame) {
  AddFigureTemplates();
  engine::Object& root = Scene().Create("Man");
  LostItemsCustomerModelView view(&root);
  view.SetData(nullptr, "gold");
  ASSERT_TRUE(view.customerModel);
  ASSERT_TRUE(view.customerModelFromPool);
  // Kept as a reference to the figure itself, since Clear empties view.customerModel and the
  // checks after it still need the object.
  engine::Object& figure = *view.customerModel;
  const int ui = engine::Engine::Current().layers().NameToLayer(LostItemsCustomerModelView::UI_LAYER_NAME);
  EXPECT_EQ(figure.layer(), ui);
  const struct {
    const char* path;
    bool shownInWindow;
    bool shownAfter;
  } hands[] = {{"R_Palm/Rgold", true, false},
               {"R_Palm/RBook", false, false},
               {"R_Palm/Luggage_1", false, true},
               {"L_Palm/Cup_1", false, true},
               {"L_Palm/TeaCup", false, false}};
  for (const auto& hand : hands) EXPECT_EQ(figure.Find(hand.path)->activeSelf(), hand.shownInWindow) << hand.path;

  view.Clear();
  EXPECT_FALSE(view.customerModel);
  EXPECT_FALSE(figure.activeSelf()) << "parked in the pool";
  EXPECT_EQ(figure.layer(), engine::LayerNames::kDefault);
  // The palm is checked as well as the root, because a layer reset on the root alone would leave
  // the children on the window's layer for the next user.
  EXPECT_EQ(figure.Find("R_Palm")->layer(), engine::LayerNames::kDefault);
  for (const auto& hand : hands) EXPECT_EQ(figure.Find(hand.path)->activeSelf(), hand.shownAfter) << hand.path;
}

}  // namespace
}  // namespace game
