// Small components that animate their own object from their own per-frame step: the pulse of a button, the
// pop-in of a bubble, the wobble of a hint, the swing of a sign. Each advances a timer by frame time over its
// length (scaled game time), shapes it with an EaseTool curve, takes its start values when created or enabled,
// and has a ToDefault that puts the object back. Fields a template sets are plain fields; the rest are state.
#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "framework/time/ease.h"

namespace framework {

inline constexpr float kDefaultAnimTime = 0.5f;
inline constexpr float kDefaultExpend = 0.2f;
inline constexpr engine::Color kFlashRed{1, 0, 0, 1};

// Scale from one value to another once, then a callback. Uniform, or per axis with the vector form.
class ScaleToAnim : public engine::Component {
 public:
  void CallAnim(float form, float To, float delay, std::function<void()> CallBack);
  void CallAnim(engine::vec3 from, engine::vec3 to, float delay, std::function<void()> CallBack);
  // Jumps to the end, with the callback.
  void Stop();
  // Forgets the animation and its callback, leaving the scale as it is.
  void ToDefault();
  void ApplyScale(float progress);
  void Update() override;

  EaseType AnimEaseType = EaseType::Line;
  bool InAnim = false;
  float Timer = 0;
  float AnimTime = kDefaultAnimTime;
  float FromScale = 0;
  float ToScale = 1;
  engine::vec3 fromScaleVector{0};
  engine::vec3 toScaleVector{1};
  bool useVectorScale = false;
  std::function<void()> CallBack;

 private:
  void Finish();
};

// One pulse of the scale out and back.
class ScaleAnim : public engine::Component {
 public:
  void Awake() override;
  void CallAnim();
  void ToDefault();
  void Update() override;

  float ScaleExpend = kDefaultExpend;
  engine::vec3 DefaultScale{1};
  bool InAnim = false;
  float Timer = 0;
  float AnimTime = kDefaultAnimTime;
  EaseType AnimEaseType = EaseType::Sinhalf;
};

// Repeated pulses (scale) or moves out and back (position). A finished cycle asks ContinueOrStop whether to go
// on; an idle one with CanAutoStart asks it every half cycle whether to begin.
class LoopAnimBase : public engine::Component {
 public:
  void Awake() override;
  void Update() override;
  void SetAnim(bool isActive);
  virtual void ToDefault() = 0;

  float Timer = 0;
  float AnimTime = kDefaultAnimTime;
  EaseType easeType = EaseType::Sin;
  bool InAnim = false;
  bool inAnim = false;
  bool CanAutoStart = false;
  std::function<bool()> ContinueOrStop;

 protected:
  LoopAnimBase() = default;
  LoopAnimBase(const LoopAnimBase&) = default;
  virtual void Apply(float e) = 0;
};

class LoopScaleAnim : public LoopAnimBase {
 public:
  void ToDefault() override;

  float ScaleExpend = kDefaultExpend;
  float DefaultScale = 1;

 protected:
  void Apply(float e) override;
};

class LoopMoveAnim : public LoopAnimBase {
 public:
  void ToDefault() override;

  engine::vec3 MoveExpend{0};
  engine::vec3 DefaultLocalPosition{0};

 protected:
  void Apply(float e) override;
};

// One straight move to a world position over AnimContinueTime seconds, then a callback.
class ElevatorAnim : public engine::Component {
 public:
  static constexpr float kDefaultTime = 0.2f;

  void DoMoveAnim(engine::vec3 position, float value, std::function<void()> callBack);
  void Update() override;
  void OnDisable() override;

  bool InAnim = false;
  engine::vec3 GoalPos{0};
  engine::vec3 StartPos{0};
  float AnimTimer = 0;
  float AnimContinueTime = kDefaultTime;
  std::function<void()> callBack;
};

// Back and forth between two ends for as long as it is enabled: a local offset, or local angles.
class PingPongBase : public engine::Component {
 public:
  void OnEnable() override;
  void Update() override;

  bool isRandomStart = false;
  float Speed = 1;
  float dir = 1;
  float AnimTimer = 0;

 protected:
  PingPongBase() = default;
  PingPongBase(const PingPongBase&) = default;
  virtual void Apply() = 0;
};

class ElevatorAnimAuto : public PingPongBase {
 public:
  void OnEnable() override;
  void OnDisable() override;

  engine::vec3 LocalStartRange{0};
  engine::vec3 LocalEndRange{0};
  engine::vec3 InitLocal{0};

 protected:
  void Apply() override;
};

class Swinging : public PingPongBase {
 public:
  engine::vec3 StartRotate{0};
  engine::vec3 EndStartRotate{0};
  engine::vec3 Rotate{0};

 protected:
  void Apply() override;
};

// Fades a sprite in (isAppear) or out. The direction is the template's isAppear, whichever call started it.
class SpriteRenderAppearAutoAnim : public engine::Component {
 public:
  void Awake() override;
  void Appear();
  void Disappear();
  void SetActive(bool shown);
  void ToDefault();
  void Update() override;

  engine::Handle<engine::Graphic> spriteRenderer;
  bool isAppear = false;
  engine::Color color{1};
  engine::Color DefaultColor{1};
  float Timer = 0;
  float AnimTime = kDefaultAnimTime;

 private:
  void SetAlpha(float alpha);
};

// One colour flash of a text, snapping back to its own colour at the end.
class TextColorAnim : public engine::Component {
 public:
  void Awake() override;
  void CallAnim();
  virtual void ToDefault();
  void Update() override;

  engine::Color ToAnimColor = kFlashRed;
  engine::Handle<engine::Text> text;
  engine::Color InitColor{1};
  bool InAnim = false;
  float Timer = 0;
  float AnimTime = kDefaultAnimTime;

 protected:
  virtual void Step() {}
};

// The flash with a scale pulse.
class TextScaleTipAnim : public TextColorAnim {
 public:
  void Awake() override;
  void CallScaleAnim() { CallAnim(); }
  void ToDefault() override;

  float ScaleExpend = kDefaultExpend;
  float DefaultScale = 1;

 protected:
  void Step() override;
};

// One horizontal shake through a full sine period, optionally stepped at a fixed rate.
class TransfomrShockAnim : public engine::Component {
 public:
  static constexpr float kShockLength = 6.2831855f;  // 2 pi: one period
  static constexpr float kDefaultFrameRate = 60;

  void OnEnable() override;
  void OnDisable() override;
  void CallShock();
  void LogInitLocalX();
  void ToDefault();
  void Update() override;

  float ShockOffset = 0.5f;
  float AnimTime = kDefaultAnimTime;
  bool EnableLimit = false;
  float targetFrameRate = kDefaultFrameRate;
  float InitLocalX = 0;
  float AnimTimer = 0;
  float nextUpdateTime = 1 / kDefaultFrameRate;
  float GapTimer = 0;
};

}  // namespace framework
