// Splines: a smooth path through control points, each with an up direction and a size, read at a percent.
//
// A percent runs from 0 at the first point to 1 at the last (or back at the first, when closed) and is spread
// evenly over the segments between points, not over length: to move by world units, Travel first, then
// Evaluate. A SplineComputer holds the points in its object's space and answers in world space.
#pragma once

#include <span>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

struct SplinePoint {
  vec3 position{0};
  vec3 up{0, 1, 0};
  float size = 1;
};

// The path at one percent: where it is, which way it runs (forward, with its up; rotation turns +z onto
// forward and +y towards up), and how big.
struct SplineSample {
  vec3 position{0};
  vec3 forward{0, 0, 1};
  vec3 up{0, 1, 0};
  quat rotation{1, 0, 0, 0};
  float size = 1;
  double percent = 0;
};

// Between two samples: positions, sizes and percents straight, rotations by the short way.
SplineSample Lerp(const SplineSample& a, const SplineSample& b, float t);

enum class SplineType {
  CatmullRom,  // smooth, through every point
  Linear,      // straight between points
};

class Spline {
 public:
  Spline() = default;
  explicit Spline(std::span<const SplinePoint> points, SplineType type = SplineType::CatmullRom, bool closed = false);

  void Set(std::span<const SplinePoint> points, SplineType type = SplineType::CatmullRom, bool closed = false);
  [[nodiscard]] std::span<const SplinePoint> points() const { return points_; }
  [[nodiscard]] bool closed() const { return closed_; }

  // `percent` is clamped to 0..1.
  [[nodiscard]] SplineSample Evaluate(double percent) const;
  [[nodiscard]] vec3 EvaluatePosition(double percent) const;
  [[nodiscard]] float length() const { return lengths_.empty() ? 0 : lengths_.back(); }
  // Along the path between two percents.
  [[nodiscard]] float Length(double from, double to) const;
  // The percent `distance` units along the path from `from` (back towards 0 when negative). An open path stops
  // at its ends; a closed one goes round.
  [[nodiscard]] double Travel(double from, float distance) const;
  // Evaluate(Travel(0, distance)), read from a table of such samples every quarter unit of length and
  // interpolated between them: for the many objects laid along a path again every frame. Between table entries
  // it strays from the exact sample by about spacing² / (8 x the bend's radius): under a thousandth of a unit on
  // any bend wider than eight units. The table is made on first use.
  [[nodiscard]] SplineSample SampleAtLength(float distance) const;

 private:
  [[nodiscard]] int segmentCount() const;
  [[nodiscard]] const SplinePoint& At(int index) const;
  void Locate(double percent, int& segment, float& t) const;
  // The four points that shape a segment (its ends and their neighbours, as At gives them) and its two ends.
  struct Span {
    vec3 p0, p1, p2, p3;
    const SplinePoint* a;
    const SplinePoint* b;
  };
  [[nodiscard]] Span SpanOf(int segment) const;
  [[nodiscard]] vec3 Position(const Span& span, float t) const;
  [[nodiscard]] vec3 Tangent(const Span& span, float t) const;
  [[nodiscard]] float LengthAt(double percent) const;
  [[nodiscard]] double PercentAt(float length) const;
  [[nodiscard]] double EntryPercent(size_t index, float t) const;
  [[nodiscard]] float EntryLength(size_t index) const;
  void BuildTable();
  void BuildSamples() const;

  std::vector<SplinePoint> points_;
  SplineType type_ = SplineType::CatmullRom;
  bool closed_ = false;
  // Arc length from the start at evenly spaced percents.
  std::vector<float> lengths_;
  // Samples at evenly spaced lengths, for SampleAtLength; empty until first asked for.
  mutable std::vector<SplineSample> samples_;
  mutable float sampleSpacing_ = 0;
};

// A spline laid in the scene: points in this object's space, answers in world space. Moving the object moves
// the path.
class SplineComputer final : public Component {
 public:
  SplineComputer() = default;
  explicit SplineComputer(std::vector<SplinePoint> points, SplineType type = SplineType::CatmullRom,
                          bool closed = false);
  [[nodiscard]] std::span<const SplinePoint> points() const { return points_; }

  [[nodiscard]] SplineSample Evaluate(double percent) const { return world().Evaluate(percent); }
  [[nodiscard]] double Travel(double from, float distance) const { return world().Travel(from, distance); }
  [[nodiscard]] SplineSample SampleAtLength(float distance) const { return world().SampleAtLength(distance); }
  [[nodiscard]] float length() const { return world().length(); }
  // The path in world space, rebuilt when the points or the object's placement changed.
  [[nodiscard]] const Spline& world() const;

 private:
  std::vector<SplinePoint> points_;
  SplineType type_ = SplineType::CatmullRom;
  bool closed_ = false;
  mutable Spline world_;
  mutable uint64_t builtFor_ = 0;  // the transform version the world path was built for
  mutable bool stale_ = true;
};

}  // namespace engine
