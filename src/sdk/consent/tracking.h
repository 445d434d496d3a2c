// The tracking-permission request. This platform never makes one: the start-up passes the step over and only the
// state is read.
#pragma once

#include <string_view>

#include "sdk/core/event.h"

namespace sdk {

enum class ATTState { NotInitialized = 0, Requesting = 1, Completed = 2, Failed = 3, Timeout = 4 };

struct Tracking {
  static constexpr ATTState CurrentATTState = ATTState::NotInitialized;
  static void ForceCompleteATT() {}
  static constexpr std::string_view StateName(ATTState state) {
    constexpr std::string_view kNames[] = {"NotInitialized", "Requesting", "Completed", "Failed", "Timeout"};
    return kNames[static_cast<int>(state)];
  }
};

}  // namespace sdk
