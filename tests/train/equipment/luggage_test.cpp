/*
 * Covers the two halves of luggage handling: the manager that pairs waiting seats with free racks,
 * and the rack action that moves a suitcase up and down. Seats and racks enter the manager's lists
 * by being created in the scene, and its Update then joins them. On the rack itself, a passenger's
 * first DoAction stores the suitcase and the next one returns it. The callback reports when the
 * flight has landed, or that it could not start.
 */
#include <memory>
#include <string>
#include <vector>

#include "../train_test.h"
#include "agents/passengers/new_customer_view.h"
#include "engine/anim/animator.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "framework/pool/object_pool.h"
#include "train/equipment/building_base.h"
#include "train/equipment/equipment_luggage.h"
#include "train/equipment/equipment_sleep.h"
#include "train/equipment/luggage_mgr.h"
#include "train/model/carriage_info.h"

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
  // Creating the object is all a seat or rack needs to be listed with the manager; the tests
  // register nothing by hand, so the order of these calls is the order of asking.
  static EquipmentLobby& Seat() { return Scene().Create("Seat").Add<EquipmentLobby>(); }
  static EquipmentLuggage_Auto& Rack() { return Scene().Create("Rack").Add<EquipmentLuggage_Auto>(); }
};

// A passenger whose animator is its own, so that the trigger and clip speed a rack sets can be read off it.
class AnimatedPassenger : public NewCustomerView {
 public:
  void Use(engine::Animator& animator) { SetAnimator(&animator); }
};

// Each name gets a trigger, a state and a transition into that state from any other, so the
// triggers a passenger fires are found on its animator.
std::shared_ptr<const engine::AnimatorController> Triggers() {
  auto controller = std::make_shared<engine::AnimatorController>();
  auto& layer = controller->Layer("Base");
  for (const char* name : {"Idle", "Move"}) {
    controller->Trigger(name);
    layer.State(name, nullptr);
    layer.Transition(std::string(engine::kAnyState), name, {{name, engine::Compare::If}}, 0);
  }
  return controller;
}

TEST_F(LuggageTest, SeatsTakeFreeRacksInTheOrderTheyAskedAndTheRestWait) {
  auto& first = Seat();
  auto& second = Seat();
  auto& rack = Rack();
  // Two seats wait for one rack. The seat that asked first gets it, the link is set on both sides,
  // and the rack leaves the list so that it can't be given out again.
  LuggageMgr::Instance().Update();
  EXPECT_EQ(first.putEquip.get(), &rack);
  EXPECT_EQ(rack.EquipmentSleep.get(), &first);
  EXPECT_FALSE(second.putEquip);
  EXPECT_TRUE(LuggageMgr::Instance().equipmentLuggages.empty());

  auto& later = Rack();
  // The second seat stayed in the queue over the first Update and is served without asking anew.
  LuggageMgr::Instance().Update();
  EXPECT_EQ(second.putEquip.get(), &later);
  EXPECT_TRUE(LuggageMgr::Instance().CallSleep.empty());
}

TEST_F(LuggageTest, ARackEnabledAgainBeforeItIsPairedServesOneSeatOnly) {
  auto& rack = Rack();
  // Switching the object off and on enables the rack a second time. If that listed it twice,
  // Update would hand the same rack to both seats below.
  rack.object().SetActive(false);
  rack.object().SetActive(true);  // the train rebuilt on the same world
  auto& first = Seat();
  auto& second = Seat();
  LuggageMgr::Instance().Update();
  EXPECT_EQ(first.putEquip.get(), &rack);
  EXPECT_FALSE(second.putEquip);
  EXPECT_EQ(rack.EquipmentSleep.get(), &first);
}

TEST_F(LuggageTest, AWorldChangeDropsBothListsAndSaysSoWhenSeatsWereWaiting) {
  Seat();
  Seat();
  framework::Send::SendMsg(SendType::WorldChange_View, {2});
  EXPECT_TRUE(LuggageMgr::Instance().CallSleep.empty());
  // Two seats were waiting, yet there is one error: it is logged for the change and not for each
  // seat.
  EXPECT_EQ(Errors(), 1);
  Rack();
  LuggageMgr::Instance().Update();
  // The rack stays in the list because the seats of the old world no longer count as waiting.
  EXPECT_EQ(LuggageMgr::Instance().equipmentLuggages.size(), 1u) << "nobody waits any more";
}

