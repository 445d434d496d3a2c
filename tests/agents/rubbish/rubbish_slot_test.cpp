/*
 * Follows rubbish through a carriage: the drop and flight to a slot, the tap that cleans it after
 * a delay, its removal by other means, and the share of drops that become lost items. Tests build
 * a carriage with a row of slots, drop rubbish through the view, let simulated time pass and then
 * read the rubbish, the wallet and the messages heard. The view keeps the rubbish in use, while
 * RubbishInteractMgr holds the tap's countdown and chooses the kind of a new piece.
 */
#include <gtest/gtest.h>

#include <glm/gtx/norm.hpp>
#include <string>

#include "../../train/train_test.h"
#include "agents/lost/lost_item_rubbish_proxy.h"
#include "agents/rubbish/rubbish_interact_mgr.h"
#include "agents/rubbish/rubbish_proxy.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "train/equipment/path_point_node.h"
#include "train/views/new_carriage_view.h"

namespace game {
namespace {

using framework::CarriageType;
using framework::SendType;

class RubbishSlotTest : public testing::TrainTest {
 protected:
  static constexpr float kSlotSpacing = 3;

  RubbishSlotTest() { Start(); }

  static engine::Scene& Scene() { return engine::Engine::Current().scene(); }
  static engine::Object& Child(engine::Object& parent, const std::string& name) {
    engine::Object& child = Scene().Create(name);
    child.SetParent(&parent, false);
    return child;
  }

  // A dining carriage with `count` rubbish slots in a row along x.
  NewCarriageView& MakeCarriage(int count) {
    engine::Object& carriage = Scene().Create("Carriage");
    // Away from the origin, so that local and world positions differ and mixing them up would fail
    // the position checks.
    carriage.transform().SetPosition({10, 0, 50});
    auto& view = carriage.Add<NewCarriageView>();
    engine::Object& root = Child(carriage, "Rubbish");
    for (int i = 0; i < count; ++i) {
      engine::Object& slot = Child(root, "Slot" + std::to_string(i));
      slot.transform().SetLocalPosition({kSlotSpacing * static_cast<float>(i), 0, 0});
      slot.Add<PathPointNode>();
      slot.Add<RubbishProxy>();
    }
    int bought = 0;
    CarriageInfo* next = nullptr;
    // Takes the first dining entry, so the game must have at least one. The two output arguments
    // are not used afterwards.
    view.Init(Carriages().GetCarriageInfoData(CarriageType::Dining, bought, next)[0].get());
    return view;
  }

