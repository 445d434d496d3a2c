// The desktop start-up: the command line, the window, the engine and the main loop.
//
//   zirar-ezera [--data-dir DIR] [--size WxH] [--scene NAME] [--help] [--version]
//
// Exit codes: 0 after a proper quit (or --help, --version); 1 when there is no display, no OpenGL ES 3 or no
// usable data folder; 2 for a bad command line, said in one line.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/math.h"

namespace app {

inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;

struct DesktopOptions {
  std::filesystem::path dataDir;  // absolute; empty for the default folder
  std::optional<engine::ivec2> size;
  std::string scene = "main";
};

// The options to run with, or nothing and the code to exit with (help, version or a bad option, already told).
struct ParsedOptions {
  std::optional<DesktopOptions> options = {};
  int exitCode = 0;
};
ParsedOptions ParseOptions(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

// "540x960" -> {540, 960}; nothing for anything else, zero and absurd sizes included.
std::optional<engine::ivec2> ParseSize(std::string_view text);

int RunDesktop(int argc, const char* const* argv);

}  // namespace app
