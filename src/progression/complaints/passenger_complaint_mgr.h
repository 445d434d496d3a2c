// Passenger complaints and each world's satisfaction score. For now the score of the loaded world, read from its
// saved key; the complaint records, counting and resolving build on it.
#pragma once

#include <string_view>

#include "framework/core/singleton.h"

namespace game {

class PassengerComplaintMgr : public framework::Singleton<PassengerComplaintMgr> {
 public:
  static constexpr std::string_view COMPLAINT_SATISFACTION_SAVE_KEY = "PASSENGER_COMPLAINT_SATISFACTION";
  static constexpr int DEFAULT_SATISFACTION = 100;

  // Loads that world's score unless it is the one loaded.
  void EnsureLoadedWorld(int world);

  int satisfaction = DEFAULT_SATISFACTION;  // 0 to 100

 private:
  int loadedWorld_ = 0;
};

}  // namespace game
