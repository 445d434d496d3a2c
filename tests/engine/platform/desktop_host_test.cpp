/*
 * Checks how environment variables turn into a locale and a data folder, and how a device
 * identifier is stored and found again. The variables come from in-memory maps, so results don't
 * depend on the machine that runs the tests. The identifier tests call the same function twice on
 * a temporary folder, because the second call has to find what the first one left there. The last
 * test puts these parts together through the host object.
 */
#include "engine/platform/desktop_host.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>

#include "support/temp_folder.h"

namespace engine {
namespace {

// An environment of fixed variables.
Environment Variables(std::map<std::string, std::string> values) {
  // The map moves into the closure, so a returned pointer is good just as long as that closure
  // lives. A missing name gives null while a variable set to "" gives an empty string, and the
  // tests below need both.
  return [values = std::move(values)](const char* name) -> const char* {
    auto found = values.find(name);
    return found == values.end() ? nullptr : found->second.c_str();
  };
}

TEST(ParseLocale, TakesLanguageAndRegionAndDropsCodesetAndModifier) {
  // Letter case is normalised (EN_us gives en and US) and a region may be digits (419). A
  // malformed region is dropped and the language kept, while a malformed language such as "x"
  // falls back to plain English.
  const struct {
    std::string_view value;
    Locale locale;
  } cases[] = {
      {"de_DE.UTF-8", {"de", "DE"}},
      {"zh_TW", {"zh", "TW"}},
      {"pt_BR@x", {"pt", "BR"}},
      {"fr", {"fr", ""}},
      {"ja_JP.eucJP@mod", {"ja", "JP"}},
      {"es_419.UTF-8", {"es", "419"}},
      {"EN_us", {"en", "US"}},
      {"C", {"en", ""}},
      {"C.UTF-8", {"en", ""}},
      {"POSIX", {"en", ""}},
      {"", {"en", ""}},
      {"de_", {"de", ""}},
      {"x", {"en", ""}},
      {"de_Deutschland", {"de", ""}},
  };
  for (const auto& [value, locale] : cases) EXPECT_EQ(ParseLocale(value), locale) << '"' << value << '"';
}

TEST(LocaleFromEnvironment, LcAllThenLcMessagesThenLangAndEmptyCountsAsUnset) {
  // An empty value passes the question on to the next variable, but "C" is a real answer: with
  // LC_MESSAGES=C the result is English even though LANG says ru_RU.
  const struct {
    std::map<std::string, std::string> variables;
    Locale locale;
  } cases[] = {
      {{{"LC_ALL", "fr_FR.UTF-8"}, {"LC_MESSAGES", "de_DE"}, {"LANG", "ru_RU"}}, {"fr", "FR"}},
      {{{"LC_ALL", ""}, {"LC_MESSAGES", "de_DE"}, {"LANG", "ru_RU"}}, {"de", "DE"}},
      {{{"LANG", "ru_RU.UTF-8"}}, {"ru", "RU"}},
      {{{"LC_MESSAGES", "C"}, {"LANG", "ru_RU"}}, {"en", ""}},
      {{}, {"en", ""}},
  };
  for (const auto& [variables, locale] : cases) {
    EXPECT_EQ(LocaleFromEnvironment(Variables(variables)), locale) << locale.language << "_" << locale.region;
  }
}

TEST(DefaultDataDir, PrefersAnAbsoluteXdgDataHomeThenHome) {
  EXPECT_EQ(DefaultDataDir(Variables({{"XDG_DATA_HOME", "/x/data"}, {"HOME", "/home/a"}})), "/x/data/zirar-ezera");
  // A relative path is passed over just as an empty one is, and HOME decides.
  EXPECT_EQ(DefaultDataDir(Variables({{"XDG_DATA_HOME", "relative"}, {"HOME", "/home/a"}})),
            "/home/a/.local/share/zirar-ezera");
  EXPECT_EQ(DefaultDataDir(Variables({{"XDG_DATA_HOME", ""}, {"HOME", "/home/a"}})),
            "/home/a/.local/share/zirar-ezera");
  EXPECT_EQ(DefaultDataDir(Variables({})), "");
}

TEST(LoadOrCreateIdentifier, MakesAUuidOnceAndKeepsIt) {
  const testing_support::TempFolder dir("host");
  const std::string first = LoadOrCreateIdentifier(dir.path() / "new");
  EXPECT_EQ(first.size(), 36u);
  // A UUID is written in groups of 8, 4, 4, 4 and 12 digits, so the third group, which opens with
  // the version, starts at index 8 + 1 + 4 + 1 = 14.
  EXPECT_EQ(first[14], '4') << "a random (version 4) UUID";
  EXPECT_EQ(LoadOrCreateIdentifier(dir.path() / "new"), first);
  EXPECT_NE(LoadOrCreateIdentifier(dir.path() / "other"), first);
}

TEST(LoadOrCreateIdentifier, ReplacesADamagedFile) {
  const testing_support::TempFolder dir("host");
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before it is read back.
  std::ofstream(dir.path() / "device-id") << "not an identifier\n";
  const std::string fresh = LoadOrCreateIdentifier(dir.path());
  EXPECT_EQ(fresh.size(), 36u);
  // Getting the same value again shows that the replacement was written to disk.
  EXPECT_EQ(LoadOrCreateIdentifier(dir.path()), fresh);
}

TEST(DesktopHost, ReportsTheEnvironmentsLanguageAndAStableIdentifier) {
  const testing_support::TempFolder dir("host");
  DesktopHost host(dir.path(), nullptr, Variables({{"LANG", "zh_TW.UTF-8"}}));
  const DeviceFacts facts = host.Device();
  EXPECT_EQ(facts.language, "zh");
  EXPECT_EQ(facts.region, "TW");
  EXPECT_EQ(facts.identifier, host.Device().identifier);
  EXPECT_EQ(host.DataDir(), dir.path());
  EXPECT_GE(host.FrameSeconds(), 0);
}

}  // namespace
}  // namespace engine
