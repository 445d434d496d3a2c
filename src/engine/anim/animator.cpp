/*
 * Builds clips and controllers through chained calls, and plays them on a tree of objects. Compile
 * turns a controller's names into indices, and Bind turns clip paths into bone handles and rest
 * poses; both must have run before a layer can be evaluated. A step then takes each layer through
 * Advance, Transitions and Evaluate, which leaves a blended pose per bone in that layer, and a
 * single Write stacks the layers and sets the transforms. All layers read the same parameter
 * values, while time, fade and pose buffers belong to each layer's LayerRun.
 */
#include "engine/anim/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/animation.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"

namespace engine {
namespace {

// A clip shorter than this counts as a still pose.
constexpr float kShortestClip = 1e-4f;

// Needs at least one key, with times ascending; Sample skips empty channels before calling. Times
// outside the keys hold the first or last value. With keys at 0, 1 and 3, time 2 falls between 1
// and 3 and mixes them by (2 - 1) / 2 = 0.5.
template <class T, class Mix>
T SampleKeys(const std::vector<Key<T>>& keys, float time, Mix mix) {
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  // The two returns above leave a time strictly between the first and last key, so `after` is
  // neither begin nor end and `after - 1` exists. Where two keys share a time, the search lands
  // past both and the later one applies from that time on, which makes a jump.
  const auto after =
      std::upper_bound(keys.begin(), keys.end(), time, [](float at, const Key<T>& key) { return at < key.time; });
  const auto before = after - 1;
  const float span = after->time - before->time;
  return mix(before->value, after->value, span > 0 ? (time - before->time) / span : 0);
}

// Plain functions, because an overloaded glm template cannot be passed as `mix` by its name alone.
vec3 MixVec(vec3 a, vec3 b, float t) { return glm::mix(a, b, t); }
quat MixQuat(quat a, quat b, float t) { return glm::slerp(a, b, t); }

// A path in a mask covers itself and everything below it.
bool Covers(std::string_view mask, std::string_view path) {
  if (!path.starts_with(mask)) return false;
  // The slash test keeps siblings with a common beginning apart: "Root/Arm" covers "Root/Arm/Hand"
  // but not "Root/Armor".
  return path.size() == mask.size() || path[mask.size()] == '/';
}

}  // namespace

// --- clips and controllers

BoneTrack& AnimationClip::Track(std::string_view path) {
  // One track per path, so Position, Rotation and Scale calls for the same bone fill channels of
  // the same track. The returned reference lasts only until another track is added, since the
  // vector may then move.
  for (BoneTrack& track : tracks)
    if (track.path == path) return track;
  tracks.push_back({.path = std::string(path), .position = {}, .rotation = {}, .scale = {}});
  return tracks.back();
}

// Replaces the whole channel; a second call for the same path does not append. Keys must come in
// ascending time, because sampling searches them and length reads only the last.
AnimationClip& AnimationClip::Position(std::string_view path, std::vector<Key<vec3>> keys) {
  Track(path).position = std::move(keys);
  return *this;
}

AnimationClip& AnimationClip::Rotation(std::string_view path, const std::vector<Key<vec3>>& degrees) {
  auto& rotation = Track(path).rotation;
  // Cleared first so that a repeated call replaces the keys, as it does for positions and scales.
  rotation.clear();
  // Converted once here, so playback slerps between quaternions and not between angles. Slerp
  // takes the shorter arc, so a full turn needs keys in between.
  for (const auto& key : degrees) rotation.push_back({key.time, EulerToQuat(key.value)});
  return *this;
}

AnimationClip& AnimationClip::Scale(std::string_view path, std::vector<Key<vec3>> keys) {
  Track(path).scale = std::move(keys);
  return *this;
}

// The longest channel decides: if positions end at 1.0 and rotations at 1.5, the length is 1.5 and
// the position holds its last key for the remaining half second. Without keys it is 0.
float AnimationClip::length() const {
  float last = 0;
  for (const BoneTrack& track : tracks) {
    if (!track.position.empty()) last = std::max(last, track.position.back().time);
    if (!track.rotation.empty()) last = std::max(last, track.rotation.back().time);
    if (!track.scale.empty()) last = std::max(last, track.scale.back().time);
  }
  return last;
}

AnimatorLayer& AnimatorLayer::State(std::string stateName, std::shared_ptr<const AnimationClip> clip, float stateSpeed,
                                    std::string speedParameter) {
  states.push_back({std::move(stateName), std::move(clip), stateSpeed, std::move(speedParameter)});
  return *this;
}

// The names are only stored here and resolved in Compile, so a transition may be added before the
// states and parameters it mentions. The order of adding matters: among transitions from the same
// source, the earlier one is tried first.
AnimatorLayer& AnimatorLayer::Transition(std::string from, std::string to, std::vector<Condition> conditions,
                                         float fadeSeconds, std::optional<float> exitTime) {
  transitions.push_back({std::move(from), std::move(to), std::move(conditions), fadeSeconds, exitTime});
  return *this;
}

AnimatorLayer& AnimatorLayer::Then(std::string from, std::string to, float fadeSeconds) {
  // No conditions and an exit time of 1: the end of the clip alone sets it off.
  return Transition(std::move(from), std::move(to), {}, fadeSeconds, 1.0f);
}

AnimatorController& AnimatorController::Trigger(std::string name) {
  parameters.push_back({std::move(name), ParameterType::Trigger, 0});
  return *this;
}

AnimatorController& AnimatorController::Bool(std::string name, bool initial) {
  parameters.push_back({std::move(name), ParameterType::Bool, initial ? 1.0f : 0.0f});
  return *this;
}

AnimatorController& AnimatorController::Float(std::string name, float initial) {
  parameters.push_back({std::move(name), ParameterType::Float, initial});
  return *this;
}

// Every parameter type is kept as a float, so whole numbers are exact only up to 16777216 in size.
AnimatorController& AnimatorController::Int(std::string name, int initial) {
  parameters.push_back({std::move(name), ParameterType::Int, static_cast<float>(initial)});
  return *this;
}

// The reference points into the layers vector and may dangle once another layer is added, so
// finish one layer before calling Layer again.
AnimatorLayer& AnimatorController::Layer(std::string name, float weight, std::vector<std::string> mask) {
  layers.push_back(
      {.name = std::move(name), .weight = weight, .mask = std::move(mask), .states = {}, .transitions = {}});
  return layers.back();
}

// --- set-up

void Animator::OnEnable() { Engine::Current().animation().Add(*this); }
void Animator::OnDisable() { Engine::Current().animation().Remove(*this); }

// Resolves every name of the controller into indices, once per controller.
bool Animator::Compile() {
  if (!controller) return false;
  if (compiledFor_ == controller) return true;
  compiledFor_ = controller;
  // The track bindings and pose buffers go with the old layers, so Bind has to run again before
  // anything is evaluated.
  bound_ = false;
  values_.clear();
  for (const Parameter& parameter : controller->parameters) values_.push_back(parameter.initial);
  layers_.clear();
  for (const AnimatorLayer& layer : controller->layers) {
    LayerRun run;
    run.weight = layer.weight;
    run.stateTracks.resize(layer.states.size());
    for (const AnimatorState& state : layer.states) {
      const int parameter = state.speedParameter.empty() ? -1 : FindParameter(state.speedParameter);
      if (!state.speedParameter.empty() && parameter < 0)
        Engine::Current().log().Error("animator {}: state {} names an unknown speed {}", object().name(), state.name,
                                      state.speedParameter);
      // Pushed for every state, even with an unknown parameter or no clip, so that both vectors
      // can be indexed by state. A parameter of -1 plays at a multiplier of 1.
      run.speedParameters.push_back(parameter);
      run.lengths.push_back(state.clip ? state.clip->length() : 0);
    }
    run.fromState.resize(layer.states.size());
    for (const Transition& transition : layer.transitions) {
      CompiledTransition compiled;
      compiled.from = transition.from == kAnyState ? -1 : FindState(layer, transition.from);
      compiled.to = FindState(layer, transition.to);
      // A negative fade becomes 0, which Begin treats as an instant switch.
      compiled.fadeSeconds = std::max(0.0f, transition.fadeSeconds);
      compiled.exitTime = transition.exitTime;
      // One unknown name drops the whole transition. Holds, Consume and Begin rely on this and
      // index parameters and states without checking.
      bool known = compiled.to >= 0 && (compiled.from >= 0 || transition.from == kAnyState);
      for (const Condition& condition : transition.conditions) {
        const int parameter = FindParameter(condition.parameter);
        known = known && parameter >= 0;
        compiled.conditions.push_back({parameter, condition.compare, condition.threshold});
      }
      if (known) {
        // Taken before the push, so it is the position the transition is about to get. Both lists
        // hold indices in the order of adding, which keeps the order of precedence.
        const int index = static_cast<int>(run.transitions.size());
        (compiled.from < 0 ? run.fromAnyState : run.fromState[static_cast<size_t>(compiled.from)]).push_back(index);
        run.transitions.push_back(std::move(compiled));
      } else
        Engine::Current().log().Error("animator {}: transition {} -> {} names an unknown state or parameter",
                                      object().name(), transition.from, transition.to);
    }
    // A layer without states keeps state -1, which the stepping and query code treats as nothing
    // playing.
    if (!layer.states.empty()) run.current.state = 0;
    layers_.push_back(std::move(run));
  }
  return true;
}

// Finds every bone some clip moves, and which layers pose it. A bone found before keeps the rest pose it had
// then, so binding again in the middle of a pose does not take that pose for rest.
void Animator::Bind() {
  std::vector<Bone> known;
  // The old bones are set aside for their rest poses and bones_ starts empty, because bone indices
  // are handed out anew.
  known.swap(bones_);
  std::vector<std::string_view> paths;
  // Returns the index of a path's bone, adding it on first sight. `paths` and `bones_` grow
  // together, so one index serves both; a path that finds no object enters neither and gives -1.
  // The empty path means the animator's own object.
  auto boneOf = [&](std::string_view path) -> int {
    for (size_t i = 0; i < paths.size(); ++i)
      if (paths[i] == path) return static_cast<int>(i);
    Object* found = path.empty() ? &object() : object().Find(path);
    if (!found) {
      Engine::Current().log().Warning("animator {}: no bone at {}", object().name(), path);
      return -1;
    }
    const Transform& bone = found->transform();
    paths.push_back(path);
    Pose rest{bone.localPosition(), bone.localRotation(), bone.localScale()};
    for (const Bone& old : known)
      if (old.object == found) rest = old.rest;
    bones_.push_back({found->handle(), rest});
    return static_cast<int>(bones_.size() - 1);
  };
  for (size_t l = 0; l < layers_.size(); ++l) {
    const AnimatorLayer& layer = controller->layers[l];
    for (size_t s = 0; s < layer.states.size(); ++s) {
      auto& tracks = layers_[l].stateTracks[s];
      tracks.clear();
      if (!layer.states[s].clip) continue;
      // Each binding points straight at a track inside the clip, so a clip's tracks must not be
      // added to while it is bound. Tracks without a bone are left out, and the rest of the clip
      // still plays.
      for (const BoneTrack& track : layer.states[s].clip->tracks)
        if (const int bone = boneOf(track.path); bone >= 0) tracks.push_back({bone, &track});
    }
  }
  // A second pass, because the buffers are sized by bones_ and its count is final only after all
  // layers have looked up their tracks.
  for (size_t l = 0; l < layers_.size(); ++l) {
    LayerRun& run = layers_[l];
    const auto& mask = controller->layers[l].mask;
    // A layer poses a bone only if one of its own clips moves it and its mask lets it through. All
    // other bones stay false, so lower layers show through there.
    run.bones.assign(bones_.size(), false);
    for (const auto& tracks : run.stateTracks)
      for (const TrackBinding& binding : tracks)
        run.bones[static_cast<size_t>(binding.bone)] =
            mask.empty() || std::ranges::any_of(mask, [&](const std::string& m) {
              return Covers(m, paths[static_cast<size_t>(binding.bone)]);
            });
    run.pose.assign(bones_.size(), {});
    run.still.assign(bones_.size(), {});
  }
  final_.assign(bones_.size(), {});
  bound_ = true;
}

// Dropping compiledFor_ gets Compile past its early return. bones_ is left alone so that Bind can
// take the known rest poses from it.
void Animator::Rebind() {
  compiledFor_.reset();
  if (Compile()) Bind();
}

// --- parameters

int Animator::FindParameter(std::string_view name) const {
  if (!controller) return -1;
  const auto& parameters = controller->parameters;
  for (size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].name == name) return static_cast<int>(i);
  return -1;
}

