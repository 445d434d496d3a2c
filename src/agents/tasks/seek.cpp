/*
 * Walks the tree's agent to the marker in PointPathNode and, on arrival, can broadcast a message
 * built from tree variables. OnStart only begins the walk; OnUpdate advances it by the frame time
 * and reports the result.
 */
#include "agents/tasks/seek.h"

#include <vector>

#include "agents/movement/ai_component.h"
#include "engine/bt/behavior_tree.h"
#include "engine/core/engine.h"
#include "framework/bus/send.h"
#include "train/equipment/path_point_node.h"
#include "train/layout/new_carriage_view_mgr.h"

namespace game {

using engine::bt::TaskStatus;

void Seek::OnStart() {
  _ai = Get<AIComponent>();
  AIComponent* agent = _ai.get();
  engine::Log& log = engine::Engine::Current().log();
  if (!agent) {
    log.Error("不存在AIComponent组建，无法使用Seek行为 {}", owner() ? owner()->name() : std::string());
    return;
  }
  game::PathPointNode* target = PointPathNode->get();
  // An unset marker is logged and replaced by CallTeaPos; if that is null too, no walk starts and
  // OnUpdate returns Failure.
  if (!target) {
    log.Error("_ai:{}", agent->object().name());
    target = NewCarriageViewMgr::Instance().CallTeaPos();
  }
  if (!target) return;
  walker_.Start(*agent, *target, static_cast<game::PathRange>(PathRange), engine::vec3(0));
}

TaskStatus Seek::OnUpdate() {
  if (!_ai) return TaskStatus::Failure;
  if (!walker_.walking()) return TaskStatus::Failure;
  if (!walker_.Step(engine::Engine::Current().time().deltaTime(), true)) return TaskStatus::Running;
  if (SendType != framework::SendType::None) {
    std::vector<framework::Value> payload;
    // Values follow the order of Params; without a tree the message goes out with an empty
    // payload.
    if (engine::BehaviorTree* runner = tree())
      for (const std::string& name : Params) payload.emplace_back(runner->variables().Find(name).get());
    framework::Send::SendMsg(SendType, payload);
  }
  return TaskStatus::Success;
}

void Seek::OnEnd() { walker_.Stop(); }

}  // namespace game
