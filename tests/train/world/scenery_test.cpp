/*
 * Checks how trees, stones and rails are placed along the track, carried back with the ride and
 * replaced at the front. A piece keeps a sideways offset and a track distance, and its position
 * comes from the lane's sample at that distance. The placement rules can be tested on bare values,
 * while the moving pieces need a built world and some time to run. One further test covers a
 * component that gathers listed objects under its own.
 */
#include <algorithm>

#include "train/scenery/fix_order.h"
#include "train/scenery/follow_train_view.h"
#include "world_fixture.h"

namespace game {
namespace {

using framework::SendType;

class SceneryTest : public testing::WorldTest {
 protected:
  // Valid only after InitWorld, which the tests using it call first.
  static WorldDecorate& Decorate() { return *World().worldDecorate; }
};

TEST_F(SceneryTest, NothingGrowsOnThePlatformSideAlongThePlatform) {
  const struct {
    float across;
    float distance;
    // At 12 across, the hidden stretch begins between 60 and 62 and ends between 226.5 and 228.
    // Offsets of zero or below stay visible at the distances tried.
    bool hidden;
  } cases[] = {{12, 60, false},  {12, 62, true},   {29, 150, true},  {12, 226.5f, true},
               {12, 228, false}, {-9, 100, false}, {-10, 62, false}, {0, 100, false}};
  for (const auto& [across, distance, hidden] : cases)
    EXPECT_EQ(WorldDecorate::TreeNeedHidden({across, 0, 2}, distance), hidden) << across << " " << distance;
}

TEST_F(SceneryTest, OffsetsStandFarOutOnThePlatformSideOrCloseOnTheOther) {
  InitWorld();
  int far = 0;
  constexpr int kDraws = 2000;
  for (int i = 0; i < kDraws; ++i) {
    const engine::vec3 offset = WorldDecorate::getTreePosOffset();
    // Nothing may fall between -8 and 10, which keeps the track itself free.
    EXPECT_TRUE((offset.x >= 10 && offset.x <= 29) || (offset.x >= -10 && offset.x <= -8)) << offset.x;
    EXPECT_TRUE(offset.z >= 0 && offset.z <= 3) << offset.z;
    EXPECT_EQ(offset.y, 0);
    if (offset.x > 0) ++far;
  }
  // About 1600 of the 2000 draws should be positive. The margin of 0.04 is some 4.5 standard
  // deviations, so chance alone hardly ever breaks it.
  EXPECT_NEAR(static_cast<double>(far) / kDraws, 0.8, 0.04);
}

TEST_F(SceneryTest, PiecesRunBackAndAreReplacedAtTheFrontSoTheCountsStay) {
  InitWorld();
  ASSERT_TRUE(RunUntil([] { return World().moveState == WorldMgr::TrainMoveState::Move; }, 30));
  Frames(25);  // at up to 20 units a second, every piece has been replaced at least once
  EXPECT_EQ(Decorate().TreeViewList.Count(), WorldDecorate::treeNum);
  EXPECT_EQ(Decorate().StoreViewList.Count(), WorldDecorate::StoneNum);
  EXPECT_EQ(World().RailViewList.Count(), WorldMgr::RailNum);
  // The rail runs on without a gap: on the straight test lane the pieces lie one piece length apart.
  std::vector<RailMark*> marks;
  Eng().scene().FindAll(marks);
  std::vector<float> rails;
  for (const RailMark* mark : marks) rails.push_back(mark->transform().position().z);
  ASSERT_EQ(rails.size(), static_cast<size_t>(WorldMgr::RailNum));
  // Replaced pieces change places along the track, so scene order says nothing about position;
  // neighbours can be compared only after sorting.
  std::ranges::sort(rails);
  for (size_t i = 1; i < rails.size(); ++i) EXPECT_NEAR(rails[i] - rails[i - 1], WorldMgr::RailGap, 1e-3f) << i;
  EXPECT_EQ(OtherErrors(), 0);
}

TEST_F(SceneryTest, APiecePlacedByTrackDistanceFollowsTheLane) {
  InitWorld();
  auto& piece = Eng().scene().Create("Piece");
  FollowTrainView view;
  view.SetData({12, 0, 1}, piece, 150);
  const engine::SplineSample& sample = Lanes().GetByDistance(150);
  const engine::vec3 expected = sample.position + sample.rotation * engine::vec3{12, 0, 1};
  EXPECT_NEAR(glm::distance(piece.transform().position(), expected), 0, 1e-4f);
  // The track's own +x is the platform's side, which lies at -x in the world.
  EXPECT_LT(piece.transform().position().x, 0);
  EXPECT_FALSE(view.isComplete());
  // Sets the distance to the exact limit, where the piece already counts as finished. No SetPos is
  // needed, as the position is not read again.
  view.CurAtLength = FollowTrainView::FollowMaxLenght + NewCarriageViewMgr::StartPos;
  EXPECT_TRUE(view.isComplete());
}

// A piece keeps its parent's inverse between frames: once the parent moves or turns, it must be worked out again.
TEST_F(SceneryTest, APieceFollowsItsLaneWhenItsParentMovesOrTurns) {
  InitWorld();
  auto& holder = Eng().scene().Create("Holder");
  auto& piece = Eng().scene().Create("Piece");
  piece.SetParent(&holder, false);
  FollowTrainView view;
  view.SetData({12, 0, 1}, piece, 150);
  const auto expectOnTheLane = [&](std::string_view when) {
    const engine::SplineSample& sample = Lanes().GetByDistance(view.CurAtLength);
    const engine::vec3 expected = sample.position + sample.rotation * engine::vec3{12, 0, 1};
    EXPECT_NEAR(glm::distance(piece.transform().position(), expected), 0, 1e-3f) << when;
    // A dot product of 1 means equal unit quaternions; the negated one, though the same rotation,
    // would give -1 and fail.
    EXPECT_NEAR(glm::dot(piece.transform().rotation(), sample.rotation), 1, 1e-5f) << when;
  };
  expectOnTheLane("at rest");
  // The track distance stays at 150 here, so the expected world position is unchanged and the
  // piece must make up for the parent's move alone.
  holder.transform().SetPosition({3, 0, -40});
  view.SetPos();
  expectOnTheLane("moved");
  holder.transform().SetEulerAngles({0, 30, 0});
  view.CurAtLength = 120;
  view.SetPos();
  expectOnTheLane("turned");
}

TEST_F(SceneryTest, FixOrderGathersItsListInOrder) {
  auto& scene = Eng().scene();
  auto& a = scene.Create("A");
  auto& b = scene.Create("B");
  auto& holder = scene.Create("Holder");
  // The holder is switched off before the component is added, so the list can be filled in first;
  // switching it on again is what triggers the gathering.
  holder.SetActive(false);
  scene.Create("Other", &holder);
  b.transform().SetPosition({3, 0, 0});
  holder.transform().SetPosition({1, 0, 0});
  auto& order = holder.Add<FixOrder>();
  order.transformsOrder = {&b, &a};
  holder.SetActive(true);
  // The two listed objects come before "Other", which was a child already and ends up third.
  ASSERT_EQ(holder.childCount(), 3u);
  EXPECT_EQ(holder.child(0).name(), "B");
  EXPECT_EQ(holder.child(1).name(), "A");
  // B keeps its world position: under a holder at x = 1 its local x has to become 2.
  EXPECT_EQ(b.transform().position(), (engine::vec3{3, 0, 0}));
}

}  // namespace
}  // namespace game
