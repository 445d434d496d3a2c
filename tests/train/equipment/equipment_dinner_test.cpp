/*
 * Checks the dining table from booking a pick-up point, through ordering at the counter, to
 * carrying the meal away. The fixture builds a carriage with one table and five pick-up markers on
 * the counter. A test marks the table as used, stands the guest on the point GetActionPos returns,
 * calls DoAction and then runs frames with KeepPosUpdate until inMove says that the meal is on its
 * way. A callback reports how the visit ended.
 */
#include <vector>

#include "equipment_fixture.h"
#include "train/equipment/equipment_dinner.h"

namespace game {
namespace {

using framework::CarriageType;
using framework::CarriageUpgradeType;

class EquipmentDinnerTest : public testing::EquipmentTest {
 protected:
  static constexpr int kPickUpPoints = 5;

  // A dining carriage whose "EquipmentPoint" is the counter, with five pick-up markers on it.
  EquipmentDinner& MakeTable(int foodLevel) {
    CarriageInfo& dining = Carriage(CarriageType::Dining);
    // Set before the carriage is built, because the food level decides how many pick-up points the
    // table may use.
    dining.GetCarriageUpgradeInfo(CarriageUpgradeType::Food)[0]->SetLevel(foodLevel);
    auto& building = MakeCarriage<EquipmentDinner>(dining, 1, true, [](engine::Object& table) {
      engine::Object& food = Scene().Create("Food");
      food.SetParent(&table, false);
      // Puts the table three units from the counter, so that getting the meal there needs a real
      // move.
      table.transform().SetLocalPosition({3, 0, 0});
    });
    engine::Object& counter = *building.object().Find("EquipmentPoint");
    for (int i = 0; i < kPickUpPoints; ++i) counter.Add<PathPointNode>().Offset = {0, 0, float(i)};
    // MakeCarriage has already run Init once, before the pick-up markers existed. This second run
    // lets the table find them.
    building.Init(&dining);
    return dynamic_cast<EquipmentDinner&>(*building.EquipmentsList[0]);
  }
  // Turns a returned node into its place in the table's list, or -1 if it is not a pick-up point.
  static int PointIndex(const EquipmentDinner& table, const PathPointNode* point) {
    for (size_t i = 0; i < table.PeekFoodPathNodes.size(); ++i)
      if (table.PeekFoodPathNodes[i].get() == point) return static_cast<int>(i);
    return -1;
  }
};

// Half the food level, rounded down, is the number of open points: level 5 opens two. They are
// given out as 0 and then 1; with both booked, a call still returns one of the two but leaves
// Succes false. At level 1 none is open and each call falls back to point 0.
TEST_F(EquipmentDinnerTest, EveryTwoFoodLevelsOpenAPickUpPointAndBookingsGoLowestFirst) {
  const struct {
    int foodLevel;
    std::vector<int> points;  // what successive calls return; -2: any of the usable ones
    int usable;
  } cases[] = {
      {1, {0, 0}, 0},
      {5, {0, 1, -2, -2}, 2},
  };
  for (const auto& [foodLevel, points, usable] : cases) {
    EquipmentDinner& table = MakeTable(foodLevel);
    for (size_t call = 0; call < points.size(); ++call) {
      const int got = PointIndex(table, table.GetActionPos());
      if (points[call] == -2) {
        EXPECT_FALSE(table.Succes);
        EXPECT_TRUE(got >= 0 && got < usable) << got;
      } else {
        EXPECT_EQ(got, points[call]) << foodLevel << " call " << call;
      }
    }
  }
}

// The order done, the passenger carries its meal by its own walk to the table's marker: the table sends it there
// and leaves the walking to it (the walk itself, and the meal at the table, are in the whole-game tests).
TEST_F(EquipmentDinnerTest, AnOrderedMealIsCarriedToTheTableByThePassengersOwnWalk) {
  EquipmentDinner& table = MakeTable(1);
  NewCustomerView& guest = Passenger();
  table.SetUse(true);
  // GetActionPos makes the booking as well as returning the point, so it is called once and the
  // guest is put straight there.
  guest.transform().SetPosition(table.GetActionPos()->Position());
  std::vector<bool> done;
  table.DoAction(guest, [&](bool ok) { done.push_back(ok); });
  EXPECT_EQ(Heard(framework::SendType::CallChefAnim).size(), 1u);
  auto& engine = engine::Engine::Current();
  // The limit of 30 seconds ends the loop if the order never gets done; the assertion after it
  // then stops the test.
  const double limit = engine.time().time() + 30;
  while (!table.inMove && engine.time().time() < limit) {
    engine.Frame();
    table.KeepPosUpdate(guest);  // as the passenger's task does while it waits
  }
  ASSERT_TRUE(table.inMove);
  EXPECT_EQ(guest.TargetNode(), table.ActionPos.get()) << "walking to the table";
  EXPECT_EQ(guest.handItem, "Food");
  const engine::vec3 ordered = guest.transform().position();
  for (int frame = 0; frame < 10; ++frame) {
    engine.Frame();
    table.KeepPosUpdate(guest);
  }
  // KeepPosUpdate ran in each of these frames, so an exactly equal position shows that it no
  // longer places the guest. The callback stays silent as well, since the visit is not over once
  // the meal is picked up.
  EXPECT_EQ(guest.transform().position(), ordered) << "the table does not slide it there itself";
  EXPECT_TRUE(done.empty());
}

TEST_F(EquipmentDinnerTest, AMealCutShortByAnArrivalOrAWorldChangeLeavesTheTableAsNew) {
  for (const auto interruption :
       {framework::SendType::ForceEquipmentBeNoInuse, framework::SendType::WorldChange_Info}) {
    // Level 5 opens points that can really be booked. The count of 1 checked before the
    // interruption gives the 0 after it a meaning.
    EquipmentDinner& table = MakeTable(5);
    NewCustomerView& guest = Passenger();
    table.SetUse(true);
    guest.transform().SetPosition(table.GetActionPos()->Position());
    ASSERT_EQ(table.tokens.HasBookNum(), 1);
    std::vector<bool> done;
    table.DoAction(guest, [&](bool ok) { done.push_back(ok); });
    auto& engine = engine::Engine::Current();
    const double limit = engine.time().time() + 30;
    while (!table.inMove && engine.time().time() < limit) {
      engine.Frame();
      table.KeepPosUpdate(guest);
    }
    ASSERT_TRUE(table.inMove) << "carrying the meal to the table";
    framework::Send::SendMsg(interruption, {1});

    EXPECT_EQ(table.tokens.HasBookNum(), 0) << framework::EnumName(interruption);
    EXPECT_FALSE(table.foodGO->activeSelf());
    EXPECT_FALSE(table.inMove);
    // Compares the whole list: the callback must have come exactly once, with false.
    EXPECT_EQ(done, std::vector<bool>{false}) << "the passenger's task is told the meal is off";
    const engine::vec3 stood = guest.transform().position();
    for (int frame = 0; frame < 10; ++frame) {
      engine.Frame();
      table.KeepPosUpdate(guest);
    }
    EXPECT_EQ(guest.transform().position(), stood) << "no longer led to the table";
  }
}

}  // namespace
}  // namespace game
