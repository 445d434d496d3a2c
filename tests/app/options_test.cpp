/*
 * Checks the desktop program's command line: which arguments are accepted, which are refused, and
 * the exit code and text that go with each. Most tests go through one helper that runs the parser
 * against in-memory streams, so the parsed result and both outputs can be judged together. Size
 * text is also tested directly, and the last test makes the full desktop call to see that refusals
 * come back as its return value.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "app/desktop.h"
#include "support/env_override.h"

namespace app {
namespace {

struct Outcome {
  ParsedOptions parsed;
  std::string out, err;
};

// Takes the list by value because it puts the program name in front, where argv[0] belongs;
// callers pass only the real arguments.
Outcome Parse(std::vector<const char*> arguments) {
  arguments.insert(arguments.begin(), "zirar-ezera");
  std::ostringstream out, err;
  ParsedOptions parsed = ParseOptions(static_cast<int>(arguments.size()), arguments.data(), out, err);
  return {std::move(parsed), out.str(), err.str()};
}

TEST(ParseOptions, ABadCommandLineExitsWithTwoAndOneLine) {
  const std::vector<std::vector<const char*>> cases = {
      {"--bogus"},       {"extra"},          {"--size"},          {"--size", "540"},
      {"--size", "0x5"}, {"--size", "axb"},  {"--size", "-5x10"}, {"--size", "540x960x2"},
      {"--scene", "no"}, {"--data-dir", ""}, {"--data-dir"},
  };
  for (const auto& arguments : cases) {
    const Outcome outcome = Parse(arguments);
    // The std::string is needed because two const char* cannot be added. The label runs both
    // together, so "--size" with "540" shows as "--size540".
    const std::string shown = arguments[0] + std::string(arguments.size() > 1 ? arguments[1] : "");
    EXPECT_FALSE(outcome.parsed.options) << shown;
    EXPECT_EQ(outcome.parsed.exitCode, kExitUsage) << shown;
    EXPECT_TRUE(outcome.out.empty()) << shown;
    EXPECT_TRUE(outcome.err.starts_with("zirar-ezera: ")) << outcome.err;
    // Counting newlines pins the error to a single line, so usage text added to it would fail
    // here.
    EXPECT_EQ(std::ranges::count(outcome.err, '\n'), 1) << outcome.err;
  }
}

TEST(ParseOptions, AnUnknownSceneListsTheKnownOnes) {
  EXPECT_NE(Parse({"--scene", "moon"}).err.find("main"), std::string::npos);
}

TEST(ParseOptions, HelpAndVersionPrintAndExitWithZero) {
  const Outcome version = Parse({"--version"});
  EXPECT_FALSE(version.parsed.options);
  EXPECT_EQ(version.parsed.exitCode, 0);
  EXPECT_EQ(version.out, fmt::format("zirar-ezera {}\n", ZZ_VERSION));

  const Outcome help = Parse({"--help"});
  EXPECT_EQ(help.parsed.exitCode, 0);
  for (const char* option : {"--data-dir", "--size", "--scene", "--version"}) {
    EXPECT_NE(help.out.find(option), std::string::npos) << option;
  }
  EXPECT_TRUE(help.err.empty());
}

TEST(ParseOptions, GoodOptionsAreRead) {
  const Outcome defaults = Parse({});
  ASSERT_TRUE(defaults.parsed.options);
  EXPECT_TRUE(defaults.parsed.options->dataDir.empty());
  EXPECT_FALSE(defaults.parsed.options->size);
  EXPECT_EQ(defaults.parsed.options->scene, "main");

  const Outcome given = Parse({"--data-dir", "saves/a", "--size", "720x1280", "--scene", "main"});
  ASSERT_TRUE(given.parsed.options) << given.err;
  // The expected path is absolute, so a later change of working directory cannot move the saves.
  EXPECT_EQ(given.parsed.options->dataDir, std::filesystem::current_path() / "saves/a")
      << "a relative folder is fixed at start, whatever the game does later";
  EXPECT_EQ(given.parsed.options->size, engine::ivec2(720, 1280));
}

TEST(ParseSize, ReadsWidthByHeightAndRejectsTheRest) {
  // The limit is inclusive for each side: 16384 passes and 16385 fails even beside a small 10.
  // Zero, signs and surrounding spaces are refused, while a capital X separates as well as a small
  // one.
  const struct {
    std::string_view text;
    std::optional<engine::ivec2> size;
  } cases[] = {
      {"540x960", engine::ivec2(540, 960)},
      {"1X2", engine::ivec2(1, 2)},
      {"16384x16384", engine::ivec2(16384)},
      {"16385x10", std::nullopt},
      {"0x960", std::nullopt},
      {"540x", std::nullopt},
      {"x960", std::nullopt},
      {" 540x960", std::nullopt},
      {"540x960 ", std::nullopt},
      {"+540x960", std::nullopt},
      {"", std::nullopt},
      {"540*960", std::nullopt},
  };
  for (const auto& [text, size] : cases) EXPECT_EQ(ParseSize(text), size) << '"' << text << '"';
}

TEST(RunDesktop, RefusesBadOptionsWithTwoAndAnUnusableDataFolderWithOne) {
  // A start that cannot go on also says why in a message box, which waits for a click: never on a test's screen.
  const testing_support::EnvOverride noDisplay("SDL_VIDEODRIVER", "offscreen");
  const char* bad[] = {"zirar-ezera", "--size", "big"};
  EXPECT_EQ(RunDesktop(3, bad), kExitUsage);
  // /dev/null is a device, not a folder, so nothing can be created beneath it, whatever rights the
  // test runs with.
  const char* unusable[] = {"zirar-ezera", "--data-dir", "/dev/null/saves"};
  EXPECT_EQ(RunDesktop(3, unusable), kExitFailure);
}

}  // namespace
}  // namespace app