  static RubbishProxy& Slot(NewCarriageView& view, int index) {
    return *view.object().Find("Rubbish/Slot" + std::to_string(index))->Get<RubbishProxy>();
  }
  // Needs at least one piece in use. The piece may be the lost-item proxy on the slot's object
  // instead of the slot's plain one, so tests ask here for what was dropped.
  static RubbishProxy& Lying(NewCarriageView& view) { return *view.UseRubbishList.front(); }
  static double Coins() { return Wallet().GetCoin(); }
};

TEST_F(RubbishSlotTest, ADroppedRubbishFliesToItsSlotAndLandsExactlyThere) {
  NewCarriageView& view = MakeCarriage(1);
  RubbishProxy& slot = Slot(view, 0);
  const engine::vec3 place = slot.transform().localPosition();
  view.AddRubbish(slot.transform().position() + engine::vec3{2, 0, 0}, nullptr);
  RubbishProxy& rubbish = Lying(view);
  ASSERT_TRUE(rubbish.flying());
  EXPECT_GT(glm::distance(rubbish.transform().localPosition(), place), 1.0f);

  RunFor(RubbishProxy::FLY_BACK_DURATION + 0.1);
  EXPECT_FALSE(rubbish.flying());
  // Compared exactly: the landing has to put the rubbish on its place, not merely stop close to
  // it.
  EXPECT_EQ(rubbish.transform().localPosition(), place);
  EXPECT_TRUE(rubbish.IsUse);
  EXPECT_TRUE(rubbish.object().activeSelf());
}

TEST_F(RubbishSlotTest, ARubbishDroppedOnItsSlotDoesNotFly) {
  NewCarriageView& view = MakeCarriage(1);
  view.AddRubbish(Slot(view, 0).transform().position(), nullptr);
  EXPECT_FALSE(Lying(view).flying());
}

TEST_F(RubbishSlotTest, ARubbishClearedInMidFlightLeavesItsSlotInPlace) {
  NewCarriageView& view = MakeCarriage(1);
  RubbishProxy& slot = Slot(view, 0);
  const engine::vec3 place = slot.transform().localPosition();
  // Repeated because an error would carry over: a slot left at a mid-flight position would be the
  // starting point of the next drop. The place to compare with is read once, before the first.
  for (int round = 0; round < 3; ++round) {
    view.AddRubbish(slot.transform().position() + engine::vec3{4, 0, 0}, nullptr);
    RunFor(0.1);
    RubbishProxy& rubbish = Lying(view);
    ASSERT_TRUE(rubbish.flying());
    view.RemoveRubbish(&rubbish);
    EXPECT_EQ(slot.transform().localPosition(), place) << "round " << round;
  }
}

TEST_F(RubbishSlotTest, ATapCleansTheRubbishByItselfAndPaysTenCoins) {
  NewCarriageView& view = MakeCarriage(2);
  view.AddRubbish(Slot(view, 0).transform().position(), nullptr);
  RubbishProxy& rubbish = Lying(view);
  ASSERT_EQ(dynamic_cast<LostItemRubbishProxy*>(&rubbish), nullptr) << "the run's seed should draw plain rubbish";
  const double before = Coins();
  // An accepted tap takes the rubbish out of what staff can find, yet it stays in use and visible
  // until the countdown ends.
  ASSERT_TRUE(view.TryPlayerAutoClearRubbish(&rubbish));
  EXPECT_FALSE(view.TryPlayerAutoClearRubbish(&rubbish)) << "a second tap during the clean";
  EXPECT_FALSE(view.HasUsingRubbish(&rubbish)) << "no staff agent may choose it now";
  EXPECT_EQ(view.GetRubbish(rubbish.transform().position()), nullptr);

  // Stops 0.2 s before the end, and the 0.3 s below then go 0.1 s past it, so both sides of the
  // moment of payment are seen.
  RunFor(RubbishInteractMgr::PLAYER_AUTO_CLEAR_SECONDS - 0.2);
  EXPECT_TRUE(rubbish.IsUse);
  EXPECT_DOUBLE_EQ(Coins(), before);
  RunFor(0.3);
  EXPECT_FALSE(rubbish.IsUse);
  EXPECT_FALSE(rubbish.object().activeSelf());
  // Both slots are free again, the cleaned one included.
  EXPECT_EQ(view.RubbishPosNum(), 2);
  EXPECT_EQ(Heard(SendType::ClearOneRubbish).size(), 1u);
  EXPECT_GT(Coins(), before);
  EXPECT_DOUBLE_EQ(Coins() - before, RubbishInteractMgr::kAutoClearCoins);  // no boost runs in a fresh game
}

TEST_F(RubbishSlotTest, ATapOnRubbishAStaffAgentClearsOnlyStopsFurtherTaps) {
  NewCarriageView& view = MakeCarriage(1);
  view.AddRubbish(Slot(view, 0).transform().position(), nullptr);
  RubbishProxy& rubbish = Lying(view);
  // The cleaner comes first here, so the tap is accepted but starts no clean of its own. The
  // rubbish therefore remains listed as in use, unlike after a tap on unattended rubbish.
  rubbish.BeginCleanerClear();
  EXPECT_TRUE(view.TryPlayerAutoClearRubbish(&rubbish));
  EXPECT_TRUE(view.HasUsingRubbish(&rubbish));
  EXPECT_FALSE(rubbish.clickCollider->enabled());
  RunFor(RubbishInteractMgr::PLAYER_AUTO_CLEAR_SECONDS + 0.1);
  EXPECT_TRUE(rubbish.IsUse) << "the cleaner's countdown removes it, not the tap";
}

TEST_F(RubbishSlotTest, ATapCleanWhoseRubbishWentMeanwhilePaysNothing) {
  NewCarriageView& view = MakeCarriage(1);
  view.AddRubbish(Slot(view, 0).transform().position(), nullptr);
  RubbishProxy& rubbish = Lying(view);
  ASSERT_TRUE(RubbishInteractMgr::Instance().StartPlayerAutoClear(&view, &rubbish));
  view.RemoveRubbish(&rubbish);
  // Read after the removal, so the comparison covers only what the expiring countdown does.
  const double before = Coins();
  RunFor(RubbishInteractMgr::PLAYER_AUTO_CLEAR_SECONDS + 0.1);
  EXPECT_DOUBLE_EQ(Coins(), before);
  // The one message comes from the removal; the countdown must not add a second.
  EXPECT_EQ(Heard(SendType::ClearOneRubbish).size(), 1u);
}

TEST_F(RubbishSlotTest, AboutOneNewRubbishInTwentyIsALostItem) {
  NewCarriageView& view = MakeCarriage(1);
  RubbishProxy& slot = Slot(view, 0);
  constexpr int kDraws = 4000;
  int lost = 0;
  // The plain kind comes back as the slot itself, so a different address means a lost item was
  // drawn.
  for (int i = 0; i < kDraws; ++i)
    if (&RubbishInteractMgr::Instance().CreateRubbishProxy(slot) != &slot) ++lost;
  // At one in twenty, 4000 draws give about 200 with a standard deviation near 14, so a margin of
  // 60 is over four deviations and chance alone will hardly fail it.
  EXPECT_NEAR(lost, kDraws * RubbishInteractMgr::LOST_ITEM_RATE, 60);
  EXPECT_NE(slot.object().Get<LostItemRubbishProxy>(), nullptr) << "the lost-item kind lives on the slot's object";
}

}  // namespace
}  // namespace game
