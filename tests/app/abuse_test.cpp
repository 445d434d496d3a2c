// The real game given what a player's device can do to it: a save cut short, emptied, overwritten or on a full
// disk, saved values of rubbish or of the wrong type, a missing or mangled table, and a clock set back or years
// ahead. Each must start with a clear message, never crash, and keep whatever it could not use.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "app/launch.h"
#include "app/scenes.h"
#include "engine/core/engine.h"
#include "engine/core/host.h"
#include "engine/core/log.h"
#include "engine/store/store.h"
#include "framework/core/numbers.h"
#include "framework/save/local_save.h"
#include "framework/tables/ref_data_mgr.h"
#include "framework/window/window_mgr.h"
#include "progression/offline/offline_mgr.h"
#include "progression/offline/offline_module.h"
#include "screens/offline/offline_window.h"
#include "support/temp_folder.h"
#include "train/economy/currency_mgr.h"
#include "train/model/carriage_info.h"
#include "train/model/carriage_mgr.h"
#include "train/model/carriage_upgrade_info.h"
#include "train/world/world_save_key.h"

namespace app {
namespace {

namespace fs = std::filesystem;
using engine::LogLevel;

constexpr double kCoins = 123456;

std::string Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void Write(const fs::path& file, const std::string& bytes) { std::ofstream(file, std::ios::binary) << bytes; }

// Every key of a save as another program reads it.
std::vector<std::string> SavedKeys(const fs::path& file) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* rows = nullptr;
  sqlite3_prepare_v2(db, "SELECT key FROM kv", -1, &rows, nullptr);
  std::vector<std::string> keys;
  while (sqlite3_step(rows) == SQLITE_ROW)
    keys.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(rows, 0)));
  sqlite3_finalize(rows);
  sqlite3_close(db);
  return keys;
}

// Writes `cell` into every row of a table's column, as a slip in the design data would.
void FillColumn(const fs::path& table, std::string_view column, std::string_view cell) {
  std::istringstream in(Read(table));
  std::string out;
  size_t index = std::string::npos;
  int number = 0;
  for (std::string line; std::getline(in, line); out += line + "\n") {
    std::vector<std::string> cells;
    for (size_t start = 0, end = 0; end != std::string::npos; start = end + 1) {
      end = line.find('\t', start);
      cells.push_back(line.substr(start, end == std::string::npos ? end : end - start));
    }
    if (++number == 2) index = static_cast<size_t>(std::ranges::find(cells, column) - cells.begin());
    if (number < 3 || index >= cells.size()) continue;
    cells[index] = cell;
    line = fmt::format("{}", fmt::join(cells, "\t"));
  }
  Write(table, out);
}

class AbuseTest : public ::testing::Test {
 protected:
  AbuseTest() : host(std::make_unique<engine::FixedHost>(folder / "data")) {}
  ~AbuseTest() override { engine.reset(); }

  fs::path data() const { return folder / "data"; }
  fs::path save() const { return data() / engine::Store::kFileName; }

  // `beforeFirstFrame` runs once the store is open and before the managers read it.
  void Start(const std::function<void()>& beforeFirstFrame = {}) {
    engine = std::make_unique<engine::Engine>(*host);
    engine->log().SetConsoleLevel(LogLevel::Error);
    lines.clear();
    engine->log().AddSink([this](LogLevel level, std::string_view text) {
      if (level >= LogLevel::Warning) lines.emplace_back(level, text);
    });
    ASSERT_EQ(StartGame(*engine, "main"), std::nullopt);
    framework::LocalSave::SetInt(Launch::GuideFirstCustomerSaveKey, 1);
    if (beforeFirstFrame) beforeFirstFrame();
    engine->Frame();
  }
  void Quit() {
    engine->Quit();
    engine.reset();
  }
  void Run(double seconds) {
    const double end = engine->time().time() + seconds;
    while (engine->time().time() < end) engine->Frame();
  }
  // A played save: coins, a bought carriage and a raised line, on disk with its copy.
  void PlayASave() {
    Start();
    auto& wallet = game::CurrencyMgr::Instance();
    wallet.GetInfo(game::kFirstWorld)->SetGold(1e9);
    auto locked = game::CarriageMgr::Instance().GetLockCarriageInfo();
    ASSERT_FALSE(locked.empty());
    ASSERT_TRUE(locked.front()->TryUpgrade());
    bought = locked.front()->GetSaveKey();
    game::CarriageUpgradeInfo* line = locked.front()->UpgradeInfosList().front().get();
    ASSERT_TRUE(line->TryUpgrade());
    raised = line->GetSaveKey();
    raisedLevel = line->Level();
    wallet.GetInfo(game::kFirstWorld)->SetGold(kCoins);
    shipped = framework::RefDataMgr::Instance().directory();
    Run(2);
    Quit();
    fs::copy(data(), played());
  }
  // The data folder as PlayASave left it, for the next case.
  void BackToThePlayedSave() {
    fs::remove_all(data());
    fs::copy(played(), data());
  }
  fs::path played() const { return folder / "played"; }
  [[nodiscard]] std::vector<std::string> Logged(LogLevel level, std::string_view part = {}) const {
    std::vector<std::string> found;
    for (const auto& [at, text] : lines)
      if (at == level && text.find(part) != std::string::npos) found.push_back(text);
    return found;
  }
  [[nodiscard]] std::vector<fs::path> Kept() const {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(data())) {
      const std::string name = entry.path().filename().string();
      if (name.find(".damaged-") != std::string::npos && !name.ends_with("-wal") && !name.ends_with("-shm"))
        found.push_back(entry.path());
    }
    return found;
  }
  static double Coins() { return game::CurrencyMgr::Instance().GetInfo(game::kFirstWorld)->Gold(); }
  static void ExpectNoDebt() {
    auto& wallet = game::CurrencyMgr::Instance();
    for (int world = game::kFirstWorld; world <= game::kWorldCount; ++world) {
      const double coins = wallet.GetInfo(world)->Gold();
      EXPECT_TRUE(std::isfinite(coins) && coins >= 0) << "world " << world << ": " << coins;
    }
    EXPECT_GE(wallet.Diamond(), 0);
  }

  testing_support::TempFolder folderOwner{"app-abuse-test"};
  fs::path folder = folderOwner.path();
  std::unique_ptr<engine::FixedHost> host;
  std::unique_ptr<engine::Engine> engine;
  std::vector<std::pair<LogLevel, std::string>> lines;
  std::string bought, raised;
  fs::path shipped;  // the tables the game ships with
  int raisedLevel = 0;
};

