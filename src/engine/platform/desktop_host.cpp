/*
 * Supplies the desktop's clocks, random seed, language, data folder and lasting install
 * identifier. The locale and the folder come from environment variables read through a passed-in
 * function, so a table can stand in for the real environment. Device gathers the facts: it parses
 * the locale, reads the identifier from disk or creates it, and asks the platform about the screen
 * when there is one. Failures fall back to defaults instead of throwing: an unknown locale becomes
 * English, and an identifier that cannot be saved still serves the run.
 */
#include "engine/platform/desktop_host.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <fstream>
#include <optional>
#include <random>
#include <system_error>

#include "engine/platform/platform.h"

namespace engine {
namespace {

// Part of the path to the kept identifier, as is kIdentifierFile; after a change to either, an
// existing identifier is no longer found and a new one is made.
constexpr std::string_view kAppFolder = "zirar-ezera";
constexpr std::string_view kIdentifierFile = "device-id";
constexpr std::string_view kDefaultLanguage = "en";
constexpr size_t kUuidLength = 36;
// Positions of the dashes in the text form, whose groups are 8, 4, 4, 4 and 12 digits long.
constexpr std::array<size_t, 4> kUuidDashes{8, 13, 18, 23};

// The character functions of the C library are undefined for negative values, so each char goes
// through unsigned char first.
bool AllOf(std::string_view text, int (*test)(int)) {
  return std::ranges::all_of(text, [test](unsigned char c) { return test(c) != 0; });
}

std::string Transformed(std::string_view text, int (*change)(int)) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(change(static_cast<unsigned char>(c)));
  return out;
}

// A language is two or three letters; a region two letters or three digits ("es_419").
bool IsLanguage(std::string_view text) { return (text.size() == 2 || text.size() == 3) && AllOf(text, std::isalpha); }
bool IsRegion(std::string_view text) {
  return (text.size() == 2 && AllOf(text, std::isalpha)) || (text.size() == 3 && AllOf(text, std::isdigit));
}

// Checks the form only: 36 characters, dashes in their places, hex digits of either case
// elsewhere. The version digit is not looked at.
bool IsUuid(std::string_view text) {
  if (text.size() != kUuidLength) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    const bool dash = std::ranges::find(kUuidDashes, i) != kUuidDashes.end();
    if (dash ? text[i] != '-' : !std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
  }
  return true;
}

// A version 4 (random) UUID.
std::string NewUuid() {
  std::random_device device;
  std::array<uint8_t, 16> bytes;
  for (auto& byte : bytes) byte = static_cast<uint8_t>(device());
  // The high half of this byte holds the version, 4: 0xA7 becomes 0x47.
  bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0F) | 0x40);
  // The top two bits hold the variant and must be 10: 0xFF becomes 0xBF.
  bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3F) | 0x80);
  std::string text;
  for (size_t i = 0; i < bytes.size(); ++i) {
    // Two digits a byte put these dashes at 8, 13, 18 and 23, matching kUuidDashes.
    if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
    text += fmt::format("{:02x}", bytes[i]);
  }
  return text;
}

std::optional<std::string> ReadUuid(const std::filesystem::path& file) {
  std::ifstream in(file);
  // Room for one character more than a UUID, plus the terminator. A line that is too long thus
  // shows as 37 characters and fails the length check instead of being cut to a valid one. A
  // missing file leaves the text empty, which fails too.
  std::array<char, kUuidLength + 2> line{};
  in.getline(line.data(), line.size());
  const std::string_view text(line.data());
  if (!IsUuid(text)) return std::nullopt;
  return std::string(text);
}

// Writes beside the file and renames, so a crash never leaves half an identifier.
bool WriteWhole(const std::filesystem::path& file, std::string_view text) {
  std::error_code error;
  // A failure here is not checked, since opening the file below would then fail as well.
  std::filesystem::create_directories(file.parent_path(), error);
  const std::filesystem::path partial = file.string() + ".new";
  {
    // The inner block closes the stream before the rename.
    std::ofstream out(partial, std::ios::trunc);
    out << text << '\n';
    // Flushing brings out write errors such as a full disk while the old file is still untouched.
    if (!out.flush()) return false;
  }
  // Clears `error` on success, so the result speaks for the rename alone and not for the folder
  // step above.
  std::filesystem::rename(partial, file, error);
  return !error;
}

}  // namespace

