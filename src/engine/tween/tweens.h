// Tweens and sequences: a value carried from where it is to an end value over some seconds along an easing
// curve, advanced in the frame's tween step (after routines, before animators).
//
// A tween takes its start value when it starts, so tweens queued one after another in a sequence chain
// naturally. Set its options (ease, loops, callbacks) right after making it, in the same
// frame. A tween made before the tween step advances in that step; one made from a tween callback waits for the
// next frame. A tween whose target or owner is destroyed ends silently: none of its callbacks run again.
//
// Tween and Sequence are small references into the module's pool: copy them freely, and keep one to kill the
// tween later. Once the tween has ended, or was killed, they read as inactive and every call on them does
// nothing.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/tween/ease.h"

namespace engine {

class Engine;
class Object;
class Tweens;

enum class Space : uint8_t { World, Local };
enum class LoopType : uint8_t {
  Restart,  // every loop runs from the start value to the end value
  Yoyo,     // every other loop runs back
};
// Axes a move or scale touches; the others keep whatever they hold when each frame is applied.
enum class Axes : uint8_t { X = 1, Y = 2, Z = 4, XY = 3, All = 7 };
enum class RotateMode : uint8_t {
  Fast,           // the shortest turn to the end rotation
  FastBeyond360,  // each Euler angle runs to its end value as given, so 360 on an axis is a full turn
};

inline constexpr int kLoopForever = -1;

struct TweenId {
  uint32_t index = 0;
  uint32_t generation = 0;  // 0 never names a live tween
};

// The options every tween and sequence shares; each returns the tween for chaining.
template <class Self>
class TweenControls {
 public:
  Self& SetEase(Ease ease);
  // `loops` runs in all; kLoopForever never ends on its own.
  Self& SetLoops(int loops, LoopType type = LoopType::Restart);
  // Advance with the unscaled frame time, so the tween runs while the game's time scale is 0.
  Self& SetUnscaled(bool unscaled = true);
  // Runs once when the tween reaches its end, not when it is killed.
  Self& OnComplete(std::function<void()> callback);
  // Runs every frame after the value was applied.
  Self& OnUpdate(std::function<void()> callback);

  // Ends the tween where it stands; with `complete` it first jumps to the end and runs its completion. A tween
  // inside a sequence is killed only with its sequence.
  void Kill(bool complete = false);
  // Jumps to the end and runs the completion.
  void Complete() { Kill(true); }
  [[nodiscard]] bool active() const;
  [[nodiscard]] TweenId id() const { return id_; }

 protected:
  TweenControls() = default;
  TweenControls(Tweens* tweens, TweenId id) : tweens_(tweens), id_(id) {}
  Self& self() { return static_cast<Self&>(*this); }

  Tweens* tweens_ = nullptr;
  TweenId id_;
};

class Tween : public TweenControls<Tween> {
 public:
  Tween() = default;
  Tween(Tweens* tweens, TweenId id) : TweenControls(tweens, id) {}
};

// Tweens, pauses and calls laid on one timeline and played as one tween. Build it in the frame it is made;
// once it has started, it takes nothing more.
class Sequence : public TweenControls<Sequence> {
 public:
  Sequence() = default;
  Sequence(Tweens* tweens, TweenId id) : TweenControls(tweens, id) {}
  operator Tween() const { return {tweens_, id_}; }  // NOLINT(google-explicit-constructor): a sequence is a tween

  // After everything so far.
  Sequence& Append(Tween tween);
  // At the same time as the last tween appended or joined.
  Sequence& Join(Tween tween);
  Sequence& AppendInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> callback);
};

class Tweens {
 public:
  explicit Tweens(Engine& engine);
  ~Tweens();
  Tweens(const Tweens&) = delete;

  // Any value the tween reads and writes through `get` and `set`: float, vec2, vec3 or vec4 (colours). The tween
  // ends silently when `owner` is destroyed; `get` is called once, when the tween starts.
  template <class T>
  Tween To(Handle<Live> owner, std::function<T()> get, std::function<void(T)> set, T end, float duration);
  // The alpha of anything, e.g. a widget or a group, by its own setter.
  Tween Fade(Handle<Live> owner, std::function<float()> get, std::function<void(float)> set, float end,
             float duration) {
    return To<float>(owner, std::move(get), std::move(set), end, duration);
  }

