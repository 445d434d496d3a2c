/*
 * Checks how a carriage hands out its pieces of equipment, how a passenger uses and pays for one,
 * and how pieces are freed, unlocked and recycled. Each test has the fixture's MakeCarriage build
 * a carriage with a given number of pieces, then drives them directly: SetUse reserves a piece,
 * DoAction starts the passenger's activity and RunFor lets its time pass. Results are read from
 * the flags on the piece, the callback, the change in coins, and the messages and log lines the
 * fixture has recorded.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "equipment_fixture.h"
#include "train/equipment/equipment_seats.h"

namespace game {
namespace {

using engine::LogLevel;
using engine::vec3;
using framework::CarriageType;
using framework::CarriageUpgradeType;
using framework::SendType;

using testing::EquipmentTest;

TEST_F(EquipmentTest, FreeEquipmentIsTheFirstUnlockedIdlePieceFromEitherEnd) {
  auto& building = MakeCarriage<EquipmentBase>(Carriage(CarriageType::Dining), 4);
  auto piece = [&](int i) { return building.EquipmentsList[static_cast<size_t>(i)].get(); };
  ASSERT_EQ(building.EquipmentsList.size(), 4u);
  for (int i = 1; i < 4; ++i) piece(i)->IsUnlock = true;  // piece 0 stays locked
  // The search from the front skips locked piece 0 and gives 1, while the search from the back
  // starts at 3.
  EXPECT_EQ(building.GetNoInusedEquipment(false), piece(1));
  EXPECT_EQ(building.GetNoInusedEquipment(true), piece(3));
  piece(1)->SetUse(true);
  piece(3)->SetUse(true);
  // With 1 and 3 reserved and 0 locked, piece 2 is the one left, so both directions must meet on
  // it.
  EXPECT_EQ(building.GetNoInusedEquipment(false), piece(2));
  EXPECT_EQ(building.GetNoInusedEquipment(true), piece(2));
  piece(2)->SetUse(true);
  EXPECT_EQ(building.GetNoInusedEquipment(false), nullptr);
  EXPECT_EQ(building.GetNoInusedEquipment(true), nullptr);
}

TEST_F(EquipmentTest, NearerEntryWinsAndATieOrAMissingSecondEntryIsHandled) {
  auto& building = MakeCarriage<EquipmentBase>(Carriage(CarriageType::Dining), 0);
  EXPECT_EQ(building.GetNearCheckPos({0, 0, 3}), building.CheckPos.get());
  EXPECT_EQ(building.GetNearCheckPos({0, 0, -1}), building.CheckPos2.get());
  EXPECT_EQ(building.GetNearCheckPos({0, 0, 0}), building.CheckPos2.get()) << "a tie gives the second entry";

  auto& oneDoor = MakeCarriage<EquipmentBase>(Carriage(CarriageType::Dining), 0, false);
  // The error is logged while the carriage is being made, before anyone asks for an entry. The
  // lookup below then gives CheckPos even for a point on the side where the second entry would
  // have won.
  EXPECT_EQ(Logged(LogLevel::Error, "CheckPos2 == null"), 1);
  EXPECT_EQ(oneDoor.GetNearCheckPos({0, 0, -4}), oneDoor.CheckPos.get());
}

TEST_F(EquipmentTest, ASeatIsReservedUsedPaidOnceAndFreed) {
  CarriageInfo& cafe = Carriage(CarriageType::Cybercafe);
  // Only this line is raised above level 0, and that happens before the carriage is made, so piece
  // 0 comes up unlocked and piece 1 stays locked.
  cafe.GetCarriageUpgradeInfo(CarriageUpgradeType::GameSeat)[0]->SetLevel(1);
  auto& building = MakeCarriage<EquipmentComputer>(cafe, 2);
  auto* seat = dynamic_cast<EquipmentComputer*>(building.GetNoInusedEquipment(false));
  ASSERT_NE(seat, nullptr);
  EXPECT_EQ(seat->Data, cafe.GetCarriageUpgradeInfo(CarriageUpgradeType::GameSeat)[0]);
  EXPECT_FALSE(building.EquipmentsList[1]->IsUnlock) << "its line is still at level 0";

  NewCustomerView& guest = Passenger();
  seat->SetUse(true);
  ASSERT_NE(seat->GetActionPos(), nullptr);
  std::vector<bool> done;
  const double before = Coins();
  seat->DoAction(guest, [&](bool ok) { done.push_back(ok); });
  EXPECT_EQ(guest.LastTriggerName(), "PC_Play");
  EXPECT_NEAR(guest.transform().position().y, 0.5f, 1e-5) << "held on the seat";
  EXPECT_TRUE(seat->IsUsing());
  // The extra 0.2 seconds carry the run past the end of the activity. A list of results, rather
  // than a flag, shows that the callback came once and with true.
  RunFor(seat->Data->Duration() + 0.2);
  EXPECT_EQ(done, std::vector<bool>{true});
  EXPECT_FALSE(seat->IsUsing());
  EXPECT_TRUE(seat->IsComplete);
  float shown = 1;
  const float multiplier = Wallet().GetPassengerIncomeMultiplier(WorldMgr::Instance().CurWorldIndex, shown);
  // The expected pay is ten times the carriage's income, scaled by the wallet's multiplier. The
  // tolerance of 0.5 covers rounding to whole coins.
  EXPECT_NEAR(Coins() - before, cafe.GetMoneyIncome() * 10 * multiplier, 0.5) << "the wallet holds whole coins";
}

TEST_F(EquipmentTest, APassengerWhoStaysKeepsTheSeatAfterBeingPaid) {
  CarriageInfo& cafe = Carriage(CarriageType::Cybercafe);
  cafe.GetCarriageUpgradeInfo(CarriageUpgradeType::GameSeat)[0]->SetLevel(1);
  auto& building = MakeCarriage<EquipmentComputer>(cafe, 1);
  EquipmentBase& seat = *building.EquipmentsList[0];
  NewCustomerView& guest = Passenger();
  // Set before the activity ends, so that its end finds a passenger who stays and leaves the seat
  // reserved.
  StayNextTime(guest, CarriageType::Cybercafe);
  seat.SetUse(true);
  const double before = Coins();
  seat.DoAction(guest, nullptr);
  RunFor(seat.Data->Duration() + 0.2);
  const double paid = Coins() - before;
  EXPECT_GT(paid, 0);
  EXPECT_TRUE(seat.IsUsing());
  seat.UpdatePostTaskStay(guest, 1);
  // Payment came with the end of the activity, but the seat is given up only here. The coins must
  // therefore equal what was measured while the guest still sat.
  seat.EndUse(guest);
  EXPECT_FALSE(seat.IsUsing());
  EXPECT_DOUBLE_EQ(Coins() - before, paid) << "the stay pays nothing more";
}

TEST_F(EquipmentTest, AnUnlockedPieceIsFreeAndGrowsFromNothingToItsSize) {
  auto& building = MakeCarriage<EquipmentBase>(Carriage(CarriageType::Dining), 1);
  EquipmentBase& piece = *building.EquipmentsList[0];
  // The piece starts out reserved and inactive, so the checks after DoUnlock prove that it changes
  // both.
  piece.SetUse(true);
  piece.object().SetActive(false);
  piece.DoUnlock();
  EXPECT_TRUE(piece.IsUnlock && piece.object().activeSelf() && !piece.IsUsing());
  EXPECT_EQ(piece.transform().localScale(), vec3{0});
  RunFor(EquipmentBase::kUnlockGrowSeconds / 2);
  EXPECT_GT(piece.transform().localScale().x, 0);
  // One and a half growing times have passed by now, so the scale must have stopped at exactly 1
  // and not grown on.
  RunFor(EquipmentBase::kUnlockGrowSeconds);
  EXPECT_EQ(piece.transform().localScale(), vec3{1});
}

TEST_F(EquipmentTest, ArrivalFreesReservedEquipmentAndLeavesFreeOnesAlone) {
  auto& building = MakeCarriage<EquipmentBase>(Carriage(CarriageType::Dining), 2);
  building.EquipmentsList[0]->SetUse(true);
  framework::Send::SendMsg(SendType::ForceEquipmentBeNoInuse);
  EXPECT_FALSE(building.EquipmentsList[0]->IsUsing());
  EXPECT_FALSE(building.EquipmentsList[1]->IsUsing());
  building.Init(building.Data);  // a second Init must not register twice or break the release
  building.EquipmentsList[1]->SetUse(true);
  framework::Send::SendMsg(SendType::ForceEquipmentBeNoInuse);
  EXPECT_FALSE(building.EquipmentsList[1]->IsUsing());
}

TEST_F(EquipmentTest, RecycleLeavesEveryPieceBareAndTheCarriageEmpty) {
  auto& building = MakeCarriage<EquipmentBase>(Carriage(CarriageType::Dining), 2);
  // Recycle empties the list, so the piece is held by reference to read its fields afterwards.
  EquipmentBase& piece = *building.EquipmentsList[0];
  piece.IsUnlock = true;
  piece.SetUse(true);
  building.BookCleaner();
  building.Recycle();
  EXPECT_TRUE(building.EquipmentsList.empty());
  EXPECT_EQ(building.BookCleanerNum(), 0);
  EXPECT_FALSE(piece.IsUnlock || piece.IsUsing() || piece.BelongBuilding || piece.Data);
}

TEST_F(EquipmentTest, BartendersShortenAStoolsUse) {
  CarriageInfo& bar = Carriage(CarriageType::Bar);
  bar.GetCarriageUpgradeInfo(CarriageUpgradeType::Stools)[0]->SetLevel(1);
  const auto bartenders = bar.GetCarriageUpgradeInfo(CarriageUpgradeType::Bartender);
  ASSERT_FALSE(bartenders.empty());
  bartenders[0]->SetLevel(std::min(3, bartenders[0]->refCarriageUpgrade->MaxLevel));
  int levels = 0;
  for (auto* line : bartenders) levels += line->Level();
  auto& building = MakeCarriage<EquipmentBar>(bar, 1);
  EquipmentBase& stool = *building.EquipmentsList[0];
  // Levels are summed over all bartender lines, and each takes effect as a tenth in the divisor: 3
  // levels turn a use of 13 seconds into 13 / 1.3 = 10.
  const double expected = stool.Data->Duration() / (1 + 0.1 * levels);
  NewCustomerView& guest = Passenger();
  bool done = false;
  stool.SetUse(true);
  stool.DoAction(guest, [&](bool) { done = true; });
  EXPECT_EQ(Heard(SendType::CallBar).size(), 1u);
  // The use has to end within 0.1 seconds either side of the expected time.
  RunFor(expected - 0.1);
  EXPECT_FALSE(done);
  RunFor(0.2);
  EXPECT_TRUE(done);
}

}  // namespace
}  // namespace game
