// The smaller widgets over a passenger: the mood bar, the drink bubble, the complaint bubble and the hint that
// more waiters are needed.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "agents/passengers/carry_equipment.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "framework/time/update_timer.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace framework {
class ScaleToAnim;
}

namespace game {

class NewCustomerView;

// The mood bar: fills from red through yellow to green, with a face for low, middle and high mood.
class FeelingModle : public engine::Component {
 public:
  static constexpr int MaxEmojiIndex = 2;
  static constexpr std::array<float, 2> emojiRate{0.2f, 0.7f};
  static constexpr float AnimTime = 2;
  static constexpr float kShowSeconds = 2;

  void Init(float Rate);
  // Shows the new mood for 2 s.
  void SetFeelRate(float Rate);
  // Shows the new mood until hidden.
  void SetFeelRateForevery(float Rate);
  [[nodiscard]] static int GetEmopjiIndexx(float Rate);
  [[nodiscard]] static engine::vec4 FillColour(float fill);
  void ChangeFill(float fill);
  void Hidden();

  std::vector<engine::Handle<engine::Object>> emoji;
  engine::Handle<engine::Image> FillImage;
  float GoldFillRate = 0;
  float StartFillRate = 0;
  bool InANim = false;
  float lerp = 0;

  void Update() override;
};

// "Bring me a drink": the wanted drink's icon over a fill that counts the wait, and a tick once a waiter comes.
class TeaBubbles : public engine::Component {
 public:
  static constexpr float LocalScale = 3;
  static constexpr float kPollSeconds = 0.5f;
  static constexpr std::string_view kAtlas = "UI";
  static const std::map<CarryEquipment, std::string_view>& DrinkTypes();
  // The drink as the bubble shows it: its icon in the "UI" atlas.
  static std::string DrinkIcon(CarryEquipment drink);

  // Picks a drink at random, shows the bubble, and polls `action` every 0.5 s from 0.5 s on.
  void SetWaiting(std::function<void()> action, NewCustomerView& customerView);
  void FillUpdate(float process);
  void AcceptMission();
  void SetHidden();
  void ShowNeedMoreWorker();

  engine::Handle<engine::Image> Slider;
  engine::Handle<engine::Image> Icon;
  engine::Handle<engine::Object> Get;
  engine::Handle<class NeedMoreWaiter> needMoreWaiter;
  CarryEquipment TeaType = CarryEquipment::TeaCup;
  framework::UpdateTimer updateTimer{kPollSeconds};
  std::function<void()> CLick;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
};

// A passenger's complaint as a speech bubble, for 5 s. It rests over the head, and comes down only as far as it
// must to stay below the top bar (or the screen's top edge while the bar is closed).
class CustomerComplaintText : public engine::Component {
 public:
  static constexpr float ShowDuration = 5;
  // Screen pixels kept clear between the bubble and the bar.
  static constexpr float kBarClearance = 8;

  void Init();
  void Show(std::string_view complaintText);

  engine::Handle<engine::Text> textEfficiency;
  engine::vec3 showScale{1};
  float restHeight = 0;  // canvas pixels over the board's middle
  float timer = 0;
  bool isInit = false;

  void Awake() override { Init(); }
  void Update() override;
  void LateUpdate() override;

 private:
  void Hide();
  void KeepBelowTopBar();
};

// "More waiters!" popping over a passenger for 3 s.
class NeedMoreWaiter : public engine::Component {
 public:
  static constexpr float Scale = 2;
  static constexpr float kShowSeconds = 3;

  void Show();

  float timer = 0;

  void Awake() override;
  void Update() override;
};

}  // namespace game
