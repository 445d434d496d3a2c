// The play-test driver: runs the real game without a window in fixed frames, one command a line.
#include <CLI/CLI.hpp>
#include <fstream>
#include <iostream>
#include <vector>

#include "commands.h"
#include "engine/render/quality.h"
#include "session.h"

namespace {

// mkdtemp writes over the six X's in place, so on success `pattern` already holds the path of the
// folder it made.
std::filesystem::path FreshFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "playtest-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
  return pattern;
}

// All three parts must be read, so "540" and "540*960" are both refused, as is a zero or negative
// side. The error thrown is a kind of CLI::ParseError, so main reports it like any other bad
// option.
engine::ivec2 ParseSize(const std::string& text) {
  int width = 0;
  int height = 0;
  char separator = 0;
  if (std::sscanf(text.c_str(), "%d%c%d", &width, &separator, &height) != 3 || separator != 'x' || width <= 0 ||
      height <= 0)
    throw CLI::ValidationError("--size", "must be WIDTHxHEIGHT, like 540x960");
  return {width, height};
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{"Runs the real game without a window, one command a line from SCRIPT or standard input."};
  std::string dataDir;
  std::string size = "540x960";
  std::string script;
  playtest::Options options;
  cli.add_option("--data-dir", dataDir, "data folder (default: a fresh temporary folder)");
  cli.add_option("--seed", options.seed, "seed of the random generator");
  cli.add_option("--size", size, "screen size, WIDTHxHEIGHT");
  cli.add_option("--scene", options.scene, "scene to start");
  cli.add_flag("--render", options.render, "draw every frame");
  std::vector<std::string> levels;
  for (const engine::QualityLevel& level : engine::Quality::levels()) levels.emplace_back(level.name);
  cli.add_option("--quality", options.quality, "quality level (default: what the device gives)")
      ->check(CLI::IsMember(levels));
  cli.add_option("SCRIPT", script, "commands, one a line (default: standard input)");
  try {
    cli.parse(argc, argv);
    options.size = ParseSize(size);
  } catch (const CLI::ParseError& error) {
    // A request for help arrives here too: exit() prints the fitting text and returns the process
    // code, 0 for help.
    return cli.exit(error);
  }
  options.dataDir = dataDir.empty() ? FreshFolder() : std::filesystem::path(dataDir);
  std::error_code error;
  std::filesystem::create_directories(options.dataDir, error);
  // create_directories reports no error for a folder that already exists, so a data folder can be
  // used again by a later run.
  if (error || !std::filesystem::is_directory(options.dataDir)) {
    std::cerr << "playtest: cannot use the data folder " << options.dataDir.string() << ": "
              << (error ? error.message() : "not a folder") << "\n";
    return 2;
  }

  std::ifstream file;
  if (!script.empty()) {
    file.open(script);
    if (!file) {
      std::cerr << "cannot read " << script << "\n";
      return 2;
    }
  }
  std::istream& input = script.empty() ? std::cin : file;

  playtest::Session session(options);
  bool failed = false;
  for (std::string line; std::getline(input, line);) {
    const size_t start = line.find_first_not_of(" \t\r");
    if (start == std::string::npos || line[start] == '#') continue;
    // Takes off the end of a Windows line. `start` stays in range, since it points at a character
    // that is not '\r'.
    if (line.back() == '\r') line.pop_back();
    const nlohmann::json answer = playtest::Run(session, std::string_view(line).substr(start));
    // A failed command does not stop the script; it is remembered and turns the exit code into 1.
    failed |= !answer["ok"].get<bool>();
    // Flushed for each line, so a program driving this through a pipe can read an answer before it
    // sends the next command.
    std::cout << answer.dump() << '\n' << std::flush;
  }
  session.Quit();
  return failed ? 1 : 0;
}
