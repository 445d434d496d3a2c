/*
 * Plays a small controller on a tree of bones and reads the result off the transforms. Each moving
 * state holds the hips at its own height (Idle 0, Walk 1, Run 2, Sit -1), so the height alone
 * tells which state shows, or how far a fade between two has come. The tests set triggers and
 * parameters, run frames, and compare heights, arm angles and state names.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"

namespace engine {
namespace {

// Paths start below the animated model, and the clips and model.Find use the same strings.
// Renaming a bone in the fixture therefore means changing these too.
constexpr std::string_view kHips = "Root/Hips";
constexpr std::string_view kLeftArm = "Root/Hips/Spine/L_UpperArm";
constexpr std::string_view kRightArm = "Root/Hips/Spine/R_UpperArm";

// A clip that holds the hips at height y for `length` seconds.
std::shared_ptr<AnimationClip> Hold(const char* name, float y, float length = 1, bool loop = true) {
  auto clip = std::make_shared<AnimationClip>(name, loop);
  // Two equal keys make the height constant over the whole clip, so the time within the clip
  // doesn't disturb the blend checks.
  clip->Position(kHips, {{0, {0, y, 0}}, {length, {0, y, 0}}});
  return clip;
}

// Builds the controller that the tests share. The order of the transitions matters: from any
// state, Sit is listed before Idle, and one test depends on it. Sit lasts 0.5 s, doesn't loop and
// goes on to Idle at its end; Run takes its speed from MoveAnimSpeed; Rest has no clip, so it
// leaves the bones in their rest pose.
std::shared_ptr<AnimatorController> Passenger() {
  auto controller = std::make_shared<AnimatorController>();
  controller->Trigger("Walk").Trigger("Sit").Trigger("Idle").Float("Speed").Float("MoveAnimSpeed", 1);
  auto carry = std::make_shared<AnimationClip>("Carry");
  carry->Rotation(kRightArm, {{0, {-90, 0, 0}}, {1, {-90, 0, 0}}});
  carry->Rotation(kLeftArm, {{0, {-90, 0, 0}}, {1, {-90, 0, 0}}});  // outside the mask: must not show
  controller->Layer("Base")
      .State("Idle", Hold("Idle", 0))
      .State("Walk", Hold("Walk", 1))
      .State("Sit", Hold("Sit", -1, 0.5f, false))
      .State("Run", Hold("Run", 2), 1, "MoveAnimSpeed")
      .State("Rest", nullptr)
      .Transition("Idle", "Walk", {{"Walk"}}, 0.2f)
      .Transition(std::string(kAnyState), "Sit", {{"Sit"}}, 0)
      .Transition(std::string(kAnyState), "Idle", {{"Idle"}}, 0)
      .Transition("Walk", "Run", {{"Speed", Compare::Greater, 3}}, 0)
      .Then("Sit", "Idle", 0);
  // This is layer 1 and starts at weight 0, so the arm isn't raised until a test sets the weight.
  controller->Layer("Carrying", 0, {std::string(kRightArm)}).State("Carry", carry);
  return controller;
}

class AnimatorTest : public ::testing::Test {
 protected:
  // The animator member is already added when this body creates the bones, but no frame has run
  // yet.
  AnimatorTest() {
    Object& root = scene.Create("Root", &model);
    Object& hips = scene.Create("Hips", &root);
    Object& spine = scene.Create("Spine", &hips);
    scene.Create("L_UpperArm", &spine);
    scene.Create("R_UpperArm", &spine);
    scene.Create("Head", &spine).transform().SetLocalPosition({0, 5, 0});
  }
  void Run(float seconds) {
    // The small margin keeps rounding in the summed frame times from costing one frame more than
    // asked.
    const double end = engine.time().time() + seconds - 1e-4;
    while (engine.time().time() < end) engine.Frame();
  }
  float HipsY() { return model.Find(kHips)->transform().localPosition().y; }
  float ArmX(std::string_view arm) {
    const float x = model.Find(arm)->transform().localEulerAngles().x;
    // Brings the angle into the signed range, so 270 reads as -90.
    return x > 180 ? x - 360 : x;
  }

  // These members are built in the order declared, and each needs those before it: host, engine,
  // scene, model, animator.
  FixedHost host{std::filesystem::temp_directory_path()};
  Engine engine{host};
  Scene& scene = engine.scene();
  Object& model = scene.Create("Customer");
  Animator& animator = model.Add<Animator>(Passenger());
};

TEST_F(AnimatorTest, TriggerFadesIntoItsStateAndIsSpentOnIt) {
  engine.Frame();
  EXPECT_TRUE(animator.IsInState("Idle"));
  animator.SetTrigger("Walk");
  engine.Frame();
  EXPECT_TRUE(animator.IsInState("Walk"));
  EXPECT_TRUE(animator.IsInTransition());
  EXPECT_FALSE(animator.GetBool("Walk"));
  Run(0.1f);
  // About half of the 0.2 s fade from height 0 to 1 has passed. The wide tolerance allows for the
  // frame that began it.
  EXPECT_NEAR(HipsY(), 0.5f, 0.1f);
  Run(0.15f);
  EXPECT_FALSE(animator.IsInTransition());
  EXPECT_FLOAT_EQ(HipsY(), 1);
  // Walk goes to Run above a Speed of 3, and with a fade of 0 s the change is complete in one
  // frame.
  animator.SetFloat("Speed", 5);
  engine.Frame();
  EXPECT_TRUE(animator.IsInState("Run"));
}

TEST_F(AnimatorTest, CrossFadeWeightsFollowTheSecondsAndACutFadeGoesOnFromItsBlend) {
  engine.Frame();
  animator.CrossFade("Walk", 0.5f);
  Run(0.25f);
  EXPECT_NEAR(animator.fadeWeight(), 0.5f, 0.04f);
  EXPECT_NEAR(HipsY(), 0.5f, 0.04f);
  const float reached = HipsY();
  animator.CrossFade("Run", 0.5f);  // from the half-way blend, not from Idle or Walk
  engine.Frame();
  EXPECT_NEAR(HipsY(), reached, 0.1f);
  Run(0.25f);
  // Half way from the reached 0.5 to Run's 2 is 1.25. A fade starting from Idle would give 1 and
  // one from Walk 1.5, both outside the tolerance.
  EXPECT_NEAR(HipsY(), (reached + 2) / 2, 0.1f);
  Run(0.3f);
  EXPECT_FLOAT_EQ(HipsY(), 2);
  animator.Play("Idle");
  engine.Frame();
  EXPECT_FLOAT_EQ(HipsY(), 0);
}

TEST_F(AnimatorTest, StateThatDoesNotLoopEndsAndLeavesByItsExit) {
  engine.Frame();
  animator.SetTrigger("Sit");
  engine.Frame();
  EXPECT_TRUE(animator.IsInState("Sit"));
  Run(0.3f);
  // 0.3 s of a 0.5 s clip is 0.6.
  EXPECT_NEAR(animator.normalizedTime(), 0.6f, 0.05f);
  EXPECT_FLOAT_EQ(HipsY(), -1);
  // 0.55 s in all is past the clip's 0.5 s, so the exit to Idle has been taken.
  Run(0.25f);
  EXPECT_TRUE(animator.IsInState("Idle"));
  EXPECT_FLOAT_EQ(HipsY(), 0);
}

TEST_F(AnimatorTest, AnyStateTransitionSkipsItsOwnStateAndUnknownNamesChangeNothing) {
  engine.Frame();
  animator.SetTrigger("Idle");  // already idle: the trigger waits
  Run(0.5f);
  EXPECT_TRUE(animator.GetBool("Idle"));
  // The time has run on to half of the 1 s clip, so Idle wasn't started over.
  EXPECT_NEAR(animator.normalizedTime(), 0.5f, 0.05f);
  animator.SetTrigger("Fly");
  animator.Play("Fly");
  engine.Frame();
  EXPECT_TRUE(animator.IsInState("Idle"));
}

TEST_F(AnimatorTest, TransitionsFromAnyStateComeFirstAndInTheOrderTheyWereListed) {
  engine.Frame();
  animator.SetTrigger("Walk");
  Run(0.3f);
  ASSERT_TRUE(animator.IsInState("Walk"));
  // Walk -> Run holds as well, but Sit is taken first, and before Idle, which waits for the next turn.
  animator.SetFloat("Speed", 5);
  // Idle is set before Sit, the reverse of their listing, so the result shows that the listing
  // decides and not the order of setting.
  animator.SetTrigger("Idle");
  animator.SetTrigger("Sit");
  engine.Frame();
  EXPECT_TRUE(animator.IsInState("Sit"));
  EXPECT_TRUE(animator.GetBool("Idle"));
  // One transition is taken in a frame; the Idle trigger has kept until now.
  engine.Frame();
  EXPECT_TRUE(animator.IsInState("Idle"));
  EXPECT_FLOAT_EQ(animator.currentStateLength(), 1);
}

TEST_F(AnimatorTest, LayerOverridesOnlyTheBonesOfItsMaskByItsWeight) {
  engine.Frame();
  EXPECT_EQ(animator.layerCount(), 2);
  EXPECT_FLOAT_EQ(ArmX(kRightArm), 0);
  animator.SetLayerWeight(1, 1);
  engine.Frame();
  EXPECT_NEAR(ArmX(kRightArm), -90, 0.01f);
  EXPECT_NEAR(ArmX(kLeftArm), 0, 0.01f);
  animator.SetLayerWeight(1, 0.5f);
  // Half weight blends from where the arm stands: from 0 towards -90 gives -45. Without this reset
  // the arm would still be at -90 and stay there.
  model.Find(kRightArm)->transform().SetLocalRotation(quat{1, 0, 0, 0});  // nothing else poses the arm
  engine.Frame();
  EXPECT_NEAR(ArmX(kRightArm), -45, 0.01f);
  EXPECT_EQ(model.Find("Root/Hips/Spine/Head")->transform().localPosition(), vec3(0, 5, 0));  // no clip moves it
}

TEST_F(AnimatorTest, StateSpeedFollowsItsParameterAndTheReportedLength) {
  animator.Play("Run");
  animator.SetFloat("MoveAnimSpeed", 2);
  animator.speed = 0.5f;
  EXPECT_FLOAT_EQ(animator.currentStateLength(), 1);
  animator.SetFloat("MoveAnimSpeed", 4);
  Run(0.25f);
  // The rate is 4 * 0.5 = 2, so 0.25 s covers half of the 1 s clip.
  EXPECT_NEAR(animator.normalizedTime(), 0.5f, 0.02f);
  // This is the clip's own length, without animator.speed: divided by 0.5 it would be 1. An
  // unknown name gives 0.
  EXPECT_FLOAT_EQ(animator.ClipLength("Sit"), 0.5f);
  EXPECT_FLOAT_EQ(animator.ClipLength("Dance"), 0);
}

TEST_F(AnimatorTest, RebindStartsOverAndKeepsTheFirstRestPose) {
  // Moved before anything plays, so 0.25 is the rest height that the animator has to remember.
  model.Find(kHips)->transform().SetLocalPosition({0, 0.25f, 0});
  animator.Play("Walk");
  animator.SetFloat("Speed", 1);
  engine.Frame();
  EXPECT_FLOAT_EQ(HipsY(), 1);
  animator.Rebind();  // mid-walk: the hips stand at 1 now, but rest at 0.25
  EXPECT_TRUE(animator.IsInState("Idle"));
  EXPECT_FLOAT_EQ(animator.GetFloat("Speed"), 0);
  animator.Play("Rest");
  // A step of 0 poses the bones without time passing. Had Rebind taken the current pose as the
  // rest pose, the hips would stay at 1.
  animator.Step(0);
  EXPECT_FLOAT_EQ(HipsY(), 0.25f);
}

TEST_F(AnimatorTest, CopiesPlayOnTheirOwnBones) {
  Object& original = scene.CreateTemplate("Rig");
  Object& hips = scene.Create("Hips", &scene.Create("Root", &original));
  // No clip uses 7, so the template's hips would show it if a copy posed them by mistake.
  hips.transform().SetLocalPosition({0, 7, 0});
  original.Add<Animator>(Passenger());
  Object& first = scene.Instantiate(original);
  Object& second = scene.Instantiate(original);
  engine.Frame();
  first.Get<Animator>()->CrossFade("Walk", 0);
  engine.Frame();
  EXPECT_FLOAT_EQ(first.Find(kHips)->transform().localPosition().y, 1);
  // The second copy is still in Idle: the state isn't shared between copies of one controller.
  EXPECT_FLOAT_EQ(second.Find(kHips)->transform().localPosition().y, 0);
  EXPECT_FLOAT_EQ(hips.transform().localPosition().y, 7);
  first.SetActive(false);  // off the roster, and back on
  first.SetActive(true);
  engine.Frame();
  EXPECT_TRUE(first.Get<Animator>()->IsInState("Walk"));
}

TEST_F(AnimatorTest, AnAnimatorNotPosingKeepsTimeAndTransitionsAndPosesOnAskingAgain) {
  engine.Frame();
  animator.posing = false;
  animator.SetTrigger("Sit");
  // Longer than the 0.5 s of Sit, so its exit to Idle must have been taken without any posing.
  Run(0.6f);
  EXPECT_TRUE(animator.IsInState("Idle")) << "the sit ran to its end and went on, unseen";
  animator.SetTrigger("Walk");
  Run(0.5f);
  EXPECT_TRUE(animator.IsInState("Walk"));
  EXPECT_FALSE(animator.IsInTransition());
  EXPECT_EQ(HipsY(), 0) << "the bones are left as they were";
  animator.posing = true;
  // Poses at once, with no frame in between.
  animator.PoseNow();
  EXPECT_FLOAT_EQ(HipsY(), 1);
}

}  // namespace
}  // namespace engine
