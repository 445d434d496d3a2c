/*
 * Keeps tweens in a pool of records named by index and generation, and moves them once a frame.
 * Step hands each top-level record to Advance, which adds the frame time; Goto turns the total
 * into a loop and a progress, then Apply writes the value, or Sweep walks a sequence's items and
 * sends its tweens through Goto in turn. Callbacks may kill or add tweens at nearly any point, so
 * Release only marks a record and moves its generation on, callers compare generations after
 * running callbacks, and Compact frees the slots when the step is over.
 */
#include "engine/tween/tweens.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "engine/core/engine.h"
#include "engine/core/object.h"

namespace engine {

enum class Tweens::Kind : uint8_t {
  Custom,
  Position,
  LocalPosition,
  LocalScale,
  Rotation,       // world rotation, shortest turn
  LocalRotation,  // local rotation, shortest turn
  Euler,          // world Euler angles, as given
  LocalEuler,     // local Euler angles, as given
  PunchScale,
  PunchPosition,
  Sequence,
};

namespace {

constexpr uint32_t kNoChild = std::numeric_limits<uint32_t>::max();
constexpr float kForever = std::numeric_limits<float>::infinity();
// Where an item goes: after everything so far, or beside the last item.
constexpr float kAppend = -1;
// Both marks are negative, so neither can be mistaken for a time; AddItem replaces them with a
// real one before storing the item.
constexpr float kJoin = -2;
// A sequence passes at most this many whole loops in one step; a longer frame skips the rest.
constexpr int kMaxLoopsPerStep = 4;

// Slot 0 is a handle that was never given an object. Dead must tell it from a lost one, or a tween
// without an owner would end at once.
bool IsSet(const Handle<Live>& handle) { return handle.id().slot != 0; }

// Destroyed, or about to be: a destroyed object stays readable until the frame ends, but nothing should move it.
bool Dead(const Handle<Live>& handle) {
  if (!IsSet(handle)) return false;
  Live* live = handle.get();
  if (!live) return true;
  if (auto* object = dynamic_cast<Object*>(live)) return object->destroyed();
  if (auto* component = dynamic_cast<Component*>(live)) return component->removed() || component->object().destroyed();
  return false;
}

// Rotations share the vec4 start and end fields with the other kinds, packed as x, y, z, w; ToQuat
// has to put w first again for the constructor.
vec4 FromQuat(quat q) { return {q.x, q.y, q.z, q.w}; }
quat ToQuat(vec4 v) { return {v.w, v.x, v.y, v.z}; }

// Bit n of `axes` picks component n: with Axes::XY (3), x and y come from `wanted` and z stays as
// in `current`.
vec3 Masked(vec3 current, vec3 wanted, uint8_t axes) {
  for (int axis = 0; axis < 3; ++axis)
    if (axes & (1 << axis)) current[axis] = wanted[axis];
  return current;
}

// Out and back `vibrato` half-swings, shrinking to nothing at the end.
float PunchCurve(float progress, int vibrato) {
  // With vibrato 10 the sine crosses zero at each tenth of the progress; at 0.05 it peaks and the
  // result is 1 * 0.95. The last factor makes the end exactly 0, whatever the sine's rounding.
  return std::sin(progress * static_cast<float>(vibrato) * std::numbers::pi_v<float>) * (1 - progress);
}

}  // namespace

// One entry of a sequence: a tween (child) or a call, at a time on the sequence's timeline.
struct Tweens::Item {
  explicit Item(float at, std::function<void()> call = nullptr) : start(at), callback(std::move(call)) {}

  float start = 0;
  float duration = 0;
  uint32_t child = kNoChild;
  std::function<void()> callback;
  float last = -1;  // the child's time last applied
  // Keeps a call from running twice when one sweep ends, and the next begins, exactly at its time.
  bool fired = false;
};

struct Tweens::Record {
  enum class State : uint8_t { Free, Live, Dead };

