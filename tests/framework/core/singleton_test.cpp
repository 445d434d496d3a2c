/*
 * Checks when the two kinds of framework singleton come into being, stay unique and are replaced.
 * The plain kind is tied to the running engine, so its test builds engines itself in a loop. The
 * component kind lives on scene objects, so the other tests use the fixture's engine and step its
 * frames. The last two tests cover delayed calls from ToolMgr, one of them stopped through
 * CoDelegator by the handle it returned.
 */
#include "framework/core/singleton.h"

#include <memory>

#include "../framework_test.h"
#include "framework/core/co_delegator.h"
#include "framework/tools/tool_mgr.h"
#include "support/temp_folder.h"

namespace framework {
namespace {

using testing::FrameworkTest;

struct Counter : Singleton<Counter> {
  int count = 0;
};

TEST(SingletonTest, OneInstancePerEngineAndAFreshOneAfterARestart) {
  const testing_support::TempFolder folder("framework-singleton");
  for (int run = 0; run < 2; ++run) {
    engine::FixedHost host(folder.path());
    engine::Engine engine(host);
    EXPECT_EQ(&Counter::Instance(), &Counter::Instance());
    // The increment leaves 1 behind, so the second run reads 0 only if it got a new object.
    EXPECT_EQ(Counter::Instance().count++, 0) << "run " << run;
  }
}

class Manager : public SingletonMonoBehavior<Manager> {};

class SingletonMonoBehaviorTest : public FrameworkTest {};

TEST_F(SingletonMonoBehaviorTest, IsCreatedOnAnObjectNamedAfterItsClass) {
  Manager& manager = Manager::Instance();
  EXPECT_EQ(manager.object().name(), "Manager");
  EXPECT_EQ(&Manager::Instance(), &manager);
  EXPECT_EQ(engine.scene().Find("Manager"), &manager.object());
}

TEST_F(SingletonMonoBehaviorTest, FindsOneAlreadyInTheSceneAndASecondOneDestroysItself) {
  engine::Object& first = engine.scene().Create("Root");
  Manager& kept = first.Add<Manager>();
  EXPECT_EQ(&Manager::Instance(), &kept);

  engine::Object& second = engine.scene().Create("Other");
  second.Add<Manager>();
  // The duplicate's object is marked destroyed within Add itself, but its absence from the scene
  // is checked only after the next frame.
  EXPECT_TRUE(second.destroyed());
  EXPECT_EQ(Logged(engine::LogLevel::Warning, "has instance destory Manager"), 1);
  engine.Frame();
  EXPECT_EQ(&Manager::Instance(), &kept);
  EXPECT_EQ(engine.scene().Find("Other"), nullptr);
}

TEST_F(SingletonMonoBehaviorTest, IsMadeAgainOnceTheHeldOneIsDestroyed) {
  Manager::Instance().object().Destroy();
  engine.Frame();
  EXPECT_FALSE(Manager::Instance().removed());
  EXPECT_EQ(Manager::Instance().object().name(), "Manager");
}

TEST_F(SingletonMonoBehaviorTest, DelayedCallsRunOnTheNextFrameOrAfterGameSeconds) {
  std::vector<std::string> ran;
  ToolMgr::DelayCallBack([&] { ran.emplace_back("next frame"); });
  ToolMgr::DelayCallBack([&] { ran.emplace_back("half a second"); }, 0.5f);
  EXPECT_FALSE(ToolMgr::DelayCallBack(nullptr));
  EXPECT_TRUE(ran.empty());
  engine.Frame();
  EXPECT_EQ(ran, (std::vector<std::string>{"next frame"}));
  // The frame already run plus 0.4 s stays short of the half second; the further 0.2 s goes past
  // it.
  RunFor(0.4);
  EXPECT_EQ(ran.size(), 1u);
  RunFor(0.2);
  EXPECT_EQ(ran, (std::vector<std::string>{"next frame", "half a second"}));
}

TEST_F(SingletonMonoBehaviorTest, AStoppedRoutineNeverRuns) {
  bool ran = false;
  const auto handle = ToolMgr::DelayCallBack([&] { ran = true; }, 0.1f);
  CoDelegator::StopCoroutineEx(handle);
  RunFor(0.5);
  EXPECT_FALSE(ran);
}

}  // namespace
}  // namespace framework
