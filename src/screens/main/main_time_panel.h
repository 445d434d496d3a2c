// The clock of the main screen with the train's state (boarding, riding, getting off) and one slot shared by
// the cleaning progress of this stop and the count of passengers given a bed; the two slide past each other
// when the cleaning starts and ends.
#pragma once

#include <array>
#include <map>
#include <utility>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "framework/bus/payload.h"
#include "framework/bus/send.h"
#include "train/world/world_mgr.h"

namespace game {

// The piece of the slot that slides in from the left while it is live. Both pieces hide 250 units to the left.
class SlotPiece : public engine::Live {
 public:
  static constexpr float moveDIs = 250;
  static constexpr float kSlideSeconds = 1;

  // A missing object makes a piece that does nothing.
  explicit SlotPiece(engine::Object* object);

  [[nodiscard]] engine::vec3 HiddenPos() const { return InitLocalPos + engine::vec3{-moveDIs, 0, 0}; }
  // Jumps to `from` and slides to `to`; a running slide is stopped first.
  void Slide(engine::vec3 from, engine::vec3 to);

  engine::Handle<engine::Object> Object;
  engine::vec3 InitLocalPos{0};
  engine::Tween CurTween;
};

class ClearSliderProxy : public SlotPiece {
 public:
  explicit ClearSliderProxy(engine::Object* object);

  void Show();
  void Hidden();
  void Update(float deltaTime);

  engine::Handle<engine::Image> image;
  engine::Handle<engine::Text> Remain;
  bool NeedUpdate = false;
};

class HasCustomerProxy : public SlotPiece {
 public:
  explicit HasCustomerProxy(engine::Object* object);

  void Show();
  void Hidden();
  void Update();
  // Rewrites the count even when it has not changed: the bed capacity may have.
  void ForceUpdate();

  engine::Handle<engine::Text> text;
  bool NeedUpdate = true;
  int LogHasCustomerNum = -1;

 private:
  void Write(int received);
};

class MainTimePanel : public engine::Live {
 public:
  explicit MainTimePanel(engine::Object& item);
  ~MainTimePanel() override;

  void SetData();
  void ClearData();
  void Refresh();
  void ChangeIcon(WorldMgr::TrainMoveState NowState);
  void ChangeIcon(const framework::Payload& objs);
  void Update(float deltaTime);

  void OnRefreshDayTime(const framework::Payload& objs);
  void CleanerOverEvent(const framework::Payload& objs);
  void EnterStation(const framework::Payload& objs);
  void ClearStart(const framework::Payload& objs);
  void SwitchWorldStartClean(const framework::Payload& objs);
  void OnWorldChange_View(const framework::Payload& objs);
  void OnCarriageUpgrade(const framework::Payload& objs);

  engine::Handle<engine::Object> ItemGO;
  engine::Handle<engine::Text> txtTime;
  std::map<WorldMgr::TrainMoveState, engine::Handle<engine::Object>> StateIcon;
  ClearSliderProxy clearSliderProxy;
  HasCustomerProxy hasCustomerProxy;

 private:
  // The eight messages the panel hears while the window is open.
  [[nodiscard]] std::array<framework::Subscription, 8> Subscriptions();
};

}  // namespace game