  uint32_t generation = 1;
  State state = State::Free;
  Kind kind = Kind::Custom;
  uint8_t axes = static_cast<uint8_t>(Axes::All);
  Ease ease = kDefaultEase;
  LoopType loopType = LoopType::Restart;
  bool unscaled = false;
  bool started = false;    // the start value is taken
  bool completed = false;  // the completion ran
  // Set by AddItem: from then on the sequence drives this record, and Step, count and both Kill
  // functions pass over it.
  bool inSequence = false;
  int loops = 1;
  int vibrato = kPunchVibrato;
  Handle<Live> target;  // the object moved, for the built-in kinds
  Handle<Live> owner;
  vec4 from{0};
  // The end value, except for punches, where it is the offset swung out from `from`.
  vec4 to{0};
  float duration = 0;
  // Grows only in Advance, so a tween inside a sequence takes its time from the sweep instead.
  float elapsed = 0;
  std::function<vec4()> get;
  std::function<void(vec4)> set;
  std::function<void()> onComplete;
  std::function<void()> onUpdate;
  // Sequences only.
  std::vector<Item> items;
  // Where Join places its tween. A pause does not move it, so a Join after AppendInterval still
  // starts beside the item before the pause.
  float lastInsert = 0;
  float position = 0;  // on the timeline, as of the last step
  int loop = 0;

