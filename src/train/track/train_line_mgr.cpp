/*
 * Turns a distance along the track into a position and rotation on the current lane, or on a blend
 * of two lanes while the train changes over. A change begins when SetNextPath names a target,
 * Update advances MoveAnim until it reaches 1, and the target then becomes the current lane.
 * Everything placed through GetByDistance follows the change without knowing of it. Init loads the
 * lanes and has to come before the rest.
 */
#include "train/track/train_line_mgr.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "framework/bus/send.h"
#include "framework/pool/object_pool.h"
#include "framework/random/random_tool.h"
#include "framework/time/delay_call_back_mgr.h"
#include "train/layout/new_carriage_view_mgr.h"
#include "train/world/world_mgr.h"

namespace game {

const engine::SplineSample& MoveHelp::EvaluateByDistance(float Distance) {
  const engine::SplineComputer* spline = splineComputer.get();
  // If the spline is gone, the last sample taken is returned again.
  if (!spline) return sample;
  sample = spline->SampleAtLength(Distance);
  return sample;
}

void TrainLineMgr::Init() {
  engine::Object* lanes = framework::ObjectPool::Instance().Get(kLanesFolder, kLanesName, nullptr, false);
  // Init may run again, and the lanes of an earlier run must not stay in the list.
  BasePath.clear();
  if (lanes) {
    for (std::string_view name : kLaneNames) {
      engine::Object* lane = lanes->Find(name);
      engine::SplineComputer* spline = lane ? lane->Get<engine::SplineComputer>() : nullptr;
      if (!spline) {
        engine::Engine::Current().log().Error("TrainLineMgr: lane {} has no spline", name);
        // A lane that is left out shifts those after it: if the second of three is missing, the
        // third gets index 1.
        continue;
      }
      BasePath.emplace_back(*spline);
    }
  }
  CurMovePath = 0;
  NextMovePath.reset();
  MoveAnim = 0;
  InitMsg();
}

void TrainLineMgr::InitMsg() {
  framework::Send::RegisterMsg(framework::SendType::EnterStation,
                               framework::BroadcastCallBack::Of<&TrainLineMgr::OnEnterStation>(*this));
}

// The counterpart of InitMsg; it has to name the same method and object to find the registration.
void TrainLineMgr::ClearMsg() {
  framework::Send::UnregisterMsg(framework::SendType::EnterStation,
                                 framework::BroadcastCallBack::Of<&TrainLineMgr::OnEnterStation>(*this));
}

void TrainLineMgr::Update() {
  if (!NextMovePath) return;
  MoveAnim += engine::Engine::Current().time().deltaTime() / TURN_DURATION;
  if (MoveAnim < 1) return;
  MoveAnim = 0;
  // The target is copied first, because SetNextPath empties NextMovePath in the next step.
  CurMovePath = *NextMovePath;
  SetNextPath(std::nullopt);
}

// The result refers to a sample kept here or in the lane, which later calls overwrite, so a caller
// that needs it longer must copy it.
const engine::SplineSample& TrainLineMgr::GetByDistance(float targetZ) {
  if (BasePath.empty()) {
    blended_ = {};
    return blended_;
  }
  const engine::SplineSample& current = BasePath[CurMovePath].EvaluateByDistance(targetZ);
  if (!NextMovePath || *NextMovePath == CurMovePath) return current;
  const engine::SplineSample& next = BasePath[*NextMovePath].EvaluateByDistance(targetZ);
  // At a MoveAnim of 0.25 the result lies a quarter of the way from the current lane to the next.
  blended_ = engine::Lerp(current, next, MoveAnim);
  return blended_;
}

void TrainLineMgr::ChangeMoveHelp() {
  // A change under way is left to finish, and a train that is not in the Move state keeps its
  // lane.
  if (WorldMgr::Instance().moveState != WorldMgr::TrainMoveState::Move || NextMovePath) return;
  for (int index : framework::RandomTool::GetRandomIntList(static_cast<int>(BasePath.size()), 0)) {
    if (static_cast<size_t>(index) == CurMovePath) continue;
    SetNextPath(static_cast<size_t>(index));
    return;
  }
}

// Jumps to the lane with no blend and no TrainRotate message. With three lanes, 7 becomes 2 and -1
// becomes 0.
void TrainLineMgr::SetCurLine(int lineIndex) {
  // Without lanes the upper bound of the clamp would be -1, below its lower one.
  if (BasePath.empty()) return;
  CurMovePath = static_cast<size_t>(std::clamp(lineIndex, 0, static_cast<int>(BasePath.size()) - 1));
  NextMovePath.reset();
  MoveAnim = 0;
}

void TrainLineMgr::SetNextPath(std::optional<size_t> Select) {
  NextMovePath = Select;
  MoveAnim = 0;
  // The message carries true when a turn begins and false when it ends.
  framework::Send::SendMsg(framework::SendType::TrainRotate, {Select.has_value()});
}

float TrainLineMgr::ProjectLenght(engine::vec3 position) {
  // Distance grows toward the back while z falls: if StartPos were 100, a z of 40 would give 60
  // plus kProjectOffset.
  return NewCarriageViewMgr::StartPos - position.z + kProjectOffset;
}

void TrainLineMgr::OnEnterStation(const framework::Payload& /*objs*/) {
  // The singleton lives as long as the engine, and a world change drops the pending call with the others.
  framework::DelayCallBackMgr::Instance().DelayCallBack(
      [this] {
        // Tested when the delayed call runs, as the lanes may have been reloaded since. If lane 0
        // is already current, the turn still runs its time, but GetByDistance returns that lane
        // unblended.
        if (!BasePath.empty()) SetNextPath(0);
      },
      kReturnDelay);
}

}  // namespace game
