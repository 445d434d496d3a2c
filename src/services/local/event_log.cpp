#include "services/local/event_log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/core/log.h"

namespace services::local {

EventLog::EventLog(const std::filesystem::path& dataDir, uintmax_t maxBytes, engine::Log* log)
    : path_(dataDir / kFileName), maxBytes_(maxBytes), log_(log) {}

EventLog::~EventLog() { Close(); }

void EventLog::Append(std::string_view service, std::string_view name, const nlohmann::json& params) {
  nlohmann::ordered_json line;
  line["service"] = service;
  line["name"] = name;
  line["params"] = params.is_null() ? nlohmann::json::object() : params;
  const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";

  const std::lock_guard lock(mutex_);
  if (fd_ < 0 && !Open()) return;
  if (size_ > 0 && size_ + text.size() > maxBytes_ && !Rotate()) return;
  if (Write(text)) told_ = false;
}

// Opens the file for appending without waiting: a pipe with no reader would hold the game for ever.
bool EventLog::Open() {
  std::error_code ignored;
  std::filesystem::create_directories(path_.parent_path(), ignored);
  struct stat facts {};
  if (::stat(path_.c_str(), &facts) == 0 && !S_ISREG(facts.st_mode)) {
    Fail("is no plain file", 0);
    return false;
  }
  const int fd = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0644);
  if (fd < 0) {
    Fail("cannot open", errno);
    return false;
  }
  if (::fstat(fd, &facts) != 0 || !S_ISREG(facts.st_mode)) {  // changed since the look above
    ::close(fd);
    Fail("is no plain file", 0);
    return false;
  }
  fd_ = fd;
  size_ = static_cast<uintmax_t>(facts.st_size);
  return true;
}

bool EventLog::Rotate() {
  Close();
  std::error_code error;
  std::filesystem::rename(path_, std::filesystem::path(path_) += ".1", error);
  if (error) {
    Fail("is full and cannot be moved aside", error.value());
    return false;
  }
  return Open();
}

// Writes the whole line or, failing that, takes the part written back off, so that every line stays one event.
bool EventLog::Write(std::string_view text) {
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t wrote = ::write(fd_, text.data() + done, text.size() - done);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) {
      const int error = wrote < 0 ? errno : ENOSPC;
      if (done > 0 && ::ftruncate(fd_, static_cast<off_t>(size_)) != 0) Close();  // reopened, and measured, next time
      Fail("cannot be written", error);
      return false;
    }
    done += static_cast<size_t>(wrote);
  }
  size_ += text.size();
  return true;
}

void EventLog::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

void EventLog::Fail(std::string_view what, int error) {
  if (told_ || !log_) return;
  told_ = true;
  log_->Warning("The event log {} {}{}{}; dropping events", path_.string(), what, error ? ": " : "",
                error ? std::strerror(error) : "");
}

}  // namespace services::local
