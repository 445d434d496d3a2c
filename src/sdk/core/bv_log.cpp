/*
 * Filters the bundle's lines and passes them, tagged, to the engine's log. Level and on/off switch
 * share one LogState among the engine's services. Log and LogW test the level and LogE skips that
 * test, but all three end in Write, so DisableLogs silences errors too.
 */
#include "sdk/core/bv_log.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/core/engine.h"

namespace sdk {
namespace {

struct LogState {
  BVLogLevel level = BVLogLevel::DEBUG;
  bool enabled = true;
};

LogState& State() { return engine::Engine::Current().services().Get<LogState>(); }

void Write(engine::LogLevel level, std::string_view tag, std::string_view message) {
  if (!State().enabled) return;
  engine::Engine::Current().log().Write(level, BVLog::Format(tag, message));
}

}  // namespace

// Also switches the log on, undoing an earlier DisableLogs.
void BVLog::Initialize(BVLogLevel level) {
  State().level = level;
  EnableLogs();
}

void BVLog::Log(std::string_view tag, std::string_view message) {
  if (State().level == BVLogLevel::DEBUG) Write(engine::LogLevel::Info, tag, message);
}

void BVLog::LogW(std::string_view tag, std::string_view message) {
  if (State().level != BVLogLevel::ERROR) Write(engine::LogLevel::Warning, tag, message);
}

void BVLog::LogE(std::string_view tag, std::string_view message) { Write(engine::LogLevel::Error, tag, message); }

std::string BVLog::Format(std::string_view tag, std::string_view message) {
  return std::string(" VIZUROdovov/").append(tag).append(": ").append(message);
}

void BVLog::EnableLogs() { State().enabled = true; }
void BVLog::DisableLogs() { State().enabled = false; }
bool BVLog::IsLogsEnabled() { return State().enabled; }

// typeid on a polymorphic reference gives the dynamic type, so a std::runtime_error passed as
// std::exception is named as itself.
std::string BVLog::TypeName(const std::exception& error) { return TypeName(typeid(error)); }

std::string BVLog::TypeName(const std::type_info& type) {
  const char* mangled = type.name();
  int status = 0;
  // The demangled name is allocated with malloc, hence std::free; when demangling fails, the raw
  // name is returned.
  const std::unique_ptr<char, decltype(&std::free)> readable(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                             &std::free);
  return status == 0 && readable ? readable.get() : mangled;
}

}  // namespace sdk
