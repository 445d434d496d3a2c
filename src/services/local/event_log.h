// The file the local analytics and attribution services write: one JSON line an event,
// {"service":..., "name":..., "params":{...}}, in `events.jsonl` of the data folder. Past kMaxBytes the file is
// moved to `events.jsonl.1` (replacing the older one), so at most two files are kept.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string_view>

namespace services::local {

class EventLog {
 public:
  static constexpr const char* kFileName = "events.jsonl";
  static constexpr uintmax_t kMaxBytes = 1 << 20;

  explicit EventLog(const std::filesystem::path& dataDir, uintmax_t maxBytes = kMaxBytes);

  void Append(std::string_view service, std::string_view name, const nlohmann::json& params);
  [[nodiscard]] std::filesystem::path path() const { return path_; }

 private:
  void Rotate();

  std::filesystem::path path_;
  uintmax_t maxBytes_;
  std::mutex mutex_;
  std::ofstream out_;
};

}  // namespace services::local
