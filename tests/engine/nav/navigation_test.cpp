#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string_view>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/nav/avoidance_agent.h"
#include "engine/nav/ground.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_surface.h"
#include "engine/nav/navigation.h"
#include "engine/nav/seeker.h"

namespace engine {
namespace {

// Agents walk this high above the floor, as the game's figures do.
constexpr float kAgentHeight = 2.5f;

// Starts one search from its Update, in the middle of a frame, and notes when the answer comes.
class Asker : public Component {
 public:
  Asker(vec3 start, vec3 goal) : start_(start), goal_(goal) {}
  void Update() override {
    if (asked_) return;
    asked_ = true;
    askedFrame = Engine::Current().time().frameCount();
    object().Get<Seeker>()->StartPath(start_, goal_, [this](const Path& path) {
      answer = path;
      answeredFrame = Engine::Current().time().frameCount();
      scanningWhenAnswered = Engine::Current().navigation().scanning();
    });
  }
  std::optional<Path> answer;
  uint64_t askedFrame = 0;
  uint64_t answeredFrame = 0;
  bool scanningWhenAnswered = false;

 private:
  vec3 start_, goal_;
  bool asked_ = false;
};

class NavigationTest : public ::testing::Test {
 protected:
  // A floor slab whose top is at y = 0.
  NavSurface& Floor(vec3 center, vec2 size) {
    return Box("floor", {center.x, -0.1f, center.z}, {size.x, 0.2f, size.y});
  }
  NavSurface& Wall(vec3 center, vec3 size) {
    NavSurface& wall = Box("wall", center, size);
    wall.kind = NavSurface::Kind::Obstacle;
    return wall;
  }
  NavSurface& Box(std::string name, vec3 center, vec3 size) {
    Object& object = scene.Create(std::move(name));
    object.transform().SetPosition(center);
    NavSurface& surface = object.Add<NavSurface>();
    surface.size = size;
    return surface;
  }
  Asker& Ask(vec3 start, vec3 goal) {
    Object& object = scene.Create("asker");
    object.Add<Seeker>();
    return object.Add<Asker>(start, goal);
  }
  NavAgent& Walker(vec3 at) {
    Object& object = scene.Create("walker");
    object.transform().SetPosition({at.x, kAgentHeight, at.z});
    return object.Add<NavAgent>();
  }
  // Runs frames until `done` holds or `seconds` of game time have passed; returns whether it held.
  bool RunUntil(const std::function<bool()>& done, double seconds) {
    const double limit = engine.time().time() + seconds;
    while (!done()) {
      if (engine.time().time() > limit) return false;
      engine.Frame(false);
    }
    return true;
  }
  // A floor 20 x 10 cut at x = 0 by a wall with a door 0.9 wide at z = 0: room for one walker (0.6 across).
  void Doorway() {
    Floor({0, 0, 0}, {20, 10});
    Wall({0, 1, -2.725f}, {0.4f, 2, 4.55f});
    Wall({0, 1, 2.725f}, {0.4f, 2, 4.55f});
    navigation.Scan();
  }
  static float Length(const std::vector<vec3>& points) {
    float length = 0;
    for (size_t i = 1; i < points.size(); ++i) length += glm::distance(points[i - 1], points[i]);
    return length;
  }
  static float Across(vec3 a, vec3 b) { return glm::length(vec2(a.x - b.x, a.z - b.z)); }