  Tween Move(Object& object, vec3 end, float duration, Space space = Space::World, Axes axes = Axes::All);
  Tween MoveX(Object& object, float x, float duration, Space space = Space::World) {
    return Move(object, {x, 0, 0}, duration, space, Axes::X);
  }
  Tween MoveY(Object& object, float y, float duration, Space space = Space::World) {
    return Move(object, {0, y, 0}, duration, space, Axes::Y);
  }
  Tween MoveZ(Object& object, float z, float duration, Space space = Space::World) {
    return Move(object, {0, 0, z}, duration, space, Axes::Z);
  }
  // The local scale.
  Tween Scale(Object& object, vec3 end, float duration, Axes axes = Axes::All);
  Tween Scale(Object& object, float end, float duration) { return Scale(object, vec3(end), duration); }
  // To Euler angles in degrees.
  Tween Rotate(Object& object, vec3 end, float duration, Space space = Space::World,
               RotateMode mode = RotateMode::Fast);
  // Swings the local scale or position out by `punch` and back, `vibrato` times, dying away; ends where it began.
  Tween PunchScale(Object& object, vec3 punch, float duration, int vibrato = kPunchVibrato);
  Tween PunchPosition(Object& object, vec3 punch, float duration, int vibrato = kPunchVibrato);

  // An empty sequence; it ends silently when `owner` is destroyed.
  Sequence NewSequence(Handle<Live> owner = {});

  // Kills every tween and sequence whose target or owner is `target`; returns how many.
  int Kill(const Live& target, bool complete = false);
  // Tweens and sequences running now, not counting those inside sequences.
  [[nodiscard]] size_t count() const;

  // The frame's tween step.
  void Step();

  static constexpr int kPunchVibrato = 10;

 private:
  template <class Self>
  friend class TweenControls;
  friend class Sequence;
  struct Record;
  struct Item;
  enum class Kind : uint8_t;

  Tween AddCustom(Handle<Live> owner, std::function<vec4()> get, std::function<void(vec4)> set, vec4 end,
                  float duration);
  TweenId Add(Kind kind, Handle<Live> target, vec4 end, float duration);
  Record* Find(TweenId id);
  [[nodiscard]] const Record* Find(TweenId id) const;

  void Kill(TweenId id, bool complete);
  void AddItem(TweenId sequence, Item item, TweenId child);
  void Advance(uint32_t index, float seconds);
  bool Goto(uint32_t index, float seconds);
  void Sweep(uint32_t index, float from, float to);
  void Apply(Record& record, float progress);
  void Capture(Record& record);
  void Finish(uint32_t index);
  void Release(uint32_t index);
  void Compact();
  bool Gone(const Record& record) const;
  template <class F>
  void Call(uint32_t index, uint32_t generation, F&& pick);

  Engine* engine_;
  std::deque<Record> records_;    // a deque, so records stay put while callbacks add more
  std::vector<uint32_t> active_;  // top-level tweens, in the order they were made
  std::vector<uint32_t> free_;
  std::vector<uint32_t> dead_;  // released since the last step; free once out of `active_`
};

namespace tween_detail {
inline vec4 Pack(float v) { return {v, 0, 0, 0}; }
inline vec4 Pack(vec2 v) { return {v, 0, 0}; }
inline vec4 Pack(vec3 v) { return {v, 0}; }
inline vec4 Pack(vec4 v) { return v; }
template <class T>
T Unpack(vec4 v) {
  if constexpr (std::is_same_v<T, float>)
    return v.x;
  else if constexpr (std::is_same_v<T, vec2>)
    return vec2(v);
  else if constexpr (std::is_same_v<T, vec3>)
    return vec3(v);
  else
    return v;
}
}  // namespace tween_detail

template <class T>
Tween Tweens::To(Handle<Live> owner, std::function<T()> get, std::function<void(T)> set, T end, float duration) {
  return AddCustom(
      owner, [get = std::move(get)] { return tween_detail::Pack(get()); },
      [set = std::move(set)](vec4 value) { set(tween_detail::Unpack<T>(value)); }, tween_detail::Pack(end), duration);
}

}  // namespace engine