TEST_F(AbuseTest, DamagedSaveStartsFromTheLastGoodCopyAndIsKeptAside) {
  const struct {
    const char* damage;
    std::function<std::string(const std::string&)> make;
  } cases[] = {
      {"cut short", [](const std::string& bytes) { return bytes.substr(0, bytes.size() / 3); }},
      {"emptied", [](const std::string&) { return std::string(); }},
      {"overwritten", [](const std::string& bytes) { return std::string(bytes.size(), '\x5a'); }},
  };
  PlayASave();
  for (const auto& [damage, make] : cases) {
    SCOPED_TRACE(damage);
    BackToThePlayedSave();
    const std::string damaged = make(Read(save()));
    Write(save(), damaged);

    Start();
    EXPECT_DOUBLE_EQ(Coins(), kCoins);
    EXPECT_TRUE(framework::LocalSave::GetBool(bought, false));
    EXPECT_EQ(Logged(LogLevel::Warning, "is damaged").size(), 1u);
    const auto kept = Kept();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(Read(kept.front()), damaged) << "kept as it was found";
    Run(5);
    EXPECT_EQ(Logged(LogLevel::Error), std::vector<std::string>{});
    Quit();
  }
}

TEST_F(AbuseTest, FullDiskKeepsTheLastGoodSaveAndSaysSo) {
  PlayASave();
  Start();
  framework::LocalSave::SetString("Gold", "999");
  // Writing past a few pages now fails, as on a full disk; the signal for it would end the process.
  rlimit before{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
  auto* oldHandler = signal(SIGXFSZ, SIG_IGN);
  rlimit full = before;
  full.rlim_cur = 4096;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &full), 0);
  for (int i = 0; i < 50; ++i) framework::LocalSave::SetString(fmt::format("filler{}", i), std::string(500, 'x'));
  framework::LocalSave::SaveAll();
  Run(2);
  Quit();
  setrlimit(RLIMIT_FSIZE, &before);
  signal(SIGXFSZ, oldHandler);
  EXPECT_FALSE(Logged(LogLevel::Error, "Saving to").empty()) << "the failure is reported";

  Start();
  EXPECT_DOUBLE_EQ(Coins(), kCoins) << "the last good save";
  EXPECT_EQ(framework::LocalSave::GetInt(raised, 0), raisedLevel);
  EXPECT_EQ(Kept(), std::vector<fs::path>{});
  Run(2);
  EXPECT_EQ(Logged(LogLevel::Error), std::vector<std::string>{});
}

// Every saved key of a played game holds one kind of rubbish; the game replaces what it cannot use, says so and
// keeps the save as it found it.
TEST_F(AbuseTest, RubbishInEverySavedKeyIsReplacedAndTheSaveKept) {
  const struct {
    const char* kind;
    engine::StoreValue value;
  } cases[] = {
      {"lowest int", std::numeric_limits<int32_t>::min()},
      {"highest int", std::numeric_limits<int32_t>::max()},
      {"text", std::string("\x01{\"target\":[1,")},
      {"float", -1e30f},
  };
  PlayASave();
  const std::vector<std::string> keys = SavedKeys(save());
  ASSERT_GT(keys.size(), 100u);
  for (const auto& [kind, value] : cases) {
    SCOPED_TRACE(kind);
    BackToThePlayedSave();
    {
      engine::Engine offline(*host);
      offline.log().SetConsoleLevel(LogLevel::Error);
      ASSERT_EQ(offline.store().Open(data()), std::nullopt);
      for (const std::string& key : keys) offline.store().Set(key, value);
    }
    const std::string rubbish = Read(save());

    Start();
    Run(10);
    ExpectNoDebt();
    EXPECT_FALSE(Logged(LogLevel::Warning, "saved").empty());
    const auto kept = Kept();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(Logged(LogLevel::Warning, kept.front().string()).size(), 1u) << "the player is told where";
    EXPECT_EQ(SavedKeys(kept.front()).size(), keys.size());
    Quit();

    Start();
    Run(2);
    EXPECT_EQ(Kept().size(), 1u) << "the rubbish was replaced, so the next start keeps no further copy";
    Quit();
  }
}

