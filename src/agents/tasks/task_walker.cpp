/*
 * Walks an agent to a marker and keeps the walk valid while the train changes lane. Start aims the
 * agent and subscribes to lane changes, Step is polled for arrival and hands the agent from
 * carriage to carriage, and Stop unsubscribes. The counter behind walk_ decides whether a late
 * arrival call still belongs to the current walk.
 */
#include "agents/tasks/task_walker.h"

#include "agents/movement/ai_component.h"
#include "agents/movement/rvo_ai.h"
#include "engine/core/engine.h"
#include "framework/bus/send.h"
#include "train/equipment/path_point_node.h"
#include "train/layout/new_carriage_view_mgr.h"
#include "train/track/train_line_mgr.h"
#include "train/views/new_carriage_view.h"

namespace game {

using framework::BroadcastCallBack;
using framework::Send;
using framework::SendType;

void TaskWalker::Start(AIComponent& agent, PathPointNode& target, PathRange range, engine::vec3 offset,
                       std::function<void()> onReach) {
  agent_ = agent;
  node = target;
  timer_ = 0;
  // The counter moves on before the new target is set, so an older arrival call no longer matches:
  // walk 1's call finds 2 and does nothing. The call holds the counter weakly, so it also does
  // nothing once the walker is destroyed.
  const int walk = ++*walk_;
  std::function<void()> arrival;
  if (onReach)
    arrival = [weak = std::weak_ptr<int>(walk_), walk, onReach = std::move(onReach)] {
      if (auto current = weak.lock(); current && *current == walk) onReach();
    };
  agent.SetPos(target, range, offset, std::move(arrival));
  // A second Start without a Stop between them keeps the one registration, so a lane change is not
  // handled twice.
  if (!listening_) Send::RegisterMsg(SendType::TrainRotate, BroadcastCallBack::Of<&TaskWalker::OnTrainRotate>(*this));
  listening_ = true;
  if (TrainLineMgr::Instance().InTrainRoatate()) agent.StopMoveAtRotte();
}

bool TaskWalker::Step(float deltaTime, bool announce) {
  AIComponent* agent = agent_.get();
  if (!agent) return false;
  if (agent->IsReach()) return true;
  timer_ += deltaTime;
  if (timer_ <= kFollowCarriageSeconds) return false;
  timer_ = 0;
  NewCarriageView* nearest = NewCarriageViewMgr::Instance().NearestCarriageView(agent->transform().position());
  if (!nearest || agent->object().parent() == &nearest->object()) return false;
  agent->object().SetParent(&nearest->object(), true);
  if (announce) agent->MoveToNewCarriage(*nearest);
  return false;
}

void TaskWalker::Stop() {
  ++*walk_;
  if (listening_) Send::UnregisterMsg(SendType::TrainRotate, BroadcastCallBack::Of<&TaskWalker::OnTrainRotate>(*this));
  listening_ = false;
}

void TaskWalker::OnTrainRotate(const framework::Payload& objs) {
  AIComponent* agent = agent_.get();
  if (!agent || !agent->object().activeInHierarchy()) return;
  // True means that the lane change begins, false that it has ended.
  if (objs.Get<bool>(0)) {
    agent->StopMoveAtRotte();
    return;
  }
  PathPointNode* target = node.get();
  if (!target) return;
  agent->JustChangePos(target->Position());
  if (RVOAI* mover = agent->AI()) mover->RecalculatePath();
}

}  // namespace game
