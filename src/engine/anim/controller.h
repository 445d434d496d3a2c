// What an Animator plays: clips of keyframed bone poses, and a controller of named states, parameters and the
// transitions between them, in layers. Content builds both in code, once, and shares them between animators.
//
// Bones are named by their slash path below the animator's object ("Root/Hips/Spine"). A layer's mask lists
// bone paths, each with everything below it; an empty mask takes every bone.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine {

template <class T>
struct Key {
  float time = 0;
  T value{};
};

// One bone's curves; a channel without keys is left at the bone's rest pose.
struct BoneTrack {
  std::string path;
  std::vector<Key<vec3>> position;
  std::vector<Key<quat>> rotation;
  std::vector<Key<vec3>> scale;
};

class AnimationClip {
 public:
  explicit AnimationClip(std::string name, bool loop = true) : name(std::move(name)), loop(loop) {}

  // Local positions, local Euler angles in degrees, and local scales of the bone at `path`.
  AnimationClip& Position(std::string_view path, std::vector<Key<vec3>> keys);
  AnimationClip& Rotation(std::string_view path, const std::vector<Key<vec3>>& degrees);
  AnimationClip& Scale(std::string_view path, std::vector<Key<vec3>> keys);
  // The clip lasts until its last key.
  [[nodiscard]] float length() const;

  std::string name;
  bool loop;
  std::vector<BoneTrack> tracks;

 private:
  BoneTrack& Track(std::string_view path);
};

enum class ParameterType { Trigger, Bool, Float, Int };

struct Parameter {
  std::string name;
  ParameterType type = ParameterType::Trigger;
  float initial = 0;
};

enum class Compare {
  If,        // a trigger or bool is set
  IfNot,     // a bool is clear
  Greater,   // a float or int is above the threshold
  Less,      // below it
  Equals,    // an int equals it
  NotEqual,  // an int differs
};

struct Condition {
  std::string parameter;
  Compare compare = Compare::If;
  float threshold = 0;
};

struct AnimatorState {
  std::string name;
  std::shared_ptr<const AnimationClip> clip;  // none: the layer holds its rest pose
  float speed = 1;
  std::string speedParameter;  // a float that multiplies `speed`; empty: none
};

inline constexpr std::string_view kAnyState;
inline constexpr float kDefaultFadeSeconds = 0.25f;

// From a state (or any state) to another, when every condition holds and, with an exit time, once the state
// has played that far (normalised: 1 is its end). Triggers it used are consumed when it fires.
struct Transition {
  std::string from;  // kAnyState: from whatever plays, except `to` itself
  std::string to;
  std::vector<Condition> conditions;
  float fadeSeconds = kDefaultFadeSeconds;
  std::optional<float> exitTime;
};

struct AnimatorLayer {
  // A state; the first added is where the layer begins.
  AnimatorLayer& State(std::string name, std::shared_ptr<const AnimationClip> clip, float speed = 1,
                       std::string speedParameter = {});
  AnimatorLayer& Transition(std::string from, std::string to, std::vector<Condition> conditions,
                            float fadeSeconds = kDefaultFadeSeconds, std::optional<float> exitTime = std::nullopt);
  // Leaves `from` for `to` when it has played once through.
  AnimatorLayer& Then(std::string from, std::string to, float fadeSeconds = kDefaultFadeSeconds);

  std::string name;
  float weight = 1;  // ignored on the first layer, which always counts fully
  std::vector<std::string> mask;
  std::vector<AnimatorState> states;
  std::vector<engine::Transition> transitions;
};

struct AnimatorController {
  AnimatorController& Trigger(std::string name);
  AnimatorController& Bool(std::string name, bool initial = false);
  AnimatorController& Float(std::string name, float initial = 0);
  AnimatorController& Int(std::string name, int initial = 0);
  // A layer over the ones before it: it overrides their pose of its bones by its weight.
  AnimatorLayer& Layer(std::string name, float weight = 1, std::vector<std::string> mask = {});

  std::vector<Parameter> parameters;
  std::vector<AnimatorLayer> layers;
};

}  // namespace engine
