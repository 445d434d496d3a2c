/*
 * Sends walking agents across a small scanned floor and checks how they arrive, halt, pass a
 * doorway and forget a target; the last two tests cover the bar animation loop and a task that
 * waits for a message. A walking test places agents and nodes, gives a target, then steps frames
 * until a condition holds or the engine's clock passes a limit. The floor is scanned in the
 * fixture's constructor, and has to be scanned again once walls are added, before agents are sent
 * off.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>

#include "agents/movement/ai_component.h"
#include "agents/movement/ai_loop_anim.h"
#include "agents/movement/listen_for_event.h"
#include "agents/movement/rvo_ai.h"
#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/core/host.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/nav/avoidance_agent.h"
#include "engine/nav/ground.h"
#include "engine/nav/nav_surface.h"
#include "engine/nav/navigation.h"
#include "engine/nav/seeker.h"
#include "framework/bus/send.h"
#include "train/equipment/path_point_node.h"

namespace game {
namespace {

using engine::vec3;

// Walkers on a floor whose top is at y = 0, 20 across and 10 deep, as the agent managers drive them: the arrival
// test runs after every frame.
class LocomotionTest : public ::testing::Test {
 protected:
  LocomotionTest() {
    // The centre at -0.1 plus half the thickness of 0.2 puts the top at 0.
    Box("floor", {0, -0.1f, 0}, {kFloorX, 0.2f, kFloorZ});
    navigation.Scan();
  }

  engine::NavSurface& Box(std::string name, vec3 center, vec3 size) {
    engine::Object& object = scene.Create(std::move(name));
    object.transform().SetPosition(center);
    auto& surface = object.Add<engine::NavSurface>();
    surface.size = size;
    return surface;
  }
  // A wall across x = 0 with a door one walker wide at z = 0.
  void Doorway() {
    // Each half is 4.55 long around 2.725, so it spans 0.45 to 5: the gap between them is 0.9 wide
    // and the outer ends meet the floor's edge, leaving no way round.
    for (float side : {-1.f, 1.f})
      Box("wall", {0, 1, side * 2.725f}, {0.4f, 2, 4.55f}).kind = engine::NavSurface::Kind::Obstacle;
    navigation.Scan();
  }
  AIComponent& Agent(vec3 at) {
    engine::Object& object = scene.Create("agent");
    // Only x and z come from the caller; the height given is ignored in favour of the one agents
    // walk at.
    object.transform().SetPosition({at.x, AIComponent::DefaulMoveY, at.z});
    object.Add<engine::Seeker>();
    object.Add<engine::AvoidanceAgent>();
    object.Add<RVOAI>();
    auto& agent = object.Add<AIComponent>();
    agent.Init();
    agent.OnCreate();
    agents.push_back(&agent);
    return agent;
  }
  PathPointNode& Node(vec3 at) {
    engine::Object& object = scene.Create("node");
    object.transform().SetPosition(at);
    return object.Add<PathPointNode>();
  }
  void Frame() {
    engine.Frame(false);
    for (AIComponent* agent : agents) agent->CheckIsReach();
  }
  // Returns true once the condition holds and false when time runs out. The limit counts engine
  // time, so a slow machine does not shorten a run. The condition is asked before the clock, so
  // one already met runs no frame, and one met by the last frame still counts.
  bool RunUntil(const std::function<bool()>& done, double seconds) {
    const double limit = engine.time().time() + seconds;
    while (!done()) {
      if (engine.time().time() > limit) return false;
      Frame();
    }
    return true;
  }
  void RunFor(double seconds) {
    // The condition never holds, so the run ends at the time limit and the false result is of no
    // interest. It may overshoot by one frame.
    RunUntil([] { return false; }, seconds);
  }

  static constexpr float kFloorX = 20;
  static constexpr float kFloorZ = 10;
  // The order of these members matters: the engine is built on the host, and the references below
  // are taken from the engine. Destruction runs the other way, so the host outlives the engine.
  engine::FixedHost host{std::filesystem::temp_directory_path()};
  engine::Engine engine{host};
  engine::Scene& scene = engine.scene();
  engine::Navigation& navigation = engine.navigation();
  // Points at components the scene holds; an agent removed from the scene during a test would have
  // to leave this list too, or Frame would call it.
  std::vector<AIComponent*> agents;
};

TEST_F(LocomotionTest, AnAgentReachesItsWaypointAndIsToldOnce) {
  AIComponent& agent = Agent({-8, 0, -3});
  PathPointNode& goal = Node({8, 0, 3});
  int told = 0;
  agent.SetPos(goal, PathRange::InTrain, vec3(0), [&] { ++told; });
  EXPECT_EQ(agent.LastTriggerName(), "Move");
  ASSERT_TRUE(RunUntil([&] { return agent.IsReach(); }, 20));
  EXPECT_LT(engine::GroundDistance(agent.transform().position(), goal.Position()), 0.6f);
  EXPECT_FLOAT_EQ(agent.transform().position().y, AIComponent::DefaulMoveY) << "walks at the agents' height";
  EXPECT_EQ(agent.TargetNode(), nullptr);
  // Its carriage may carry it off the graph during a lane change: at rest it must not count as a walker.
  EXPECT_FALSE(agent.object().Get<engine::AvoidanceAgent>()->walking());
  // Another second of arrival tests after the goal is reached, so that a repeated callback would
  // show up in the count.
  RunFor(1);
  EXPECT_EQ(told, 1);
}

TEST_F(LocomotionTest, AWaypointWithinHalfAUnitIsReachedWithoutAStep) {
  AIComponent& agent = Agent({0, 0, 0});
  const vec3 start = agent.transform().position();
  // The offset of 0.3 and 0.25 is about 0.39 on the ground, inside the half unit. The node sits at
  // the agents' height, so height adds nothing to the distance.
  agent.SetPos(Node({0.3f, AIComponent::DefaulMoveY, 0.25f}), PathRange::Out);
  ASSERT_TRUE(RunUntil([&] { return agent.IsReach(); }, 1));
  EXPECT_EQ(agent.transform().position(), start);
}

TEST_F(LocomotionTest, APathOfOnePointIsWalkedStraightToIt) {
  AIComponent& agent = Agent({-2, 0, 0});
  RVOAI& mover = *agent.AI();
  const vec3 end{3, AIComponent::DefaulMoveY, 1};
  // The path is set by hand on the mover, without SetPos, so that it has exactly one point and no
  // segment to follow.
  mover.vectorPath = std::vector<vec3>{end};
  mover.target = end;
  mover.canMove = true;
  mover.canSearchAgain = false;  // no search replaces the path
  ASSERT_TRUE(RunUntil([&] { return mover.reachedDestination; }, 5));
  EXPECT_LT(engine::GroundDistance(agent.transform().position(), end), 0.5f);
}

TEST_F(LocomotionTest, TwoWalkersMeetingInADoorwayAndASeatedOneInItAllGetThrough) {
  Doorway();
  AIComponent& east = Agent({-6, 0, 0});
  AIComponent& west = Agent({6, 0, 0});
  // The straight line of the east-bound walker, from (-6, 0) to (6, 0.5), passes x = 0.9 at z =
  // 0.29, so this agent stands right in its way just behind the door.
  AIComponent& seated = Agent({0.9f, 0, 0.3f});
  seated.AI()->SetEnabled(false);
  east.SetPos(Node({6, 0, 0.5f}), PathRange::InTrain);
  west.SetPos(Node({-6, 0, -0.5f}), PathRange::InTrain);
  EXPECT_TRUE(RunUntil([&] { return east.IsReach() && west.IsReach(); }, 30));
}

TEST_F(LocomotionTest, AGoalOffTheFloorEndsTheWalkAtItsEdge) {
  AIComponent& agent = Agent({0, 0, 0});
  // The floor ends at x = 10 and z = 5, so the goal lies outside it on both axes.
  agent.SetPos(Node({30, 0, 12}), PathRange::Out);
  RunFor(12);
  const vec3 at = agent.transform().position();
  EXPECT_LE(std::abs(at.x), kFloorX / 2);
  EXPECT_LE(std::abs(at.z), kFloorZ / 2);
  EXPECT_GT(at.x, 8) << "it walked as far as the floor goes";
}

TEST_F(LocomotionTest, ALaneChangeHaltsAWalkerUntilTheGraphIsRebuilt) {
  AIComponent& agent = Agent({-8, 0, 0});
  agent.SetPos(Node({8, 0, 0}), PathRange::InTrain);
  // Half a second under way, so that the halt meets an agent in mid-walk and not one that has yet
  // to start.
  RunFor(0.5);
  agent.StopMoveAtRotte();
  EXPECT_EQ(agent.LastTriggerName(), "Shake");
  const vec3 halted = agent.transform().position();
  framework::Send::SendMsg(framework::SendType::ChangeSpeed);  // a boost starting meanwhile keeps it halted
  RunFor(2);
  EXPECT_LT(glm::distance(agent.transform().position(), halted), 0.05f);
  EXPECT_FALSE(agent.IsReach()) << "a halted agent never arrives";
  // The target given before the halt is still held: the agent resumes and arrives without a second
  // SetPos.
  agent.RefreshPath();
  EXPECT_EQ(agent.LastTriggerName(), "Move");
  EXPECT_TRUE(RunUntil([&] { return agent.IsReach(); }, 15));
}

TEST_F(LocomotionTest, ClearingTheTargetStandsTheAgentAndForgetsTheCallback) {
  AIComponent& agent = Agent({-8, 0, 0});
  bool told = false;
  // The goal is 0.8 away, beyond the half unit that counts as reached at once, so the agent has
  // not arrived by the time the target is cleared.
  agent.SetPos(Node({-7.2f, 0, 0}), PathRange::InTrain, vec3(0), [&] { told = true; });
  agent.ClearTargetPos();
  RunFor(2);
  EXPECT_FALSE(told);
  EXPECT_FALSE(agent.AI()->canMove);
}

// Triggers of a small controller, so that what the agent fires can be read off the animator.
std::shared_ptr<const engine::AnimatorController> Triggers() {
  auto controller = std::make_shared<engine::AnimatorController>();
  auto& layer = controller->Layer("Base");
  for (const char* name : {"Idle", "Move", "Shake", "BarSit", "BarDrink"}) {
    controller->Trigger(name);
    layer.State(name, nullptr);
    // Each trigger leads from any state to the state of its own name, so the triggers can be fired
    // in any order.
    layer.Transition(std::string(engine::kAnyState), name, {{name, engine::Compare::If}}, 0);
  }
  return controller;
}

class AnimatedAgent : public AIComponent {
 public:
  void Use(engine::Animator& animator) { SetAnimator(&animator); }
};

TEST_F(LocomotionTest, TheBarLoopFiresSitAtOnceThenDrinkTwoToFourSecondsLater) {
  engine::Object& object = scene.Create("drinker");
  auto& animator = object.Add<engine::Animator>(Triggers());
  // Not added to the fixture's list, so Frame runs no arrival test for this agent.
  auto& agent = object.Add<AnimatedAgent>();
  agent.Use(animator);
  agent.Init();
  agent.LoopAnim()->StartLoopAnim(agent, "BarSit", "BarDrink");
  Frame();
  EXPECT_EQ(agent.LastTriggerName(), "BarSit");
  const double sat = engine.time().time();
  ASSERT_TRUE(RunUntil([&] { return agent.LastTriggerName() == "BarDrink"; }, 5));
  // The clock was read after the frame that showed the sit, and the drink is also noticed only at
  // a frame's end, so both bounds get 0.05 s of slack.
  EXPECT_GE(engine.time().time() - sat, 2 - 0.05);
  EXPECT_LE(engine.time().time() - sat, 4 + 0.05);
  agent.SetAnimTrigger(CustomerAnim::BarDrink, false);
  EXPECT_FLOAT_EQ(animator.speed, 1) << "the current trigger only refreshes the speed";
}

TEST(ListenForRest, WaitsForTheNextStationAndForgetsOnesBeforeItStarted) {
  engine::FixedHost host{std::filesystem::temp_directory_path()};
  engine::Engine engine{host};
  ListenForRest rest;
  framework::Send::SendMsg(framework::SendType::EnterStation);
  // Messages count from here on. The station sent above must leave the task running, or the wait
  // would end at a stop already past.
  rest.OnStart();
  EXPECT_EQ(rest.OnUpdate(), engine::bt::TaskStatus::Running);
  framework::Send::SendMsg(framework::SendType::CleanerOverEvent);
  EXPECT_EQ(rest.OnUpdate(), engine::bt::TaskStatus::Running) << "only its own message ends it";
  framework::Send::SendMsg(framework::SendType::EnterStation);
  EXPECT_EQ(rest.OnUpdate(), engine::bt::TaskStatus::Success);
  rest.OnEnd();
}

}  // namespace
}  // namespace game