// The first match wins, so a second state of the same name in a layer cannot be reached by name.
int Animator::FindState(const AnimatorLayer& layer, std::string_view name) const {
  for (size_t i = 0; i < layer.states.size(); ++i)
    if (layer.states[i].name == name) return static_cast<int>(i);
  return -1;
}

namespace {
void Unknown(const Component& animator, std::string_view what, std::string_view name) {
  Engine::Current().log().Warning("animator {}: no {} {}", animator.object().name(), what, name);
}
}  // namespace

// These setters all end in SetFloat, which does not check the parameter's type. A trigger is
// simply a value of 1 that Consume puts back to 0.
void Animator::SetTrigger(std::string_view name) { SetFloat(name, 1); }
void Animator::ResetTrigger(std::string_view name) { SetFloat(name, 0); }
void Animator::SetBool(std::string_view name, bool value) { SetFloat(name, value ? 1.0f : 0.0f); }
void Animator::SetInt(std::string_view name, int value) { SetFloat(name, static_cast<float>(value)); }

void Animator::SetFloat(std::string_view name, float value) {
  // Compiling first matters: a value set before the first step would otherwise be overwritten when
  // Compile fills in the initial values.
  Compile();
  const int index = FindParameter(name);
  if (index < 0) {
    Unknown(*this, "parameter", name);
    return;
  }
  values_[static_cast<size_t>(index)] = value;
}

