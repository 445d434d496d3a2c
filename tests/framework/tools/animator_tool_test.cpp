/*
 * Plays states through AnimatorTool::PlayAnimation on a real animator and checks the length it
 * returns, the state it leaves playing and the warnings it logs. The fixture's two clips last two
 * seconds and one second, so the returned length tells which clip was used. The tests vary the
 * blend time, the repeat flag and the condition of the animator itself.
 */
#include "framework/tools/animator_tool.h"

#include "../framework_test.h"
#include "engine/anim/animator.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"

namespace framework {
namespace {

using testing::FrameworkTest;

class AnimatorToolTest : public FrameworkTest {
 protected:
  AnimatorToolTest() {
    auto controller = std::make_shared<engine::AnimatorController>();
    auto clip = [](const char* name, float seconds) {
      auto made = std::make_shared<engine::AnimationClip>(name);
      made->Position("Bone", {{0, engine::vec3(0)}, {seconds, engine::vec3(1)}});
      return made;
    };
    controller->Layer("Base").State("Idle", clip("Idle", 2)).State("Walk", clip("Walk", 1));
    engine::Object& actor = engine.scene().Create("Actor");
    // The clips move a target named Bone, so the actor gets a child of that name.
    engine.scene().Create("Bone", &actor);
    animator = &actor.Add<engine::Animator>(controller);
  }
  engine::Animator* animator = nullptr;
};

TEST_F(AnimatorToolTest, PlaysAStateAndGivesItsLength) {
  EXPECT_FLOAT_EQ(AnimatorTool::PlayAnimation(animator, "Walk", 0, 0, 0, true), 1);
  EXPECT_EQ(animator->currentState(0), "Walk");
  // With 0.5 as the fourth argument the animator is still blending from Walk right after the call,
  // yet the length returned is already Idle's 2.
  EXPECT_FLOAT_EQ(AnimatorTool::PlayAnimation(animator, "Idle", 0, 0.5f, 0, true), 2);
  EXPECT_TRUE(animator->IsInTransition(0));
}

TEST_F(AnimatorToolTest, WithoutRepeatAPlayingStateGoesOn) {
  AnimatorTool::PlayAnimation(animator, "Walk", 0, 0, 0, true);
  animator->Step(0.5f);
  // Half of the one-second Walk has run. With false the time stays at 0.5; the same call with
  // true, below, starts the state again from 0.
  EXPECT_FLOAT_EQ(AnimatorTool::PlayAnimation(animator, "Walk", 0, 0, 0, false), 1);
  EXPECT_NEAR(animator->normalizedTime(0), 0.5f, 1e-5f);
  AnimatorTool::PlayAnimation(animator, "Walk", 0, 0, 0, true);
  EXPECT_NEAR(animator->normalizedTime(0), 0, 1e-5f);
}

TEST_F(AnimatorToolTest, AnUnusableAnimatorGivesZeroWithAWarning) {
  EXPECT_EQ(AnimatorTool::PlayAnimation(nullptr, "Walk", 0, 0, 0, true), 0);
  animator->SetEnabled(false);
  EXPECT_EQ(AnimatorTool::PlayAnimation(animator, "Walk", 0, 0, 0, true), 0);
  EXPECT_EQ(Logged(engine::LogLevel::Warning, "Animator is null"), 1);
  EXPECT_EQ(Logged(engine::LogLevel::Warning, "Animator is not active and enabled"), 1);
}

}  // namespace
}  // namespace framework
