// A payload as JSON, for records of the bus: numbers, bools, texts and vectors as they are, enumeration values by
// name (by number when they have none), objects as null.
#pragma once

#include <nlohmann/json.hpp>

#include "framework/bus/payload.h"

namespace framework {

[[nodiscard]] nlohmann::json ValueToJson(const Value& value);
[[nodiscard]] nlohmann::json PayloadToJson(const Payload& payload);

}  // namespace framework
