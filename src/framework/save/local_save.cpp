#include "framework/save/local_save.h"

namespace framework {
namespace {
constexpr int kTrue = 1;
constexpr int kFalse = 0;
}  // namespace

int LocalSave::GetInt(std::string_view key, int defaultValue) { return Store().GetInt(key, defaultValue); }
void LocalSave::SetInt(std::string_view key, int value) { Store().SetInt(key, value); }
float LocalSave::GetFloat(std::string_view key, float defaultValue) { return Store().GetFloat(key, defaultValue); }
void LocalSave::SetFloat(std::string_view key, float value) { Store().SetFloat(key, value); }

std::string LocalSave::GetString(std::string_view key, std::string_view defaultValue) {
  return Store().GetString(key, defaultValue);
}

void LocalSave::SetString(std::string_view key, std::string_view value) { Store().SetString(key, value); }

bool LocalSave::GetBool(std::string_view key, bool defaultValue) {
  return GetInt(key, defaultValue ? kTrue : kFalse) == kTrue;
}

void LocalSave::SetBool(std::string_view key, bool value) { SetInt(key, value ? kTrue : kFalse); }
bool LocalSave::HasKey(std::string_view key) { return Store().HasKey(key); }
void LocalSave::SaveAll() { Store().Flush(); }

void LocalSave::LogBadList(std::string_view key, std::string_view why) {
  engine::Engine::Current().log().Error("saved list \"{}\" is not readable ({}); read as empty", key, why);
}

}  // namespace framework
