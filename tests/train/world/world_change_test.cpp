/*
 * Changes, resets and unlocks worlds, and checks that the scene, the saved data and the messages
 * agree afterwards. A change tells the data first and the scene second, then leaves the train
 * standing at a station with reception open. The carriage model has to outlive all of this,
 * because views point into it. The second fixture follows the walking graph, which is rebuilt over
 * several frames and reports its end by message.
 */
#include <algorithm>
#include <vector>

#include "framework/time/delay_call_back_mgr.h"
#include "train/model/carriage_mgr.h"
#include "world_fixture.h"

namespace game {
namespace {

using framework::LocalSave;
using framework::Send;
using framework::SendType;

class WorldChangeTest : public testing::WorldTest {
 protected:
  // Where a type was first heard among the messages, or the end.
  [[nodiscard]] size_t FirstAt(SendType type) const {
    // A type that was not heard gives the size of the list and so sorts after each type that was.
    return static_cast<size_t>(
        std::ranges::find_if(messages, [&](const Message& message) { return message.type == type; }) -
        messages.begin());
  }
  static int Pieces() { return World().RailViewList.Count(); }
};

TEST_F(WorldChangeTest, EachWorldIsBuiltFromItsModelWithItsRailsTreesAndStones) {
  const struct {
    int world;
    int model;
    int rails;
  } cases[] = {{1, 1, WorldMgr::RailNum}, {5, 2, WorldMgr::World2RailNum}, {9, 3, WorldMgr::RailNum}};
  // The three cases fit a cycle of three models: world 5 gives (5 - 1) % 3 + 1 = 2. The first case
  // enters the world the game already stands in, which must still rebuild it and send the
  // messages.
  InitWorld();
  for (const auto& [world, model, rails] : cases) {
    // Cleared for each world, so that exactly one WorldChange_Info can be expected below.
    messages.clear();
    World().ChangeToWorld(world);
    EXPECT_EQ(World().CurWorldIndex, world);
    EXPECT_EQ(LocalSave::GetInt(WorldMgr::CurIndex_SAVE_KEY, 0), world);
    EXPECT_EQ(World().worldGO->name(), fmt::format("World{}(Clone)", model)) << world;
    EXPECT_EQ(World().railPlatform->ItemGO->name(), fmt::format("Rail_PlatformW{}(Clone)", model)) << world;
    EXPECT_EQ(Pieces(), rails) << world;
    EXPECT_EQ(World().worldDecorate->TreeViewList.Count(), WorldDecorate::treeNum);
    EXPECT_EQ(World().worldDecorate->StoreViewList.Count(), WorldDecorate::StoneNum);
    // A world entered is unlocked, and the data hear of it before the scene.
    EXPECT_TRUE(CarriageMgr::Instance().IsWorldUnlock(world)) << world;
    ASSERT_EQ(Heard(SendType::WorldChange_Info).size(), 1u);
    EXPECT_EQ(Heard(SendType::WorldChange_Info)[0].numbers, std::vector<double>{static_cast<double>(world)});
    EXPECT_LT(FirstAt(SendType::WorldChange_Info), FirstAt(SendType::WorldChange_View));
    // Every world starts standing at a station with reception open.
    EXPECT_EQ(World().moveState, WorldMgr::TrainMoveState::Arrive);
    EXPECT_TRUE(World().InReception);
  }
  EXPECT_EQ(OtherErrors(), 0);
}

TEST_F(WorldChangeTest, ASwitchInMidRideStartsTheNewWorldAtAStationAndDropsPendingCalls) {
  InitWorld();
  ASSERT_TRUE(RunUntil([] { return World().moveState == WorldMgr::TrainMoveState::Move; }, 30));
  Frames(3);
  bool fired = false;
  // The call is due after one second and the test runs for two, so it would have fired if the
  // change had kept it.
  framework::DelayCallBackMgr::Instance().DelayCallBack([&] { fired = true; }, 1);
  World().ChangeToWorld(2);
  Frames(2);
  EXPECT_FALSE(fired);
  EXPECT_EQ(World().moveState, WorldMgr::TrainMoveState::Arrive);
  // Exactly zero: the platform is put in place, not slid in as at an ordinary arrival.
  EXPECT_EQ(World().railPlatform->pos.z, 0);
  EXPECT_EQ(TrainLineMgr::Instance().CurLine(), 0u);
  EXPECT_EQ(Pieces(), WorldMgr::World2RailNum);
}

TEST_F(WorldChangeTest, AResetStartsOverInWorldOneAndKeepsTheDiamonds) {
  InitWorld();
  // World, coins, diamonds and the shown world count all leave their starting values first, so the
  // checks can tell a reset from a state that was never touched.
  World().ChangeToWorld(4);
  SetCoins(5000);
  Wallet().SetDiamond(77);
  WorldSwitchMgr::Instance().SetHasShowWorldNum(6);
  messages.clear();
  World().ResetWorld();
  EXPECT_EQ(World().CurWorldIndex, 1);
  EXPECT_TRUE(CarriageMgr::Instance().IsWorldUnlock(1));
  EXPECT_FALSE(CarriageMgr::Instance().IsWorldUnlock(4));
  // Coins belong to a world and are wiped with it, while diamonds are shared and stay.
  EXPECT_EQ(Wallet().GetInfo(4)->Gold(), 0);
  EXPECT_EQ(Wallet().Diamond(), 77);
  EXPECT_EQ(WorldSwitchMgr::Instance().HasShowWorldNum(), WorldSwitchMgr::DefaultShowWorldNum);
  EXPECT_LT(FirstAt(SendType::WorldChange_Info), FirstAt(SendType::WorldChange_View));
  EXPECT_EQ(Pieces(), WorldMgr::RailNum);
  // Nothing of the reset survives a restart differently.
  Restart();
  EXPECT_EQ(LocalSave::GetInt(WorldMgr::CurIndex_SAVE_KEY, 0), 1);
  EXPECT_EQ(Wallet().Diamond(), 77);
  EXPECT_EQ(OtherErrors(), 0);
}

// The carriage views and their equipment keep the model's carriages and lines by plain pointer.
TEST_F(WorldChangeTest, TheCarriagesAndTheirLinesLiveThroughAWorldChangeAndAReset) {
  InitWorld();
  std::vector<engine::Handle<CarriageInfo>> carriages;
  std::vector<engine::Handle<CarriageUpgradeInfo>> lines;
  // Covers the world the game starts in and the one it changes to. The handles turn false once
  // their object is gone, which a plain pointer could not show.
  for (const int world : {1, 4})
    for (const auto& [type, list] : CarriageMgr::Instance().GetCarriageWorldInfo(world)->CarriageDic())
      for (const auto& carriage : list) {
        carriages.emplace_back(*carriage);
        for (const auto& line : carriage->UpgradeInfosList()) lines.emplace_back(*line);
      }
  // all_of is true for an empty list, so the final checks mean something only if lines were
  // collected.
  ASSERT_FALSE(lines.empty());
  World().ChangeToWorld(4);
  CarriageMgr::Instance().CheatAllUnlock();
  World().ResetWorld();
  EXPECT_TRUE(std::ranges::all_of(carriages, [](const auto& carriage) { return bool(carriage); }));
  EXPECT_TRUE(std::ranges::all_of(lines, [](const auto& line) { return bool(line); }));
}

TEST_F(WorldChangeTest, BuyingAWorldUnlocksItAndTellsTheMap) {
  InitWorld();
  World().UnlockWorld(3);
  EXPECT_TRUE(CarriageMgr::Instance().IsWorldUnlock(3));
  ASSERT_EQ(Heard(SendType::WorldUnlock).size(), 1u);
  EXPECT_EQ(Heard(SendType::WorldUnlock)[0].numbers, std::vector<double>{3});
  // Unlocking does not move the player; entering the world is a separate step.
  EXPECT_EQ(World().CurWorldIndex, 1);
}

// --- the walking graph

class PathScanTest : public testing::WorldTest {
 protected:
  static engine::Navigation& Nav() { return Eng().navigation(); }
  // Runs until the next RefreshPathSuccess; whether the graph was still being rebuilt when it came.
  std::optional<bool> NextSuccess(double limit) {
    // There are three outcomes: nothing when no message came in time, otherwise whether a scan was
    // still running. The flag is read inside the condition, at the moment the message is first
    // noticed, because later frames could change it.
    const size_t before = Heard(SendType::RefreshPathSuccess).size();
    bool scanningAtSuccess = false;
    const bool came = RunUntil(
        [&] {
          if (Heard(SendType::RefreshPathSuccess).size() == before) return false;
          scanningAtSuccess = Nav().scanning();
          return true;
        },
        limit);
    if (!came) return std::nullopt;
    return scanningAtSuccess;
  }
};

TEST_F(PathScanTest, TheFirstScanTakesInThePlatformAndWaitsForTheRebuild) {
  InitWorld();
  // The first scan does not finish within InitWorld, so the wait below cannot miss its message.
  EXPECT_EQ(Heard(SendType::RefreshPathSuccess).size(), 0u);
  const auto scanning = NextSuccess(5);
  // Tests that a message came at all; the value inside, checked next, says whether the graph was
  // still being rebuilt.
  ASSERT_TRUE(scanning);
  EXPECT_FALSE(*scanning);
  EXPECT_TRUE(World().JustOneScanPlatform);
  // A row of sixteen passengers, 1.5 apart from the entry point, stands on walkable ground.
  const engine::vec3 entry = World().railEnterTR->transform().position();
  // Sixteen passengers leave 15 gaps of 1.5, so the last one stands 22.5 units from the entry
  // toward -x.
  const engine::vec3 last = entry + engine::vec3{-1.5f * 15, 0, 0};
  const engine::Path walk = Nav().FindPathNow(entry, last);
  ASSERT_FALSE(walk.failed);
  EXPECT_FALSE(walk.partial);
  ASSERT_FALSE(walk.points.empty());
  EXPECT_NEAR(glm::distance(walk.points.back(), last), 0, 0.3f);
}

TEST_F(PathScanTest, ARescanAskedForDuringAScanRunsOnceMoreAfterIt) {
  InitWorld();
  // The requests have to arrive while a scan is running, otherwise they would start one instead of
  // being put off.
  ASSERT_TRUE(RunUntil([] { return Nav().scanning(); }, 1));
  Send::SendMsg(SendType::RefreshPath);
  Send::SendMsg(SendType::TrainRotate, {false});
  // Both requests are noted in one flag: each logs its own warning, yet together they lead to a
  // single repeat.
  EXPECT_TRUE(World().NeedContinueScane);
  EXPECT_EQ(Logged(engine::LogLevel::Warning, "当前已经在异步扫描中了"), 2);
  ASSERT_TRUE(NextSuccess(5));
  // The first message ends the scan that was running, the second ends the repeat. The flag must be
  // down by then, or the scans would go on without end.
  ASSERT_TRUE(NextSuccess(5));
  EXPECT_FALSE(World().NeedContinueScane);
  EXPECT_EQ(Logged(engine::LogLevel::Warning, "需要再重复扫描一次"), 1);
  Frames(2);
  EXPECT_EQ(Heard(SendType::RefreshPathSuccess).size(), 2u);
  // The start of a lane change asks for nothing.
  Send::SendMsg(SendType::TrainRotate, {true});
  Frames(1);
  EXPECT_EQ(Heard(SendType::RefreshPathSuccess).size(), 2u);
}

}  // namespace
}  // namespace game