// Does not compile, so before the first Compile it gives 0 and not the parameter's initial value.
float Animator::GetFloat(std::string_view name) const {
  const int index = FindParameter(name);
  if (index < 0 || static_cast<size_t>(index) >= values_.size()) return 0;
  return values_[static_cast<size_t>(index)];
}

bool Animator::GetBool(std::string_view name) const { return GetFloat(name) != 0; }
// Rounds to the nearest whole number, so 2.6 reads as 3 where a plain cast would give 2.
int Animator::GetInt(std::string_view name) const { return static_cast<int>(std::lround(GetFloat(name))); }

// --- states

int Animator::FindLayerOf(std::string_view state, int layer) const {
  if (!controller) return -1;
  const auto& layers = controller->layers;
  if (layer >= 0) {
    if (static_cast<size_t>(layer) >= layers.size()) return -1;
    return FindState(layers[static_cast<size_t>(layer)], state) >= 0 ? layer : -1;
  }
  for (size_t i = 0; i < layers.size(); ++i)
    if (FindState(layers[i], state) >= 0) return static_cast<int>(i);
  return -1;
}

// A fade of 0 seconds makes Begin switch at once and end any fade under way.
void Animator::Play(std::string_view state, int layer, float normalizedTime) {
  CrossFade(state, 0, layer, normalizedTime);
}