  // Infinite for an endless tween, so no elapsed time can reach it.
  [[nodiscard]] float total() const { return loops < 0 ? kForever : duration * static_cast<float>(loops); }
  // The cast holds because a target is set only by the functions that take an Object&.
  [[nodiscard]] Object* object() const { return static_cast<Object*>(target.get()); }
};

// --- the options

template <class Self>
Self& TweenControls<Self>::SetEase(Ease ease) {
  if (auto* record = tweens_ ? tweens_->Find(id_) : nullptr) record->ease = ease;
  return self();
}

template <class Self>
Self& TweenControls<Self>::SetLoops(int loops, LoopType type) {
  if (auto* record = tweens_ ? tweens_->Find(id_) : nullptr) {
    // Any negative count means forever, and 0 is raised to a single run.
    record->loops = loops < 0 ? kLoopForever : std::max(1, loops);
    record->loopType = type;
  }
  return self();
}

template <class Self>
Self& TweenControls<Self>::SetUnscaled(bool unscaled) {
  if (auto* record = tweens_ ? tweens_->Find(id_) : nullptr) record->unscaled = unscaled;
  return self();
}

template <class Self>
Self& TweenControls<Self>::OnComplete(std::function<void()> callback) {
  if (auto* record = tweens_ ? tweens_->Find(id_) : nullptr) record->onComplete = std::move(callback);
  return self();
}

template <class Self>
Self& TweenControls<Self>::OnUpdate(std::function<void()> callback) {
  if (auto* record = tweens_ ? tweens_->Find(id_) : nullptr) record->onUpdate = std::move(callback);
  return self();
}

template <class Self>
void TweenControls<Self>::Kill(bool complete) {
  if (tweens_) tweens_->Kill(id_, complete);
}

template <class Self>
bool TweenControls<Self>::active() const {
  return tweens_ && tweens_->Find(id_);
}

// The member templates are defined here and not in the header, so other files can link only
// against these two instantiations.
template class TweenControls<Tween>;
template class TweenControls<Sequence>;

// --- sequences

Sequence& Sequence::Append(Tween tween) {
  if (tweens_) tweens_->AddItem(id_, Tweens::Item(kAppend), tween.id());
  return *this;
}

Sequence& Sequence::Join(Tween tween) {
  if (tweens_) tweens_->AddItem(id_, Tweens::Item(kJoin), tween.id());
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  // A pause is no item, just a longer timeline: with 2 s so far, a pause of 0.5 s makes the next
  // Append start at 2.5. A pause at the end still counts towards the sequence's length.
  if (auto* record = tweens_ ? tweens_->Find(id_) : nullptr; record && !record->started)
    record->duration += std::max(0.0f, seconds);
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
  // The empty id has generation 0, which tells AddItem that there is no tween to adopt.
  if (tweens_) tweens_->AddItem(id_, Tweens::Item(kAppend, std::move(callback)), {});
  return *this;
}

void Tweens::AddItem(TweenId sequenceId, Item item, TweenId childId) {
  Record* sequence = Find(sequenceId);
  if (!sequence || sequence->kind != Kind::Sequence) return;
  if (sequence->started) {
    engine_->log().Error("a sequence takes nothing once it has started");
    return;
  }
  // Appending 1 s and then 2 s places them at 0 and 1 and gives a length of 3; joining a 4 s tween
  // then starts it at 1 as well and stretches the length to 5.
  const float insertAt = item.start == kJoin ? sequence->lastInsert : sequence->duration;
  item.start = insertAt;
  if (childId.generation != 0) {
    Record* found = Find(childId);
    // A started tween has already taken its start value, one in another sequence would be driven
    // twice, and a sequence holding itself would send Goto and Sweep round without end.
    if (!found || found->inSequence || found->started || found == sequence) {
      engine_->log().Error("a sequence takes only a fresh tween of its own");
      return;
    }
    Record& child = *found;
    child.inSequence = true;
    // The bare index is enough, since both Kill functions leave a child alone and its record is
    // released only through the sequence.
    item.child = childId.index;
    // All loops of the child lie end to end, so 3 loops of 0.5 s take 1.5 s; an endless child is
    // given the length of one loop.
    item.duration = child.duration * static_cast<float>(std::max(1, child.loops));
  }
  sequence->lastInsert = insertAt;
  sequence->duration = std::max(sequence->duration, item.start + item.duration);
  // Sweeps rely on the items lying in time order; a stable insert keeps the order of equal times.
  auto& items = sequence->items;
  auto at = std::upper_bound(items.begin(), items.end(), item.start,
                             [](float start, const Item& other) { return start < other.start; });
  items.insert(at, std::move(item));
}

// --- the module

Tweens::Tweens(Engine& engine) : engine_(&engine) {}
Tweens::~Tweens() = default;

Tweens::Record* Tweens::Find(TweenId id) {
  if (id.generation == 0 || id.index >= records_.size()) return nullptr;
  Record& record = records_[id.index];
  // Release moves the generation on, so an old id fails here even when the slot already holds a
  // new tween.
  return record.generation == id.generation && record.state == Record::State::Live ? &record : nullptr;
}

const Tweens::Record* Tweens::Find(TweenId id) const { return const_cast<Tweens*>(this)->Find(id); }

TweenId Tweens::Add(Kind kind, Handle<Live> target, vec4 end, float duration) {
  uint32_t index = 0;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<uint32_t>(records_.size());
    records_.emplace_back();
  }
  Record& record = records_[index];
  // The generation must survive the reset below, or ids of the slot's earlier tweens could match
  // the new one.
  const uint32_t generation = record.generation;
  auto items = std::move(record.items);  // keeps its storage for the next sequence
  record = Record{};
  record.generation = generation;
  record.items = std::move(items);
  record.items.clear();
  record.state = Record::State::Live;
  record.kind = kind;
  record.target = target;
  record.to = end;
  // A negative duration becomes 0, which Goto treats as reaching the end at once.
  record.duration = std::max(0.0f, duration);
  active_.push_back(index);
  return {index, generation};
}

Tween Tweens::AddCustom(Handle<Live> owner, std::function<vec4()> get, std::function<void(vec4)> set, vec4 end,
                        float duration) {
  const TweenId id = Add(Kind::Custom, {}, end, duration);
  Record& record = records_[id.index];
  record.owner = owner;
  record.get = std::move(get);
  record.set = std::move(set);
  return {this, id};
}

Tween Tweens::Move(Object& object, vec3 end, float duration, Space space, Axes axes) {
  const TweenId id = Add(space == Space::World ? Kind::Position : Kind::LocalPosition, object, vec4(end, 0), duration);
  records_[id.index].axes = static_cast<uint8_t>(axes);
  return {this, id};
}

