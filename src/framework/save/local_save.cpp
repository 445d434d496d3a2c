#include "framework/save/local_save.h"

#include <cmath>

#include "framework/core/numbers.h"

namespace framework {
namespace {
constexpr int kTrue = 1;
constexpr int kFalse = 0;

// A number that is not finite would spread through every sum that reads it back: it is logged and not saved, as
// the store does with a float.
bool RefuseNonFinite(std::string_view key, double value) {
  if (std::isfinite(value)) return false;
  engine::Engine::Current().log().Error("not saving {} under \"{}\": it is no number; the key keeps its value", value,
                                        key);
  return true;
}

constexpr std::string_view TypeName(const engine::StoreValue& value) {
  constexpr std::string_view names[] = {"a whole number", "a number", "a text"};
  return names[value.index()];
}
}  // namespace

// The value under `key` when it has type T; `fallback` when absent or, with a warning, of another type, which no
// version of the game writes. Such a value is dropped once the save as read is kept aside, so the next start reads
// the key as absent instead of warning and keeping another copy every time.
template <class T>
T LocalSave::Read(std::string_view key, T fallback) {
  const auto value = Store().Find(key);
  if (!value) return fallback;
  if (auto* held = std::get_if<T>(&*value)) return std::move(*held);
  engine::Engine::Current().log().Warning("saved {} is {}, not {}; reading the default", key, TypeName(*value),
                                          TypeName(engine::StoreValue(fallback)));
  KeepDamaged();
  Store().DeleteKey(key);
  return fallback;
}

int LocalSave::GetInt(std::string_view key, int defaultValue) { return Read<int32_t>(key, defaultValue); }
void LocalSave::SetInt(std::string_view key, int value) { Store().SetInt(key, value); }
float LocalSave::GetFloat(std::string_view key, float defaultValue) { return Read<float>(key, defaultValue); }
void LocalSave::SetFloat(std::string_view key, float value) { Store().SetFloat(key, value); }

std::string LocalSave::GetString(std::string_view key, std::string_view defaultValue) {
  return Read<std::string>(key, std::string(defaultValue));
}

void LocalSave::SetString(std::string_view key, std::string_view value) { Store().SetString(key, value); }

bool LocalSave::GetBool(std::string_view key, bool defaultValue) {
  return GetInt(key, defaultValue ? kTrue : kFalse) == kTrue;
}

void LocalSave::SetBool(std::string_view key, bool value) { SetInt(key, value ? kTrue : kFalse); }

double LocalSave::GetDouble(std::string_view key, double defaultValue) {
  if (!HasKey(key)) return defaultValue;
  return ParseDouble(GetString(key, "")).value_or(0);
}

void LocalSave::SetDouble(std::string_view key, double value) {
  if (RefuseNonFinite(key, value)) return;
  SetString(key, FormatShortest(value));
}

void LocalSave::DeleteAll() { Store().DeleteAll(); }
bool LocalSave::HasKey(std::string_view key) { return Store().HasKey(key); }
void LocalSave::SaveAll() { Store().Flush(); }
void LocalSave::SaveInBackground() { Store().FlushInBackground(); }

void LocalSave::KeepDamaged() { Store().KeepCopy(); }

void LocalSave::LogBadList(std::string_view key, std::string_view why) {
  engine::Engine::Current().log().Error("saved list \"{}\" is not readable ({}); read as empty", key, why);
  KeepDamaged();
}

}  // namespace framework
