// The frames-per-second readout: frames and milliseconds a frame, averaged over half-second intervals of
// unscaled time. It shows in `textMesh` when one is set, else in a label of its own at `position` from the top
// left (or top right) corner of the screen.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace engine {
class Text;
}

namespace devpanel {

class FPSDisplay : public engine::Component {
 public:
  enum class Alignment { Left, Right };
  static constexpr engine::vec2 kLabelBox{200, 100};

  float fps = 0;
  float frameMS = 0;
  int size = 16;
  engine::vec2 position{16, 16};
  Alignment alignment = Alignment::Left;
  engine::Color colour{0, 1, 0, 1};
  float updateInterval = 0.5f;
  engine::Handle<engine::Text> textMesh;

  [[nodiscard]] float GetIntervalFPS() const;
  [[nodiscard]] float GetIntervalFrameMS() const;
  // "FPS: 60.00 (16.67 ms)"; values below 1 drop the leading zero, as in ".50".
  [[nodiscard]] std::string GetFPSText() const;

  void Start() override;
  void Update() override;

 private:
  void PlaceOwnLabel();

  float elapsedIntervalTime_ = 0;
  int intervalFrameCount_ = 0;
  engine::Handle<engine::Text> ownLabel_;
};

}  // namespace devpanel
