// The station platform: a pooled scene object that stands beside the train at a stop, slides in from 205 units
// ahead while the train enters a station and runs off behind it after departure. Its arrival at the train sends
// TrainArrival, LeaveTrainEvent and ForceEquipmentBeNoInuse, once per approach. Its sign shows how many
// passengers wait on it.
#pragma once

#include <string_view>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "framework/bus/payload.h"

namespace engine {
class Text;
}

namespace game {

enum class RailState { None, Use };

class RailView {
 public:
  static constexpr std::string_view kSignTextPath = "Brand/SS1/Text (TMP)";
  static constexpr std::string_view kEnterPointName = "EnterTrainPoint";
  // Where a platform starts its approach, and where, far behind the train, it hides for the rest of the ride.
  static constexpr float kApproachZ = 205;
  static constexpr float kHideZ = -410;

  // Finds the sign and listens for the platform's passenger count.
  RailView(engine::Object& item, bool isPlatform);
  RailView(const RailView&) = delete;
  RailView& operator=(const RailView&) = delete;
  ~RailView();

  // At the train (isInit: the arrival messages count as sent) or 205 ahead; shown and scrolling.
  void SetData(bool isInit);
  void Hidden(bool isCreateNew);
  // One scrolling frame.
  void Update();
  // Stops listening and gives the object back to the pool.
  void Clear();
  void OnPassengerCountChanged(const framework::Payload& objs);

  engine::Handle<engine::Object> ItemGO;
  bool isPlatform;
  RailState railState = RailState::None;
  engine::vec3 pos{0};
  bool ArriveOnce = false;
  engine::Handle<engine::Text> m_passengerCountText;

 private:
  void Place();
  void SetSign(int passengers);
  bool listening_ = false;
};

}  // namespace game
