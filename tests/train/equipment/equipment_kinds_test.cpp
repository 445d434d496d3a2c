/*
 * Runs passengers through WC, bath, bed and lobby seat and checks steps, payment, release and
 * poses. Each test builds a carriage, marks a piece as used and calls DoAction, whose callback
 * ends one step; IsComplete tells whether the visit needs another. The train's move state, set by
 * hand on the world singleton, decides when a bed pays and whether a WC is held between steps.
 * Coins are compared before and after with the price of one use.
 */
#include <vector>

#include "equipment_fixture.h"
#include "train/equipment/equipment_sleep.h"
#include "train/equipment/equipment_wash.h"

namespace game {
namespace {

using engine::vec3;
using framework::CarriageType;
using framework::CarriageUpgradeType;
using MoveState = WorldMgr::TrainMoveState;

class EquipmentKindsTest : public testing::EquipmentTest {
 protected:
  // The WC's and bath's step markers; the seat marker has the place the passenger sits as its first child.
  static void DressWashroom(engine::Object& piece) {
    Marker(piece, "WaitPoint", {0, 0, -1});
    Marker(Marker(piece, "SitPoint", {1, 0, 0}), "Seat", {0, 0.4f, 0});
    Marker(piece, "WashPoint", {-1, 0, 0});
  }

  // Runs one visit step by step as the passenger's task would, and returns how many steps it took.
  int Visit(EquipmentBase& equipment, NewCustomerView& guest) {
    int steps = 0;
    do {
      bool done = false;
      equipment.DoAction(guest, [&](bool) { done = true; });
      ++steps;
      for (int frames = 0; !done && frames < 1000; ++frames) RunFor(0.05);
      EXPECT_TRUE(done);
    } while (!equipment.IsComplete && steps < 5);
    return steps;
  }

