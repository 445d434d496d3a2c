/*
 * Turns a command line into a running game and its result into an exit code. RunDesktop parses the
 * options, prepares the data folder, builds the platform, host and engine, starts the chosen scene
 * and stays in RunLoop until the engine quits. Each step that fails reports the reason itself and
 * ends the run, so callers only pass the code on. Bad options go to the error stream alone, while
 * later failures also open a message box.
 */
#include "app/desktop.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <system_error>

#include "app/scenes.h"
#include "engine/core/engine.h"
#include "engine/platform/desktop_host.h"
#include "engine/platform/platform.h"

namespace app {
namespace {

constexpr std::string_view kProgram = "zirar-ezera";
constexpr std::string_view kTitle = "Zirar Ezera";
constexpr int kMaxWindowSide = 16384;
using Clock = std::chrono::steady_clock;

// Accepts only a whole decimal number from 1 to kMaxWindowSide. "540px" leaves characters unread,
// an empty text or "+540" does not parse, and a number too large for int comes back as an error.
std::optional<int> ParseSide(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size() || value <= 0 || value > kMaxWindowSide) {
    return std::nullopt;
  }
  return value;
}

void Fail(std::ostream& err, std::string_view message) { err << kProgram << ": " << message << '\n'; }

// Why the game cannot start: on standard error, and in a message box for a player who started it from a launcher.
void FailToStart(std::string_view message) {
  Fail(std::cerr, message);
  engine::ShowFatalMessage(kTitle, message);
}

// The data folder to use, made if missing; nothing after telling why there is none.
std::optional<std::filesystem::path> PrepareDataDir(const DesktopOptions& options) {
  std::filesystem::path dir = options.dataDir.empty() ? engine::DefaultDataDir(std::getenv) : options.dataDir;
  if (dir.empty()) {
    FailToStart("no data folder: HOME and XDG_DATA_HOME are unset; pass --data-dir");
    return std::nullopt;
  }
  // With an error code, a folder that cannot be made gives a message instead of an exception; a
  // folder that already exists is no error.
  std::error_code error;
  std::filesystem::create_directories(dir, error);
  if (error || !std::filesystem::is_directory(dir)) {
    FailToStart("cannot use the data folder " + dir.string() + ": " +
                (error ? error.message() : std::string("not a folder")));
    return std::nullopt;
  }
  return dir;
}

// Frames while the window is in front; blocked in the event pump while it is not. The first frame on screen is
// logged with the time since `started`, so that start-up time can be measured from outside (scripts/measure).
void RunLoop(engine::Engine& engine, engine::Platform& platform, engine::DesktopHost& host, Clock::time_point started) {
  bool shown = false;
  while (!engine.quitting()) {
    // Read before the pump, which can change it: the old value decides whether to block and,
    // below, whether the window has just come back.
    const bool wasActive = platform.active();
    platform.PumpEvents(engine, /*wait=*/!wasActive);
    // The events just handled may have ended the game or put the window in the background, so the
    // state is checked again before drawing.
    if (engine.quitting() || !platform.active()) continue;
    // Time spent blocked in the pump must not count as part of the next frame.
    if (!wasActive) host.RestartFrameClock();
    engine.Frame();
    platform.Present();
    // Logged after Present, so that the time includes drawing the first frame and handing it to
    // the screen.
    if (!shown) {
      shown = true;
      const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - started);
      engine.log().Info("first frame shown, {} ms after start", ms.count());
    }
  }
}

}  // namespace

std::optional<engine::ivec2> ParseSize(std::string_view text) {
  // The first x splits the text and the rest must be a number: "540x960x2" fails because "960x2"
  // is no height, and "x960" because its width is empty.
  const size_t split = text.find_first_of("xX");
  if (split == std::string_view::npos) return std::nullopt;
  const auto width = ParseSide(text.substr(0, split));
  const auto height = ParseSide(text.substr(split + 1));
  if (!width || !height) return std::nullopt;
  return engine::ivec2{*width, *height};
}

ParsedOptions ParseOptions(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
  DesktopOptions options;
  std::string size;
  CLI::App cli{std::string(kTitle) + ": a train that is a moving hotel", std::string(kProgram)};
  cli.set_version_flag("--version", std::string(kProgram) + " " + ZZ_VERSION);
  cli.add_option("--data-dir", options.dataDir, "where the game keeps its saved state")
      ->type_name("DIR")
      ->check([](const std::string& value) { return value.empty() ? "must not be empty" : ""; });
  cli.add_option("--size", size, "window size in points (default 540x960, or what fits the screen)")
      ->type_name("WxH")
      ->check([](const std::string& value) {
        return ParseSize(value) ? "" : "'" + value + "' is not a size such as 540x960";
      });
  cli.add_option("--scene", options.scene, "the scene to start in: " + SceneNames())
      ->type_name("NAME")
      ->check([](const std::string& value) {
        return FindScene(value) ? "" : "unknown scene '" + value + "'; the scenes are: " + SceneNames();
      });
  try {
    // Help and version requests also arrive as exceptions. Their types derive from ParseError, so
    // they must be caught before it or they would end as usage errors.
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    out << cli.help();
    return {.exitCode = 0};
  } catch (const CLI::CallForVersion&) {
    out << cli.version() << '\n';
    return {.exitCode = 0};
  } catch (const CLI::ParseError& error) {
    Fail(err, std::string(error.what()) + " (see --help)");
    return {.exitCode = kExitUsage};
  }
  // The check above has already accepted the text, so this yields a size. Without --size the
  // option stays empty and the platform picks one.
  if (!size.empty()) options.size = ParseSize(size);
  // A relative folder is fixed against the current directory now. An empty path is left alone,
  // because it stands for the default folder.
  if (!options.dataDir.empty()) options.dataDir = std::filesystem::absolute(options.dataDir);
  return {.options = std::move(options)};
}

int RunDesktop(int argc, const char* const* argv) {
  // Taken before anything else, so that the logged start-up time includes parsing and engine
  // creation.
  const Clock::time_point started = Clock::now();
  const ParsedOptions parsed = ParseOptions(argc, argv, std::cout, std::cerr);
  if (!parsed.options) return parsed.exitCode;
  const DesktopOptions& options = *parsed.options;
  const auto dataDir = PrepareDataDir(options);
  if (!dataDir) return kExitFailure;
  try {
    // The host and the engine keep pointers to the platform, so it is built first and destroyed
    // last. On an exception all three are gone before the handler shows its message.
    engine::Platform platform({.title = std::string(kTitle), .size = options.size});
    engine::DesktopHost host(*dataDir, &platform);
    engine::Engine engine(host, &platform);
    engine.log().Info("{}", platform.Describe());
    // StartGame returns a text only when it fails, for instance over the scene.
    if (auto error = StartGame(engine, options.scene)) {
      FailToStart(*error);
      return kExitFailure;
    }
    RunLoop(engine, platform, host, started);
  } catch (const std::exception& error) {
    // No display, or no OpenGL ES 3.
    FailToStart(error.what());
    return kExitFailure;
  }
  return 0;
}

}  // namespace app
