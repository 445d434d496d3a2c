/*
 * Checks the random, geometry and bounds helpers through an engine that the shared fixture sets
 * up. The random tests cannot name the number drawn, so they compare sets of results, sorted lists
 * or permutations; exact answers are asked only where a draw is passed in or the seed is repeated.
 * The geometry tests place objects in the fixture's scene and compare positions, names and boxes,
 * with a small tolerance wherever a turn goes through floating point. Log lines are counted by
 * level and text to show which inputs are reported.
 */
#include "framework/random/random_tool.h"

#include <algorithm>
#include <climits>
#include <map>
#include <set>

#include "../framework_test.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "framework/random/bounds_tool.h"
#include "framework/tools/tool_mgr.h"
#include "framework/tools/util.h"

namespace framework {
namespace {

using testing::FrameworkTest;

class RandomTest : public FrameworkTest {};

TEST_F(RandomTest, IntRangesExcludeOrIncludeTheirMaximumAsNamed) {
  std::set<int> open, closed, top;
  // With 400 draws, a value that can come up is all but certain to do so, so each set can be
  // compared with the full range and not just checked for strays.
  for (int i = 0; i < 400; ++i) {
    open.insert(RandomTool::Range(2, 4));
    closed.insert(ToolMgr::RangeWithMax(2, 4));
    // The upper end is INT_MAX, so turning the inclusive range into an exclusive one by adding 1
    // in int would overflow.
    top.insert(ToolMgr::RangeWithMax(INT_MAX - 1, INT_MAX));
  }
  EXPECT_EQ(open, (std::set<int>{2, 3}));
  EXPECT_EQ(closed, (std::set<int>{2, 3, 4}));
  EXPECT_EQ(top, (std::set<int>{INT_MAX - 1, INT_MAX}));
  // Equal bounds give the bound itself, although an excluded maximum would leave nothing to draw.
  EXPECT_EQ(RandomTool::Range(3, 3), 3);
  for (int i = 0; i < 100; ++i) {
    EXPECT_TRUE(RandomTool::TossCoin(1));
    const float f = RandomTool::Range(1.0f, 2.0f);
    EXPECT_TRUE(f >= 1 && f <= 2);
  }
}

TEST_F(RandomTest, ListsComeBackAsPermutations) {
  // The end comes first and is excluded, the start second: (5, 2) gives 2, 3 and 4 in some order,
  // hence the sort.
  auto list = RandomTool::GetRandomIntList(5, 2);
  std::ranges::sort(list);
  EXPECT_EQ(list, (std::vector<int>{2, 3, 4}));
  EXPECT_TRUE(RandomTool::GetRandomIntList(2, 5).empty());
  std::vector<int> shuffled{1, 2, 3, 4, 5, 6};
  RandomTool::MakeListRandom(shuffled);
  // Only the contents are compared, since a shuffle may leave the list in the order it had.
  EXPECT_TRUE(std::ranges::is_permutation(shuffled, std::vector<int>{1, 2, 3, 4, 5, 6}));
}

TEST_F(RandomTest, RandomGetPicksAndMayRemove) {
  std::vector<int> none;
  // An empty list gives a zero value and one error instead of an index out of range.
  EXPECT_EQ(RandomTool::RandomGet(none, false), 0);
  EXPECT_EQ(Logged(engine::LogLevel::Error, "getrandom list is null"), 1);
  std::vector<int> list{7, 8, 9};
  const int taken = RandomTool::RandomGet(list, true);
  EXPECT_EQ(list.size(), 2u);
  // The values are distinct, so a count of 0 shows that the element removed is the one returned.
  EXPECT_EQ(std::ranges::count(list, taken), 0);
  const std::map<std::string, int> dic{{"a", 1}, {"b", 2}};
  // From a map it is the key that comes back, not the value.
  EXPECT_TRUE(dic.contains(RandomTool::RandomGet(dic)));
}

TEST_F(RandomTest, WeightsDecideAndADrawOfTheWholeSumStillPicks) {
  const std::vector<std::string> list{"one", "none", "three"};
  const std::vector<float> weights{1, 0, 3};
  for (int i = 0; i < 300; ++i) EXPECT_NE(RandomTool::RandomWithWeight(list, weights), "none");
  // The running sums of the weights are 1, 1 and 4. A draw of 0.99 stays in the first; a draw of 1
  // has used it up, passes the zero weight and lands on index 2. A draw of 4 is the whole sum and
  // still lands there.
  const struct {
    float draw;
    size_t index;
  } draws[] = {{0, 0}, {0.99f, 0}, {1, 2}, {3.5f, 2}, {4, 2}};
  for (const auto& [draw, index] : draws) EXPECT_EQ(RandomTool::WeightedIndex(weights, draw), index) << draw;
  const std::vector<float> trailingZero{1, 3, 0};
  EXPECT_EQ(RandomTool::WeightedIndex(trailingZero, 4), 1u) << "the last element with weight, not the last";
  // With no weight anywhere there is nothing to fall back on, so the result is empty.
  EXPECT_EQ(RandomTool::WeightedIndex(std::vector<float>{0, 0}, 0), std::nullopt);

  // A single element is returned even though its weight is 0.
  EXPECT_EQ(RandomTool::RandomWithWeight(std::vector<std::string>{"only"}, std::vector<float>{0}), "only");
  EXPECT_EQ(RandomTool::RandomWithWeight(list, std::vector<float>{1}), "one");
  EXPECT_EQ(Logged(engine::LogLevel::Error, "list and weight count is unique"), 1);
}

TEST_F(RandomTest, OneSeedGivesOneRun) {
  std::vector<int> first;
  for (int i = 0; i < 5; ++i) first.push_back(RandomTool::Range(0, 1000));
  // The runs match only if the engine also began from the host's seed and nothing drew a number
  // before the first loop.
  engine.random().Seed(host.Seed());
  std::vector<int> again;
  for (int i = 0; i < 5; ++i) again.push_back(RandomTool::Range(0, 1000));
  EXPECT_EQ(first, again);
}

TEST_F(RandomTest, GeometryHelpers) {
  // With false the turn is in the xy plane: (1, 0) goes to (0, 1) about the origin. With true it
  // is in the xz plane, and y is taken from the centre.
  const engine::vec3 turned = ToolMgr::GetRotPos({1, 0, 5}, {0, 0, 0}, 90, false);
  EXPECT_NEAR(turned.x, 0, 1e-6f);
  EXPECT_NEAR(turned.y, 1, 1e-6f);
  EXPECT_EQ(turned.z, 0);  // the centre's z
  const engine::vec3 aboutY = ToolMgr::GetRotPos({1, 4, 0}, {0, 2, 0}, 90, true);
  EXPECT_NEAR(aboutY.x, 0, 1e-6f);
  EXPECT_NEAR(aboutY.z, 1, 1e-6f);
  EXPECT_EQ(aboutY.y, 2);

  engine::Object& root = engine.scene().Create("root");
  engine::Object& first = engine.scene().Create("first", &root);
  engine::Object& a = engine.scene().Create("a", &first);
  engine::Object& b = engine.scene().Create("b", &first);
  engine::Object& second = engine.scene().Create("second", &root);
  // An inactive object still counts as a leaf and is still found by name further down.
  b.SetActive(false);
  EXPECT_EQ(ToolMgr::GetLeafChilds(&root), (std::vector<engine::Object*>{&a, &b, &second}));
  EXPECT_EQ(ToolMgr::GetLeafChilds(&a), std::vector<engine::Object*>{&a});
  EXPECT_TRUE(ToolMgr::GetLeafChilds(nullptr).empty());
  a.transform().SetPosition({2, 0, 0});
  second.transform().SetPosition({0, 4, 0});
  const std::vector<engine::Object*> nodes{&a, &second};
  EXPECT_EQ(ToolMgr::CalculateCenter(nodes), engine::vec3(1, 2, 0));
  // No nodes give the origin, not a division by a count of zero.
  EXPECT_EQ(ToolMgr::CalculateCenter({}), engine::vec3(0));
  EXPECT_EQ(Util::DeepFind(&root, "b"), &b);
  EXPECT_EQ(Util::DeepFind(&root, "first/a"), &a);
  EXPECT_EQ(Util::DeepFind(&root, "nothing"), nullptr);
}

TEST_F(RandomTest, LookingAtAGoalAboveChangesNothing) {
  engine::Object& node = engine.scene().Create("node");
  node.transform().SetEulerAngles({0, 30, 0});
  const engine::quat before = node.transform().rotation();
  // Without its height the goal falls on the node itself, which leaves no direction to face, so
  // the 30 degree yaw must survive exactly.
  Util::SetLookAt_KeepY(node.transform(), {0, 5, 0}, 0);
  EXPECT_EQ(node.transform().rotation(), before);
  Util::SetLookAt_KeepY(node.transform(), {3, 7, 0}, 0);  // faces +x, level
  EXPECT_NEAR(node.transform().forward().x, 1, 1e-5f);
  EXPECT_NEAR(node.transform().forward().y, 0, 1e-5f);
}

TEST_F(RandomTest, AFixedBoundTurnsWithItsObject) {
  engine::Object& object = engine.scene().Create("box");
  object.transform().SetPosition({10, 0, 0});
  object.transform().SetEulerAngles({0, 90, 0});
  auto& bound = object.Add<FixedBound>();
  bound.LocalCenter = {0, 1, 0};
  // The size acts as half-extents: the 2 along x comes out as an extent of 2 along z after the
  // quarter turn. The local centre lies on the turning axis, so it only moves with the object, to
  // (10, 1, 0).
  bound.LocalBoundSize = {2, 1, 0.5f};
  const engine::Bounds box = bound.GetBounds();
  EXPECT_NEAR(box.center.x, 10, 1e-5f);
  EXPECT_NEAR(box.center.y, 1, 1e-5f);
  EXPECT_NEAR(box.extents.x, 0.5f, 1e-5f);  // the half-depth now lies along x
  EXPECT_NEAR(box.extents.z, 2, 1e-5f);
  const auto corners = BoundsTool::GetBoundsvertex(engine::Bounds{{0, 0, 0}, {1, 2, 3}});
  EXPECT_EQ(corners[0], engine::vec3(-1, -2, -3));
  EXPECT_EQ(corners[7], engine::vec3(1, 2, 3));
  // Index 5 is binary 101: the middle bit is clear and y alone is at its low end.
  EXPECT_EQ(corners[5], engine::vec3(1, -2, 3));
}

}  // namespace
}  // namespace framework
