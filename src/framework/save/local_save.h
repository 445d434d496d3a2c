// The game's only front for saved state, over the engine's store: typed values by key, bools as int 1 or 0, and
// lists as the JSON record {"target":[...]}. Values written are seen by every later read at once; they reach the
// disk when the store is flushed (SaveAll, focus loss, quit). A key that holds another type than the one asked
// for (no version of the game writes one) reads as the default, with a warning, and the save is kept aside. A
// number that is not finite is never saved: it is logged and the key keeps its value.
//
// A list element is saved with nlohmann-json: texts and numbers as they are, records as objects of their fields in
// declaration order, declared once after the record:
//
//   struct PassengerComplaintCounter { PassengerComplaintType ComplaintType{}; int PendingEventCount = 0; };
//   FRAMEWORK_SAVED_RECORD(PassengerComplaintCounter, ComplaintType, PendingEventCount)
//
// A field missing from a saved record reads as its default, so records may gain fields.
#pragma once

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <concepts>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/engine.h"
#include "engine/store/store.h"

// Writes the fields in the order given (an ordered object); reads each, or keeps its default when absent.
#define FRAMEWORK_SAVED_RECORD(Type, ...)                                                     \
  inline void to_json(nlohmann::ordered_json& nlohmann_json_j, const Type& nlohmann_json_t) { \
    NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(NLOHMANN_JSON_TO, __VA_ARGS__))                  \
  }                                                                                           \
  inline void from_json(const nlohmann::json& nlohmann_json_j, Type& nlohmann_json_t) {       \
    const Type nlohmann_json_default_obj{};                                                   \
    NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(NLOHMANN_JSON_FROM_WITH_DEFAULT, __VA_ARGS__))   \
  }

namespace framework {

// The saved envelope of a list.
template <class T>
struct Serialization {
  std::vector<T> target;

  Serialization() = default;
  explicit Serialization(std::vector<T> list) : target(std::move(list)) {}
  [[nodiscard]] std::vector<T> ToList() const { return target; }
};

class LocalSave {
 public:
  [[nodiscard]] static int GetInt(std::string_view key, int defaultValue);
  static void SetInt(std::string_view key, int value);
  [[nodiscard]] static float GetFloat(std::string_view key, float defaultValue);
  static void SetFloat(std::string_view key, float value);
  [[nodiscard]] static std::string GetString(std::string_view key, std::string_view defaultValue);
  static void SetString(std::string_view key, std::string_view value);
  // True only when the stored int is exactly 1.
  [[nodiscard]] static bool GetBool(std::string_view key, bool defaultValue);
  static void SetBool(std::string_view key, bool value);
  [[nodiscard]] static bool HasKey(std::string_view key);
  // Ints under the text form of any formattable key, such as an enumeration value or a number.
  template <class K>
  requires(!std::convertible_to<K, std::string_view>) [[nodiscard]] static int GetInt(const K& key, int defaultValue) {
    return GetInt(std::string_view(fmt::format("{}", key)), defaultValue);
  }
  template <class K>
  requires(!std::convertible_to<K, std::string_view>) static void SetInt(const K& key, int value) {
    SetInt(std::string_view(fmt::format("{}", key)), value);
  }
  // A double kept as its shortest text; 0 when the text does not read as a number.
  [[nodiscard]] static double GetDouble(std::string_view key, double defaultValue);
  static void SetDouble(std::string_view key, double value);
  // Forgets every saved value, on disk at the next flush.
  static void DeleteAll();
  // Writes the changed keys to disk now.
  static void SaveAll();
  // Writes the changed keys to disk without waiting for it: for the periodic save, which must not cost a frame.
  static void SaveInBackground();
  // For a caller that found rubbish in a saved value and replaces it (after logging what it found): keeps a copy
  // of the save as it was read, once a run, and logs where, so that the player's data is never lost for good.
  static void KeepDamaged();

  // The list saved under `key`; empty when the key is absent or empty. A text that is not the JSON of the
  // envelope is logged and read as an empty list, so one bad value cannot stop every later start.
  template <class T>
  [[nodiscard]] static std::vector<T> GetList(std::string_view key);
  // Rewrites the whole list under `key`, compactly: {"target":["a","b"]}.
  template <class T>
  static void SetList(std::string_view key, const std::vector<T>& list);

 private:
  static engine::Store& Store() { return engine::Engine::Current().store(); }
  template <class T>
  static T Read(std::string_view key, T fallback);
  static void LogBadList(std::string_view key, std::string_view why);
};

template <class T>
std::vector<T> LocalSave::GetList(std::string_view key) {
  if (!HasKey(key)) return {};
  const std::string text = GetString(key, "");
  if (text.empty()) return {};
  try {
    return nlohmann::json::parse(text).at("target").get<std::vector<T>>();
  } catch (const nlohmann::json::exception& error) {
    LogBadList(key, error.what());
    return {};
  }
}

template <class T>
void LocalSave::SetList(std::string_view key, const std::vector<T>& list) {
  nlohmann::ordered_json envelope;
  envelope["target"] = list;
  SetString(key, envelope.dump());
}

}  // namespace framework
