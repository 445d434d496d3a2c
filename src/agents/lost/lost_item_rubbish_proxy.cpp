#include "agents/lost/lost_item_rubbish_proxy.h"

#include "agents/passengers/new_customer_view.h"
#include "agents/passengers/new_customer_view_mgr.h"
#include "agents/rubbish/rubbish_interact_mgr.h"
#include "engine/core/bind.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "framework/anim/anim_components.h"
#include "framework/pool/object_pool.h"
#include "framework/random/random_tool.h"
#include "framework/sound/sound_mgr.h"
#include "framework/tools/util.h"
#include "framework/view/view_helpers.h"
#include "train/views/new_carriage_view.h"

namespace game {

namespace {
constexpr std::string_view kIconSuffix = "_Icon";
constexpr std::string_view kIconAtlas = "UI";
constexpr std::string_view kIconName = "Lost items";
constexpr std::string_view kButtonName = "btn";
constexpr float kFindLostVolume = 0.5f;

template <class T>
T* Part(engine::Object& bubble, std::string_view name) {
  engine::Object* part = framework::Util::DeepFind(&bubble, name);
  return part ? part->Get<T>() : nullptr;
}
}  // namespace

NewCustomerView* LostItemRubbishProxy::OwnerCustomerView() const { return owner_.get(); }

void LostItemRubbishProxy::OnAdd(NewCustomerView* newCustomerView) {
  owner_ = newCustomerView ? newCustomerView : NewCustomerViewMgr::Instance().GetRandomUsedCustomer();
  RecycleBubble();
  ShowOwnMeshes(false);
  RecycleItemModel();

  const float slotScale = transform().localScale().x;
  lostItemPrefabName_ = LostItemPrefabNames[static_cast<size_t>(
      framework::RandomTool::Range(0, static_cast<int>(LostItemPrefabNames.size())))];
  auto& pool = framework::ObjectPool::Instance();
  if (engine::Object* model = pool.Get(kItemPool, lostItemPrefabName_, &object(), true)) {
    model->transform().SetLocalScale(engine::vec3(kItemSize / slotScale));
    lostItemModel = model->handle();
  }
  if (engine::Object* bubble = pool.GetUIPrefab(kBubbleTemplate, &object(), true)) {
    auto& look = framework::Util::AddMissingComponent<framework::LookCameraAndCloseTo>(*bubble);
    look.Goal = object().handle();
    look.Distance = kBubbleDistance;
    bubble->SetActive(false);
    // Found at any depth: the bubble's board sits between them and the bubble's root.
    if (auto* icon = Part<engine::Image>(*bubble, kIconName))
      framework::Util::SetSprite(icon, lostItemPrefabName_ + std::string(kIconSuffix), kIconAtlas);
    findOwnerButton = Part<engine::Button>(*bubble, kButtonName);
    if (findOwnerButton)
      bubbleListener_ = findOwnerButton->onClick.Add(engine::Bind(*this, &LostItemRubbishProxy::OnFindOwnerClick));
    findOwnerView = bubble->handle();
  }
}

bool LostItemRubbishProxy::OnPlayerClick(NewCarriageView& carriageView) {
  engine::Object* bubble = findOwnerView.get();
  if (bubble && bubble->activeSelf()) return false;
  framework::SoundMgr::Instance().PlaySound(framework::SoundType::FindLost, kFindLostVolume);
  carriageView_ = carriageView;
  if (!bubble) return true;
  bubble->SetActive(true);
  auto& scale = framework::Util::AddMissingComponent<framework::ScaleToAnim>(*bubble);
  scale.AnimTime = kBubbleScaleSeconds;
  scale.CallAnim(0, kBubbleSize / transform().localScale().x, 0, nullptr);
  return true;
}

void LostItemRubbishProxy::OnFindOwnerClick() {
  if (!RubbishInteractMgr::Instance().StartPlayerAutoClear(carriageView_.get(), this)) return;
  RubbishInteractMgr::Instance().OpenLostItemsWindow(*this);
}

void LostItemRubbishProxy::BeginPlayerAutoClear() {
  RubbishProxy::BeginPlayerAutoClear();
  RecycleBubble();
}

void LostItemRubbishProxy::OnCleanerClearBegin() { RecycleBubble(); }

void LostItemRubbishProxy::OnRemove() {
  RecycleBubble();
  RecycleItemModel();
  ShowOwnMeshes(true);
  owner_ = nullptr;
  lostItemPrefabName_.clear();
  carriageView_ = nullptr;
}

void LostItemRubbishProxy::RecycleBubble() {
  engine::Object* bubble = findOwnerView.get();
  findOwnerView = nullptr;
  if (!bubble) return;
  if (engine::Button* button = findOwnerButton.get()) button->onClick.Remove(bubbleListener_);
  findOwnerButton = nullptr;
  framework::ObjectPool::Instance().Recycle(bubble, true);
}

void LostItemRubbishProxy::RecycleItemModel() {
  if (engine::Object* model = lostItemModel.get()) framework::ObjectPool::Instance().Recycle(model, true);
  lostItemModel = nullptr;
}

void LostItemRubbishProxy::ShowOwnMeshes(bool show) {
  // Collected before any item model hangs below the slot, so that only the rubbish's own look is switched.
  if (!meshesCollected_) {
    std::vector<engine::MeshRenderer*> found;
    object().GetAllInChildren(found, true);
    for (engine::MeshRenderer* renderer : found) originMeshRenderers.emplace_back(renderer);
    meshesCollected_ = true;
  }
  for (const auto& renderer : originMeshRenderers)
    if (renderer) renderer->SetEnabled(show);
}

}  // namespace game
