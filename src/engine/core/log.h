// The engine's log: info, warning and error lines with free-form text. Lines go to standard error and to any
// sinks added (the play-test counts errors through one).
#pragma once

#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  void Write(LogLevel level, std::string_view text);
  template <class... Args>
  void Info(fmt::format_string<Args...> format, Args&&... args) {
    Write(LogLevel::Info, fmt::format(format, std::forward<Args>(args)...));
  }
  template <class... Args>
  void Warning(fmt::format_string<Args...> format, Args&&... args) {
    Write(LogLevel::Warning, fmt::format(format, std::forward<Args>(args)...));
  }
  template <class... Args>
  void Error(fmt::format_string<Args...> format, Args&&... args) {
    Write(LogLevel::Error, fmt::format(format, std::forward<Args>(args)...));
  }

  // Returns an id for RemoveSink.
  int AddSink(Sink sink);
  void RemoveSink(int id);
  // Lines below this level are not written to standard error (sinks still hear them).
  void SetConsoleLevel(LogLevel level) { consoleLevel_ = level; }

 private:
  std::vector<std::pair<int, Sink>> sinks_;
  int nextSink_ = 1;
  LogLevel consoleLevel_ = LogLevel::Info;
};

}  // namespace engine