  static double Coins() { return Wallet().GetCoin(); }
  // Works out the price with the multiplier of the current world, which includes its satisfaction
  // factor and any boost. The tests allow a difference of 1 because the wallet rounds to whole
  // coins.
  static double OneUse(const CarriageInfo& carriage) {
    float shown = 1;
    return carriage.GetMoneyIncome() * 10 *
           Wallet().GetPassengerIncomeMultiplier(WorldMgr::Instance().CurWorldIndex, shown);
  }
};

TEST_F(EquipmentKindsTest, AWcVisitWaitsUnpaidThenPaysForSeatAndBasin) {
  CarriageInfo& toilet = Carriage(CarriageType::Toilet);
  auto& building = MakeCarriage<EquipmentToilet>(toilet, 1, true, DressWashroom);
  auto& wc = dynamic_cast<EquipmentToilet&>(*building.EquipmentsList[0]);
  ASSERT_TRUE(wc.IsUnlock);
  EXPECT_EQ(wc.GetActionPos(), wc.waitPoint.get());
  NewCustomerView& guest = Passenger();
  const double before = Coins();
  // The ride has to be on before the wait step, for at a station the WC would be let go after it.
  WorldMgr::Instance().moveState = MoveState::Move;
  wc.SetUse(true);
  bool waited = false;
  wc.DoAction(guest, [&](bool) { waited = true; });
  EXPECT_TRUE(waited) << "the wait step takes no time";
  EXPECT_FALSE(wc.IsComplete);
  EXPECT_TRUE(wc.IsUsing()) << "held between steps during the ride";
  EXPECT_EQ(wc.GetActionPos(), wc.sitPoint.get());
  // The wait step was done by hand above, so seat and basin are left. After the last one the WC is
  // free and its next position is the waiting point again.
  EXPECT_EQ(Visit(wc, guest), 2);
  EXPECT_NEAR(Coins() - before, 2 * OneUse(toilet), 1) << "seat and basin pay";
  EXPECT_FALSE(wc.IsUsing());
  EXPECT_EQ(wc.GetActionPos(), wc.waitPoint.get()) << "ready for the next visit";

  framework::Send::SendMsg(framework::SendType::ForceEquipmentBeNoInuse);
  wc.SetUse(true);
  framework::Send::SendMsg(framework::SendType::ForceEquipmentBeNoInuse);
  EXPECT_TRUE(wc.IsUsing()) << "a WC is not released on arrival";
}

TEST_F(EquipmentKindsTest, AtAStationTheWcIsFreedBetweenSteps) {
  auto& building = MakeCarriage<EquipmentToilet>(Carriage(CarriageType::Toilet), 1, true, DressWashroom);
  EquipmentBase& wc = *building.EquipmentsList[0];
  WorldMgr::Instance().moveState = MoveState::Arrive;
  wc.SetUse(true);
  // The wait step can be run without a callback. It leaves the visit incomplete, yet with the
  // train standing the WC is already free for others.
  wc.DoAction(Passenger(), nullptr);
  EXPECT_FALSE(wc.IsComplete);
  EXPECT_FALSE(wc.IsUsing());
}

TEST_F(EquipmentKindsTest, APassengerWhoStaysOnTheWcSeatPaysOnceAndKeepsIt) {
  CarriageInfo& toilet = Carriage(CarriageType::Toilet);
  auto& building = MakeCarriage<EquipmentToilet>(toilet, 1, true, DressWashroom);
  EquipmentBase& wc = *building.EquipmentsList[0];
  NewCustomerView& guest = Passenger();
  // Forwards the random generator to a run of draws that all let the guest stay. Drawing many more
  // numbers before the visit would use that run up.
  StayNextTime(guest, CarriageType::Toilet);
  WorldMgr::Instance().moveState = MoveState::Move;
  const double before = Coins();
  wc.SetUse(true);
  // The visit completes on the seat, so the basin step and its payment fall away and the WC
  // remains in use.
  EXPECT_EQ(Visit(wc, guest), 2) << "wait and seat";
  EXPECT_NEAR(Coins() - before, OneUse(toilet), 1);
  EXPECT_TRUE(wc.IsUsing());
  // 0.4 is the height of the Seat marker below SitPoint, which itself lies at 0: the guest is
  // placed on the child, not on the step marker.
  EXPECT_NEAR(guest.transform().position().y, 0.4f, 1e-5) << "on the seat";
}

TEST_F(EquipmentKindsTest, ABathPaysOnceAfterItsTimerAndStaysComplete) {
  CarriageInfo& bathroom = Carriage(CarriageType::Bathroom);
  auto& building = MakeCarriage<EquipmentBathroom>(bathroom, 1, true, DressWashroom);
  EquipmentBase& bath = *building.EquipmentsList[0];
  NewCustomerView& guest = Passenger();
  const double before = Coins();
  bath.SetUse(true);
  // Unlike the WC, the bath takes a single step, with one payment, and is released while
  // IsComplete stays true.
  EXPECT_EQ(Visit(bath, guest), 1);
  EXPECT_TRUE(bath.IsComplete);
  EXPECT_FALSE(bath.IsUsing());
  EXPECT_NEAR(Coins() - before, OneUse(bathroom), 1);
}

TEST_F(EquipmentKindsTest, ABedPaysOnlyOnceTheTrainHasMovedAndStandsAgain) {
  auto& world = WorldMgr::Instance();
  const struct {
    MoveState lyingDownIn;
    std::vector<MoveState> then;  // one state per stretch of frames; pays at the last
  } cases[] = {
      {MoveState::Arrive, {MoveState::Arrive, MoveState::Move, MoveState::EnterStation, MoveState::Arrive}},
      {MoveState::Move, {MoveState::Arrive}},
      {MoveState::EnterStation, {MoveState::Arrive}},
  };
  CarriageInfo& sleeper = Carriage(CarriageType::Sleeper);
  auto& building = MakeCarriage<EquipmentSleep>(sleeper, 1);
  EquipmentBase& bed = *building.EquipmentsList[0];
  for (const auto& [lyingDownIn, then] : cases) {
    world.moveState = lyingDownIn;
    NewCustomerView& guest = Passenger();
    bed.SetUse(true);
    bool paid = false;
    const double before = Coins();
    bed.DoAction(guest, [&](bool) { paid = true; });
    // Each round gives the bed 0.2 seconds in the previous state, checks that nothing was paid,
    // and then switches. The last state is set on leaving the loop, and the run after it has to
    // bring the payment.
    for (size_t i = 0; i < then.size(); ++i) {
      RunFor(0.2);
      EXPECT_FALSE(paid) << i;
      world.moveState = then[i];
    }
    RunFor(0.2);
    EXPECT_TRUE(paid);
    EXPECT_FALSE(bed.IsUsing());
    EXPECT_NEAR(Coins() - before, OneUse(sleeper), 1);
  }
}

TEST_F(EquipmentKindsTest, ALowerBunkSleepsOnlyUnderAnOpenBunk) {
  CarriageInfo& sleeper = Carriage(CarriageType::Sleeper);
  const auto beds = sleeper.GetCarriageUpgradeInfo(CarriageUpgradeType::Bed);
  ASSERT_EQ(beds.size(), 4u);
  auto& building = MakeCarriage<EquipmentSleep>(sleeper, 4);
  auto bed = [&](int i) -> EquipmentSleep& {
    return dynamic_cast<EquipmentSleep&>(*building.EquipmentsList[static_cast<size_t>(i)]);
  };
  // Bunk 2 hangs over bunk 0 and bunk 3 over bunk 1. With both at level 0, the beds below them
  // count as upper ones themselves.
  for (int i = 2; i < 4; ++i) beds[static_cast<size_t>(i)]->SetLevel(0);
  EXPECT_TRUE(bed(0).SelfIsUpperBunk());
  EXPECT_TRUE(bed(1).SelfIsUpperBunk());
  // The levels change after the beds were built, so the answer must come from the current level,
  // not from one kept since Init. Opening bunk 2 affects bed 0 alone; bed 1 still has a closed
  // bunk above it.
  beds[2]->SetLevel(1);
  EXPECT_FALSE(bed(0).SelfIsUpperBunk());
  EXPECT_EQ(bed(0).GetAnimType(Passenger()), "Sleep");
  EXPECT_TRUE(bed(1).SelfIsUpperBunk());
  EXPECT_TRUE(bed(2).SelfIsUpperBunk());
}

TEST_F(EquipmentKindsTest, SittingUpInAFourBedSleeperFacesTheAisleMirroredInTheDesert) {
  const struct {
    int world;
    int bed;
    vec3 offset;
    vec3 rotate;
  } cases[] = {
      {1, 0, {0, -0.6f, 0.3f}, {0, -90, 0}},
      {1, 1, {0, -0.6f, -0.4f}, {0, 90, 0}},
      {2, 0, {0.5f, -0.6f, -0.3f}, {0, 90, 0}},
      {2, 3, {0.5f, -0.6f, 0.4f}, {0, -90, 0}},
  };
  auto& building = MakeCarriage<EquipmentSleep>(Carriage(CarriageType::Sleeper), 4);
  for (const auto& [world, index, offset, rotate] : cases) {
    // Set before SleepAnim, which works out offset and rotation from the world at the time of the
    // call.
    WorldMgr::Instance().CurWorldIndex = world;
    auto& bed = dynamic_cast<EquipmentSleep&>(*building.EquipmentsList[static_cast<size_t>(index)]);
    bed.SleepAnim("SThinking", Passenger());
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_NEAR(bed.OffsetPositon[axis], offset[axis], 1e-5) << world << " " << index << " " << axis;
      EXPECT_NEAR(bed.OffsetRotate[axis], rotate[axis], 1e-5) << world << " " << index << " " << axis;
    }
  }
}

TEST_F(EquipmentKindsTest, TeaInBedEndsAfterItsTimeAndCallsBackOnce) {
  auto& building = MakeCarriage<EquipmentSleep>(Carriage(CarriageType::Sleeper), 1);
  auto& bed = dynamic_cast<EquipmentSleep&>(*building.EquipmentsList[0]);
  NewCustomerView& guest = Passenger();
  engine::Object& shadow = Scene().Create("SS2", &guest.object());
  guest.Shadow = shadow;
  bed.JustSitDown(guest);
  EXPECT_FALSE(shadow.activeSelf());
  guest.SetCarry("Book");
  int started = 0;
  int stopped = 0;
  // The first callback is for the end of the tea and the second for its start, which comes within
  // DoDrinkTea itself.
  bed.SetDrinkOverAction([&] { ++stopped; }, [&] { ++started; });
  bed.DoDrinkTea(guest, "Tea");
  EXPECT_EQ(started, 1);
  EXPECT_EQ(guest.handItem, "Tea");
  // The passenger's task holds it in bed every frame.
  auto& engine = engine::Engine::Current();
  const double end = engine.time().time() + EquipmentSleep::kTeaSeconds;
  // Stops just short of the end to show that the tea does not finish early. The ten frames after
  // it pass the end, and the remaining ones show that the callback is not repeated.
  while (engine.time().time() < end - 0.05) {
    engine.Frame();
    bed.KeepPosUpdate(guest);
  }
  EXPECT_EQ(stopped, 0);
  EXPECT_FALSE(shadow.activeSelf());
  for (int frame = 0; frame < 10; ++frame) {
    engine.Frame();
    bed.KeepPosUpdate(guest);
  }
  EXPECT_EQ(stopped, 1);
  EXPECT_EQ(guest.handItem, "Book") << "the hand item from before the tea";
  EXPECT_TRUE(shadow.activeSelf()) << "shown again when the tea ends";
  bed.DoDrinkTea(guest, "Tea");
  EXPECT_EQ(started, 1) << "a callback is forgotten once called";
}

TEST_F(EquipmentKindsTest, OnlyPassengersWithAFemaleSkinListenToMusicOnALobbySeat) {
  engine::Object& carriage = Scene().Create("Lobby");
  auto& seat = Scene().Create("Seat").Add<EquipmentLobby>();
  seat.object().SetParent(&carriage);
  NewCustomerView& guest = Passenger();
  guest.customerInfo.SkinName = "Male_03";
  // The pose is drawn at random, so the ban is checked on each of 200 draws, whereas a single hit
  // is enough for the allowed skin below.
  for (int i = 0; i < 200; ++i) EXPECT_NE(seat.GetAnimType(guest), "Sit_Listen");
  guest.customerInfo.SkinName = "Female_01";
  bool listened = false;
  for (int i = 0; i < 200 && !listened; ++i) listened = seat.GetAnimType(guest) == "Sit_Listen";
  EXPECT_TRUE(listened);
}

TEST_F(EquipmentKindsTest, ZzzShowsOverASleeperInBedOrOnALobbySeatUntilTheBedWakesIt) {
  auto& building = MakeCarriage<EquipmentSleep>(Carriage(CarriageType::Sleeper), 1);
  auto& bed = dynamic_cast<EquipmentSleep&>(*building.EquipmentsList[0]);
  auto& seat = Scene().Create("Seat").Add<EquipmentLobby>();
  NewCustomerView& guest = Passenger();
  engine::Object& zzz = Scene().Create("Sleep", &guest.object());
  guest.SleepFX = zzz;
  engine::Object& shadow = Scene().Create("SS2", &guest.object());
  guest.Shadow = shadow;
  const struct {
    EquipmentSleep* place;
    std::string_view pose;
    bool shown;
  } cases[] = {{&bed, "Sleep", true},      {&bed, "SReading", false},     {&bed, "SThinking", false},
               {&seat, "Sit_Sleep", true}, {&seat, "Sit_JustSit", false}, {&seat, "Sit_Reading", false}};
  for (const auto& [place, pose, shown] : cases) {
    place->SleepAnim(pose, guest);
    EXPECT_EQ(zzz.activeSelf(), shown) << pose;
  }

  // A lower bunk under an open one sleeps; the bed itself wakes its sleeper when it pays.
  WorldMgr::Instance().moveState = MoveState::Move;
  // There is just one bed object here; opening bunk 2 in the carriage data is enough to make bed 0
  // a lower bunk, which takes the sleeping pose.
  Carriage(CarriageType::Sleeper).GetCarriageUpgradeInfo(CarriageUpgradeType::Bed)[2]->SetLevel(1);
  ASSERT_FALSE(bed.SelfIsUpperBunk());
  bed.SetUse(true);
  bool paid = false;
  bed.DoAction(guest, [&](bool) { paid = true; });
  RunFor(0.2);
  EXPECT_TRUE(zzz.activeSelf());
  EXPECT_FALSE(shadow.activeSelf()) << "no blob on the mattress";
  // The guest lay down during the ride, so this arrival makes the bed pay, and the same step has
  // to hide the effect and bring the shadow back.
  WorldMgr::Instance().moveState = MoveState::Arrive;
  RunFor(0.2);
  ASSERT_TRUE(paid);
  EXPECT_FALSE(zzz.activeSelf());
  EXPECT_TRUE(shadow.activeSelf());
}

}  // namespace
}  // namespace game
