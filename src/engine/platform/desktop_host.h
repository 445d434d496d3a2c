// The host of the desktop build: the real frame and wall clocks, a seed from the clock, this machine's facts and
// its data folder. Tests and play-tests use FixedHost instead, so their runs repeat.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/host.h"

namespace engine {

class Platform;

// Reads one environment variable; null when it is not set. std::getenv in the game, a table in tests.
using Environment = std::function<const char*(const char*)>;

struct Locale {
  std::string language;  // ISO 639, lower case; "en" when the value names none
  std::string region;    // ISO 3166 upper case, or empty
  friend bool operator==(const Locale&, const Locale&) = default;
};

// "de_DE.UTF-8" -> de, DE; "pt_BR@euro" -> pt, BR; "C", "POSIX" and "" -> en.
Locale ParseLocale(std::string_view value);
// The locale the C library would use for messages: the first of LC_ALL, LC_MESSAGES and LANG that is set.
Locale LocaleFromEnvironment(const Environment& environment);
// $XDG_DATA_HOME/zirar-ezera, else ~/.local/share/zirar-ezera; empty when neither variable is set.
std::filesystem::path DefaultDataDir(const Environment& environment);
// The identifier of this install: a random UUID kept in the data folder, made on the first run. If it cannot
// be kept, a fresh one serves this run.
std::string LoadOrCreateIdentifier(const std::filesystem::path& dataDir);

class DesktopHost final : public Host {
 public:
  // The screen facts come from `platform`; without one they are the defaults.
  DesktopHost(std::filesystem::path dataDir, const Platform* platform, Environment environment = std::getenv);

  double FrameSeconds() override;
  WallClock::time_point Now() override { return WallClock::now(); }
  uint64_t Seed() override;
  DeviceFacts Device() override;
  std::filesystem::path DataDir() override { return dataDir_; }

  // Starts the frame clock afresh, so the first frame after a pause does not count the time away.
  void RestartFrameClock() { lastFrame_ = std::chrono::steady_clock::now(); }

 private:
  std::filesystem::path dataDir_;
  const Platform* platform_;
  Environment environment_;
  std::chrono::steady_clock::time_point lastFrame_ = std::chrono::steady_clock::now();
};

}  // namespace engine
