/*
 * Dresses a rubbish slot as a lost item with a pooled model and a bubble that leads to its owner,
 * and puts the slot back afterwards. OnAdd hides the slot's own meshes and prepares the bubble
 * unseen; OnPlayerClick reveals it, and its button starts the clearing and opens the window. While
 * the bubble is active, Update keeps it on screen, then LateUpdate fits its tap area to where it
 * ended up. The pooled objects are held by handles, which each use tests for null.
 */
#include "agents/lost/lost_item_rubbish_proxy.h"

#include <vector>

#include "agents/passengers/new_customer_view.h"
#include "agents/passengers/new_customer_view_mgr.h"
#include "agents/rubbish/rubbish_interact_mgr.h"
#include "engine/core/bind.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "framework/anim/anim_components.h"
#include "framework/pool/object_pool.h"
#include "framework/random/random_tool.h"
#include "framework/sound/sound_mgr.h"
#include "framework/tools/util.h"
#include "framework/view/view_helpers.h"
#include "screens/main/hud_cover.h"
#include "train/views/new_carriage_view.h"

namespace game {

namespace {
constexpr std::string_view kIconSuffix = "_Icon";
constexpr std::string_view kIconAtlas = "UI";
constexpr std::string_view kIconName = "Lost items";
// How far in front of the camera the bubble's tap area is drawn in to: nearer than anything else in the world.
constexpr float kReachDepth = 1;
constexpr float kFindLostVolume = 0.5f;

template <class T>
T* Part(engine::Object& bubble, std::string_view name) {
  engine::Object* part = framework::Util::DeepFind(&bubble, name);
  return part ? part->Get<T>() : nullptr;
}
// A negative `by` shrinks the area: x 0 and width 540 grown by -27 give x 27 and width 486.
engine::Rect Grown(const engine::Rect& area, float by) {
  return {area.x - by, area.y - by, area.width + 2 * by, area.height + 2 * by};
}
}  // namespace

// --- FindOwnerBubble

void FindOwnerBubble::Awake() {
  if (auto* canvas = object().GetInChildren<engine::Canvas>(true)) board_ = canvas->object().handle();
  engine::Object* button = framework::Util::DeepFind(&object(), kButtonName);
  if (!button) return;
  button_ = button->handle();
  // Made once in Awake and kept below the button, so it stays with the bubble through the pool.
  engine::Object& reach = engine::Engine::Current().scene().Create("TapReach", button);
  reach.Add<engine::BoxCollider>();
  reach_ = reach.handle();
}

void FindOwnerBubble::Update() {
  // The base step goes first, as the shift is worked out from the position it leaves.
  LookCameraAndCloseTo::Update();
  if (const engine::Camera* camera = CameraTr ? CameraTr->Get<engine::Camera>() : nullptr) KeepOnScreen(*camera);
}

void FindOwnerBubble::KeepOnScreen(const engine::Camera& camera) {
  const engine::Object* board = board_.get();
  if (!board) return;
  const engine::Rect safe = engine::Engine::Current().device().safeArea;
  const float margin = safe.width * kScreenMargin;
  std::vector<engine::Rect> covered = HudCover();
  for (engine::Rect& area : covered) area = Grown(area, margin);
  const engine::vec2 shift =
      framework::SlideOnScreen(framework::ScreenSpanOf(*board, camera), Grown(safe, -margin), covered);
  // With nothing to correct, the position is left alone rather than sent through the projection
  // and back.
  if (shift == engine::vec2{0}) return;
  // The board faces the camera, so all of it lies at one depth and moves on screen as its centre does.
  const engine::vec3 centre = camera.WorldToScreenPoint(transform().position());
  transform().SetPosition(camera.ScreenToWorldPoint({centre.x + shift.x, centre.y + shift.y, centre.z}));
}

void FindOwnerBubble::LateUpdate() {
  engine::Object* button = button_.get();
  engine::Object* reach = reach_.get();
  engine::Object* camera = CameraTr.get();
  if (!button || !reach || !camera) return;
  // Fitted before the collider is read, since its centre and size are copied below.
  framework::FitTapArea(*button);
  const auto* tapArea = button->Get<engine::BoxCollider>();
  auto* reachArea = reach->Get<engine::BoxCollider>();
  if (!tapArea || !reachArea) return;
  // Scaled towards the eye, the tap area keeps its outline on screen.
  const engine::vec3 eye = camera->transform().position();
  const engine::vec3 at = button->transform().position();
  // Measured along the view direction, not as a straight distance. Behind the camera it is
  // negative, and the return below covers that too.
  const float depth = glm::dot(at - eye, camera->transform().forward());
  if (depth <= kReachDepth) return;
  // At depth 10 the scale is 0.1, so a point 2 to the side comes to 0.2 at depth 1: the same
  // ratio, hence the same spot on screen.
  const float scale = kReachDepth / depth;
  reach->transform().SetPosition(eye + (at - eye) * scale);
  // The scale is relative to the button, so the centre and size can be copied in the button's own
  // units.
  reach->transform().SetLocalScale(engine::vec3(scale));
  reachArea->center = tapArea->center;
  reachArea->size = tapArea->size;
}

NewCustomerView* LostItemRubbishProxy::OwnerCustomerView() const { return owner_.get(); }

void LostItemRubbishProxy::OnAdd(NewCustomerView* newCustomerView) {
  owner_ = newCustomerView ? newCustomerView : NewCustomerViewMgr::Instance().GetRandomUsedCustomer();
  RecycleBubble();
  // Must precede the new model and bubble: the first call collects the renderers below the slot,
  // and theirs would otherwise be hidden with the rubbish.
  ShowOwnMeshes(false);
  RecycleItemModel();

  // Divided out of the sizes of model and bubble, so the slot's scale does not change them: in a
  // slot scaled 0.5 the model gets twice kItemSize locally. Only x is read, which takes the scale
  // to be uniform and not zero.
  const float slotScale = transform().localScale().x;
  lostItemPrefabName_ = LostItemPrefabNames[static_cast<size_t>(
      framework::RandomTool::Range(0, static_cast<int>(LostItemPrefabNames.size())))];
  auto& pool = framework::ObjectPool::Instance();
  if (engine::Object* model = pool.Get(kItemPool, lostItemPrefabName_, &object(), true)) {
    model->transform().SetLocalScale(engine::vec3(kItemSize / slotScale));
    lostItemModel = model->handle();
  }
  if (engine::Object* bubble = pool.GetUIPrefab(kBubbleTemplate, &object(), true)) {
    auto& look = framework::Util::AddMissingComponent<FindOwnerBubble>(*bubble);
    look.Goal = object().handle();
    look.Distance = kBubbleDistance;
    // Being active is what marks the item as found, so it starts hidden until OnPlayerClick.
    bubble->SetActive(false);
    // Found at any depth: the bubble's board sits between them and the bubble's root.
    if (auto* icon = Part<engine::Image>(*bubble, kIconName))
      framework::Util::SetSprite(icon, lostItemPrefabName_ + std::string(kIconSuffix), kIconAtlas);
    findOwnerButton = Part<engine::Button>(*bubble, FindOwnerBubble::kButtonName);
    if (findOwnerButton)
      bubbleListener_ = findOwnerButton->onClick.Add(engine::Bind(*this, &LostItemRubbishProxy::OnFindOwnerClick));
    findOwnerView = bubble->handle();
  }
}

// Returns false only when the bubble is already showing. Without a bubble the click still counts
// and plays its sound.
bool LostItemRubbishProxy::OnPlayerClick(NewCarriageView& carriageView) {
  engine::Object* bubble = findOwnerView.get();
  if (bubble && bubble->activeSelf()) return false;
  framework::SoundMgr::Instance().PlaySound(framework::SoundType::FindLost, kFindLostVolume);
  // Kept for OnFindOwnerClick, which comes later and is given no carriage.
  carriageView_ = carriageView;
  if (!bubble) return true;
  bubble->SetActive(true);
  auto& scale = framework::Util::AddMissingComponent<framework::ScaleToAnim>(*bubble);
  scale.AnimTime = kBubbleScaleSeconds;
  scale.CallAnim(0, kBubbleSize / transform().localScale().x, 0, nullptr);
  return true;
}

void LostItemRubbishProxy::OnFindOwnerClick() {
  // If the clearing cannot start, the window stays shut.
  if (!RubbishInteractMgr::Instance().StartPlayerAutoClear(carriageView_.get(), this)) return;
  RubbishInteractMgr::Instance().OpenLostItemsWindow(*this);
}

void LostItemRubbishProxy::BeginPlayerAutoClear() {
  RubbishProxy::BeginPlayerAutoClear();
  // Only the bubble goes now; the model stays in the slot until OnRemove.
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

// Does nothing when there is no bubble, so the several paths that end here may overlap. The
// listener comes off before the bubble returns to the pool, or its next user's taps would still
// call this proxy.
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
  // Renderers that have since gone are skipped.
  for (const auto& renderer : originMeshRenderers)
    if (renderer) renderer->SetEnabled(show);
}

}  // namespace game
