/*
 * Moves pieces of scenery along the track by adding the train's speed to each piece's distance and
 * placing its object at the lane sample found there. A piece type's SetData draws an object from
 * the pool and hands it to the base class, Update carries it along, and OnComplete asks the world
 * for a successor. ClearView returns the object. The piece types differ in template, end distance
 * and the successor they ask for.
 */
#include "train/scenery/follow_train_view.h"

#include <fmt/format.h>

#include "engine/core/engine.h"
#include "framework/pool/object_pool.h"
#include "train/layout/new_carriage_view_mgr.h"
#include "train/scenery/world_decorate.h"
#include "train/track/train_line_mgr.h"
#include "train/world/world_mgr.h"

namespace game {
namespace {

constexpr std::string_view kEnvFolder = "Env";

engine::Object* TakeFromPool(std::string_view name) {
  return framework::ObjectPool::Instance().Get(kEnvFolder, name, nullptr, false);
}

}  // namespace

void FollowTrainView::SetData(engine::vec3 offset, engine::Object& item, float distance) {
  ItemGO = &item;
  // Forgetting the parent makes SetPos work out the inverse afresh for the new object.
  parent_ = {};
  PosOffset = offset;
  CurAtLength = distance;
  item.SetActive(true);
  SetPos();
}

void FollowTrainView::SetPos() {
  // Without an object nothing is placed, yet Update still adds up the distance, so the piece
  // reaches its end all the same.
  if (!ItemGO) return;
  const engine::SplineSample& sample = TrainLineMgr::Instance().GetByDistance(CurAtLength);
  engine::Transform& transform = ItemGO->transform();
  // The offset is turned with the track, so a piece keeps its distance to the side of the rail in
  // a bend.
  const engine::vec3 position = sample.position + sample.rotation * PosOffset;
  const engine::Transform* up = transform.parent();
  if (!up) {
    transform.SetPosition(position);
    transform.SetRotation(sample.rotation);
    return;
  }
  // The same arithmetic as placing by world values, with the parent's part taken once.
  if (up != parent_.parent || up->version() != parent_.version)
    parent_ = {up, up->version(), up->worldToLocal(), glm::inverse(up->rotation())};
  transform.SetLocalPosition(engine::vec3(parent_.toLocal * engine::vec4(position, 1)));
  transform.SetLocalRotation(parent_.unturn * sample.rotation);
}

void FollowTrainView::Update() {
  CurAtLength += WorldMgr::Instance().GetSpeed() * engine::Engine::Current().time().deltaTime();
  SetPos();
}

bool FollowTrainView::isComplete() { return CurAtLength >= FollowMaxLenght + NewCarriageViewMgr::StartPos; }

void FollowTrainView::ClearView() {
  if (ItemGO) framework::ObjectPool::Instance().Recycle(ItemGO.get(), true);
  // Dropping the handle keeps a later SetPos from moving an object that is back in the pool.
  ItemGO = {};
  CurAtLength = 0;
}

std::string TreeView::TemplateName() { return fmt::format("Tree_W{0}", WorldMgr::Instance().ModelIndex()); }

void TreeView::SetData(engine::vec3 offset, float distance) {
  if (engine::Object* item = TakeFromPool(TemplateName())) FollowTrainView::SetData(offset, *item, distance);
}

void TreeView::OnComplete() {
  if (auto& decorate = WorldMgr::Instance().worldDecorate) decorate->CreatNewTree();
}

void TreeView::Hidden() {
  // Only the object is switched off; the piece keeps moving and finishes on time, and SetData
  // switches the object on again when it is reused.
  if (ItemGO && ItemGO->activeSelf()) ItemGO->SetActive(false);
}

void StoreView::SetData(engine::vec3 offset, float distance) {
  if (engine::Object* item = TakeFromPool(kTemplate)) FollowTrainView::SetData(offset, *item, distance);
}

void StoreView::OnComplete() {
  if (auto& decorate = WorldMgr::Instance().worldDecorate) decorate->CreatNewStore();
}

void StoreView::Hidden() {
  if (ItemGO && ItemGO->activeSelf()) ItemGO->SetActive(false);
}

void SingleRailView::SetData(float distance) {
  if (engine::Object* item = TakeFromPool(kTemplate)) FollowTrainView::SetData(engine::vec3{0}, *item, distance);
}

bool SingleRailView::isComplete() {
  // The piece runs off where the laid rail ends.
  const int pieces = WorldMgr::Instance().ModelIndex() == 2 ? WorldMgr::World2RailNum : WorldMgr::RailNum;
  // The end depends on the number of pieces laid, not on FollowMaxLenght: ten pieces with a gap of
  // 5 would end the run at 50.
  return CurAtLength >= static_cast<float>(pieces) * WorldMgr::RailGap;
}

void SingleRailView::OnComplete() { WorldMgr::Instance().CreateNewRail(); }

}  // namespace game
