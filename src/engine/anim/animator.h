// Plays a controller on the bones below its object: each layer runs one state at a time, moves between states
// by its transitions or by Play and CrossFade, and blends over the layers below it by its weight and mask.
// Animators advance in the frame's animation step, after tweens, and write the bones' local transforms.
//
// Bones are found the first time the animator steps, and their pose then is their rest pose: what a layer shows
// of a bone its current clip does not move. Call Rebind after swapping the model below it. A bone that no clip
// of the controller moves is never written. Step(0) applies a Play or CrossFade at once. During a cross-fade the
// layer's current state is the one it fades to.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/anim/animation.h"
#include "engine/anim/controller.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {

class Object;

class Animator final : public Component {
 public:
  Animator() = default;
  explicit Animator(std::shared_ptr<const AnimatorController> controller) : controller(std::move(controller)) {}
  // A copy starts afresh from the controller, as a new animator would.
  Animator(const Animator& other)
      : Component(other), controller(other.controller), speed(other.speed), unscaledTime(other.unscaledTime) {}

  std::shared_ptr<const AnimatorController> controller;
  float speed = 1;
  bool unscaledTime = false;
  // While false the animator keeps time, parameters and transitions but leaves the bones as they are: a model
  // nobody sees need not be posed. PoseNow brings the bones up to date at once when it is set back.
  bool posing = true;

  // Unknown names are logged and ignored.
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  void SetBool(std::string_view name, bool value);
  void SetFloat(std::string_view name, float value);
  void SetInt(std::string_view name, int value);
  [[nodiscard]] bool GetBool(std::string_view name) const;
  [[nodiscard]] float GetFloat(std::string_view name) const;
  [[nodiscard]] int GetInt(std::string_view name) const;

  // Switches to `state` at once; `layer` -1 takes the first layer that has the state.
  void Play(std::string_view state, int layer = -1, float normalizedTime = 0);
  // Fades to `state` from wherever the layer is now, over `seconds`.
  void CrossFade(std::string_view state, float seconds, int layer = -1, float normalizedTime = 0);

  [[nodiscard]] bool IsInState(std::string_view state, int layer = 0) const;
  [[nodiscard]] std::string_view currentState(int layer = 0) const;
  // How far the current state has played: 1 at the end of its first run, 2 after two loops.
  [[nodiscard]] float normalizedTime(int layer = 0) const;
  [[nodiscard]] bool IsInTransition(int layer = 0) const;
  // How much the faded-to state counts, 0 to 1; 1 when no fade runs.
  [[nodiscard]] float fadeWeight(int layer = 0) const;
  // Seconds one run of the current state takes at the speeds now set.
  [[nodiscard]] float currentStateLength(int layer = 0) const;
  // The length of a clip of the controller, by the clip's name; 0 if none has it.
  [[nodiscard]] float ClipLength(std::string_view clip) const;

  void SetLayerWeight(int layer, float weight);
  [[nodiscard]] float layerWeight(int layer) const;
  [[nodiscard]] int layerCount() const;

  // Starts over: parameters at their initial values, every layer in its first state, and the bones found again
  // (each keeps the rest pose it had when first found).
  void Rebind();
  // One step of `seconds`, as the animation step does every frame.
  void Step(float seconds);
  // Writes the pose of now to the bones, as a step of no time would, whether posing or not.
  void PoseNow();

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Animation;
  struct Pose {
    vec3 position{0};
    quat rotation{1, 0, 0, 0};
    vec3 scale{1};
  };
  struct Bone {
    Handle<Object> object;
    Pose rest;
  };
  struct CompiledCondition {
    int parameter = -1;
    Compare compare = Compare::If;
    float threshold = 0;
  };
  struct CompiledTransition {
    int from = -1;  // -1: any state
    int to = 0;
    std::vector<CompiledCondition> conditions;
    float fadeSeconds = 0;
    std::optional<float> exitTime;
  };
  struct TrackBinding {
    int bone = -1;
    const BoneTrack* track = nullptr;
  };
  struct StatePlay {
    int state = -1;
    float time = 0;  // seconds, speeds applied
  };
  struct LayerRun {
    std::vector<std::vector<TrackBinding>> stateTracks;  // per state of the layer
    std::vector<CompiledTransition> transitions;
    // Indices into transitions, in their order: those from any state, and those from each state.
    std::vector<int> fromAnyState;
    std::vector<std::vector<int>> fromState;
    std::vector<float> lengths;        // per state: its clip's length, 0 without one
    std::vector<int> speedParameters;  // per state: the float multiplying its speed, or -1
    std::vector<bool> bones;           // which bones this layer poses
    float weight = 1;
    StatePlay current;
    StatePlay previous;     // faded from, unless frozen
    bool frozen = false;    // fading from a still pose, left by a fade that was cut short
    float fade = 0;         // seconds into the fade
    float fadeSeconds = 0;  // 0: no fade
    std::vector<Pose> pose;
    std::vector<Pose> still;
  };

  bool Compile();
  void Bind();
  int FindParameter(std::string_view name) const;
  int FindState(const AnimatorLayer& layer, std::string_view name) const;
  int FindLayerOf(std::string_view state, int layer) const;
  void Begin(int layer, int state, float seconds, float normalizedTime);
  void Advance(int layer, float seconds);
  void Transitions(int layer, float before);
  bool Holds(const CompiledTransition& transition) const;
  void Consume(const CompiledTransition& transition);
  void Sample(int layer, const StatePlay& play, std::vector<Pose>& into) const;
  void Evaluate(int layer);
  void Write();
  [[nodiscard]] float StateLength(int layer, int state) const;
  [[nodiscard]] bool StateLoops(int layer, int state) const;
  [[nodiscard]] const LayerRun* Run(int layer) const;

  std::shared_ptr<const AnimatorController> compiledFor_;
  std::vector<float> values_;  // parameter values; bools and triggers as 0 or 1
  std::vector<LayerRun> layers_;
  std::vector<Bone> bones_;
  std::vector<Pose> final_;
  bool bound_ = false;
  RosterSlot slot_;
};

}  // namespace engine
