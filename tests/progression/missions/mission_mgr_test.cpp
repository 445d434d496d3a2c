/*
 * Follows missions from being dealt into a world's three slots, through progress and collection,
 * to the refill and a full reset. The first two slots take rows of the mission table that the
 * world's own train can fulfil, and the third takes a repeating mission. Progress arrives as
 * messages that name a mission type, an amount and a world. Row states and slots are kept per
 * world and survive a restart.
 */
#include "progression/missions/mission_mgr.h"

#include "../progression_test.h"
#include "train/model/carriage_upgrade_info.h"

namespace game {
namespace {

using framework::CarriageType;
using framework::LocalSave;
using framework::MissionType;
using framework::Send;
using framework::SendType;

class MissionMgrTest : public testing::ProgressionTest {
 protected:
  static MissionMgr& Missions() { return MissionMgr::Instance(); }
  // Dereferences the result of GetWorld directly, so pass a world that exists; the tests here use
  // 1 to 9.
  static MissionWorldInfo& InWorld(int world) { return *Missions().GetWorld(world); }
  // Index 0 and 1 are the table slots, 2 the repeating one. A refill changes the slot in place, so
  // the reference stays good for the mission that follows.
  static MissionInfo& Slot(int world, int index) { return *InWorld(world).CurMissionList[static_cast<size_t>(index)]; }
  // These three types need no carriage or line to aim at, which lets them repeat without a table
  // row.
  static bool IsRandom(const MissionInfo& slot) {
    return slot.Type() == MissionType::PlayTime || slot.Type() == MissionType::Earn ||
           slot.Type() == MissionType::Serve;
  }
};

TEST_F(MissionMgrTest, AFreshWorldDealsTwoTableMissionsAndOneRepeatingOne) {
  StartGame();
  EXPECT_EQ(Slot(1, 0).DataID(), 7);
  EXPECT_EQ(Slot(1, 1).DataID(), 8);
  const MissionInfo& repeating = Slot(1, 2);
  ASSERT_TRUE(IsRandom(repeating));
  // There is no row to take an ID from, so the number of the type serves as one.
  EXPECT_EQ(repeating.DataID(), static_cast<int>(repeating.Type()));
  EXPECT_EQ(repeating.GetRewardType(), framework::RewardType::Diamond);
  EXPECT_GE(repeating.Reward(), 3);
  EXPECT_LE(repeating.Reward(), 6);
  EXPECT_EQ(Missions().CurMissionList().size(), 3u);
  EXPECT_EQ(Errors(), 0);
}

TEST_F(MissionMgrTest, ASlotIsDealtFromItsOwnWorldsTrainAndAMissingCarriageCountsAsLocked) {
  // Row 7 needs the washrooms, which only the world on screen has bought; row 9 names a carriage no world has.
  const std::string missions =
      std::string(testing::kMissionHeader) +
      "7\tUpgradeLV\tWC\tToilet\tSingle\t2\tRaise a toilet stall to level {0}\tCoin\t50\t6\t0\n"
      "9\tUpgradeLV\tScreen\tCinema\tSingle\t2\tRaise the screen to level {0}\tCoin\t50\t99\t8\n"
      "8\tUpgradeLV\tBed\tSleeper\tSingle\t2\tRaise a berth to level {0}\tCoin\t50\t1\t0\n";
  // The washrooms are unlocked in the world on screen, world 1, before its slots are checked.
  // World 1 can then take rows 7 and 8 and passes over 9, while world 2 is left with row 8 alone.
  StartGameWithMissions(missions, [] { World().Carriages(CarriageType::Toilet)[0]->Unlock(); });
  EXPECT_EQ(Slot(1, 0).DataID(), 7);
  EXPECT_EQ(Slot(1, 1).DataID(), 8);
  EXPECT_EQ(Slot(2, 0).DataID(), 8) << "world 2 has no washrooms yet";
  // A slot with nothing to deal stays in the list with type Null, so the indexes of the others do
  // not shift.
  EXPECT_EQ(Slot(2, 1).Type(), MissionType::Null) << "nothing else it can do";
  for (int world = 1; world <= 9; ++world)
    EXPECT_EQ(InWorld(world).GetMissionData(9)->State(), MissionState::Idle) << world;
}

TEST_F(MissionMgrTest, PlayTimeCountsInEveryWorldAndProgressForNoWorldIsIgnored) {
  StartGame();
  std::vector<MissionInfo*> playing;
  for (int world = 1; world <= 9; ++world) {
    MissionInfo& slot = Slot(world, 2);
    // Replaces whatever was dealt at random, so that all nine worlds count the same type from
    // zero.
    slot.SetData(MissionType::PlayTime, 5, 3);
    playing.push_back(&slot);
  }
  // World 0 stands for all worlds when the type is PlayTime. World 10 does not exist, so of these
  // three messages only the first counts and every slot ends at 1.
  Send::SendMsg(SendType::MissionValueAdd, {MissionType::PlayTime, 1.0, 0});
  Send::SendMsg(SendType::MissionValueAdd, {MissionType::Earn, 50.0, 0});
  Send::SendMsg(SendType::MissionValueAdd, {MissionType::PlayTime, 1.0, 10});
  for (const MissionInfo* slot : playing) EXPECT_EQ(slot->CurValue(), 1);
  // Naming world 3 moves that slot alone, from 1 to 2.
  Send::SendMsg(SendType::MissionValueAdd, {MissionType::PlayTime, 1.0, 3});
  EXPECT_EQ(Slot(3, 2).CurValue(), 2);
  EXPECT_EQ(Slot(4, 2).CurValue(), 1);
}

TEST_F(MissionMgrTest, ALevelMissionFollowsAnyLineOfItsKindAndPaysAndRefillsWhenCollected) {
  StartGame();
  MissionInfo& berth = Slot(1, 0);  // a berth to level 2, 300 coins
  ASSERT_EQ(berth.DataID(), 7);
  EXPECT_FALSE(berth.CanComplete());
  // Collecting too early must leave the slot as it is, with neither a payment nor a refill.
  berth.CompleteMission();
  EXPECT_EQ(berth.DataID(), 7) << "unfinished: nothing happens";

  // The second berth of the sleeper, not the one the row names, reaches level 2.
  auto& bed =
      *World().Carriages(CarriageType::Sleeper)[0]->GetCarriageUpgradeInfo(framework::CarriageUpgradeType::Bed)[1];
  bed.ForceUpgrade();
  bed.ForceUpgrade();
  ASSERT_TRUE(berth.CanComplete());
  const double coins = Wallet().GetCoin();
  // Drops what the upgrades sent, so the counts below cover the collection alone.
  messages.clear();
  berth.CompleteMission();
  EXPECT_DOUBLE_EQ(Wallet().GetCoin(), coins + 300);
  const auto done = Heard(SendType::MissionComplete);
  ASSERT_EQ(done.size(), 1u);
  // The message carries 7, the row just finished, although the slot already holds another mission
  // by now.
  EXPECT_EQ(done[0].numbers, (std::vector<double>{0, 7, 1}));
  EXPECT_EQ(Heard(SendType::MissionValueAdd).size(), 1u) << "the paid coins count as earnings";
  EXPECT_NE(berth.DataID(), 7) << "refilled at once";
  EXPECT_EQ(InWorld(1).GetMissionData(7)->State(), MissionState::Complete);
  EXPECT_EQ(Missions().GetCurWorldHasCompleteMissionNum(1), 1);

  const int next = berth.DataID();
  RestartGame();
  // The slot is looked up afresh, because the restart loads the missions again and the old
  // reference belongs to the run before.
  EXPECT_EQ(Slot(1, 0).DataID(), next) << "slots survive a restart";
  EXPECT_EQ(InWorld(1).GetMissionData(7)->State(), MissionState::Complete);
}

TEST_F(MissionMgrTest, AResetDealsEveryWorldAgain) {
  StartGame();
  // Marks the row as complete without going through a slot, so no reward is paid and no refill
  // happens. Doing after the reset shows that the state was cleared and the row dealt again.
  InWorld(1).GetMissionData(7)->Complete();
  // World 2 is not the one on screen; its count falling from 4 to 0 shows the reset reaches the
  // others too.
  InWorld(2).SetCompleteMissionNum(4);
  Missions().Reset();
  EXPECT_EQ(InWorld(1).GetMissionData(7)->State(), MissionState::Doing) << "dealt again";
  EXPECT_EQ(Slot(1, 0).DataID(), 7);
  EXPECT_EQ(Missions().GetCurWorldHasCompleteMissionNum(2), 0);
  EXPECT_TRUE(IsRandom(Slot(2, 2)));
}

}  // namespace
}  // namespace game
