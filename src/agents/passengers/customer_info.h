// One passenger's record, made anew for each spawn: looks, luggage, where it appears, its mood and the carriage
// kinds it has visited. The mood is for display only.
#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "framework/tables/table_enums.h"

namespace game {

struct CustomerInfo {
  static constexpr int DefaultEmotion = 50;
  static constexpr int kEmotionStep = 20;
  static constexpr int kBadEventsToZero = 3;
  static constexpr int kMaxEmotion = 100;

  // Happy: +20. Unhappy: the third bad experience drops the mood to 0, the others cost nothing.
  void FeelingChange(bool isUp);
  void FeelingReset();

  std::string SkinName;
  std::string Luggage_SID;
  int PutLuggagePosID = -1;  // -1 while the luggage is in hand
  std::vector<framework::CarriageType> TaskCompleteIDList;
  int Emotion = DefaultEmotion;
  int EmotionDownTime = 0;
  engine::vec3 Position{0};
};

}  // namespace game