void Animator::CrossFade(std::string_view state, float seconds, int layer, float normalizedTime) {
  if (!Compile()) return;
  const int found = FindLayerOf(state, layer);
  if (found < 0) {
    Unknown(*this, "state", state);
    return;
  }
  Begin(found, FindState(controller->layers[static_cast<size_t>(found)], state), seconds, normalizedTime);
}

// Starts `state`, fading over `seconds` from what the layer shows now.
void Animator::Begin(int layer, int state, float seconds, float normalizedTime) {
  LayerRun& run = layers_[static_cast<size_t>(layer)];
  if (seconds > 0) {
    // The pose buffers have their size only after Bind, so a fade cut short before that starts
    // from the current state instead.
    if (run.fadeSeconds > 0 && bound_) {
      // A fade cut short fades on from the blend it had reached, held still.
      Evaluate(layer);
      run.still = run.pose;
      run.frozen = true;
    } else {
      // Copied with its time, so the state being left goes on playing under the fade.
      run.previous = run.current;
      run.frozen = false;
    }
    run.fade = 0;
    run.fadeSeconds = seconds;
  } else {
    run.fadeSeconds = 0;
    run.frozen = false;
  }
  // Turns a share of the clip into seconds: 0.5 of a 2 second clip starts at 1 second. A state
  // without a clip starts at 0.
  run.current = {state, normalizedTime * StateLength(layer, state)};
}

