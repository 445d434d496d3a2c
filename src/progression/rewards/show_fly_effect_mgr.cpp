/*
 * Launches pooled icons and lets each one finish by itself. The manager takes an icon from the
 * pool, makes sure it carries a proxy, then calls SetData for the picture and Spawn for the
 * flight; the flight's last step is ClearData, which runs the callback and recycles the icon.
 * Spawn works in world positions, so the helpers at the end turn scene points and widgets into
 * such positions by way of screen pixels and the canvas.
 */
#include "progression/rewards/show_fly_effect_mgr.h"

#include <glm/geometric.hpp>

#include <optional>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui.h"
#include "framework/pool/object_pool.h"
#include "framework/random/coordinate_tool.h"
#include "framework/random/random_tool.h"
#include "framework/tools/tool_mgr.h"
#include "framework/tools/util.h"
#include "framework/window/ui_root.h"

namespace game {
namespace {

constexpr int kFullTurn = 360;

engine::Tweens& Tweens() { return engine::Engine::Current().tweens(); }

}  // namespace

void UIFLyProxy::SetData(std::string_view _iconStr) {
  imgCoin = framework::Util::GetChildControl<engine::Image>(&object(), kIconPath);
  framework::Util::SetSprite(imgCoin.get(), _iconStr, kAtlas);
  // Activated after the sprite is set, so a reused icon does not show its previous picture.
  object().SetActive(true);
}

void UIFLyProxy::Spawn(engine::vec3 _spawnPos, engine::vec3 _targetPos, float _radius, std::function<void()> action,
                       float startSize, float Endsize) {
  CollectAct = std::move(action);
  spawnPos = _spawnPos;
  targetPos = _targetPos;
  engine::Transform& transform = object().transform();
  transform.SetPosition(spawnPos);
  transform.SetLocalScale(engine::vec3(startSize));
  // The default 0.75 gives a circle of 0.75 * 133.4 = 100.05 around the start.
  const float radius = _radius * kCanvasUnit;
  const auto angle = static_cast<float>(framework::RandomTool::Range(0, kFullTurn));
  flyPos = framework::ToolMgr::GetRotPos(spawnPos + engine::vec3(0, radius, 0), spawnPos, angle, false);
  // Measured from the start, not the burst point, so every icon of a burst lands at the same moment.
  const float glideSeconds = glm::distance(spawnPos, targetPos) / kCanvasUnit / kGlideSpeed;
  // The flight holds a handle, not a bare pointer, so its last step can tell whether the proxy
  // still exists.
  engine::Handle<UIFLyProxy> self = *this;
  // A reused icon may still own an earlier flight, which would pull it along a second path.
  sequence.Kill();
  // The icon keeps its start size during the burst and scales only alongside the glide. A distance
  // of 800.4 is 6 units, so it glides for 1 s and lands after 1.5 s.
  auto flight = Tweens().NewSequence(self);
  flight.Append(Tweens().Move(object(), flyPos, kBurstSeconds))
      .Append(Tweens().Move(object(), targetPos, glideSeconds))
      .Join(Tweens().Scale(object(), Endsize, glideSeconds))
      .AppendCallback([self] {
        if (self) self->ClearData();
      });
  sequence = flight;
}

void UIFLyProxy::ClearData() {
  // Taken out first: the callback may start another burst that reuses this icon.
  auto collect = std::move(CollectAct);
  // A moved-from std::function has an unspecified value; clearing it keeps a second ClearData from
  // running the callback again.
  CollectAct = nullptr;
  if (collect) collect();
  sequence.Kill();
  framework::ObjectPool::Instance().Recycle(&object(), true);
}

void ShowFlyEffectMgr::ShowFlyEffect(engine::Transform& windowTr, engine::vec3 start, engine::vec3 final, int count,
                                     std::string_view iconStr, const std::function<void()>& action, float startSize,
                                     float EndSize) {
  for (int i = 0; i < count; ++i) {
    engine::Object* icon = framework::ObjectPool::Instance().GetUIPrefab(kFlyTemplate, nullptr, true);
    // An empty pool result ends the burst; icons already launched fly on.
    if (!icon) return;
    auto* proxy = icon->Get<UIFLyProxy>();
    // Added on an icon's first use and found by Get when the pool hands it out again.
    if (!proxy) proxy = &icon->Add<UIFLyProxy>();
    icon->SetParent(&windowTr.object(), true);
    proxy->SetData(iconStr);
    std::function<void()> landed = [] {};
    // Only the first icon carries the action, so a burst of 20 pays once. With a count of 0 no
    // icon flies and the action does not run.
    if (i == 0 && action) landed = action;
    proxy->Spawn(start, final, kBurstRadius, std::move(landed), startSize, EndSize);
  }
}

void ShowFlyEffectMgr::ShowFlyEffect_world2UI(engine::vec3 WorldPos, std::string_view IiconName, engine::Object& UIObj,
                                              std::function<void()> action, float startSize, float EndSize) {
  // The icon lives under the target's grandparent, whose rect gives the space for the start
  // position.
  engine::Object* grandparent = UIObj.parent() ? UIObj.parent()->parent() : nullptr;
  auto* rect = grandparent ? grandparent->Get<engine::RectTransform>() : nullptr;
  auto& engine = engine::Engine::Current();
  const engine::Camera* main = engine::Camera::Main(engine.scene());
  auto& root = framework::UIRootTwoD::Instance();
  // Without that rect or either camera nothing flies, and the action is not run.
  if (!rect || !main || !root.UICamera) return;
  engine::Object* icon = framework::ObjectPool::Instance().GetUIPrefab(kFlyTemplate, grandparent, true);
  if (!icon) return;
  auto* proxy = icon->Get<UIFLyProxy>();
  if (!proxy) proxy = &icon->Add<UIFLyProxy>();
  // Placed in local space first, because Spawn below reads the start back as a world position.
  icon->transform().SetLocalPosition(Scene2UI(*rect, world2Scene(*main, WorldPos), *root.UICamera));
  proxy->SetData(IiconName);
  proxy->Spawn(icon->transform().position(), UIPosition(UIObj, grandparent->transform()), kBurstRadius,
               std::move(action), startSize, EndSize);
}

// Goes from the widget's screen rectangle to its centre, to canvas pixels, to the window's local
// space and then to world. If the canvas, the rect or the laid-out rectangle is missing, the
// window's own position is returned.
engine::vec3 ShowFlyEffectMgr::UIPosition(const engine::Object& widget, const engine::Transform& windowTr) {
  const auto* canvas = windowTr.object().GetInParent<engine::Canvas>();
  const auto* space = windowTr.object().Get<engine::RectTransform>();
  const std::optional<engine::Rect> drawn = engine::Engine::Current().ui().ScreenRect(widget);
  if (!canvas || !space || !drawn) return windowTr.position();
  // An icon anchored in the middle of the canvas stands at its local position in the canvas's own space.
  const engine::vec2 local = space->CanvasToLocal(canvas->ScreenToCanvas(drawn->center()));
  return windowTr.TransformPoint(engine::vec3(local, 0));
}

engine::vec2 ShowFlyEffectMgr::world2Scene(const engine::Camera& SeeCamera, engine::vec3 pos) {
  return framework::coordinateTool::World2Screen(SeeCamera, pos);
}

engine::vec3 ShowFlyEffectMgr::Scene2UI(const engine::RectTransform& at, engine::vec2 scenepos,
                                        const engine::Camera& /*uiCamara*/) {
  // Screen canvases need no camera: the canvas maps screen pixels to its own.
  const auto* canvas = at.object().GetInParent<engine::Canvas>();
  // With no canvas above, the screen pixels are used unconverted.
  const engine::vec2 local = at.CanvasToLocal(canvas ? canvas->ScreenToCanvas(scenepos) : scenepos);
  return {local.x, local.y, 0};
}

}  // namespace game
