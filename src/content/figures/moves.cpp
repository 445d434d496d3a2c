/*
 * Builds the figures' animator controller from poses written as short lists of bone angles.
 * Postures such as kSeated are layered with operator+, then Breathing, Swing and Walk spread them
 * over time as a Motion, and Make turns a Motion into an engine clip. FigureController puts the
 * motions of PassengerClips and StaffClips into the base layer as states, and adds a carrying and
 * a drinking layer after it. Order counts twice: the right side of a + wins, and the layers must
 * be created in the order of kCarryLayer and kDrinkLayer. States are tied together by name alone,
 * so a renamed motion must also be renamed in FigureController's literals.
 */
#include "content/figures/moves.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "agents/lost/lost_items_window.h"
#include "agents/movement/customer_anim.h"
#include "content/figures/rig.h"

namespace content::figures {
namespace {

using engine::vec3;
namespace b = bone;

// A bone's local angles in one frame of a pose.
struct Joint {
  std::string_view bone;
  // Degrees, with zero as the rest pose. The left and right limbs mirror each other by keeping x
  // and flipping y and z: a left arm at {-40, 35, 0} pairs with a right arm at {-40, -35, 0}.
  vec3 angles;
};
using Joints = std::vector<Joint>;

// The height of the hips: standing, seated on the origin, lying on the origin.
constexpr vec3 kStand{0, kHipHeight, 0};
// Close to zero, unlike kStand, because the figure's origin lies on the seat and not on the floor:
// whoever places a seated figure must put its root at seat height.
constexpr vec3 kSeat{0, 0.055f, 0};
constexpr vec3 kLie{0, 0.065f, 0};

// One key pose of a motion. The times are in seconds from the start of the clip and run upwards
// through the frames.
struct Frame {
  float time;
  // May be sparse: a bone left out here but named in another frame of the same motion goes back to
  // rest in this one.
  Joints joints;
};

// Lays pose b over pose a. A bone in both takes all three angles from b, they are not summed:
// kSeated + {kLLowerLeg, {70, 0, 0}} bends that knee by 70, not 155, and leaves the other at 85.
// So the general posture comes first and the detail last, and a detail must repeat the y and z it
// wants to keep.
Joints operator+(Joints a, const Joints& b) {
  for (const Joint& joint : b) {
    auto same = std::ranges::find(a, joint.bone, &Joint::bone);
    if (same != a.end())
      same->angles = joint.angles;
    else
      a.push_back(joint);
  }
  // The parameter a was taken by value, so the shared constants stay as they are. Each bone that b
  // adds is looked up before it is appended, so b brings in no duplicates.
  return a;
}

// --- the postures everything else varies

const Joints kArmsDown{{b::kLUpperArm, {0, 0, -6}}, {b::kRUpperArm, {0, 0, 6}}};
// Names both arms as well as the legs, so a seated motion that adds only a head or spine still has
// its hands in the lap.
const Joints kSeated{{b::kLUpperLeg, {-88, 0, -4}}, {b::kRUpperLeg, {-88, 0, 4}},  {b::kLLowerLeg, {85, 0, 0}},
                     {b::kRLowerLeg, {85, 0, 0}},   {b::kLUpperArm, {-25, 0, -8}}, {b::kRUpperArm, {-25, 0, 8}},
                     {b::kLLowerArm, {-45, 0, 0}},  {b::kRLowerArm, {-45, 0, 0}}};
// The quarter turn of the hips is what lays the figure down. A joint for kHips added to this pose
// would replace that turn, so lying motions vary the other bones only.
const Joints kLying = Joints{{b::kHips, {-90, 0, 0}}} + kArmsDown;
// Sitting up with the legs stretched out, as in bed.
const Joints kSittingUp{{b::kLUpperLeg, {-88, 0, -3}}, {b::kRUpperLeg, {-88, 0, 3}}, {b::kSpine, {-8, 0, 0}}};

// A clip in plain data, before Make turns it into the engine's form. The name becomes the state's
// name in FigureController. It is a view, so the text behind it must outlive the Motion.
struct Motion {
  std::string_view name;
  bool loop;
  vec3 hips;  // where the hips rest throughout
  std::vector<Frame> frames;
};

// Every bone any frame names is keyed in every frame: a frame that leaves it out holds it at rest.
std::shared_ptr<const engine::AnimationClip> Make(const Motion& motion) {
  auto clip = std::make_shared<engine::AnimationClip>(std::string(motion.name), motion.loop);
  // Gathers the bones of all frames first, in order of appearance, since a bone may turn up for
  // the first time in a late frame and still needs a key in the early ones.
  std::vector<std::string_view> bones;
  for (const Frame& frame : motion.frames)
    for (const Joint& joint : frame.joints)
      if (std::ranges::find(bones, joint.bone) == bones.end()) bones.push_back(joint.bone);
  for (std::string_view path : bones) {
    std::vector<engine::Key<vec3>> keys;
    for (const Frame& frame : motion.frames) {
      auto found = std::ranges::find(frame.joints, path, &Joint::bone);
      // In TalkThenIdle, for example, the left upper arm is {0, 0, -6} at 0 s, is not named at 0.5
      // s and so gets {0, 0, 0}, and reaches {25, 0, -10} at 1.2 s.
      keys.push_back({frame.time, found == frame.joints.end() ? vec3(0) : found->angles});
    }
    clip->Rotation(path, keys);
  }
  // Each clip keys the hips' position too, with the same value in every frame, so that the height
  // belongs to the state: a change from a standing to a seated state also brings the hips down.
  std::vector<engine::Key<vec3>> hips;
  hips.reserve(motion.frames.size());
  for (const Frame& frame : motion.frames) hips.push_back({frame.time, motion.hips});
  clip->Position(b::kHips, hips);
  return clip;
}

// A pose held with a slow breath: the chest rises a little and falls.
Motion Breathing(std::string_view name, vec3 hips, const Joints& pose, float seconds = 2.4f) {
  // With a pose that names no spine, such as kArmsDown, the chest goes from 0 to -2 degrees and
  // back to 0, since Make fills in the rest angle for the outer frames.
  const Joints in = pose + Joints{{b::kSpine, {-2, 0, 0}}};
  return {name, true, hips, {{0, pose}, {seconds / 2, in}, {seconds, pose}}};
}

// Swings between two poses and back.
Motion Swing(std::string_view name, vec3 hips, const Joints& a, const Joints& b, float seconds) {
  // The last frame repeats the first, so the loop closes without a jump. The time is for the whole
  // round trip: Clap at 0.4 s brings the hands together at 0.2 s.
  return {name, true, hips, {{0, a}, {seconds / 2, b}, {seconds, a}}};
}

// Two strides in one second at normal speed, with each arm swinging against the leg on its side.
// The arms argument is added last in all the frames, so it overrides the swing: with kTrayHand the
// right arm holds still while the left goes on swinging, and with an empty list both swing.
Motion Walk(std::string_view name, const Joints& arms) {
  const Joints stepLeft =
      Joints{{b::kLUpperLeg, {-32, 0, 0}}, {b::kRUpperLeg, {28, 0, 0}},  {b::kRLowerLeg, {35, 0, 0}},
             {b::kLUpperArm, {30, 0, -6}}, {b::kRUpperArm, {-30, 0, 6}}, {b::kSpine, {4, 6, 0}}} +
      arms;
  // kArmsDown gives the arms their hanging angle between two swings; without it they would pass
  // through the rest angle. It has to stand before arms, or it would undo a held tray.
  const Joints pass = Joints{{b::kLLowerLeg, {30, 0, 0}}, {b::kSpine, {4, 0, 0}}} + kArmsDown + arms;
  const Joints stepRight =
      Joints{{b::kRUpperLeg, {-32, 0, 0}}, {b::kLUpperLeg, {28, 0, 0}},   {b::kLLowerLeg, {35, 0, 0}},
             {b::kRUpperArm, {30, 0, 6}},  {b::kLUpperArm, {-30, 0, -6}}, {b::kSpine, {4, -6, 0}}} +
      arms;
  const Joints passBack = Joints{{b::kRLowerLeg, {30, 0, 0}}, {b::kSpine, {4, 0, 0}}} + kArmsDown + arms;
  return {name, true, kStand, {{0, stepLeft}, {0.25f, pass}, {0.5f, stepRight}, {0.75f, passBack}, {1, stepLeft}}};
}

// Right hand lifted to the mouth and down again, from a resting arm.
Joints HandToMouth(bool left, bool up) {
  // Works for either arm; the calls here all pass left as true, which leaves the right hand free
  // for a tray.
  const std::string_view upper = left ? b::kLUpperArm : b::kRUpperArm;
  const std::string_view lower = left ? b::kLLowerArm : b::kRLowerArm;
  // Mirrors y and z for the left arm: lifted, the left upper arm is at {-55, 0, -12} and the right
  // at {-55, 0, 12}.
  const float side = left ? -1.f : 1.f;
  if (up) return {{upper, {-55, 0, 12 * side}}, {lower, {-120, 25 * side, 0}}};
  return {{upper, {-30, 0, 8 * side}}, {lower, {-60, 0, 0}}};
}

// Sets both arms and bows the head by 16 degrees. A motion with another gaze adds its own head
// after this, as the lounger does with 4.
const Joints kBookInFront{{b::kRUpperArm, {-35, 0, 10}},
                          {b::kRLowerArm, {-75, -20, 0}},
                          {b::kLUpperArm, {-35, 0, -10}},
                          {b::kLLowerArm, {-75, 20, 0}},
                          {b::kHead, {16, 0, 0}}};
const Joints kHandsOnKeys{{b::kLUpperArm, {-40, 0, -6}},
                          {b::kRUpperArm, {-40, 0, 6}},
                          {b::kLLowerArm, {-50, 0, 0}},
                          {b::kRLowerArm, {-50, 0, 0}},
                          {b::kHead, {8, 0, 0}}};
// Leaves the left arm to the posture underneath.
const Joints kPhoneAtEar{{b::kRUpperArm, {-20, 0, 55}}, {b::kRLowerArm, {-150, 0, 0}}, {b::kHead, {0, 0, 10}}};
const Joints kBroom{{b::kLUpperArm, {-40, 0, -10}},
                    {b::kLLowerArm, {-30, 30, 0}},
                    {b::kRUpperArm, {-25, 0, 12}},
                    {b::kRLowerArm, {-40, -20, 0}}};
// Names the right arm only, so that it combines with a left HandToMouth in Eat, with the swinging
// left arm in Walk, and with the carrying layer.
const Joints kTrayHand{{b::kRUpperArm, {-20, 0, 10}}, {b::kRLowerArm, {-80, 0, 0}}};

// One motion for each passenger state, built from a posture with details laid over it. In Eat,
// kSeated gives the legs, kTrayHand replaces the right arm and HandToMouth the left; the head goes
// from 0 to 8 degrees at 0.6 s, as only the lifted pose names it.
std::vector<Motion> PassengerClips() {
  using A = game::CustomerAnim;
  // The enumerator's spelling serves as both state and trigger name. Renaming Move, TakeTea, Idle,
  // Bath, BathTakeDown or BathTakeUp therefore means changing the matching strings in
  // FigureController.
  auto name = [](A anim) { return framework::EnumName(anim); };
  const Joints seatedLap = kSeated;
  return {
      Breathing(name(A::Idle), kStand, kArmsDown),
      Swing(name(A::Look), kStand, kArmsDown + Joints{{b::kHead, {0, 40, 0}}},
            kArmsDown + Joints{{b::kHead, {0, -40, 0}}}, 3),
      Walk(name(A::Move), {}),
      Swing(name(A::WCSit), kSeat, kSeated + Joints{{b::kSpine, {18, 0, 0}}, {b::kHead, {10, 0, 0}}},
            kSeated + Joints{{b::kSpine, {22, 0, 0}}, {b::kHead, {14, 0, -8}}, {b::kLLowerLeg, {70, 0, 0}}}, 1.6f),
      Swing(name(A::WCWash), kStand,
            {{b::kLUpperArm, {-45, 0, -5}},
             {b::kRUpperArm, {-45, 0, 5}},
             {b::kLLowerArm, {-40, 35, 0}},
             {b::kRLowerArm, {-40, -35, 0}},
             {b::kHead, {15, 0, 0}}},
            {{b::kLUpperArm, {-50, 0, 5}},
             {b::kRUpperArm, {-50, 0, -5}},
             {b::kLLowerArm, {-35, 15, 0}},
             {b::kRLowerArm, {-35, -15, 0}},
             {b::kHead, {15, 0, 0}}},
            0.5f),
      Breathing(name(A::BarSit), kSeat,
                kSeated + Joints{{b::kLUpperArm, {-60, 0, -5}},
                                 {b::kRUpperArm, {-60, 0, 5}},
                                 {b::kLLowerArm, {-35, 0, 0}},
                                 {b::kRLowerArm, {-35, 0, 0}}}),
      Swing(name(A::BarDrink), kSeat, kSeated + HandToMouth(true, false),
            kSeated + HandToMouth(true, true) + Joints{{b::kHead, {-18, 0, 0}}}, 2),
      Breathing(name(A::Sleep), kLie, kLying + Joints{{b::kHead, {0, 0, 12}}}, 3.2f),
      Swing(name(A::Eat), kSeat, kSeated + kTrayHand + HandToMouth(true, false),
            kSeated + kTrayHand + HandToMouth(true, true) + Joints{{b::kHead, {8, 0, 0}}}, 1.2f),
      Swing(name(A::Shake), kStand,
            {{b::kHips, {0, 0, 7}}, {b::kLUpperArm, {0, 0, -60}}, {b::kRUpperArm, {0, 0, 40}}, {b::kHead, {0, 0, -8}}},
            {{b::kHips, {0, 0, -7}}, {b::kLUpperArm, {0, 0, -40}}, {b::kRUpperArm, {0, 0, 60}}, {b::kHead, {0, 0, 8}}},
            0.7f),
      Swing(name(A::Clear), kStand, kBroom + Joints{{b::kSpine, {12, 25, 0}}},
            kBroom + Joints{{b::kSpine, {12, -25, 0}}}, 0.9f),
      Swing(name(A::Clap), kStand,
            {{b::kLUpperArm, {-55, 0, -10}},
             {b::kRUpperArm, {-55, 0, 10}},
             {b::kLLowerArm, {-40, 50, 0}},
             {b::kRLowerArm, {-40, -50, 0}}},
            {{b::kLUpperArm, {-55, 0, 0}},
             {b::kRUpperArm, {-55, 0, 0}},
             {b::kLLowerArm, {-40, 15, 0}},
             {b::kRLowerArm, {-40, -15, 0}}},
            0.4f),
      Breathing(name(A::SReading), kLie,
                kLying + Joints{{b::kRUpperArm, {-75, 0, 15}},
                                {b::kRLowerArm, {-40, 0, 0}},
                                {b::kLUpperArm, {-75, 0, -15}},
                                {b::kLLowerArm, {-40, 0, 0}},
                                {b::kHead, {20, 0, 0}}}),
      Swing(name(A::SListen), kLie, kLying + Joints{{b::kHead, {5, 0, 10}}, {b::kRFoot, {20, 0, 0}}},
            kLying + Joints{{b::kHead, {5, 0, -10}}, {b::kRFoot, {-10, 0, 0}}}, 0.8f),
      Breathing(name(A::SCall), kLie, kLying + kPhoneAtEar),
      Breathing(name(A::SThinking), kSeat,
                kSittingUp + Joints{{b::kRUpperArm, {-60, 0, 10}},
                                    {b::kRLowerArm, {-110, -10, 0}},
                                    {b::kLUpperArm, {-20, 0, -8}},
                                    {b::kLLowerArm, {-40, 0, 0}},
                                    {b::kHead, {12, 0, 10}}}),
      Swing(name(A::Tellers_Talking), kStand,
            kArmsDown + Joints{{b::kRUpperArm, {-30, 0, 15}}, {b::kRLowerArm, {-60, 0, 0}}, {b::kHead, {4, 0, 0}}},
            kArmsDown + Joints{{b::kRUpperArm, {-45, 0, 25}},
                               {b::kRLowerArm, {-90, 30, 0}},
                               {b::kLUpperArm, {-20, 0, -15}},
                               {b::kHead, {-6, 8, 0}}},
            1.1f),
      Motion{name(A::BathTakeDown), false, kSeat, {{0, kArmsDown}, {0.6f, kSittingUp}}},
      Swing(name(A::Bath), kSeat,
            kSittingUp + Joints{{b::kLUpperArm, {0, 0, -70}}, {b::kRUpperArm, {0, 0, 70}}, {b::kHead, {-10, 0, 10}}},
            kSittingUp + Joints{{b::kLUpperArm, {0, 0, -70}}, {b::kRUpperArm, {0, 0, 70}}, {b::kHead, {-10, 0, -10}}},
            3),
      Motion{name(A::BathTakeUp), false, kSeat, {{0, kSittingUp}, {0.6f, kArmsDown}}},
      Swing(name(A::PC_Play), kSeat, seatedLap + kHandsOnKeys,
            seatedLap + kHandsOnKeys + Joints{{b::kLLowerArm, {-60, 0, 0}}, {b::kHead, {8, 5, 0}}}, 0.3f),
      // A lounger leans back with a leg over the other, the book up high.
      Breathing(name(A::RestSeting_Book), kSeat,
                seatedLap + kBookInFront +
                    Joints{{b::kSpine, {-14, 0, 0}}, {b::kLUpperLeg, {-80, 0, 18}}, {b::kHead, {4, 0, 0}}}),
      Swing(name(A::SeeMovie), kSeat, seatedLap + Joints{{b::kSpine, {-12, 0, 0}}} + HandToMouth(true, false),
            seatedLap + Joints{{b::kSpine, {-12, 0, 0}}} + HandToMouth(true, true), 2.5f),
      Swing(name(A::Sit_Listen), kSeat, seatedLap + Joints{{b::kHead, {10, 0, 8}}},
            seatedLap + Joints{{b::kHead, {-4, 0, -8}}, {b::kRLowerLeg, {70, 0, 0}}}, 0.6f),
      Breathing(name(A::Sit_Sleep), kSeat, seatedLap + Joints{{b::kHead, {28, 0, 18}}, {b::kSpine, {6, 0, 0}}}, 3.5f),
      Breathing(name(A::Sit_Reading), kSeat, seatedLap + kBookInFront),
      Swing(name(A::Sit_JustSit), kSeat,
            seatedLap + Joints{{b::kLLowerLeg, {60, 0, 0}}, {b::kRLowerLeg, {100, 0, 0}}, {b::kHead, {0, 25, 0}}},
            seatedLap + Joints{{b::kLLowerLeg, {100, 0, 0}}, {b::kRLowerLeg, {60, 0, 0}}, {b::kHead, {0, -25, 0}}},
            1.6f),
      Swing(name(A::DrinkingTea), kSeat, kSittingUp + HandToMouth(true, false),
            kSittingUp + HandToMouth(true, true) + Joints{{b::kHead, {-15, 0, 0}}}, 1.6f),
      Walk(name(A::TakeTea), kTrayHand),
  };
}

// The staff's own states: the desk, the bar and the kitchen.
std::vector<Motion> StaffClips() {
  // Both the pose of General_idle and the last frame of TalkThenIdle, so the second runs into the
  // first without a jump.
  const Joints handsBehind{{b::kLUpperArm, {25, 0, -10}},
                           {b::kRUpperArm, {25, 0, 10}},
                           {b::kLLowerArm, {-50, 0, 0}},
                           {b::kRLowerArm, {-50, 0, 0}}};
  const Joints shakerUp{{b::kLUpperArm, {-120, 0, -10}},
                        {b::kRUpperArm, {-120, 0, 10}},
                        {b::kLLowerArm, {-60, 0, 0}},
                        {b::kRLowerArm, {-60, 0, 0}}};
  // Differs from shakerUp in the x angles alone: the upper arms go from -120 to -90 and the lower
  // arms from -60 to -80, in 0.15 s each way.
  const Joints shakerDown{{b::kLUpperArm, {-90, 0, -10}},
                          {b::kRUpperArm, {-90, 0, 10}},
                          {b::kLLowerArm, {-80, 0, 0}},
                          {b::kRLowerArm, {-80, 0, 0}}};
  // The shared stance of Cooking and Chopping, which each lay their own right lower arm over it:
  // Cooking sweeps it sideways between 30 and -30 about y, Chopping moves it up and down between
  // -30 and -80 about x.
  const Joints stir{{b::kRUpperArm, {-40, 0, 20}},
                    {b::kRLowerArm, {-50, 0, 0}},
                    {b::kHead, {20, 0, 0}},
                    {b::kLUpperArm, {-30, 0, -10}},
                    {b::kLLowerArm, {-40, 0, 0}}};
  // These names share the base layer with the passengers' states, so they must differ from the
  // names of CustomerAnim.
  return {
      Breathing("Sit", kSeat, kSeated + Joints{{b::kLUpperArm, {-50, 0, -4}}, {b::kRUpperArm, {-50, 0, 4}}}),
      Breathing("General_idle", kStand, handsBehind),
      Motion{"TalkThenIdle",
             false,
             kStand,
             {{0, kArmsDown},
              {0.5f, Joints{{b::kRUpperArm, {-45, 0, 25}}, {b::kRLowerArm, {-90, 30, 0}}}},
              {1.2f, handsBehind}}},
      Swing("Shake_Cocktail", kStand, shakerUp, shakerDown, 0.3f),
      Swing("Wipe_Glass", kStand,
            {{b::kLUpperArm, {-50, 0, -5}},
             {b::kLLowerArm, {-50, 0, 0}},
             {b::kRUpperArm, {-50, 0, 5}},
             {b::kRLowerArm, {-40, -30, 0}},
             {b::kHead, {15, 0, 0}}},
            {{b::kLUpperArm, {-50, 0, -5}},
             {b::kLLowerArm, {-50, 0, 0}},
             {b::kRUpperArm, {-50, 0, 5}},
             {b::kRLowerArm, {-60, 10, 0}},
             {b::kHead, {15, 0, 0}}},
            0.8f),
      Swing("Cooking", kStand, stir + Joints{{b::kRLowerArm, {-50, 30, 0}}},
            stir + Joints{{b::kRLowerArm, {-50, -30, 0}}}, 0.7f),
      Swing("Chopping", kStand, stir + Joints{{b::kRLowerArm, {-30, 0, 0}}},
            stir + Joints{{b::kRLowerArm, {-80, 0, 0}}}, 0.25f),
      // The owner of a lost item holds it up to be seen, bobbing a little with joy.
      Swing(std::string_view(game::LostItemsCustomerModelView::anim), kStand,
            kArmsDown + Joints{{b::kRUpperArm, {-50, 0, 18}}, {b::kRLowerArm, {-35, 0, 0}}, {b::kHead, {-6, 0, 6}}},
            kArmsDown + Joints{{b::kRUpperArm, {-58, 0, 18}},
                               {b::kRLowerArm, {-35, 0, 0}},
                               {b::kLUpperArm, {0, 0, -25}},
                               {b::kHead, {-6, 0, -6}}},
            1.2f),
      Swing("Talking", kStand,
            {{b::kLUpperArm, {-30, 0, -25}},
             {b::kRUpperArm, {-30, 0, 25}},
             {b::kLLowerArm, {-70, 20, 0}},
             {b::kRLowerArm, {-70, -20, 0}}},
            {{b::kLUpperArm, {-20, 0, -10}},
             {b::kRUpperArm, {-45, 0, 30}},
             {b::kLLowerArm, {-50, 0, 0}},
             {b::kRLowerArm, {-90, -20, 0}},
             {b::kHead, {0, 10, 0}}},
            0.9f),
  };
}

// The blend into a state entered by its trigger.
constexpr float kStateFade = 0.2f;

}  // namespace

std::shared_ptr<const engine::AnimatorController> FigureController() {
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->Float("MoveAnimSpeed", 1);
  engine::AnimatorLayer& base = controller->Layer("Base");
  for (const Motion& motion : PassengerClips()) {
    const std::string name(motion.name);
    // Only the two walking states follow MoveAnimSpeed, so changing a figure's pace leaves its
    // other motions at their own speed. The float starts at 1, the speed the walk is written for.
    const bool walks = motion.name == "Move" || motion.name == "TakeTea";
    base.State(name, Make(motion), 1, walks ? "MoveAnimSpeed" : "");
    controller->Trigger(name);
    // Leads here from any state, so no transitions between pairs of states are needed, and a
    // trigger can also cut short a one-shot such as BathTakeDown or leave a staff state.
    base.Transition(std::string(engine::kAnyState), name, {{name, engine::Compare::If}}, kStateFade);
  }
  // No triggers here: these states are played directly, or entered by one of the follow-ups below.
  for (const Motion& motion : StaffClips()) base.State(std::string(motion.name), Make(motion));
  // The three motions that do not loop each need a state to go on to. A new motion with loop set
  // to false needs its own line here, unless it should stay on its last frame.
  base.Then("BathTakeDown", "Bath");
  base.Then("BathTakeUp", "Idle");
  base.Then("TalkThenIdle", "General_idle");

  // Must be the second layer created, to match kCarryLayer. The bone list keeps it to the right
  // arm: Make also keys the spine and the standing hip height in this clip, and those must not
  // reach a seated or lying figure.
  engine::AnimatorLayer& carry = controller->Layer("Carry", 0, {std::string(bone::kRUpperArm)});
  carry.State("Carry", Make(Breathing("Carry", kStand, kTrayHand)));
  // Must come third, to match kDrinkLayer. The head is listed beside the left arm because it tips
  // back with each sip.
  engine::AnimatorLayer& drink =
      controller->Layer("Drink", 0, {std::string(bone::kLUpperArm), std::string(bone::kHead)});
  // Equal neighbouring frames hold a pose: the cup stays low until 1.2 s, rises by 1.6 s, stays at
  // the mouth until 2.2 s and is down again at 2.6 s, where the loop closes. The low frames name
  // no head, so it returns to 0 from -15.
  drink.State("Drink", Make({"Drink",
                             true,
                             kStand,
                             {{0, HandToMouth(true, false)},
                              {1.2f, HandToMouth(true, false)},
                              {1.6f, HandToMouth(true, true) + Joints{{b::kHead, {-15, 0, 0}}}},
                              {2.2f, HandToMouth(true, true) + Joints{{b::kHead, {-15, 0, 0}}}},
                              {2.6f, HandToMouth(true, false)}}}));
  return controller;
}

}  // namespace content::figures
