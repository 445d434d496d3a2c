// The bundle's log: every line goes to the engine's log as " VIZUROdovov/" + tag + ": " + message, filtered by
// the bundle's own level. Errors always pass.
#pragma once

#include <exception>
#include <string>
#include <string_view>
#include <typeinfo>

namespace sdk {

enum class BVLogLevel { ERROR = 0, WARNING = 1, DEBUG = 2 };

class BVLog {
 public:
  static void Initialize(BVLogLevel level);
  static void Log(std::string_view tag, std::string_view message);
  static void LogW(std::string_view tag, std::string_view message);
  static void LogE(std::string_view tag, std::string_view message);
  [[nodiscard]] static std::string Format(std::string_view tag, std::string_view message);
  static void EnableLogs();
  static void DisableLogs();
  [[nodiscard]] static bool IsLogsEnabled();
  // The readable name of the error's type, for lines that report which kind of failure it was.
  [[nodiscard]] static std::string TypeName(const std::exception& error);
  [[nodiscard]] static std::string TypeName(const std::type_info& type);
};

// Runs `call`, a call into an outside service that may throw: the exception is logged as an error, `failure`
// followed by its message, and reported as false.
template <class Call>
bool Guarded(std::string_view tag, std::string_view failure, Call&& call) {
  try {
    call();
    return true;
  } catch (const std::exception& error) {
    BVLog::LogE(tag, std::string(failure) + error.what());
    return false;
  }
}

}  // namespace sdk
