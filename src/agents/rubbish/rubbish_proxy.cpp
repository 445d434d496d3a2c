/*
 * Takes a rubbish slot from empty to filled and back. Add resets the flags, shows the object and
 * starts the flight; a tap or a staff agent then marks the piece as being cleared and turns the
 * click collider off; Remove resets the slot for the next piece. The flight is a separate routine
 * that moves the slot toward the resting place recorded by Awake, so clearing can begin in
 * mid-air.
 */
#include "agents/rubbish/rubbish_proxy.h"

#include <algorithm>

#include <glm/gtx/norm.hpp>

#include "agents/rubbish/cleaning_schedule_proxy.h"
#include "agents/rubbish/rubbish_interact_mgr.h"
#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "framework/anim/anim_components.h"
#include "framework/pool/object_pool.h"
#include "framework/sound/sound_mgr.h"
#include "framework/time/ease.h"
#include "framework/tools/util.h"
#include "framework/view/view_helpers.h"
#include "train/equipment/path_point_node.h"
#include "train/views/new_carriage_view.h"

namespace game {

namespace {
constexpr float kSamePlaceSquared = 1e-10f;
constexpr std::string_view kScheduleTemplate = "Cleaning Schedule";
constexpr float kScheduleDistance = 20;
constexpr float kScheduleScaleSeconds = 0.2f;
constexpr float kScheduleSize = 2;
}  // namespace

void RubbishProxy::Awake() {
  pathPointNode = object().Get<PathPointNode>();
  origin_ = transform().localPosition();
  InitClickCollider();
  const int layer = engine::Engine::Current().layers().NameToLayer(RUBBISH_LAYER_NAME);
  if (layer >= 0) object().SetLayer(layer);
}

void RubbishProxy::Add(engine::vec3 pos, NewCustomerView* newCustomerView) {
  IsUse = true;
  BeClearingBook = false;
  IsAutoClearing = false;
  IsCleanerClearing = false;
  SetClickColliderActive(true);
  OnAdd(newCustomerView);
  object().SetActive(true);
  PlayFlyBack(pos);
}

// OnRemove runs before the carriage is dropped, so a hook can still read carriageView(). Add does
// not set the carriage again: SetCarriageView has to be called for the next piece.
void RubbishProxy::Remove() {
  IsUse = false;
  BeClearingBook = false;
  IsAutoClearing = false;
  IsCleanerClearing = false;
  StopFlyBack();
  OnRemove();
  CarriageView = nullptr;
  SetClickColliderActive(false);
  object().SetActive(false);
}

void RubbishProxy::SetCarriageView(NewCarriageView* carriageView) { CarriageView = carriageView; }

NewCarriageView* RubbishProxy::carriageView() const { return CarriageView.get(); }

bool RubbishProxy::OnPlayerClick(NewCarriageView& carriageView) {
  if (!RubbishInteractMgr::Instance().TryStartPlayerAutoClear(&carriageView, this)) return false;
  framework::SoundMgr::Instance().PlaySound(framework::SoundType::eraser, 1);
  PlayCleaningSchedule();
  return true;
}

void RubbishProxy::BeginPlayerAutoClear() {
  BeClearingBook = false;
  IsAutoClearing = true;
  SetClickColliderActive(false);
}

void RubbishProxy::BeginCleanerClear() {
  IsCleanerClearing = true;
  SetClickColliderActive(false);
  OnCleanerClearBegin();
}

void RubbishProxy::InitClickCollider() {
  auto& collider = framework::Util::AddMissingComponent<engine::SphereCollider>(object());
  collider.radius = CLICK_COLLIDER_RADIUS;
  collider.isTrigger = true;
  clickCollider = collider;
}

void RubbishProxy::SetClickColliderActive(bool active) {
  // The handle is still empty if this runs before Awake, so the collider is looked up on demand.
  if (!clickCollider) clickCollider = object().Get<engine::SphereCollider>();
  if (clickCollider) clickCollider->SetEnabled(active);
}

void RubbishProxy::PlayCleaningSchedule() {
  engine::Object* bubble = framework::ObjectPool::Instance().GetUIPrefab(kScheduleTemplate, &object(), true);
  if (!bubble) return;
  auto& look = framework::Util::AddMissingComponent<framework::LookCameraAndCloseTo>(*bubble);
  look.Distance = kScheduleDistance;
  look.Goal = object().handle();
  auto& scale = framework::Util::AddMissingComponent<framework::ScaleToAnim>(*bubble);
  scale.AnimTime = kScheduleScaleSeconds;
  // The goal is divided by the slot's own scale so that the bubble has the same size on large and
  // small slots: a slot scaled to 0.5 asks for 4. The x scale must not be zero.
  scale.CallAnim(0, kScheduleSize / transform().localScale().x, 0, nullptr);
  framework::Util::AddMissingComponent<CleaningScheduleProxy>(*bubble).Play(
      RubbishInteractMgr::PlayerAutoClearSeconds());
}

void RubbishProxy::PlayFlyBack(engine::vec3 from) {
  StopFlyBack();
  // The flight moves the local position, so the world-space drop point is first converted to the
  // parent's space.
  const engine::vec3 start = GetParentLocalPosition(from);
  if (glm::distance2(start, origin_) < kSamePlaceSquared) return;
  flyBack_ = StartRoutine(FlyBack(start));
}

void RubbishProxy::StopFlyBack() {
  if (!flyBack_) return;
  StopRoutine(flyBack_);
  flyBack_ = {};
  // A flight cut short would leave the slot somewhere along the way, and the next flight would aim there.
  transform().SetLocalPosition(origin_);
}

engine::Routine RubbishProxy::FlyBack(engine::vec3 start) {
  // The first step runs as the rubbish is dropped, so it leaves the passenger's hand in that very frame.
  transform().SetLocalPosition(start);
  float timer = 0;
  while (timer < FLY_BACK_DURATION) {
    timer += engine::Engine::Current().time().deltaTime();
    const float t = std::clamp(timer / FLY_BACK_DURATION, 0.0f, 1.0f);
    // OutCubic starts fast and slows down: halfway through, at 0.175 s, the slot has covered 87.5
    // % of the way.
    transform().SetLocalPosition(start +
                                 (origin_ - start) * framework::EaseTool::GetEase(framework::EaseType::OutCubic, t));
    // The loop waits at least once, even when the first frame is longer than the whole flight. The
    // handle is therefore cleared below only after PlayFlyBack has stored it; otherwise flying()
    // would stay true after landing.
    co_await engine::NextFrame{};
  }
  transform().SetLocalPosition(origin_);
  flyBack_ = {};
}

engine::vec3 RubbishProxy::GetParentLocalPosition(engine::vec3 worldPosition) const {
  const engine::Object* parent = object().parent();
  return parent ? parent->transform().InverseTransformPoint(worldPosition) : worldPosition;
}

}  // namespace game
