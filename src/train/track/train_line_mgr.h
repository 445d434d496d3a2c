// The track under the standing train. Three lanes are laid as splines; everything placed along the train (the
// locomotive, carriages, the camera's rest point, scenery, the unlock panel) asks for its place by track distance,
// world units along the current lane from its start. A lane change blends every placement from the old lane to
// the new one over three seconds, announced by TrainRotate [true] and [false].
//
// Near the train a lane point's track distance is 135 - z (ProjectLenght), whichever lane the train is on.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/spline/spline.h"
#include "framework/bus/payload.h"
#include "framework/core/singleton.h"

namespace game {

// One lane: its spline and the one sample every evaluation of it overwrites.
class MoveHelp {
 public:
  explicit MoveHelp(engine::SplineComputer& spline) : splineComputer(&spline) {}

  // Travels `Distance` units from the lane's start and evaluates there into `sample`.
  const engine::SplineSample& EvaluateByDistance(float Distance);

  engine::Handle<engine::SplineComputer> splineComputer;
  engine::SplineSample sample;
};

class TrainLineMgr : public framework::Singleton<TrainLineMgr> {
 public:
  static constexpr float TURN_DURATION = 3;
  // The lanes template and its children, base lane first.
  static constexpr std::string_view kLanesFolder = "Carriage";
  static constexpr std::string_view kLanesName = "BaseLines";
  static constexpr std::string_view kLaneNames[] = {"BaseLine", "BaseLine_R", "BaseLine_L"};
  // How far the locomotive's world z lies from its track distance: distance = StartPos + 8.5 - z.
  static constexpr float kProjectOffset = 8.5f;
  // Back to the base lane this long after the train enters a station.
  static constexpr float kReturnDelay = 0.1f;

  // Takes the lanes from the pool; after the pool, before the camera.
  void Init();
  void InitMsg();
  void ClearMsg();
  // The blend step, once a frame while the game flow runs.
  void Update();

  // The sample at `targetZ` on the current lane, blended toward the next lane during a lane change. Valid until
  // the lane is next evaluated: read it at once.
  const engine::SplineSample& GetByDistance(float targetZ);
  // From the TrainRotate [true] to the [false], the frame the blend starts included.
  [[nodiscard]] bool InTrainRoatate() const { return NextMovePath.has_value(); }
  // Swings to another lane, chosen at random, while the train rides and no lane change runs.
  void ChangeMoveHelp();
  // Jumps to a lane (clamped to those there are) without a blend or a message.
  void SetCurLine(int lineIndex);
  // Starts a blend to lane `Select`, or ends it with none. Always sends TrainRotate.
  void SetNextPath(std::optional<size_t> Select);
  static float ProjectLenght(engine::vec3 position);

  [[nodiscard]] size_t CurLine() const { return CurMovePath; }
  [[nodiscard]] std::optional<size_t> NextLine() const { return NextMovePath; }

  std::vector<MoveHelp> BasePath;
  // Lanes are named by their index in BasePath.
  size_t CurMovePath = 0;
  std::optional<size_t> NextMovePath;
  float MoveAnim = 0;

 private:
  void OnEnterStation(const framework::Payload& objs);

  engine::SplineSample blended_;
};

}  // namespace game
