#include "../train_test.h"
#include "engine/core/scene.h"
#include "train/equipment/equipment_luggage.h"
#include "train/equipment/equipment_sleep.h"
#include "train/equipment/luggage_mgr.h"

namespace game {
namespace {

using framework::SendType;

class LuggageTest : public testing::TrainTest {
 protected:
  LuggageTest() {
    Start();
    LuggageMgr::Instance().Init();
  }
  static engine::Scene& Scene() { return engine::Engine::Current().scene(); }
  static EquipmentLobby& Seat() { return Scene().Create("Seat").Add<EquipmentLobby>(); }
  static EquipmentLuggage_Auto& Rack() { return Scene().Create("Rack").Add<EquipmentLuggage_Auto>(); }
};

TEST_F(LuggageTest, SeatsTakeFreeRacksInTheOrderTheyAskedAndTheRestWait) {
  auto& first = Seat();
  auto& second = Seat();
  auto& rack = Rack();
  LuggageMgr::Instance().Update();
  EXPECT_EQ(first.putEquip.get(), &rack);
  EXPECT_EQ(rack.EquipmentSleep.get(), &first);
  EXPECT_FALSE(second.putEquip);
  EXPECT_TRUE(LuggageMgr::Instance().equipmentLuggages.empty());

  auto& later = Rack();
  LuggageMgr::Instance().Update();
  EXPECT_EQ(second.putEquip.get(), &later);
  EXPECT_TRUE(LuggageMgr::Instance().CallSleep.empty());
}

TEST_F(LuggageTest, AWorldChangeDropsBothListsAndSaysSoWhenSeatsWereWaiting) {
  Seat();
  Seat();
  framework::Send::SendMsg(SendType::WorldChange_View, {2});
  EXPECT_TRUE(LuggageMgr::Instance().CallSleep.empty());
  EXPECT_EQ(Errors(), 1);
  Rack();
  LuggageMgr::Instance().Update();
  EXPECT_EQ(LuggageMgr::Instance().equipmentLuggages.size(), 1u) << "nobody waits any more";
}

}  // namespace
}  // namespace game
