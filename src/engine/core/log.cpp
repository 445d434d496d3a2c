#include "engine/core/log.h"

#include <cstdio>

namespace engine {

void Log::Write(LogLevel level, std::string_view text) {
  if (level >= consoleLevel_) {
    static constexpr const char* kTags[] = {"info", "warning", "error"};
    fmt::print(stderr, "[{}] {}\n", kTags[static_cast<int>(level)], text);
  }
  // A sink may add or remove sinks; the copy keeps this call's list steady.
  const auto sinks = sinks_;
  for (const auto& [id, sink] : sinks) sink(level, text);
}

int Log::AddSink(Sink sink) {
  sinks_.emplace_back(nextSink_, std::move(sink));
  return nextSink_++;
}

void Log::RemoveSink(int id) {
  std::erase_if(sinks_, [id](const auto& entry) { return entry.first == id; });
}

}  // namespace engine