float Animator::StateLength(int layer, int state) const {
  if (state < 0) return 0;
  return layers_[static_cast<size_t>(layer)].lengths[static_cast<size_t>(state)];
}

bool Animator::StateLoops(int layer, int state) const {
  if (state < 0) return false;
  const auto& clip = controller->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(state)].clip;
  return clip && clip->loop;
}

const Animator::LayerRun* Animator::Run(int layer) const {
  if (layer < 0 || static_cast<size_t>(layer) >= layers_.size()) return nullptr;
  return &layers_[static_cast<size_t>(layer)];
}

bool Animator::IsInState(std::string_view state, int layer) const { return currentState(layer) == state; }

// The view points at the name inside the controller and is good only as long as that controller
// lives. Empty if there is no such layer or it has no state.
std::string_view Animator::currentState(int layer) const {
  const LayerRun* run = Run(layer);
  if (!run || run->current.state < 0) return {};
  return controller->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(run->current.state)].name;
}

float Animator::normalizedTime(int layer) const {
  const LayerRun* run = Run(layer);
  if (!run || run->current.state < 0) return 0;
  const float length = StateLength(layer, run->current.state);
  // A still pose counts as played through from the start, which also avoids dividing by a length
  // of 0.
  if (length < kShortestClip) return 1;
  return run->current.time / length;
}

bool Animator::IsInTransition(int layer) const {
  const LayerRun* run = Run(layer);
  return run && run->fadeSeconds > 0;
}

float Animator::currentStateLength(int layer) const {
  const LayerRun* run = Run(layer);
  if (!run || run->current.state < 0) return 0;
  const auto& state = controller->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(run->current.state)];
  const int parameter = run->speedParameters[static_cast<size_t>(run->current.state)];
  // Combines state, animator and parameter speed, without sign so that backward play gives a
  // positive duration. A 2 second clip at state speed 2, animator speed 0.5 and parameter 4 has
  // rate 4 and takes 0.5 seconds. At rate 0 the plain clip length is returned.
  const float rate = std::abs(state.speed * speed * (parameter >= 0 ? values_[static_cast<size_t>(parameter)] : 1.0f));
  const float length = StateLength(layer, run->current.state);
  return rate > 0 ? length / rate : length;
}

float Animator::ClipLength(std::string_view clip) const {
  if (!controller) return 0;
  for (const AnimatorLayer& layer : controller->layers)
    for (const AnimatorState& state : layer.states)
      if (state.clip && state.clip->name == clip) return state.clip->length();
  return 0;
}

float Animator::fadeWeight(int layer) const {
  const LayerRun* run = Run(layer);
  if (!run || run->fadeSeconds <= 0) return 1;
  return std::clamp(run->fade / run->fadeSeconds, 0.0f, 1.0f);
}

void Animator::SetLayerWeight(int layer, float weight) {
  // Compiling first keeps a later first step from resetting the new weight. A layer out of range
  // is ignored without a log entry.
  if (!Compile() || layer < 0 || static_cast<size_t>(layer) >= layers_.size()) return;
  layers_[static_cast<size_t>(layer)].weight = std::clamp(weight, 0.0f, 1.0f);
}

float Animator::layerWeight(int layer) const {
  const LayerRun* run = Run(layer);
  return run ? run->weight : 0;
}

int Animator::layerCount() const { return static_cast<int>(layers_.size()); }

// --- stepping

void Animator::Step(float seconds) {
  if (!Compile()) return;
  // Runs before the first Write, so rest poses are read before this animator has moved the bones.
  if (!bound_) Bind();
  for (int layer = 0; layer < static_cast<int>(layers_.size()); ++layer) {
    // Taken before Advance, so that Transitions can tell whether this step crossed an exit time.
    const float before = normalizedTime(layer);
    Advance(layer, seconds * speed);
    // Comes before Evaluate, so an instant switch shows in this same step. A fade started here has
    // weight 0 and still shows the old pose until the next step.
    Transitions(layer, before);
    if (posing) Evaluate(layer);
  }
  if (posing) Write();
}