Locale ParseLocale(std::string_view value) {
  // language[_territory][.codeset][@modifier]
  value = value.substr(0, value.find('@'));
  value = value.substr(0, value.find('.'));
  // Accepts the dash of language tags as well as the underscore. Only the first one splits, so
  // "zh-Hans-CN" has the region "Hans-CN", which is not valid and is dropped: zh with no region.
  const size_t split = value.find_first_of("_-");
  const std::string_view language = value.substr(0, split);
  const std::string_view region = split == std::string_view::npos ? std::string_view{} : value.substr(split + 1);
  // Without a valid language the region is dropped too: "C" is a single letter and gives plain
  // "en".
  if (!IsLanguage(language)) return {std::string(kDefaultLanguage), {}};
  return {Transformed(language, std::tolower), IsRegion(region) ? Transformed(region, std::toupper) : std::string{}};
}

// An empty variable counts as unset. The first one with a value decides, even if it names no
// language: LC_ALL=C gives "en" whatever LANG says.
Locale LocaleFromEnvironment(const Environment& environment) {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = environment(name);
    if (value && *value) return ParseLocale(value);
  }
  return ParseLocale("");
}

std::filesystem::path DefaultDataDir(const Environment& environment) {
  const char* xdg = environment("XDG_DATA_HOME");
  // The XDG rules ignore a relative value.
  if (xdg && *xdg && std::filesystem::path(xdg).is_absolute()) return std::filesystem::path(xdg) / kAppFolder;
  const char* home = environment("HOME");
  if (home && *home) return std::filesystem::path(home) / ".local" / "share" / kAppFolder;
  return {};
}

// A file that is missing or does not hold a well-formed UUID is replaced by a new identifier.
std::string LoadOrCreateIdentifier(const std::filesystem::path& dataDir) {
  const std::filesystem::path file = dataDir / kIdentifierFile;
  if (auto kept = ReadUuid(file)) return *std::move(kept);
  std::string fresh = NewUuid();
  if (!WriteWhole(file, fresh))
    fmt::print(stderr, "[warning] could not keep the device identifier in {}\n", file.string());
  return fresh;
}

// Keeps the platform as a plain pointer without owning it, so the platform must outlive any later
// call to Device.
DesktopHost::DesktopHost(std::filesystem::path dataDir, const Platform* platform, Environment environment)
    : dataDir_(std::move(dataDir)), platform_(platform), environment_(std::move(environment)) {}

// Gives the time since the previous call, the last RestartFrameClock or construction, whichever
// came latest. Each call moves the mark, so a second call within one frame would take time away
// from the next.
double DesktopHost::FrameSeconds() {
  const auto now = std::chrono::steady_clock::now();
  const std::chrono::duration<double> seconds = now - lastFrame_;
  lastFrame_ = now;
  return seconds.count();
}

// The random device feeds the upper 32 bits; the lower 32 come from the clock's ticks alone.
uint64_t DesktopHost::Seed() {
  const auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
  return static_cast<uint64_t>(ticks) ^ (uint64_t{std::random_device{}()} << 32);
}

DeviceFacts DesktopHost::Device() {
  DeviceFacts facts;
  auto [language, region] = LocaleFromEnvironment(environment_);
  facts.language = std::move(language);
  facts.region = std::move(region);
  // Touches the disk, and on a first run creates the folder and the file.
  facts.identifier = LoadOrCreateIdentifier(dataDir_);
  if (platform_) {
    facts.screen = platform_->drawableSize();
    // A desktop window has no notch or rounded corners to avoid, so all of it is usable.
    facts.safeArea = {0, 0, static_cast<float>(facts.screen.x), static_cast<float>(facts.screen.y)};
    facts.dpi = platform_->dpi();
    facts.refreshRate = platform_->refreshRate();
    facts.hasHaptics = platform_->hasHaptics();
  }
  return facts;
}

}  // namespace engine
