/*
 * Borrows a hand graphic from the pool, parks it under a canvas rectangle and moves it to where a
 * world point or a widget appears on screen. Take comes first, because it fills the two handles
 * the other methods check; without them pointing and hiding do nothing. A widget is first turned
 * into a world point, so both ways of pointing end in the same projection.
 */
#include "progression/guide/guide_hand.h"

#include <vector>
#include "engine/core/object.h"

#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "framework/pool/object_pool.h"
#include "framework/random/coordinate_tool.h"
#include "train/camera/camera_mgr.h"

namespace game {

void GuideHand::Take(engine::Object& parent, Taps taps) {
  // A hand already held goes back first, so a second Take doesn't lose track of it. If the pool
  // then yields nothing, both handles stay empty.
  Return();
  engine::Object* hand = framework::ObjectPool::Instance().Get(kPoolFolder, kPoolName, &parent, false);
  if (!hand) return;
  obj = hand->handle();
  bg = parent.handle();
  hand->SetParent(&parent, false);
  hand->transform().SetLocalScale(engine::vec3{1});
  hand->transform().SetLocalEulerAngles({1, 1, 1});
  hand->transform().SetLocalPosition(engine::vec3{0});
  if (auto* handRect = hand->Get<engine::RectTransform>()) {
    handRect->Anchor({0.5f, 0.5f}, false);
    handRect->anchoredPosition = engine::vec2{0};
  }
  std::vector<engine::Graphic*> graphics;
  hand->GetAllInChildren(graphics, true);
  for (engine::Graphic* graphic : graphics) graphic->raycastTarget = taps == Taps::Catch;
  hand->SetActive(true);
}

void GuideHand::PointAt(engine::vec3 world) {
  if (!obj || !bg) return;
  const auto* rect = bg->Get<engine::RectTransform>();
  const engine::Camera* camera = CameraMgr::Instance().MainCamera();
  if (!rect || !camera) return;
  const engine::vec2 point = framework::coordinateTool::World2GUI(*rect, *camera, world);
  // The hand is anchored at the middle of its rectangle, the point is measured from the rectangle's pivot.
  if (auto* handRect = obj->Get<engine::RectTransform>()) handRect->anchoredPosition = point - rect->rect().center();
}

void GuideHand::PointAtWidget(const engine::Object& widget, engine::vec2 spot) {
  const auto* rect = widget.Get<engine::RectTransform>();
  const engine::Canvas* canvas = widget.GetInParent<engine::Canvas>();
  if (!rect || !canvas) {
    PointAt(widget.transform().position());
    return;
  }
  // Canvas pixels are measured from the canvas's corner, its transform from its pivot.
  const auto* canvasRect = canvas->object().Get<engine::RectTransform>();
  const engine::vec2 origin = canvasRect ? canvasRect->pivot * canvas->size() : engine::vec2{0};
  const engine::Rect area = rect->canvasRect();
  // On a 1000 by 600 canvas with its pivot in the middle, origin is (500, 300). A 100 by 60 widget
  // at (700, 300) with spot 0.5 gives (750, 330), so (250, 30) in the canvas's own space.
  const engine::vec2 point = area.min() + spot * engine::vec2{area.width, area.height};
  PointAt(canvas->object().transform().TransformPoint(engine::vec3(point - origin, 0)));
}

void GuideHand::SetShown(bool shown) {
  if (obj) obj->SetActive(shown);
}

void GuideHand::Return() {
  if (obj) framework::ObjectPool::Instance().Recycle(obj.get(), true);
  obj = {};
  bg = {};
}

}  // namespace game