Tween Tweens::Scale(Object& object, vec3 end, float duration, Axes axes) {
  const TweenId id = Add(Kind::LocalScale, object, vec4(end, 0), duration);
  records_[id.index].axes = static_cast<uint8_t>(axes);
  return {this, id};
}

Tween Tweens::Rotate(Object& object, vec3 end, float duration, Space space, RotateMode mode) {
  const bool world = space == Space::World;
  // The angles stay plain numbers here, so 0 to 360 is a full turn; as quaternions both ends would
  // be the same rotation and nothing would move.
  if (mode == RotateMode::FastBeyond360)
    return {this, Add(world ? Kind::Euler : Kind::LocalEuler, object, vec4(end, 0), duration)};
  return {this, Add(world ? Kind::Rotation : Kind::LocalRotation, object, FromQuat(EulerToQuat(end)), duration)};
}

Tween Tweens::PunchScale(Object& object, vec3 punch, float duration, int vibrato) {
  const TweenId id = Add(Kind::PunchScale, object, vec4(punch, 0), duration);
  // With 0 half-swings the sine would stay at 0 and the punch would not show.
  records_[id.index].vibrato = std::max(1, vibrato);
  return {this, id};
}

Tween Tweens::PunchPosition(Object& object, vec3 punch, float duration, int vibrato) {
  const TweenId id = Add(Kind::PunchPosition, object, vec4(punch, 0), duration);
  records_[id.index].vibrato = std::max(1, vibrato);
  return {this, id};
}

Sequence Tweens::NewSequence(Handle<Live> owner) {
  const TweenId id = Add(Kind::Sequence, {}, vec4(0), 0);
  records_[id.index].owner = owner;
  return {this, id};
}

int Tweens::Kill(const Live& target, bool complete) {
  int killed = 0;
  // The size is read again on each pass because a completion may append tweens; those on the same
  // target are killed too. Killed records stay in the list until Compact, so the positions do not
  // shift.
  for (size_t i = 0; i < active_.size(); ++i) {
    const Record& record = records_[active_[i]];
    if (record.state != Record::State::Live || record.inSequence) continue;
    if (record.target.id() != target.id() && record.owner.id() != target.id()) continue;
    Kill(TweenId{active_[i], record.generation}, complete);
    ++killed;
  }
  return killed;
}

size_t Tweens::count() const {
  // Until the next Compact the list can still hold ended tweens and ones that a sequence has taken
  // over.
  return static_cast<size_t>(std::ranges::count_if(active_, [&](uint32_t index) {
    const Record& record = records_[index];
    return record.state == Record::State::Live && !record.inSequence;
  }));
}

void Tweens::Kill(TweenId id, bool complete) {
  Record* record = Find(id);
  if (!record) return;
  if (record->inSequence) {
    engine_->log().Warning("a tween inside a sequence ends only with its sequence");
    return;
  }
  // An endless tween has no end to jump to, and one whose object is gone must not be applied
  // again, so both just stop.
  if (!complete || record->loops < 0 || Gone(*record)) {
    Release(id.index);
    return;
  }
  // The end includes loops: a Yoyo tween with 2 loops lands on its start value. A setter or a
  // sequence's call may kill the tween on the way, hence the second lookup.
  Goto(id.index, record->total());
  if (Find(id)) Finish(id.index);
}

// --- stepping

void Tweens::Step() {
  const Time& time = engine_->time();
  // Tweens made by the callbacks below are appended and wait for the next frame.
  const size_t count = active_.size();
  for (size_t i = 0; i < count; ++i) {
    const Record& record = records_[active_[i]];
    // An earlier callback in this same step may have killed this tween or put it into a sequence.
    if (record.state != Record::State::Live || record.inSequence) continue;
    Advance(active_[i], record.unscaled ? time.unscaledDeltaTime() : time.deltaTime());
  }
  Compact();
}

