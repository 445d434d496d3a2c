/*
 * Keeps the mood within 0 to 100: from 50, good events give 70, 90, then 100; they leave the
 * bad-event count untouched.
 */
#include "agents/passengers/customer_info.h"

#include <algorithm>

namespace game {

void CustomerInfo::FeelingChange(bool isUp) {
  if (isUp) {
    Emotion += kEmotionStep;
  } else if (++EmotionDownTime == kBadEventsToZero) {
    Emotion = 0;
  }
  Emotion = std::clamp(Emotion, 0, kMaxEmotion);
}

void CustomerInfo::FeelingReset() {
  Emotion = DefaultEmotion;
  EmotionDownTime = 0;
}

}  // namespace game
