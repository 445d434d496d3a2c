/*
 * Turns control points into a path that can be read by percent or by distance. Setting the points
 * measures the curve into a table of running lengths; a distance is searched for in that table to
 * get a percent, which is then split into a segment and a fraction within it. Reads by length use
 * a second table of ready samples, filled on first need and emptied when the points are set. The
 * component keeps local points and rebuilds its world path, and so both tables, when its
 * transform's version changes.
 */
#include "engine/spline/spline.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"

namespace engine {
namespace {

// Table entries per segment, and chords measured within each entry when the table is built: straight
// interpolation in the table is then within a thousandth of the true length on any path the game lays.
constexpr int kSamplesPerSegment = 128;
constexpr int kChordsPerSample = 4;
constexpr float kTiny = 1e-6f;

vec3 Direction(vec3 v, vec3 fallback) {
  const float length = glm::length(v);
  return length > kTiny ? v / length : fallback;
}

// An up parallel to forward spans no plane with it and would give no usable rotation, so another
// axis stands in. A path running straight up has |y| = 1 and takes kForward; a level one takes
// kUp.
quat Facing(vec3 forward, vec3 up) {
  if (const vec3 side = glm::cross(forward, up); glm::dot(side, side) < kTiny * kTiny)
    up = std::abs(forward.y) < 0.9f ? kUp : kForward;
  return glm::quatLookAtLH(forward, up);
}

}  // namespace

// Forward and up are read back from the blended rotation rather than mixed themselves, so they
// stay perpendicular and agree with it.
SplineSample Lerp(const SplineSample& a, const SplineSample& b, float t) {
  SplineSample sample;
  sample.position = glm::mix(a.position, b.position, t);
  sample.rotation = glm::slerp(a.rotation, b.rotation, t);
  sample.forward = sample.rotation * kForward;
  sample.up = sample.rotation * kUp;
  sample.size = glm::mix(a.size, b.size, t);
  sample.percent = a.percent + (b.percent - a.percent) * t;
  return sample;
}

Spline::Spline(std::span<const SplinePoint> points, SplineType type, bool closed) { Set(points, type, closed); }

// The order matters: closed_ decides the segment count that BuildTable relies on. Closing needs at
// least three points; with fewer the path stays open.
void Spline::Set(std::span<const SplinePoint> points, SplineType type, bool closed) {
  points_.assign(points.begin(), points.end());
  type_ = type;
  closed_ = closed && points.size() > 2;
  BuildTable();
  samples_.clear();
}

int Spline::segmentCount() const {
  const int count = static_cast<int>(points_.size());
  if (count < 2) return 0;
  return closed_ ? count : count - 1;
}

// Points beyond the ends repeat the end point on an open path and wrap round on a closed one.
const SplinePoint& Spline::At(int index) const {
  const int count = static_cast<int>(points_.size());
  // The remainder of a negative index is negative in C++, hence the second step: with 4 points, -1
  // becomes -1 + 4 = 3, the last point.
  if (closed_) return points_[static_cast<size_t>(((index % count) + count) % count)];
  return points_[static_cast<size_t>(std::clamp(index, 0, count - 1))];
}

void Spline::Locate(double percent, int& segment, float& t) const {
  const int segments = segmentCount();
  const double scaled = std::clamp(percent, 0.0, 1.0) * segments;
  segment = std::min(static_cast<int>(scaled), segments - 1);
  t = static_cast<float>(scaled - segment);
}

// The span points into points_, so it must not outlive the next Set.
Spline::Span Spline::SpanOf(int segment) const {
  const SplinePoint& a = At(segment);
  const SplinePoint& b = At(segment + 1);
  if (type_ == SplineType::Linear) return {a.position, a.position, b.position, b.position, &a, &b};
  return {At(segment - 1).position, a.position, b.position, At(segment + 2).position, &a, &b};
}

// The uniform Catmull-Rom cubic: t 0 gives p1 and t 1 gives p2, while p0 and p3 only bend the
// curve between them.
vec3 Spline::Position(const Span& span, float t) const {
  const vec3 &p0 = span.p0, &p1 = span.p1, &p2 = span.p2, &p3 = span.p3;
  if (type_ == SplineType::Linear) return glm::mix(p1, p2, t);
  const float t2 = t * t;
  const float t3 = t2 * t;
  return 0.5f * (2.0f * p1 + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                 (3.0f * p1 - p0 - 3.0f * p2 + p3) * t3);
}

// The derivative of Position by t, not normalised. It is (p2 - p0) / 2 at the start and (p3 - p1)
// / 2 at the end, so neighbouring segments meet with the same tangent.
vec3 Spline::Tangent(const Span& span, float t) const {
  const vec3 &p0 = span.p0, &p1 = span.p1, &p2 = span.p2, &p3 = span.p3;
  if (type_ == SplineType::Linear) return p2 - p1;
  return 0.5f * ((p2 - p0) + 2.0f * (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t +
                 3.0f * (3.0f * p1 - p0 - 3.0f * p2 + p3) * t * t);
}

// Reads no length table, which lets BuildTable call it through EntryLength while that table is
// still being filled.
vec3 Spline::EvaluatePosition(double percent) const {
  if (points_.empty()) return vec3(0);
  if (points_.size() == 1) return points_[0].position;
  int segment = 0;
  float t = 0;
  Locate(percent, segment, t);
  return Position(SpanOf(segment), t);
}

SplineSample Spline::Evaluate(double percent) const {
  SplineSample sample;
  sample.percent = std::clamp(percent, 0.0, 1.0);
  if (points_.empty()) return sample;
  if (points_.size() == 1) {
    sample.position = points_[0].position;
    sample.size = points_[0].size;
    return sample;
  }
  int segment = 0;
  float t = 0;
  Locate(percent, segment, t);
  const Span span = SpanOf(segment);
  const SplinePoint& a = *span.a;
  const SplinePoint& b = *span.b;
  sample.position = Position(span, t);
  // A tangent of no length (a point repeated) faces along the chord; a chord of none, forward.
  const vec3 tangent = Tangent(span, t);
  const float along = glm::length(tangent);
  sample.forward = along > kTiny ? tangent / along : Direction(b.position - a.position, kForward);
  // Opposite ups cancel halfway between the points, and kUp then takes over. The sample's own up
  // comes from the rotation, so it is square to forward and may differ from this blend.
  sample.rotation = Facing(sample.forward, Direction(glm::mix(a.up, b.up, t), kUp));
  sample.up = sample.rotation * kUp;
  sample.size = glm::mix(a.size, b.size, t);
  return sample;
}

// Stores one more value than there are entries, starting at 0: 3 segments make 384 entries and 385
// running totals. The totals never fall, which the search in PercentAt depends on.
void Spline::BuildTable() {
  lengths_.clear();
  const int entries = segmentCount() * kSamplesPerSegment;
  if (entries == 0) return;
  for (int i = 0; i <= entries; ++i) {
    lengths_.push_back(i == 0 ? 0 : lengths_.back() + EntryLength(static_cast<size_t>(i - 1)));
  }
}

double Spline::EntryPercent(size_t index, float t) const {
  return (static_cast<double>(index) + t) / (segmentCount() * kSamplesPerSegment);
}

// The length of table entry `index`, in short chords.
float Spline::EntryLength(size_t index) const {
  float length = 0;
  vec3 last = EvaluatePosition(EntryPercent(index, 0));
  for (int i = 1; i <= kChordsPerSample; ++i) {
    const vec3 next = EvaluatePosition(EntryPercent(index, static_cast<float>(i) / kChordsPerSample));
    length += glm::distance(last, next);
    last = next;
  }
  return length;
}

float Spline::LengthAt(double percent) const {
  if (lengths_.size() < 2) return 0;
  const double scaled = std::clamp(percent, 0.0, 1.0) * static_cast<double>(lengths_.size() - 1);
  // Percent 1 lands on the last value, so the index is held one pair back and t becomes 1, keeping
  // index + 1 inside the table.
  const size_t index = std::min(static_cast<size_t>(scaled), lengths_.size() - 2);
  const auto t = static_cast<float>(scaled - static_cast<double>(index));
  return glm::mix(lengths_[index], lengths_[index + 1], t);
}

// The inverse of LengthAt. The early returns leave a length strictly between 0 and the total, so
// both widening loops are sure to stop within the table.
double Spline::PercentAt(float length) const {
  if (lengths_.size() < 2) return 0;
  if (length <= 0) return 0;
  if (length >= lengths_.back()) return 1;
  // The table rises nearly evenly along a path of similar segments, so the search starts where an even rise
  // would put the length and widens from there until it brackets it: lengths_[low] <= length < lengths_[high].
  const size_t last = lengths_.size() - 1;
  size_t low = std::min(static_cast<size_t>(length / lengths_.back() * static_cast<float>(last)), last - 1);
  size_t high = low + 1;
  // At most one of the two loops runs: when this one moves low down, high takes an entry already
  // known to lie above the length. Doubling the step keeps a poor first guess cheap.
  for (size_t step = 1; lengths_[low] > length; step *= 2) {
    high = low;
    low = low > step ? low - step : 0;
  }
  for (size_t step = 1; lengths_[high] <= length; step *= 2) {
    low = high;
    high = std::min(high + step, last);
  }
  // Finds the first entry above the length; the one before it starts the interval. Where repeated
  // points leave equal totals, this picks the last of them.
  const auto after = std::upper_bound(lengths_.begin() + static_cast<ptrdiff_t>(low),
                                      lengths_.begin() + static_cast<ptrdiff_t>(high) + 1, length);
  const auto index = static_cast<size_t>(after - lengths_.begin() - 1);
  const float span = lengths_[index + 1] - lengths_[index];
  return EntryPercent(index, span > kTiny ? (length - lengths_[index]) / span : 0);
}

// Measures between the two percents without crossing the seam of a closed path: 0.9 to 0.1 gives
// the stretch from 0.1 to 0.9.
float Spline::Length(double from, double to) const { return std::abs(LengthAt(to) - LengthAt(from)); }

double Spline::Travel(double from, float distance) const {
  const float total = length();
  if (total <= kTiny) return std::clamp(from, 0.0, 1.0);
  float target = LengthAt(from) + distance;
  // The inner fmod keeps the sign, so the total is added before the second: on a path of 10, a
  // target of -3 becomes 7 and 23 becomes 3.
  if (closed_) target = std::fmod(std::fmod(target, total) + total, total);
  return PercentAt(target);
}

void Spline::BuildSamples() const {
  constexpr float kSpacing = 0.25f;
  const float total = length();
  // Rounding up and then dividing makes the spans fit the length exactly: 1.1 units give 5 spans
  // of 0.22 and 6 samples. At least one span means at least two samples, which SampleAtLength
  // needs for its pair.
  const auto spans = static_cast<size_t>(std::max(1.0f, std::ceil(total / kSpacing)));
  sampleSpacing_ = total / static_cast<float>(spans);
  samples_.resize(spans + 1);
  for (size_t i = 0; i <= spans; ++i) samples_[i] = Evaluate(Travel(0, static_cast<float>(i) * sampleSpacing_));
}

SplineSample Spline::SampleAtLength(float distance) const {
  const float total = length();
  // A path without length would make the sample spacing zero and the division below meaningless,
  // so it is evaluated directly.
  if (total <= kTiny) return Evaluate(Travel(0, distance));
  if (samples_.empty()) BuildSamples();
  if (closed_) distance = std::fmod(std::fmod(distance, total) + total, total);
  const float scaled = std::clamp(distance, 0.0f, total) / sampleSpacing_;
  const size_t index = std::min(static_cast<size_t>(scaled), samples_.size() - 2);
  const float t = scaled - static_cast<float>(index);
  const SplineSample& a = samples_[index];
  const SplineSample& b = samples_[index + 1];
  // Neighbouring samples turn by a hair, so a normalised blend of their rotations is as good as a spherical one.
  SplineSample sample;
  sample.position = glm::mix(a.position, b.position, t);
  // A quaternion and its negative are the same rotation; flipping the sign when the dot product is
  // negative makes the blend turn the short way.
  const quat towards = glm::dot(a.rotation, b.rotation) < 0 ? -b.rotation : b.rotation;
  sample.rotation = glm::normalize(a.rotation * (1 - t) + towards * t);
  sample.forward = sample.rotation * kForward;
  sample.up = sample.rotation * kUp;
  sample.size = glm::mix(a.size, b.size, t);
  sample.percent = a.percent + (b.percent - a.percent) * t;
  return sample;
}

// --- the component

SplineComputer::SplineComputer(std::vector<SplinePoint> points, SplineType type, bool closed)
    : points_(std::move(points)), type_(type), closed_(closed) {}

const Spline& SplineComputer::world() const {
  const Transform& placement = transform();
  // The stale flag forces the first build, whatever version the transform starts at.
  if (!stale_ && builtFor_ == placement.version()) return world_;
  std::vector<SplinePoint> placed(points_);
  for (SplinePoint& point : placed) {
    point.position = placement.TransformPoint(point.position);
    // The transform may scale the direction, so it is brought back to unit length. Size is carried
    // over as given, untouched by the object's scale.
    point.up = Direction(placement.TransformDirection(point.up), kUp);
  }
  world_.Set(placed, type_, closed_);
  builtFor_ = placement.version();
  stale_ = false;
  return world_;
}

}  // namespace engine