  // Workers of its own, so that an update's tiles are built ahead on any machine.
  static DeviceFacts WithWorkers() {
    DeviceFacts device;
    device.processors = 4;
    return device;
  }
  FixedHost host{std::filesystem::temp_directory_path(), 1, WithWorkers()};
  Engine engine{host};
  Scene& scene = engine.scene();
  Navigation& navigation = engine.navigation();
};

TEST(LineCircleExit, GivesWhereTheLineLeavesTheCircleOrItsNearestPoint) {
  const struct {
    vec3 from, to;
    float radius, factor;
  } cases[] = {
      {{0, 0, 0}, {4, 0, 0}, 1, 0.25f},    // from the centre out
      {{-2, 5, 0}, {2, -5, 0}, 1, 0.75f},  // through it; heights do not count
      {{-4, 0, 3}, {4, 0, 3}, 1, 0.5f},    // beside it: the nearest point
      {{2, 0, 0}, {4, 0, 0}, 1, -0.5f},    // beyond it: behind the start
      {{1, 0, 1}, {1, 0, 1}, 1, 0},        // no line at all
  };
  for (const auto& [from, to, radius, factor] : cases)
    EXPECT_FLOAT_EQ(LineCircleExit({0, 0, 0}, from, to, radius), factor) << from.x << " " << to.x;
}

TEST_F(NavigationTest, PathGoesRoundAnObstacleAtTheAgentsHeightAndComesAFrameLater) {
  Floor({0, 0, 0}, {20, 20});
  Wall({0, 1, 0}, {1, 2, 12});  // across the straight line, from z = -6 to 6
  navigation.Scan();
  const vec3 start{-5, kAgentHeight, 0};
  const vec3 goal{5, kAgentHeight, 0};
  Asker& asker = Ask(start, goal);

  engine.Frame(false);
  ASSERT_EQ(asker.askedFrame, engine.time().frameCount());
  EXPECT_FALSE(asker.answer) << "answered in the frame it was asked";
  engine.Frame(false);
  ASSERT_TRUE(asker.answer);
  EXPECT_EQ(asker.answeredFrame, asker.askedFrame + 1);
  const Path& path = *asker.answer;
  ASSERT_FALSE(path.failed);
  EXPECT_FALSE(path.partial);
  ASSERT_GE(path.points.size(), 3u);
  for (vec3 point : path.points) EXPECT_FLOAT_EQ(point.y, kAgentHeight);
  EXPECT_LT(Across(path.points.front(), start), 0.2f);
  EXPECT_LT(Across(path.points.back(), goal), 0.2f);
  // Round the end of the wall: out past z = 6 (plus the agent's radius) and back.
  float widest = 0;
  for (vec3 point : path.points) widest = std::max(widest, std::abs(point.z));
  EXPECT_GT(widest, 6.2f);
  EXPECT_GT(Length(path.points), 2 * std::sqrt(5.5f * 5.5f + 6.3f * 6.3f) - 0.5f);
}

TEST_F(NavigationTest, GoalOutOfReachEndsAtTheNearestReachablePoint) {
  Floor({-5, 0, 0}, {10, 4});  // x from -10 to 0
  Floor({8, 0, 0}, {4, 4});    // an island from x = 6 to 10, across a gap
  Box("room", {-5, 0, 5}, {2, 0.2f, 2}).kind = NavSurface::Kind::Walkable;
  Wall({-5, 1, 5}, {3, 2, 3});  // a floor fully covered: nothing of it is left to walk on
  navigation.Scan();
  const float edge = -0.3f;  // the floor's end, less the agent's radius
  const struct {
    vec3 goal;
    vec3 end;
  } cases[] = {
      {{8, kAgentHeight, 1}, {edge, kAgentHeight, 1}},           // on the island
      {{40, kAgentHeight, -1}, {edge, kAgentHeight, -1}},        // far off any floor
      {{-5, kAgentHeight, 2.8f}, {-5, kAgentHeight, 2 - 0.3f}},  // beside the floor, near its side
  };
  for (const auto& [goal, end] : cases) {
    const Path path = navigation.FindPathNow({-8, kAgentHeight, 0}, goal);
    ASSERT_FALSE(path.failed);
    EXPECT_TRUE(path.partial) << goal.x;
    EXPECT_LT(Across(path.points.back(), end), 0.2f)
        << goal.x << " ends at " << path.points.back().x << ", " << path.points.back().z;
  }
  EXPECT_TRUE(navigation.FindPathNow({30, kAgentHeight, 0}, {-8, 0, 0}).failed) << "a start off the graph";
}

TEST_F(NavigationTest, UpdateInsideABoxIsSpreadOverFramesAndSearchesWaitForIt) {
  Floor({0, 0, 0}, {30, 8});
  NavSettings settings;
  settings.tilesPerFrame = 1;
  navigation.Scan(settings);
  const vec3 start{-10, kAgentHeight, 0};
  const vec3 goal{10, kAgentHeight, 0};
  EXPECT_EQ(navigation.FindPathNow(start, goal).points.size(), 2u) << "straight along the open floor";

  // A wall across the floor with a way round at z > 3.
  NavSurface& wall = Wall({0, 1, -1}, {1, 2, 8});
  navigation.UpdateBox(BoundsOf(wall.worldBox()));
  int scanned = 0;
  navigation.WhenScanned([&] { ++scanned; });
  EXPECT_TRUE(navigation.scanning());
  Asker& asker = Ask(start, goal);
  int framesScanning = 0;
  ASSERT_TRUE(RunUntil([&] { return asker.answer.has_value(); }, 5));
  for (; framesScanning < 100 && scanned == 0; ++framesScanning) engine.Frame(false);
  EXPECT_FALSE(asker.scanningWhenAnswered);
  EXPECT_GT(asker.answeredFrame, asker.askedFrame + 1) << "the update took more than a frame";
  EXPECT_EQ(scanned, 1);
  const Path& path = *asker.answer;
  ASSERT_FALSE(path.partial);
  float widest = 0;
  for (vec3 point : path.points) widest = std::max(widest, point.z);
  EXPECT_GT(widest, 3) << "goes round the new wall";
}

// A rebuild asked for around boxes that did not move keeps its tiles; a box that moved, even within the same
// tiles, must still be followed.
TEST_F(NavigationTest, UpdateFollowsAWallMovedWithinItsTilesButKeepsOneLeftWhereItWas) {
  Floor({0, 0, 0}, {30, 8});
  NavSurface& wall = Wall({0, 1, -1}, {1, 2, 8});  // leaves a way round at z > 3
  navigation.Scan();
  const vec3 start{-10, kAgentHeight, 0};
  const vec3 goal{10, kAgentHeight, 0};
  const auto rebuild = [&](vec3 wallAt) {
    const Bounds before = BoundsOf(wall.worldBox());
    wall.transform().SetPosition(wallAt);
    navigation.UpdateBox(before);
    navigation.UpdateBox(BoundsOf(wall.worldBox()));
    ASSERT_TRUE(RunUntil([&] { return !navigation.scanning(); }, 5));
  };
  // Which side the path goes round on: 1 past z = 3, -1 past z = -3, 0 straight along the floor.
  const auto wayRound = [&] {
    const Path path = navigation.FindPathNow(start, goal);
    for (vec3 point : path.points)
      if (std::abs(point.z) > 3) return point.z > 0 ? 1 : -1;
    return 0;
  };
  ASSERT_EQ(wayRound(), 1);
  const struct {
    vec3 wallAt;
    int side;
    std::string_view what;
  } steps[] = {
      {{0, 1, -1}, 1, "left where it was"},
      {{0, 1, 1}, -1, "moved across the floor"},
      {{0, 1, 40}, 0, "moved off the floor"},
      {{0, 1, -1}, 1, "moved back"},
  };
  for (const auto& [wallAt, side, what] : steps) {
    rebuild(wallAt);
    EXPECT_EQ(wayRound(), side) << what;
  }
}

// Tiles further in line are built ahead from the boxes as they stand; a wall that moves in every frame of an
// update must give the graph it gives when each tile is built in its own frame, workers or none.
TEST(NavigationAhead, AWallMovingThroughAnUpdateGivesTheSameGraphWithWorkersAsWithout) {
  const auto run = [](unsigned processors) {
    DeviceFacts device;
    device.processors = processors;
    FixedHost host(std::filesystem::temp_directory_path(), 1, device);
    Engine engine(host);
    const auto box = [&](vec3 center, vec3 size, NavSurface::Kind kind) -> Object& {
      Object& object = engine.scene().Create("box");
      object.transform().SetPosition(center);
      NavSurface& surface = object.Add<NavSurface>();
      surface.size = size;
      surface.kind = kind;
      return object;
    };
    box({0, -0.1f, 0}, {30, 0.2f, 8}, NavSurface::Kind::Walkable);
    NavSettings settings;
    settings.tilesPerFrame = 1;
    engine.navigation().Scan(settings);
    Object& wall = box({0, 1, -1}, {1, 2, 8}, NavSurface::Kind::Obstacle);
    Bounds floor;
    floor.extents = {15, 1, 4};
    engine.navigation().UpdateBox(floor);
    std::vector<std::vector<vec3>> paths;
    for (int frame = 0; engine.navigation().scanning(); ++frame) {
      engine.Frame(false);
      wall.transform().SetPosition({0, 1, frame % 2 ? -1.0f : 1.0f});
    }
    for (const float z : {-3.5f, 0.0f, 3.5f})
      paths.push_back(engine.navigation().FindPathNow({-10, kAgentHeight, z}, {10, kAgentHeight, -z}).points);
    return std::pair(engine.workers().threads(), paths);
  };
  const auto [none, alone] = run(1);
  const auto [some, together] = run(4);
  ASSERT_EQ(none, 0u);
  ASSERT_GT(some, 0u);
  EXPECT_EQ(together, alone);
}

TEST_F(NavigationTest, WalkerReroutesRoundAWallAddedOnItsWay) {
  Floor({0, 0, 0}, {30, 8});
  navigation.Scan();
  NavAgent& walker = Walker({-12, 0, 0});
  const vec3 goal{12, kAgentHeight, 0};
  walker.SetDestination(goal);
  ASSERT_TRUE(RunUntil([&] { return walker.transform().position().x > -6; }, 5));
  NavSurface& wall = Wall({0, 1, -1}, {1, 2, 8});  // leaves a way round at z > 3
  navigation.UpdateBox(BoundsOf(wall.worldBox()));
  bool throughTheWall = false;
  ASSERT_TRUE(RunUntil(
      [&] {
        const vec3 at = walker.transform().position();
        throughTheWall |= std::abs(at.x) < 0.5f && at.z < 2.8f;
        return walker.reached();
      },
      15));
  EXPECT_FALSE(throughTheWall);
  EXPECT_LT(Across(walker.transform().position(), goal), 0.3f);
}

TEST_F(NavigationTest, TwoWalkersPassEachOtherInADoorwayForOneAndBothArrive) {
  Doorway();
  NavAgent& east = Walker({-6, 0, 0});
  NavAgent& west = Walker({6, 0, 0});
  const vec3 eastGoal{6, kAgentHeight, 0};
  const vec3 westGoal{-6, kAgentHeight, 0};
  east.SetDestination(eastGoal);
  west.SetDestination(westGoal);
  float closest = INFINITY;
  ASSERT_TRUE(RunUntil(
      [&] {
        closest = std::min(closest, Across(east.transform().position(), west.transform().position()));
        return east.reached() && west.reached();
      },
      20));
  EXPECT_LT(Across(east.transform().position(), eastGoal), 0.3f);
  EXPECT_LT(Across(west.transform().position(), westGoal), 0.3f);
  EXPECT_FLOAT_EQ(east.transform().position().y, kAgentHeight);
  EXPECT_GT(closest, 0.5f) << "one gave way to the other rather than walking through it";
}

TEST_F(NavigationTest, CrowdsFromBothSidesAllGetThroughADoorwayForOne) {
  Doorway();
  std::vector<NavAgent*> walkers;
  for (int row = 0; row < 3; ++row)
    for (float side : {-1.0f, 1.0f}) {
      const float rowAt = static_cast<float>(row);
      NavAgent& walker = Walker({side * (4 + rowAt), 0, -0.3f * side + static_cast<float>(row % 2) * 0.8f});
      walker.SetDestination({-side * 6, kAgentHeight, (rowAt - 1) * 0.8f});
      walkers.push_back(&walker);
    }
  EXPECT_TRUE(RunUntil([&] { return std::ranges::all_of(walkers, &NavAgent::reached); }, 30));
}

TEST_F(NavigationTest, WalkerGetsPastOneStandingOrSeatedInANarrowCorridor) {
  enum class Blocker { Standing, Locked, MoverOff };
  for (Blocker blocker : {Blocker::Standing, Blocker::Locked, Blocker::MoverOff}) {
    scene.Clear();
    engine.Frame(false);
    Floor({0, 0, 0}, {20, 1.2f});  // one walker wide
    navigation.Scan();
    NavAgent& inTheWay = Walker({0, 0, 0});  // stands: it has no destination
    engine.Frame(false);
    if (blocker == Blocker::Locked) inTheWay.object().Get<AvoidanceAgent>()->locked = true;
    if (blocker == Blocker::MoverOff) inTheWay.SetEnabled(false);  // its avoidance is no longer stepped
    NavAgent& walker = Walker({-8, 0, 0});
    const vec3 goal{8, kAgentHeight, 0};
    walker.SetDestination(goal);
    // Straight through takes under 5 s; the standing one holds it up for a moment (about 2 s) before it walks
    // through, the others not at all.
    const double seconds = blocker == Blocker::Standing ? 10 : 5.5;
    ASSERT_TRUE(RunUntil([&] { return walker.reached(); }, seconds)) << static_cast<int>(blocker);
    EXPECT_LT(Across(walker.transform().position(), goal), 0.3f);
    EXPECT_LT(Across(inTheWay.transform().position(), {0, 0, 0}), 0.01f) << "the one in the way was not pushed";
  }
}

TEST_F(NavigationTest, NewSearchReplacesThePendingOneAndAGoneSeekerHearsNothing) {
  Floor({0, 0, 0}, {20, 4});
  navigation.Scan();
  Object& object = scene.Create("seeker");
  Seeker& seeker = object.Add<Seeker>();
  std::vector<float> answers;
  const auto note = [&](const Path& path) { answers.push_back(path.points.back().x); };
  seeker.StartPath({-5, kAgentHeight, 0}, {5, kAgentHeight, 0}, note);
  seeker.StartPath({-5, kAgentHeight, 0}, {-2, kAgentHeight, 0}, note);
  EXPECT_FALSE(seeker.IsDone());
  engine.Frame(false);
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_NEAR(answers[0], -2, 0.2f);
  EXPECT_TRUE(seeker.IsDone());
  ASSERT_TRUE(seeker.lastPath);

  seeker.StartPath({-5, kAgentHeight, 0}, {5, kAgentHeight, 0}, note);
  object.Destroy();
  engine.Frame(false);
  engine.Frame(false);
  EXPECT_EQ(answers.size(), 1u);
}

TEST_F(NavigationTest, CopyOfALiveWalkerWalksOnItsOwn) {
  Floor({0, 0, 0}, {20, 6});
  navigation.Scan();
  NavAgent& original = Walker({-8, 0, -2});
  original.SetDestination({8, kAgentHeight, -2});  // its search is still pending when it is copied
  NavAgent& copy = *scene.Instantiate(original.object()).Get<NavAgent>();
  copy.transform().SetPosition({-8, kAgentHeight, 2});
  copy.SetDestination({8, kAgentHeight, 2});
  original.object().Destroy();
  ASSERT_TRUE(RunUntil([&] { return copy.reached(); }, 10));
  EXPECT_LT(Across(copy.transform().position(), {8, 0, 2}), 0.3f);
}

TEST_F(NavigationTest, SpeedZeroHaltsAWalkerThatWalksOnWhenGivenSpeedAgain) {
  Floor({0, 0, 0}, {20, 4});
  navigation.Scan();
  NavAgent& walker = Walker({-8, 0, 0});
  walker.SetDestination({8, kAgentHeight, 0});
  ASSERT_TRUE(RunUntil([&] { return walker.transform().position().x > -4; }, 5));
  walker.speed = 0;
  engine.Frame(false);
  const vec3 halted = walker.transform().position();
  for (int i = 0; i < 60; ++i) engine.Frame(false);
  EXPECT_EQ(walker.transform().position(), halted);
  EXPECT_FALSE(walker.reached());
  EXPECT_GT(walker.remainingDistance(), 10);
  walker.speed = 3.5f;
  ASSERT_TRUE(RunUntil([&] { return walker.reached(); }, 10));
  EXPECT_LT(walker.remainingDistance(), walker.stoppingDistance + 1e-3f);
}

}  // namespace
}  // namespace engine