bool Tweens::Gone(const Record& record) const { return Dead(record.target) || Dead(record.owner); }

void Tweens::Advance(uint32_t index, float seconds) {
  Record& record = records_[index];
  const uint32_t generation = record.generation;
  if (Gone(record)) {
    Release(index);
    return;
  }
  record.elapsed += seconds;
  const bool finished = Goto(index, record.elapsed);
  // A setter or a call inside a sequence may have killed this tween, and then neither its update
  // nor its completion may run.
  if (records_[index].generation != generation) return;
  Call(
      index, generation, [](Record & r) -> auto& { return r.onUpdate; });
  if (finished && records_[index].generation == generation) Finish(index);
}

void Tweens::Finish(uint32_t index) {
  Record& record = records_[index];
  const uint32_t generation = record.generation;
  if (!record.completed) {
    // Set before the call, so a completion that calls Complete on its own tween comes back here,
    // skips the callback and releases the record; the generation test below then prevents a second
    // release.
    record.completed = true;
    Call(
        index, generation, [](Record & r) -> auto& { return r.onComplete; });
  }
  if (records_[index].generation == generation) Release(index);
}

template <class F>
void Tweens::Call(uint32_t index, uint32_t generation, F&& pick) {
  Record& record = records_[index];
  if (record.generation != generation || record.state != Record::State::Live) return;
  // The function is left alone until the record is freed after the step, so a callback may kill its own tween.
  const std::function<void()>& callback = pick(record);
  if (callback) engine_->Guard("tween callback", callback);
}

// Puts the tween at `seconds` past its start; true once it is at its end.
bool Tweens::Goto(uint32_t index, float seconds) {
  Record& record = records_[index];
  // Taken on the first visit only, so later loops and rewinds return to the same start value.
  if (!record.started && record.kind != Kind::Sequence) Capture(record);
  record.started = true;
  const bool forever = record.loops < 0;
  // Handled apart because the code below divides by the duration. A Yoyo tween with an even number
  // of loops ends where it began, and an endless one ends at once too.
  if (record.duration <= 0) {
    const bool back = record.loopType == LoopType::Yoyo && record.loops % 2 == 0;
    if (record.kind == Kind::Sequence)
      Sweep(index, 0, 0);
    else
      Apply(record, back ? 0.0f : 1.0f);
    return true;
  }
  const float total = record.total();
  const bool finished = !forever && seconds >= total;
  const float clamped = finished ? total : seconds;
  // With 3 loops of 2 s, 5 s is loop 2 at progress 0.5. At 6 s the division would give loop 3 at
  // progress 0, a jump back to the start, so the end is held as loop 2 at progress 1.
  const int loop = finished ? record.loops - 1 : static_cast<int>(clamped / record.duration);
  float progress = std::clamp((clamped - static_cast<float>(loop) * record.duration) / record.duration, 0.0f, 1.0f);
  const bool backwards = record.loopType == LoopType::Yoyo && loop % 2 == 1;
  if (backwards) progress = 1 - progress;
  if (record.kind != Kind::Sequence) {
    Apply(record, progress);
    return finished;
  }
  // A sequence finishes each loop it passed before sweeping into the current one.
  const uint32_t generation = record.generation;
  const float length = record.duration;
  // From loop 0 to loop 10 in one step, this jumps to 6 and the passes below play 6, 7, 8 and 9.
  record.loop = std::max(record.loop, loop - kMaxLoopsPerStep);
  while (records_[index].loop < loop) {
    Record& sequence = records_[index];
    const bool wasBackwards = sequence.loopType == LoopType::Yoyo && sequence.loop % 2 == 1;
    const float end = wasBackwards ? 0 : length;
    Sweep(index, sequence.position, end);
    if (records_[index].generation != generation) return false;
    Record& after = records_[index];
    after.loop += 1;
    after.position = end;
    for (Item& item : after.items) item.fired = false;
    if (after.loopType == LoopType::Restart) {
      // Rewind, latest first, so the earliest tween of each value leaves its start value.
      for (auto item = after.items.rbegin(); item != after.items.rend(); ++item) {
        // After moves from 0 to 1 and from 1 to 3, the second is put back to 1 and then the first
        // to 0; the other order would leave 1. A tween that never started has no start value to
        // restore.
        if (item->child == kNoChild || !records_[item->child].started) continue;
        item->last = 0;
        // Lets the child's completion run again in the next loop.
        records_[item->child].completed = false;
        Goto(item->child, 0);
      }
      after.position = 0;
    }
  }
  Sweep(index, records_[index].position, progress * length);
  if (records_[index].generation != generation) return false;
  records_[index].position = progress * length;
  return finished;
}

