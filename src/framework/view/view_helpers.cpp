/*
 * Runs small view components frame by frame and works out where widgets lie on screen. Components
 * typically reset their state on enabling or in a setter and advance it in Update, reaching other
 * objects through handles that they check before use; SelectAnim hands its fade to the engine's
 * tweens instead. The geometry starts from WorldCorners: FitTapArea turns the corners into a
 * collider box, and ScreenSpanOf turns them into a pixel span. Such a span can go to
 * SlideOnScreen, which returns the shift that brings it inside the bounds and off the covered
 * areas.
 */
#include "framework/view/view_helpers.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <type_traits>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "framework/tools/tool_mgr.h"

namespace framework {
namespace {
float Dt() { return engine::Engine::Current().time().deltaTime(); }

// The part of a count shown so far; whole steps only for whole numbers.
double Part(double from, double to, float t) { return from + (to - from) * t; }
// Counts in doubles because `to - from` can overflow an int. The added part is truncated, not the
// sum: from 10 to 15 at t = 0.5 adds 2 and gives 12, and from 10 to 0 at t = 0.25 takes off 2 and
// gives 8. The clamp keeps the cast back to int within range.
int Part(int from, int to, float t) {
  const double added = std::trunc((static_cast<double>(to) - from) * t);
  return static_cast<int>(std::clamp(from + added, static_cast<double>(std::numeric_limits<int>::min()),
                                     static_cast<double>(std::numeric_limits<int>::max())));
}

double Difference(double a, double b) { return std::abs(a - b); }
double Difference(int a, int b) { return std::abs(static_cast<double>(a) - b); }

engine::Camera* MainCamera() { return engine::Camera::Main(engine::Engine::Current().scene()); }
}  // namespace

// --- AnimText, AnimIntText

template <class V>
void CountingText<V>::SetTarget(V value) {
  // The difference is taken from the value on show, not from the previous target. With the default
  // limit of 3, going from 10 to 13 jumps and going to 14 counts.
  if (Difference(curValue, value) <= skipNumLimit || skipAnim) {
    lastValue = curValue = targetValue = value;
    // Marks the count as finished, so Update leaves the new value alone and a count already under
    // way stops.
    curAnimTime = animTime;
    skipAnim = false;
    Redraw();
    return;
  }
  targetValue = value;
  // A new target in the middle of a count starts from the number shown at that moment, so the
  // label doesn't leap.
  lastValue = curValue;
  curAnimTime = 0;
}

template <class V>
void CountingText<V>::Update() {
  if (curAnimTime >= animTime) return;
  curAnimTime += Dt();
  const float t = animTime > 0 ? curAnimTime / animTime : 1;
  V shown = t <= 0 ? lastValue : t >= 1 ? targetValue : Part(lastValue, targetValue, t);
  // The last step takes the target itself, so neither rounding nor truncation leaves the count
  // short of it.
  curValue = curAnimTime >= animTime ? targetValue : shown;
  Redraw();
}

template <class V>
void CountingText<V>::Redraw() {
  engine::Text* label = text.get();
  // Without a label the count still advances; only the drawing is left out.
  if (!label) return;
  if constexpr (std::is_same_v<V, int>) {
    // Whole numbers are shown as bare digits, so headStr has no effect on them.
    label->text = std::to_string(curValue);
  } else {
    label->text = headStr + ToolMgr::ACNum(curValue);
  }
}

// The member bodies live in this source file, so a value type needs an instantiation here before
// other files can link against it.
template class CountingText<double>;
template class CountingText<int>;

// --- ApearLinkProxy

void ApearLinkProxy::OnEnable() {
  engine::Object* link = Link.get();
  // Both handles must be set before the component is enabled; otherwise it switches itself off and
  // has to be enabled again.
  if (!link || !Controled) {
    SetEnabled(false);
    return;
  }
  LogLinkAcive = link->activeSelf();
  updateTimer.SetImmediately();
}

void ApearLinkProxy::Update() {
  if (!updateTimer.Update(Dt())) return;
  engine::Object* link = Link.get();
  engine::Object* controlled = Controled.get();
  if (!link || !controlled) return;
  LogLinkAcive = link->activeSelf();
  // Mirrors Link's own flag, so hiding a parent of Link does not hide Controled. Writing only on a
  // difference avoids needless activation calls.
  if (controlled->activeSelf() != LogLinkAcive) controlled->SetActive(LogLinkAcive);
}

// --- LookCamera, LookCameraAndCloseTo

void LookCamera::OnEnable() {
  // The main camera is looked up on enabling only. A later change of main camera is noticed at the
  // next enabling, and if there is none then, the earlier handle stays.
  if (engine::Camera* camera = MainCamera()) CameraTr = &camera->object();
}

void LookCamera::Face() {
  // Copies the camera's rotation instead of aiming at its position, so the view stays parallel to
  // the screen even near the screen's edge.
  if (engine::Object* camera = CameraTr.get()) transform().SetRotation(camera->transform().rotation());
}

void LookCamera::Update() { Face(); }

void LookCameraAndCloseTo::Update() {
  Face();
  engine::Object* goal = Goal.get();
  engine::Camera* camera = CameraTr ? CameraTr->Get<engine::Camera>() : nullptr;
  if (!goal || !camera) return;
  const engine::vec3 at = goal->transform().position();
  const engine::vec3 screen = camera->WorldToScreenPoint(at);
  // The ray through the goal's own screen point is the line of sight to it. Stepping back along
  // that ray brings the object nearer the camera while it keeps covering the same place on screen.
  const engine::vec3 towards = camera->ScreenPointToRay({screen.x, screen.y}).direction;
  transform().SetPosition(at - towards * Distance);
}

// --- SelectAnim

void SelectAnim::Awake() { imgSelect = Get<engine::Graphic>(); }

// Drops a fade left over from before the object was disabled, so it can't go on changing the
// alpha.
void SelectAnim::OnEnable() { animTW.Kill(); }

float SelectAnim::Alpha() const {
  const engine::Graphic* image = imgSelect.get();
  // Without an image the alpha reads 0, so an animated Hide finds nothing to fade and deactivates
  // the object at once.
  return image ? image->color.a : 0;
}

void SelectAnim::SetAlpha(float alpha) {
  if (engine::Graphic* image = imgSelect.get()) image->color.a = alpha;
}

void SelectAnim::Show(bool isAnim) {
  // Activation comes before the fade because enabling runs OnEnable, which kills the current tween
  // and would end a fade started earlier.
  if (!object().activeSelf()) object().SetActive(true);
  if (isAnim) {
    FadeTo(1, nullptr);
  } else {
    animTW.Kill();
    SetAlpha(1);
  }
}

void SelectAnim::Hide(bool isAnim) {
  engine::Handle<engine::Object> self = &object();
  // Captures a handle, not `this`, because it may run at the end of a fade, when the object may
  // already be gone.
  auto hide = [self] {
    if (engine::Object* own = self.get()) own->SetActive(false);
  };
  if (isAnim) {
    FadeTo(0, hide);
  } else {
    animTW.Kill();
    SetAlpha(0);
    hide();
  }
}

void SelectAnim::FadeTo(float alpha, std::function<void()> end) {
  // The old fade is stopped before the alpha is read, so two fades never write the same image and
  // the new one starts from the alpha on show.
  animTW.Kill();
  startValue = Alpha();
  endValue = alpha;
  // Nothing to fade: `end` runs before this function returns, not on a later frame.
  if (startValue == endValue) {
    if (end) end();
    return;
  }
  engine::Handle<SelectAnim> self = this;
  // The time follows the distance at 5 alpha a second: a full fade takes 0.2 s, and one picked up
  // at 0.5 takes 0.1 s.
  animTW = engine::Engine::Current()
               .tweens()
               .Fade(
                   self, [self] { return self ? self->Alpha() : 0.0f; },
                   [self](float value) {
                     if (self) self->SetAlpha(value);
                   },
                   alpha, std::abs(alpha - startValue) / kFadeSpeed)
               .SetEase(engine::Ease::Linear)
               .OnComplete([self, end = std::move(end)] {
                 // The finished tween is let go before `end` runs, since `end` may deactivate this
                 // object or start another fade. `end` is called even when the component itself is
                 // gone.
                 if (self) self->animTW = {};
                 if (end) end();
               });
}

// --- UpProxy

void UpProxy::OnEnable() {
  // Only the progress is reset. The object is not moved back, so the next rise starts from where
  // it stands.
  HasUp = 0;
  timer = 0;
}

void UpProxy::Update() {
  timer = std::min(timer + Dt() * timeMul, 1.0f);
  const float height = EaseTool::GetEase(easeType, timer) * UpDistance;
  // Moves by the change since the last frame instead of setting a position, so movement from
  // elsewhere is kept. With 0.8 already risen and a height of 1, it moves 0.2; once the timer
  // rests at 1 the change is 0.
  transform().Translate(engine::kUp * (height - HasUp));
  HasUp = height;
}

// --- ClickProxy

void ClickProxy::OnPointerDown(engine::PointerEventData& event) {
  isDwon = true;
  downPos = {event.position, 0};
}

void ClickProxy::OnPointerUp(engine::PointerEventData& event) {
  // A release counts only after a press here; enabling the object also forgets an earlier press.
  if (!isDwon) return;
  isDwon = false;
  // The limit is strict, so a drag of exactly 15 pixels is not a tap. The press is cleared before
  // the event, as its handler may change this object.
  if (glm::distance(engine::vec2(downPos), event.position) < kClickSlop && ClickEvent) ClickEvent();
}

// --- SliderProxy

float SliderProxy::GetValueUpdate(float Cur) const { return Cur + (Goal - Cur) * std::clamp(Dt(), 0.0f, 1.0f); }

// Returns four zero points when the widget has no RectTransform or no canvas above it. Index 0 and
// index 2 are opposite corners, which FitTapArea relies on.
std::array<engine::vec3, 4> WorldCorners(const engine::Object& widget) {
  std::array<engine::vec3, 4> corners{};
  const auto* rect = widget.Get<engine::RectTransform>();
  const engine::Canvas* canvas = widget.GetInParent<engine::Canvas>();
  if (!rect || !canvas) return corners;
  const auto* canvasRect = canvas->object().Get<engine::RectTransform>();
  // Canvas rects are measured from the canvas corner, but its transform sits at the pivot. On a
  // 200 by 100 canvas with a centred pivot the origin is (100, 50), so the rect point (0, 0)
  // becomes (-100, -50) before it is transformed.
  const engine::vec2 origin = canvasRect ? canvasRect->pivot * canvas->size() : engine::vec2{0};
  const engine::Rect area = rect->canvasRect();
  const engine::vec2 points[] = {area.min(), {area.x + area.width, area.y}, area.max(), {area.x, area.y + area.height}};
  for (size_t i = 0; i < corners.size(); ++i)
    corners[i] = canvas->object().transform().TransformPoint(engine::vec3(points[i] - origin, 0));
  return corners;
}

ScreenSpan ScreenSpanOf(const engine::Object& widget, const engine::Camera& camera) {
  // Starts inside out, so the first corner sets both ends. All four corners are needed, since a
  // turned widget can have its extremes at any of them.
  ScreenSpan span{engine::vec2{std::numeric_limits<float>::max()}, engine::vec2{std::numeric_limits<float>::lowest()}};
  for (const engine::vec3& corner : WorldCorners(widget)) {
    const engine::vec2 point{camera.WorldToScreenPoint(corner)};
    span.low = glm::min(span.low, point);
    span.high = glm::max(span.high, point);
  }
  return span;
}

namespace {
// Overlaps and fits allow this much, in pixels: a span slid to an edge lies on it up to rounding.
constexpr float kScreenSlack = 0.01f;

// How far to move a span [low, high] to lie inside [from, to]; one wider than that is centred on it.
float ShiftInto(float low, float high, float from, float to) {
  // Into [0, 100], a span [-20, 80] moves by 20 and [50, 130] by -30. [-10, 130] is too long, so
  // it moves by -10 to [-20, 120], centred on 50.
  if (high - low > to - from) return (from + to - low - high) / 2;
  if (low < from) return from - low;
  if (high > to) return to - high;
  return 0;
}

ScreenSpan Moved(ScreenSpan span, engine::vec2 by) { return {span.low + by, span.high + by}; }

// Spans that only touch an area don't meet it. Without the slack, rounding could make a span just
// slid to an edge count as still overlapping.
bool Meets(ScreenSpan span, const engine::Rect& area) {
  const engine::vec2 low = glm::max(span.low, area.min()), high = glm::min(span.high, area.max());
  return high.x - low.x > kScreenSlack && high.y - low.y > kScreenSlack;
}

// Whether a slide leaves the span inside the bounds: along an axis it is too long for, it must stay centred.
bool LandsInside(ScreenSpan span, engine::vec2 slide, const engine::Rect& bounds) {
  const ScreenSpan moved = Moved(span, slide);
  for (int axis = 0; axis < 2; ++axis) {
    const bool tooLong = span.high[axis] - span.low[axis] > bounds.max()[axis] - bounds.min()[axis];
    const bool fits = tooLong ? slide[axis] == 0
                              : moved.low[axis] >= bounds.min()[axis] - kScreenSlack &&
                                    moved.high[axis] <= bounds.max()[axis] + kScreenSlack;
    if (!fits) return false;
  }
  return true;
}

// The shortest of the four slides that take the span off `area` and leave it inside the bounds and clear of all
// the areas; else the one up.
engine::vec2 SlideOff(ScreenSpan span, const engine::Rect& area, const engine::Rect& bounds,
                      std::span<const engine::Rect> keepClear) {
  const engine::vec2 up{0, area.max().y - span.low.y};
  // In order: up, down, right and left, each just far enough to bring the span's edge to the
  // area's edge. The strict comparison below keeps the earlier slide when two are equally short.
  const engine::vec2 slides[] = {
      up, {0, area.y - span.high.y}, {area.max().x - span.low.x, 0}, {area.x - span.high.x, 0}};
  std::optional<engine::vec2> best;
  for (const engine::vec2 slide : slides) {
    const ScreenSpan moved = Moved(span, slide);
    if (!LandsInside(span, slide, bounds) ||
        std::ranges::any_of(keepClear, [&](const engine::Rect& other) { return Meets(moved, other); }))
      continue;
    if (!best || glm::length(slide) < glm::length(*best)) best = slide;
  }
  return best.value_or(up);
}
}  // namespace

engine::vec2 SlideOnScreen(ScreenSpan span, engine::Rect bounds, std::span<const engine::Rect> keepClear) {
  // The shift into the bounds comes first because SlideOff expects a span that already lies inside
  // them, or is centred on an axis where it is too long.
  engine::vec2 shift{ShiftInto(span.low.x, span.high.x, bounds.x, bounds.max().x),
                     ShiftInto(span.low.y, span.high.y, bounds.y, bounds.max().y)};
  // Each pass takes the span off the first area it still meets: by a slide clear of them all, which ends it, or
  // up, which leaves that area below it for good. As many passes as areas settle it.
  for (size_t pass = 0; pass < keepClear.size(); ++pass) {
    const ScreenSpan at = Moved(span, shift);
    const auto met = std::ranges::find_if(keepClear, [&](const engine::Rect& area) { return Meets(at, area); });
    if (met == keepClear.end()) break;
    // Shifts add up. In bounds of 100 by 100 with a bar over the lowest 20, a span from (10, -10)
    // to (30, 30) first moves up 10, then 20 more to clear the bar, giving (0, 30).
    shift += SlideOff(at, *met, bounds, keepClear);
  }
  return shift;
}

void FitTapArea(engine::Object& widget) {
  auto* box = widget.Get<engine::BoxCollider>();
  if (!box) return;
  const auto corners = WorldCorners(widget);
  const engine::Transform& space = widget.transform();
  // The collider is described in the widget's own space, so the world corners are brought back
  // into it; two opposite ones are enough for the box.
  const engine::vec3 low = space.InverseTransformPoint(corners[0]);
  const engine::vec3 high = space.InverseTransformPoint(corners[2]);
  box->center = (low + high) * 0.5f;
  // A mirrored widget can make the difference negative, hence the absolute value. The minimum of 1
  // gives the flat widget's box some depth.
  box->size = glm::max(glm::abs(high - low), engine::vec3{1});
}

}  // namespace framework
