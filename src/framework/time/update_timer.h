// A per-frame gate that opens once per period. It starts full, so its first call opens; the time past a period is
// kept towards the next one, but a call opens at most once.
#pragma once

namespace framework {

class UpdateTimer {
 public:
  explicit UpdateTimer(float gapTime) : timer(gapTime), GapTime(gapTime) {}

  // Adds the frame time; true when a period is complete.
  bool Update(float deltatime) {
    timer += deltatime;
    if (timer < GapTime) return false;
    timer = GapTime == 0 ? 0 : timer - GapTime;
    return true;
  }
  // The next Update opens.
  void SetImmediately() { timer = GapTime; }
  // A whole period must pass before the next opening.
  void SetZero() { timer = 0; }

  float timer;
  float GapTime;
};

}  // namespace framework
