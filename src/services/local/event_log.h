// The file the local analytics and attribution services write: one JSON line an event,
// {"service":..., "name":..., "params":{...}}, in `events.jsonl` of the data folder. Past kMaxBytes the file is
// moved to `events.jsonl.1` (replacing the older one), so at most two files are kept.
//
// Writing never holds the game up and never stops it: a path that is no plain file (a pipe, a folder), a full disk
// or a file that may not be written drops the events, and the log says so once (again after the next good write).
// When the file cannot be moved aside, events past the cap are dropped rather than grow it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string_view>

namespace engine {
class Log;
}

namespace services::local {

class EventLog {
 public:
  static constexpr const char* kFileName = "events.jsonl";
  static constexpr uintmax_t kMaxBytes = 1 << 20;

  // `log` hears of the trouble; none keeps it quiet.
  explicit EventLog(const std::filesystem::path& dataDir, uintmax_t maxBytes = kMaxBytes, engine::Log* log = nullptr);
  ~EventLog();
  EventLog(const EventLog&) = delete;
  EventLog& operator=(const EventLog&) = delete;

  void Append(std::string_view service, std::string_view name, const nlohmann::json& params);
  [[nodiscard]] std::filesystem::path path() const { return path_; }

 private:
  [[nodiscard]] bool Open();
  [[nodiscard]] bool Rotate();
  [[nodiscard]] bool Write(std::string_view text);
  void Close();
  // Tells the log why events are being dropped, once until a write works again.
  void Fail(std::string_view what, int error);

  std::filesystem::path path_;
  uintmax_t maxBytes_;
  engine::Log* log_;
  std::mutex mutex_;  // guards the three below
  int fd_ = -1;
  uintmax_t size_ = 0;
  bool told_ = false;
};

}  // namespace services::local
