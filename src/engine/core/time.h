// The frame clock. Scaled time drives the game; unscaled time drives window animations. A frame's time is
// capped at kMaxFrameSeconds, so a long stall is never one huge step.
#pragma once

#include <cstdint>

namespace engine {

inline constexpr float kMaxFrameSeconds = 1.0f / 3.0f;

class Time {
 public:
  [[nodiscard]] float deltaTime() const { return deltaTime_; }
  [[nodiscard]] float unscaledDeltaTime() const { return unscaledDeltaTime_; }
  [[nodiscard]] double time() const { return time_; }  // scaled seconds since start
  [[nodiscard]] double unscaledTime() const { return unscaledTime_; }
  [[nodiscard]] float timeScale() const { return timeScale_; }
  void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
  [[nodiscard]] uint64_t frameCount() const { return frameCount_; }

  // Called once at the start of each frame with the seconds since the previous one.
  void Advance(double seconds);

 private:
  float deltaTime_ = 0;
  float unscaledDeltaTime_ = 0;
  double time_ = 0;
  double unscaledTime_ = 0;
  float timeScale_ = 1;
  uint64_t frameCount_ = 0;
};

}  // namespace engine
