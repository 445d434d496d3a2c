/*
 * Turns each payload element into one JSON value by visiting its variant, and a whole payload into
 * an array in the same order.
 */
#include "framework/bus/payload_json.h"

#include <cmath>

namespace framework {

nlohmann::json ValueToJson(const Value& value) {
  return std::visit(
      [](const auto& v) -> nlohmann::json {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::monostate> || std::is_same_v<T, ObjectRef>) {
          return nullptr;
        } else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
          // NaN becomes null as well.
          return std::isfinite(v) ? nlohmann::json(v) : nlohmann::json(nullptr);  // JSON has no infinities
        } else if constexpr (std::is_same_v<T, std::string_view>) {
          return std::string(v);
        } else if constexpr (std::is_same_v<T, engine::vec3>) {
          return nlohmann::json::array({v.x, v.y, v.z});
        } else if constexpr (std::is_same_v<T, EnumValue>) {
          // The name function is null for enumerations without names, and an empty result means
          // this value has none; both fall back to the number.
          const std::string_view name = v.name ? v.name(v.value) : std::string_view();
          return name.empty() ? nlohmann::json(v.value) : nlohmann::json(std::string(name));
        } else {
          return v;
        }
      },
      value.data());
}

nlohmann::json PayloadToJson(const Payload& payload) {
  // Made as an array from the start, so an empty payload gives [] and not null. Null elements keep
  // their place, so array positions match payload indices.
  nlohmann::json array = nlohmann::json::array();
  for (const Value& value : payload.values()) array.push_back(ValueToJson(value));
  return array;
}

}  // namespace framework