// Moves a sequence's timeline from `from` to `to`: tweens reached are applied at their own time, in time order (or
// the reverse when going back), and calls passed run once a loop.
void Tweens::Sweep(uint32_t index, float from, float to) {
  const uint32_t generation = records_[index].generation;
  const bool forwards = to >= from;
  const float low = std::min(from, to);
  const float high = std::max(from, to);
  // Read once, since AddItem refuses a started sequence and the list cannot grow while callbacks
  // run.
  const size_t count = records_[index].items.size();
  const float length = records_[index].duration;
  for (size_t k = 0; k < count; ++k) {
    Item& item = records_[index].items[forwards ? k : count - 1 - k];
    if (item.child == kNoChild) {
      if (item.fired || item.start < low || item.start > high) continue;
      // Both ends of the range count, so a call at 1 runs in the sweep from 0.9 to 1 and this flag
      // stops it in the one from 1 to 1.1. It is set before the call, so a callback that completes
      // the sequence does not run itself again.
      item.fired = true;
      if (item.callback) engine_->Guard("sequence callback", item.callback);
      if (records_[index].generation != generation) return;
      continue;
    }
    // A tween not yet reached is left untouched, so that it takes its start value only after the
    // earlier ones have moved.
    if (forwards && item.start > to) continue;
    if (!forwards && !records_[item.child].started) continue;
    // A tween whose target is gone is skipped for good; the sequence runs on without it.
    if (Gone(records_[item.child])) continue;
    // At the end of the timeline every tween is at its own end, whatever the rounding of start + duration.
    const float local = to >= length ? item.duration : std::clamp(to - item.start, 0.0f, item.duration);
    // A tween resting at its end is not applied again, or it would fight a later tween of the same
    // value. The initial -1 lets the first visit through even at time 0.
    if (local == item.last) continue;
    item.last = local;
    const uint32_t child = item.child;
    const bool done = Goto(child, local);
    if (records_[index].generation != generation) return;
    const uint32_t childGeneration = records_[child].generation;
    Call(
        child, childGeneration, [](Record & r) -> auto& { return r.onUpdate; });
    if (records_[index].generation != generation) return;
    // Only a Restart rewind clears the flag, so in a Yoyo sequence a child completes once, however
    // often the timeline passes its end.
    if (done && !records_[child].completed) {
      records_[child].completed = true;
      Call(
          child, childGeneration, [](Record & r) -> auto& { return r.onComplete; });
      if (records_[index].generation != generation) return;
    }
  }
}

void Tweens::Capture(Record& record) {
  // The transform kinds need a living object here; Advance, Sweep and Kill test Gone before the
  // first Goto of a tween.
  Object* object = record.object();
  switch (record.kind) {
    case Kind::Custom:
      if (record.get) engine_->Guard("tween getter", [&] { record.from = record.get(); });
      return;
    case Kind::Position:
      record.from = vec4(object->transform().position(), 0);
      return;
    case Kind::LocalPosition:
    case Kind::PunchPosition:
      record.from = vec4(object->transform().localPosition(), 0);
      return;
    case Kind::LocalScale:
    case Kind::PunchScale:
      record.from = vec4(object->transform().localScale(), 0);
      return;
    case Kind::Rotation:
      record.from = FromQuat(object->transform().rotation());
      return;
    case Kind::LocalRotation:
      record.from = FromQuat(object->transform().localRotation());
      return;
    case Kind::Euler:
      record.from = vec4(object->transform().eulerAngles(), 0);
      return;
    case Kind::LocalEuler:
      record.from = vec4(object->transform().localEulerAngles(), 0);
      return;
    case Kind::Sequence:
      return;
  }
}