// Neither advances time nor tests transitions, so calling it repeatedly changes no playback state.
void Animator::PoseNow() {
  if (!Compile()) return;
  if (!bound_) Bind();
  for (int layer = 0; layer < static_cast<int>(layers_.size()); ++layer) Evaluate(layer);
  Write();
}

void Animator::Advance(int layer, float seconds) {
  LayerRun& run = layers_[static_cast<size_t>(layer)];
  const auto& states = controller->layers[static_cast<size_t>(layer)].states;
  auto play = [&](StatePlay& state) {
    if (state.state < 0) return;
    const auto index = static_cast<size_t>(state.state);
    const int parameter = run.speedParameters[index];
    const float multiplier = parameter >= 0 ? values_[static_cast<size_t>(parameter)] : 1.0f;
    // The time of a looping state keeps growing across runs, which lets normalizedTime count
    // loops; Sample wraps it when reading keys.
    state.time += seconds * states[index].speed * multiplier;
    // A state that does not loop holds its last pose.
    if (!StateLoops(layer, state.state)) state.time = std::min(state.time, StateLength(layer, state.state));
  };
  play(run.current);
  if (run.fadeSeconds > 0) {
    if (!run.frozen) play(run.previous);
    // The fade follows the animator's speed but not that of the states. Setting fadeSeconds to 0
    // marks its end, and Transitions may then start another in the same step.
    run.fade += seconds;
    if (run.fade >= run.fadeSeconds) run.fadeSeconds = 0;
  }
}

// Takes the first transition that holds: from any state first, then from the current one. None starts while a
// fade runs, so triggers set meanwhile wait for its end.
void Animator::Transitions(int layer, float before) {
  LayerRun& run = layers_[static_cast<size_t>(layer)];
  if (run.fadeSeconds > 0 || run.current.state < 0) return;
  const float now = normalizedTime(layer);
  const bool loops = StateLoops(layer, run.current.state);
  for (const std::vector<int>* candidates :
       {&run.fromAnyState, &run.fromState[static_cast<size_t>(run.current.state)]}) {
    for (const int index : *candidates) {
      const CompiledTransition& transition = run.transitions[static_cast<size_t>(index)];
      // Without this, an any-state transition would restart its own target for as long as its
      // conditions held. A transition naming the same state as both ends is still allowed.
      if (transition.from == -1 && transition.to == run.current.state) continue;
      if (transition.exitTime) {
        // On a loop with exit 0.75, going from 0.7 to 0.8 crosses it, as floor rises from -1 to 0.
        // The second test keeps it open until the run ends, so a condition that comes true at 0.9
        // still counts. With exit 1, as Then uses, only the crossing counts: 0.9 to 1.05 passes,
        // 1.05 to 1.1 waits for 2.
        const float exit = *transition.exitTime;
        // On a loop the exit comes round every run; otherwise once the state has played that far.
        const bool reached =
            loops ? std::floor(now - exit) > std::floor(before - exit) || (exit < 1 && now - std::floor(now) >= exit)
                  : now >= exit;
        if (!reached) continue;
      }
      if (!Holds(transition)) continue;
      // Only the transition taken uses up its triggers. Values are shared, so a trigger consumed
      // by one layer already reads 0 for the layers after it in this step.
      Consume(transition);
      Begin(layer, transition.to, transition.fadeSeconds, 0);
      return;
    }
  }
}

// True when there are no conditions. Equals and NotEqual compare rounded values, so 2.6 equals a
// threshold of 3.
bool Animator::Holds(const CompiledTransition& transition) const {
  return std::ranges::all_of(transition.conditions, [&](const CompiledCondition& condition) {
    const float value = values_[static_cast<size_t>(condition.parameter)];
    switch (condition.compare) {
      case Compare::If:
        return value != 0;
      case Compare::IfNot:
        return value == 0;
      case Compare::Greater:
        return value > condition.threshold;
      case Compare::Less:
        return value < condition.threshold;
      case Compare::Equals:
        return std::lround(value) == std::lround(condition.threshold);
      case Compare::NotEqual:
        return std::lround(value) != std::lround(condition.threshold);
    }
    return false;
  });
}