// The fault: one income of NaN turned the wallet to NaN within two minutes, and by the next start the copy of the
// save held NaN too; a staff speed of NaN spoilt the idle income of the other worlds.
TEST_F(AbuseTest, ANumberCellOfNaNNeverReachesTheWalletOrTheCopyOfTheSave) {
  PlayASave();
  const fs::path tables = folder / "refdata";
  fs::copy(shipped, tables);
  FillColumn(tables / "carriageupgrade.tsv", "BaseIncome", "NaN");
  FillColumn(tables / "employee.tsv", "BaseSpeed", "nan");
  Start([&] { framework::RefDataMgr::Instance().SetDirectory(tables); });
  Run(120);
  ExpectNoDebt();
  EXPECT_FALSE(Logged(LogLevel::Warning, "table RefCarriageUpgrade row 3 column BaseIncome: \"NaN\"").empty());
  EXPECT_FALSE(Logged(LogLevel::Warning, "table RefEmployee row 3 column BaseSpeed: \"nan\"").empty());
  Quit();

  for (const fs::path& file : {save(), fs::path(save()) += ".bak"}) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* row = nullptr;
    sqlite3_prepare_v2(db, "SELECT value FROM kv WHERE key = 'Gold'", -1, &row, nullptr);
    ASSERT_EQ(sqlite3_step(row), SQLITE_ROW) << file;
    const std::string coins = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
    sqlite3_finalize(row);
    sqlite3_close(db);
    const auto read = framework::ParseDouble(coins);
    EXPECT_TRUE(read && std::isfinite(*read) && *read >= kCoins) << file << ": " << coins;
  }
}

TEST_F(AbuseTest, ClockSetBackPaysNothingAndYearsAheadPayTheCap) {
  using namespace std::chrono;
  const struct {
    const char* change;
    milliseconds by;
    bool paid;
  } cases[] = {
      {"a day back", -duration_cast<milliseconds>(hours(24)), false},
      {"twenty years ahead", duration_cast<milliseconds>(hours(24 * 365 * 20)), true},
  };
  PlayASave();
  for (const auto& [change, by, paid] : cases) {
    SCOPED_TRACE(change);
    host->MoveClock(by);
    Start();
    EXPECT_EQ(Logged(LogLevel::Warning, "the clock stands").size(), paid ? 0u : 1u);
    Run(10);
    auto* window = game::OfflineWindow::Instance();
    EXPECT_EQ(framework::WindowMgr::Instance().IsOpen("OfflineWindow"), paid);
    if (paid && window) {
      EXPECT_FLOAT_EQ(window->logAllTime, game::OfflineMgr::Instance().GetMaxOfflineTime());
    }
    ExpectNoDebt();
    EXPECT_DOUBLE_EQ(Coins(), kCoins) << "nothing is paid before it is collected";
    EXPECT_EQ(Logged(LogLevel::Error), std::vector<std::string>{});
    Quit();
  }
}

// A table the game ships with, missing or mangled: the game says which and runs on with what it could read, and
// the save keeps the player's purchases for a start with the right tables.
TEST_F(AbuseTest, MissingOrMangledTableIsReportedAndTheSaveKeepsItsPurchases) {
  const struct {
    const char* table;
    std::function<void(const fs::path&)> damage;
  } cases[] = {
      {"carriage", [](const fs::path& file) { fs::remove(file); }},
      {"carriageupgrade", [](const fs::path& file) { Write(file, Read(file).substr(0, 300)); }},
      {"carriageupgrade", [](const fs::path& file) { Write(file, "\x01\x02\xff garbage\n\n\t\t\n"); }},
      {"world", [](const fs::path& file) { Write(file, ""); }},
      {"language", [](const fs::path& file) { fs::remove(file); }},
  };
  PlayASave();
  for (const auto& [table, damage] : cases) {
    SCOPED_TRACE(table);
    const fs::path tables = folder / "refdata";
    fs::remove_all(tables);
    fs::copy(shipped, tables);
    damage(tables / (std::string(table) + ".tsv"));
    Start([&] { framework::RefDataMgr::Instance().SetDirectory(tables); });
    Run(5);
    EXPECT_FALSE(Logged(LogLevel::Error).empty()) << "the damage is reported";
    Quit();

    Start();
    EXPECT_DOUBLE_EQ(Coins(), kCoins);
    EXPECT_TRUE(framework::LocalSave::GetBool(bought, false));
    EXPECT_EQ(framework::LocalSave::GetInt(raised, 0), raisedLevel);
    Quit();
  }
}

}  // namespace
}  // namespace app