TEST_F(LuggageTest, ASuitcaseFliesOntoTheRackAndBackCountingTheServiceAtOnce) {
  // The last part of the path matches the name of the passenger's suitcase object below, which is
  // how the rack finds the copy to put on its shelf.
  engine::Engine::Current().resources().AddTemplate("Prefab/Luggage/Suitcase", [](engine::Object&) {});
  framework::ObjectPool::Instance().Init();
  auto& rack = Scene().Create("Rack").Add<EquipmentLuggage>();
  engine::Object& shelf = Scene().Create("Shelf");
  shelf.SetParent(&rack.object());
  // The shelf is a child of the rack and the place where the stored copy ends up. Setting it apart
  // from the passenger gives the flight a distance to cover.
  shelf.transform().SetPosition({5, 2, 0});
  engine::Object& body = Scene().Create("Passenger");
  auto& animator = body.Add<engine::Animator>(Triggers());
  auto& guest = body.Add<AnimatedPassenger>();
  guest.Use(animator);
  // A carriage of short activities, whose clips play fast.
  CarriageInfo& brisk = *World().Carriages(framework::CarriageType::Sleeper).front();
  brisk.Duration = 5;
  auto& carriage = Scene().Create("Carriage").Add<BuildingBase>();
  carriage.Data = &brisk;
  // The target carriage is set before the trigger, since the clip speed is taken from that
  // carriage's duration.
  guest.SetTargetBuilding(&carriage);
  guest.SetAnimTrigger(CustomerAnim::Move);
  // The speed must be above 1 here, or the check for 1 after DoAction would pass without any
  // reset.
  ASSERT_GT(animator.speed, 1);
  engine::Object& suitcase = Scene().Create("Suitcase");
  suitcase.SetParent(&guest.object());
  suitcase.transform().SetLocalPosition({0.3f, 1, 0});
  guest.Luggage = suitcase;

  int done = 0;
  rack.DoAction(guest, [&](bool) { ++done; });
  EXPECT_EQ(guest.LastTriggerName(), "Idle");
  EXPECT_FLOAT_EQ(animator.speed, 1) << "standing at the rack plays at its own pace";
  EXPECT_FALSE(suitcase.activeSelf());
  EXPECT_EQ(Heard(SendType::MissionValueAdd).size(), 1u) << "before the flight ends";
  ASSERT_TRUE(rack.stored);
  EXPECT_EQ(rack.stored->parent(), &shelf);
  // The flight takes longer than 0.3 seconds and less than 0.6: the callback is still out after
  // the first wait and has come after the second.
  RunFor(0.3);
  EXPECT_EQ(done, 0);
  RunFor(0.3);
  EXPECT_EQ(done, 1);
  EXPECT_TRUE(rack.IsComplete);
  EXPECT_NEAR(glm::length(rack.stored->transform().position() - shelf.transform().position()), 0, 1e-4);

  // The same passenger calls again, and as its suitcase is stored, this time the rack gives it
  // back.
  rack.DoAction(guest, [&](bool) { ++done; });
  RunFor(0.6);
  EXPECT_EQ(done, 2);
  EXPECT_TRUE(suitcase.activeSelf());
  EXPECT_FALSE(rack.stored->activeSelf()) << "the copy waits hidden on the shelf";
  EXPECT_EQ(Heard(SendType::MissionValueAdd).size(), 1u) << "taking it back is no service";
}

TEST_F(LuggageTest, ARackWithoutATemplateForTheSuitcaseGivesUpAndSaysWhich) {
  framework::ObjectPool::Instance().Init();
  auto& rack = Scene().Create("Rack").Add<EquipmentLuggage>();
  auto& guest = Scene().Create("Passenger").Add<NewCustomerView>();
  engine::Object& trunk = Scene().Create("Trunk");
  trunk.SetParent(&guest.object());
  guest.Luggage = trunk;
  std::vector<bool> done;
  rack.DoAction(guest, [&](bool ok) { done.push_back(ok); });
  // The callback comes at once with false, without any time passing, and no service is counted for
  // the failed attempt.
  EXPECT_EQ(done, std::vector<bool>{false}) << "the passenger's task is not left waiting";
  EXPECT_EQ(Logged(engine::LogLevel::Error, "StorageLuggage is null! Trunk"), 1);
  EXPECT_EQ(Heard(SendType::MissionValueAdd).size(), 0u);
  rack.DoAction(guest, [&](bool ok) { done.push_back(ok); });  // nothing on the rack to take back
  EXPECT_EQ(done, (std::vector<bool>{false, false}));
}

TEST_F(LuggageTest, ARackPassedOnMidFlightLandsTheFirstSuitcaseWithItsCall) {
  engine::Engine::Current().resources().AddTemplate("Prefab/Luggage/Suitcase", [](engine::Object&) {});
  framework::ObjectPool::Instance().Init();
  auto& rack = Scene().Create("Rack").Add<EquipmentLuggage>();
  Scene().Create("Shelf").SetParent(&rack.object());
  // The scene owns the objects made here, so the returned pointer stays good after the lambda
  // ends.
  const auto traveller = [] {
    auto& guest = Scene().Create("Passenger").Add<NewCustomerView>();
    engine::Object& suitcase = Scene().Create("Suitcase");
    suitcase.SetParent(&guest.object());
    guest.Luggage = suitcase;
    return &guest;
  };
  NewCustomerView& sleeper = *traveller();
  NewCustomerView& newcomer = *traveller();
  std::vector<std::string> done;
  rack.DoAction(sleeper, [&](bool) { done.emplace_back("up"); });
  RunFor(0.6);
  // At the next station the sleeper takes its suitcase down while the newcomer, given the same bed, puts its own up.
  rack.DoAction(sleeper, [&](bool) { done.emplace_back("down"); });
  // At 0.2 seconds the suitcase is still on its way down when the newcomer calls.
  RunFor(0.2);
  rack.DoAction(newcomer, [&](bool) { done.emplace_back("newcomer up"); });
  // The newcomer's call finishes the open flight first: the sleeper's callback runs and its
  // suitcase shows again before the new flight begins. Were that callback dropped, the sleeper's
  // task would never end.
  EXPECT_EQ(done, (std::vector<std::string>{"up", "down"}));
  EXPECT_TRUE(sleeper.Luggage->activeSelf());
  RunFor(0.6);
  EXPECT_EQ(done, (std::vector<std::string>{"up", "down", "newcomer up"}));
  EXPECT_FALSE(newcomer.Luggage->activeSelf());
}

}  // namespace
}  // namespace game