void Animator::Consume(const CompiledTransition& transition) {
  for (const CompiledCondition& condition : transition.conditions)
    if (controller->parameters[static_cast<size_t>(condition.parameter)].type == ParameterType::Trigger)
      values_[static_cast<size_t>(condition.parameter)] = 0;
}

// The pose of one state of a layer, for the bones the layer poses.
void Animator::Sample(int layer, const StatePlay& play, std::vector<Pose>& into) const {
  const LayerRun& run = layers_[static_cast<size_t>(layer)];
  // Starts from rest because the buffer still holds the last sample, and channels without keys
  // would otherwise keep values from another state. `into` must have one entry per bone.
  for (size_t bone = 0; bone < bones_.size(); ++bone)
    if (run.bones[bone]) into[bone] = bones_[bone].rest;
  if (play.state < 0) return;
  const float length = StateLength(layer, play.state);
  float time = play.time;
  // Time 2.5 on a 1 second loop reads the keys at 0.5. Very short clips are left out because fmod
  // by 0 gives NaN.
  if (StateLoops(layer, play.state) && length >= kShortestClip) time = std::fmod(time, length);
  for (const TrackBinding& binding : run.stateTracks[static_cast<size_t>(play.state)]) {
    const auto bone = static_cast<size_t>(binding.bone);
    if (!run.bones[bone]) continue;
    const BoneTrack& track = *binding.track;
    Pose& pose = into[bone];
    if (!track.position.empty()) pose.position = SampleKeys(track.position, time, MixVec);
    if (!track.rotation.empty()) pose.rotation = SampleKeys(track.rotation, time, MixQuat);
    if (!track.scale.empty()) pose.scale = SampleKeys(track.scale, time, MixVec);
  }
}

// Samples the current state afresh before blending in place, so evaluating twice, as Begin or
// PoseNow may cause, does not blend twice.
void Animator::Evaluate(int layer) {
  LayerRun& run = layers_[static_cast<size_t>(layer)];
  Sample(layer, run.current, run.pose);
  if (run.fadeSeconds <= 0) return;
  // The share of the new state: 0.05 seconds into a 0.25 second fade gives 0.2, so the old pose
  // still counts for 0.8.
  const float weight = std::clamp(run.fade / run.fadeSeconds, 0.0f, 1.0f);
  // While frozen, `still` holds the only copy of the interrupted blend and must not be sampled
  // over.
  if (!run.frozen) Sample(layer, run.previous, run.still);
  for (size_t bone = 0; bone < bones_.size(); ++bone) {
    if (!run.bones[bone]) continue;
    const Pose& from = run.still[bone];
    Pose& to = run.pose[bone];
    to = {glm::mix(from.position, to.position, weight), glm::slerp(from.rotation, to.rotation, weight),
          glm::mix(from.scale, to.scale, weight)};
  }
}

// Layers stack from the first up: each overrides the pose below of its bones by its weight.
void Animator::Write() {
  for (size_t bone = 0; bone < bones_.size(); ++bone) {
    Object* object = bones_[bone].object.get();
    if (!object) continue;
    bool posed = false;
    Pose& pose = final_[bone];
    for (size_t layer = 0; layer < layers_.size(); ++layer) {
      const LayerRun& run = layers_[layer];
      const float weight = layer == 0 ? 1 : run.weight;
      if (!run.bones[bone] || weight <= 0) continue;
      if (!posed) {
        const Transform& transform = object->transform();
        pose = {transform.localPosition(), transform.localRotation(), transform.localScale()};
        posed = true;
      }
      const Pose& layered = run.pose[bone];
      // A full layer replaces everything below it. Below 1 it mixes: at weight 0.25, a height of 0
      // from below and 4 from this layer gives 1.
      if (weight >= 1) {
        pose = layered;
        continue;
      }
      pose = {glm::mix(pose.position, layered.position, weight), glm::slerp(pose.rotation, layered.rotation, weight),
              glm::mix(pose.scale, layered.scale, weight)};
    }
    // No layer with any weight poses this bone, so its transform is left untouched.
    if (!posed) continue;
    Transform& transform = object->transform();
    transform.SetLocalPosition(pose.position);
    transform.SetLocalRotation(pose.rotation);
    transform.SetLocalScale(pose.scale);
  }
}

}  // namespace engine