void Tweens::Apply(Record& record, float progress) {
  const float eased = Evaluate(record.ease, progress);
  // The mix also runs past the end value, as the Back curves need: from 2 to 6 at 1.1 gives 6.4.
  const vec3 value = glm::mix(vec3(record.from), vec3(record.to), eased);
  Object* object = record.object();
  switch (record.kind) {
    case Kind::Custom:
      if (record.set) engine_->Guard("tween setter", [&] { record.set(glm::mix(record.from, record.to, eased)); });
      return;
    case Kind::Position:
      // The position is read afresh each time, so a MoveX and a MoveY can run together on one
      // object.
      object->transform().SetPosition(Masked(object->transform().position(), value, record.axes));
      return;
    case Kind::LocalPosition:
      object->transform().SetLocalPosition(Masked(object->transform().localPosition(), value, record.axes));
      return;
    case Kind::LocalScale:
      object->transform().SetLocalScale(Masked(object->transform().localScale(), value, record.axes));
      return;
    case Kind::Rotation:
      // The slerp takes the shorter way round between the two rotations.
      object->transform().SetRotation(glm::slerp(ToQuat(record.from), ToQuat(record.to), eased));
      return;
    case Kind::LocalRotation:
      object->transform().SetLocalRotation(glm::slerp(ToQuat(record.from), ToQuat(record.to), eased));
      return;
    case Kind::Euler:
      object->transform().SetEulerAngles(value);
      return;
    case Kind::LocalEuler:
      object->transform().SetLocalEulerAngles(value);
      return;
    case Kind::PunchScale:
      // Punches use the plain progress, so the ease has no effect on them.
      object->transform().SetLocalScale(vec3(record.from) + vec3(record.to) * PunchCurve(progress, record.vibrato));
      return;
    case Kind::PunchPosition:
      object->transform().SetLocalPosition(vec3(record.from) + vec3(record.to) * PunchCurve(progress, record.vibrato));
      return;
    case Kind::Sequence:
      return;
  }
}

// Marks the tween (and a sequence's tweens) ended; the record is freed after the step, so callbacks running now
// stay valid.
void Tweens::Release(uint32_t index) {
  Record& record = records_[index];
  // A second release would list the slot twice in `dead_`, then in `free_`, and two new tweens
  // would share one record.
  if (record.state != Record::State::Live) return;
  record.state = Record::State::Dead;
  // The wrap goes to 1, as 0 is kept for ids that name nothing.
  record.generation = record.generation == std::numeric_limits<uint32_t>::max() ? 1 : record.generation + 1;
  dead_.push_back(index);
  for (const Item& item : record.items)
    if (item.child != kNoChild) Release(item.child);
}

void Tweens::Compact() {
  // Indices must leave `active_` before their slots are freed; a leftover one would advance the
  // slot's next tween twice a frame.
  std::erase_if(active_, [&](uint32_t index) {
    const Record& record = records_[index];
    return record.state != Record::State::Live || record.inSequence;
  });
  for (uint32_t index : dead_) {
    Record& record = records_[index];
    record.state = Record::State::Free;
    // Clearing the functions now lets go of whatever they captured, instead of holding it until
    // the slot is used again.
    record.get = nullptr;
    record.set = nullptr;
    record.onComplete = nullptr;
    record.onUpdate = nullptr;
    record.items.clear();
    record.target.reset();
    record.owner.reset();
    free_.push_back(index);
  }
  dead_.clear();
}

}  // namespace engine
