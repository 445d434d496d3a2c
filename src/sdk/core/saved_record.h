// How the bundle keeps its small records in the store: as JSON whose fields stand in the order they are declared
// (the stored text is read by people and compared by tests), read back in any order. One field list serves both.
//
//   SDK_SAVED_RECORD(PendingLtvEvent, SchemaVersion, EventName, TotalLtv)
//   Store().SetString(key, SavedEvents(pending).dump());
//   pending = LoadedEvents<PendingLtvEvent>(nlohmann::json::parse(text));
#pragma once

#include <vector>

#include <nlohmann/json.hpp>

// Defines to_json (into an ordered_json) and from_json for a plain struct, in the struct's namespace.
#define SDK_SAVED_RECORD(Type, ...)                                                           \
  inline void to_json(nlohmann::ordered_json& nlohmann_json_j, const Type& nlohmann_json_t) { \
    NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(NLOHMANN_JSON_TO, __VA_ARGS__))                  \
  }                                                                                           \
  inline void from_json(const nlohmann::json& nlohmann_json_j, Type& nlohmann_json_t) {       \
    NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(NLOHMANN_JSON_FROM, __VA_ARGS__))                \
  }

namespace sdk {

// A queue of records as it is stored: {"Events": [...]}.
template <class Record>
[[nodiscard]] nlohmann::ordered_json SavedEvents(const std::vector<Record>& events) {
  nlohmann::ordered_json collection;
  collection["Events"] = events;
  return collection;
}

// The records of a stored queue; none when it has no "Events". Throws on records of the wrong shape.
template <class Record>
[[nodiscard]] std::vector<Record> LoadedEvents(const nlohmann::json& saved) {
  if (!saved.is_object() || !saved.contains("Events") || saved.at("Events").is_null()) return {};
  return saved.at("Events").get<std::vector<Record>>();
}

}  // namespace sdk
