#include "services/local/event_log.h"

namespace services::local {

EventLog::EventLog(const std::filesystem::path& dataDir, uintmax_t maxBytes)
    : path_(dataDir / kFileName), maxBytes_(maxBytes) {}

void EventLog::Append(std::string_view service, std::string_view name, const nlohmann::json& params) {
  nlohmann::ordered_json line;
  line["service"] = service;
  line["name"] = name;
  line["params"] = params.is_null() ? nlohmann::json::object() : params;
  const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";

  const std::lock_guard lock(mutex_);
  std::error_code error;
  if (std::filesystem::file_size(path_, error) + text.size() > maxBytes_ && !error) Rotate();
  if (!out_.is_open()) {
    std::filesystem::create_directories(path_.parent_path(), error);
    out_.open(path_, std::ios::app);
  }
  out_ << text;
  out_.flush();
}

void EventLog::Rotate() {
  out_.close();
  std::error_code error;
  std::filesystem::rename(path_, std::filesystem::path(path_) += ".1", error);
}

}  // namespace services::local
