// Small components that screens and scene templates carry: a number that counts to its new value, a view that
// faces the camera or floats in front of its goal, one object mirroring another's visibility, a selection
// highlight that fades, a rise, a click on a collider, the tap area of a button on a world canvas, and the
// smoothing of a progress bar.
#pragma once

#include <array>
#include <functional>
#include <span>
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/tween/tweens.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer.h"
#include "engine/ui/text.h"
#include "framework/time/ease.h"
#include "framework/time/update_timer.h"

namespace engine {
class Camera;
}

namespace framework {

// A label that counts from the value it shows to a new target over animTime. Small differences, the first
// target and the first one after the label was hidden jump instead.
template <class V>
class CountingText : public engine::Component {
 public:
  static constexpr float kDefaultAnimTime = 0.5f;
  static constexpr int kDefaultSkipNumLimit = 3;

  void Awake() override { text = Get<engine::Text>(); }
  void OnDisable() override { skipAnim = true; }
  void Update() override;
  void SetTarget(V value);
  void SetHeadStr(std::string head) { headStr = std::move(head); }
  void SetAnimTime(float seconds) { animTime = seconds; }

  std::string headStr;
  float animTime = kDefaultAnimTime;
  float curAnimTime = 0;
  V targetValue{};
  V curValue{};
  V lastValue{};
  bool skipAnim = true;
  int skipNumLimit = kDefaultSkipNumLimit;
  engine::Handle<engine::Text> text;

 private:
  void Redraw();
};

// Money: the head text and the short form of the number.
using AnimText = CountingText<double>;
// Diamonds: the whole number, steps truncated towards zero.
using AnimIntText = CountingText<int>;

// Keeps `Controled` as active as `Link`, checked every 0.2 s.
class ApearLinkProxy : public engine::Component {
 public:
  static constexpr float kGap = 0.2f;

  void OnEnable() override;
  void Update() override;

  engine::Handle<engine::Object> Link;
  engine::Handle<engine::Object> Controled;
  bool LogLinkAcive = false;
  UpdateTimer updateTimer{kGap};
};

// Turns its object to look the way the main camera looks.
class LookCamera : public engine::Component {
 public:
  void OnEnable() override;
  void Update() override;

  engine::Handle<engine::Object> CameraTr;

 protected:
  void Face();
};

// As LookCamera, and floats `Distance` in front of `Goal` towards the camera.
class LookCameraAndCloseTo : public LookCamera {
 public:
  void Update() override;

  float Distance = 0;
  engine::Handle<engine::Object> Goal;
};

// The selection highlight of an item: shown and hidden with an alpha fade of its own image.
class SelectAnim : public engine::Component {
 public:
  static constexpr float kFadeSpeed = 5;  // alpha a second

  void Awake() override;
  void OnEnable() override;
  void Show(bool isAnim);
  void Hide(bool isAnim);

  engine::Handle<engine::Graphic> imgSelect;
  engine::Tween animTW;
  float startValue = 0;
  float endValue = 1;

 private:
  void FadeTo(float alpha, std::function<void()> end);
  void SetAlpha(float alpha);
  [[nodiscard]] float Alpha() const;
};

// Rises UpDistance along world up over 1 / timeMul seconds each time it is enabled, then stays.
class UpProxy : public engine::Component {
 public:
  void OnEnable() override;
  void Update() override;

  float UpDistance = 1;
  float timeMul = 1;
  EaseType easeType = EaseType::Line;
  float HasUp = 0;
  float timer = 0;
};

// A tap on the object's collider: a press and release less than 15 pixels apart.
class ClickProxy : public engine::Component, public engine::PointerHandler {
 public:
  static constexpr float kClickSlop = 15;

  void OnEnable() override { isDwon = false; }
  void OnPointerDown(engine::PointerEventData& event) override;
  void OnPointerUp(engine::PointerEventData& event) override;
  void SetEvent(std::function<void()> action) { ClickEvent = std::move(action); }

  std::function<void()> ClickEvent;
  bool isDwon = false;
  engine::vec3 downPos{0};
  bool isEmpty = true;
};

// The widget's corners in the world, on the world canvas it lies on, from its bottom left counter-clockwise.
[[nodiscard]] std::array<engine::vec3, 4> WorldCorners(const engine::Object& widget);
// The lowest and highest screen points of those corners, seen through `camera`.
struct ScreenSpan {
  engine::vec2 low, high;
};
[[nodiscard]] ScreenSpan ScreenSpanOf(const engine::Object& widget, const engine::Camera& camera);
// How far to slide such a span along the screen so that it lies inside `bounds` and clear of every area in
// `keepClear` (what covers the screen there: a bar, a button), as short a slide as does it. A span wider than the
// bounds is centred on them; one that nothing clears inside the bounds goes above what it meets.
[[nodiscard]] engine::vec2 SlideOnScreen(ScreenSpan span, engine::Rect bounds, std::span<const engine::Rect> keepClear);
// World canvases take no taps of their own: a button there is tapped through a box collider on it. Fits that
// box over the button's place as the last layout gave it.
void FitTapArea(engine::Object& widget);

// Keeps the tap area of its button fitted every frame, for a board that was never laid out when it shows up.
class TapArea : public engine::Component {
 public:
  void LateUpdate() override { FitTapArea(object()); }
};

// Eases a shown value towards `Goal`, a little more each frame.
struct SliderProxy {
  [[nodiscard]] float GetValueUpdate(float Cur) const;
  float Goal = 0;
};

}  // namespace framework
