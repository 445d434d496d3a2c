// The play-test's commands: one line in, one JSON answer out.
#pragma once

#include <nlohmann/json.hpp>
#include <string_view>

#include "session.h"

namespace playtest {

// Runs one command line. The answer always has "ok"; a failure carries "error".
nlohmann::json Run(Session& session, std::string_view line);

}  // namespace playtest
