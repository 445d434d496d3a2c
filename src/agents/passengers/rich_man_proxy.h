// The VIP's payment schedule: once the player accepts the VIP, its total is paid in 2 s instalments over about
// the nominal ride time; whatever is unpaid when the train arrives is paid at once.
#pragma once

#include "engine/core/component.h"
#include "framework/bus/payload.h"
#include "framework/time/update_timer.h"

namespace game {

class RichManProxy : public engine::Component {
 public:
  static constexpr float kPaySeconds = 2;

  void StartWork(double AllReward);
  void StopWork() { Inwork = false; }
  void OnTrainArrival(const framework::Payload& objs);

  double AllReward = 0;
  double LogReward = 0;
  double LogPerAdd = 0;
  bool Inwork = false;
  framework::UpdateTimer updateTimer{kPaySeconds};

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Pay(double amount);
};

}  // namespace game
