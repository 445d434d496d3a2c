/*
 * Runs the real store against SQLite files in temporary folders and checks what survives a reopen,
 * a damaged file, a lock held elsewhere or a killed process. Many tests follow one path: a Game in
 * an inner block writes values, the block's end closes the store and writes what is pending, and a
 * second Game reads the folder back. The inner blocks matter, because a folder that one store
 * holds open is refused to another. Outside connections read save.db and its copy save.db.bak
 * directly, which separates what is on disk from what the store holds in memory.
 */
#include "engine/store/store.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/host.h"
#include "engine/core/log.h"
#include "support/temp_folder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// The real engine without a window, its store opened on a folder, and every log line it writes.
struct Game {
  // The sink is added before Open, so warnings and errors logged while opening are counted too. It
  // captures this, so a Game must stay at the address where it was built and must not be copied or
  // moved.
  explicit Game(const fs::path& dir) : host(dir), engine(host) {
    engine.log().SetConsoleLevel(LogLevel::Error);
    engine.log().AddSink([this](LogLevel level, std::string_view text) { lines.emplace_back(level, text); });
    // Holds the reason when Open fails and nothing when it succeeds. The Game is still built after
    // a failure, so a test can examine the refusal and go on using the store.
    openError = engine.store().Open(dir);
  }
  Store& store() { return engine.store(); }
  [[nodiscard]] int Count(LogLevel level) const {
    return static_cast<int>(std::ranges::count(lines, level, &std::pair<LogLevel, std::string>::first));
  }

  FixedHost host;
  Engine engine;
  std::vector<std::pair<LogLevel, std::string>> lines;
  std::optional<std::string> openError;
};

// A plain SQLite connection beside the store's, as another program would have.
struct Outside {
  explicit Outside(const fs::path& file) { sqlite3_open(file.c_str(), &db); }
  ~Outside() { sqlite3_close(db); }
  int Exec(const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }
  // SQLite changes this number when some other connection has committed to the file, not for
  // commits made through this one. Two readings can be compared only if they come from the same
  // connection, so a test has to keep one Outside open across the writes it watches.
  int64_t DataVersion() {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA data_version", -1, &statement, nullptr);
    sqlite3_step(statement);
    int64_t version = sqlite3_column_int64(statement, 0);
    sqlite3_finalize(statement);
    return version;
  }
  sqlite3* db = nullptr;
};

// Gives the bare names of the databases moved aside, sorted. The journal files that travel with a
// database are left out, so the size of the result is the number of damaged databases and not of
// files.
std::vector<fs::path> Damaged(const fs::path& dir) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    if (name.find(".damaged-") != std::string::npos && !name.ends_with("-wal") && !name.ends_with("-shm")) {
      found.push_back(name);
    }
  }
  std::ranges::sort(found);
  return found;
}

// Replaces the whole content of the file, since opening for output truncates it. The temporary
// stream closes at the end of the statement, so the bytes are written before the caller opens the
// file again.
void Write(const fs::path& file, const std::string& bytes) { std::ofstream(file, std::ios::binary) << bytes; }

// Enough values that the file spans many pages, so that cutting it short loses some.
void FillMany(Store& store, int generation) {
  // Each value is the generation padded with zeros to 100 characters, so generation 2 gives 99
  // zeros and a 2. The values alone come to 40,000 bytes, and a reader can tell from any key which
  // generation it belongs to.
  for (int i = 0; i < 400; ++i) store.SetString(fmt::format("key{}", i), fmt::format("{:0>100}", generation));
  store.SetInt("generation", generation);
}

// Covers the ends of the int range, floats with and without a fraction, text with SQL syntax and
// multibyte characters, and an empty string. The reopened Game must log no warning or error, so a
// value that came back after a repair would fail here too.
TEST(Store, KeepsEachTypeAcrossReopen) {
  testing_support::TempFolder dir{"store-test"};
  {
    Game game(dir.path());
    ASSERT_FALSE(game.openError) << *game.openError;
    game.store().SetInt("min", INT32_MIN);
    game.store().SetInt("max", INT32_MAX);
    game.store().SetFloat("tenth", 0.1f);
    game.store().SetFloat("whole", 3.0f);  // a float with no fraction must not come back as an int
    game.store().SetString("text", "it's \"quoted\"; DROP TABLE kv; -- ключ 鍵");
    game.store().SetString("empty", "");
    EXPECT_TRUE(game.store().Flush());
    game.store().SetInt("unflushed", 7);  // written by the close
  }
  Game game(dir.path());
  ASSERT_FALSE(game.openError);
  EXPECT_EQ(game.store().GetInt("min"), INT32_MIN);
  EXPECT_EQ(game.store().GetInt("max"), INT32_MAX);
  // Exact equality is right here: a float widened to SQLite's 8-byte real and narrowed again is
  // the same float.
  EXPECT_EQ(game.store().GetFloat("tenth"), 0.1f);
  EXPECT_EQ(game.store().Find("whole"), StoreValue(3.0f));
  EXPECT_EQ(game.store().GetString("text"), "it's \"quoted\"; DROP TABLE kv; -- ключ 鍵");
  EXPECT_TRUE(game.store().HasKey("empty"));
  // A stored empty string counts as a value, so the default must not take its place.
  EXPECT_EQ(game.store().GetString("empty", "default"), "");
  EXPECT_EQ(game.store().GetInt("unflushed"), 7);
  EXPECT_EQ(game.Count(LogLevel::Warning) + game.Count(LogLevel::Error), 0);
}

// A default of -1 tells a refused read from a conversion: converting would give 5 for the int read
// as a float, 2 for 2.5 read as an int and 7 for the string.
TEST(Store, ReadingAnotherTypeGivesTheDefault) {
  testing_support::TempFolder dir{"store-test"};
  Game game(dir.path());
  Store& store = game.store();
  store.SetInt("int", 5);
  store.SetFloat("float", 2.5f);
  store.SetString("string", "7");
  EXPECT_EQ(store.GetFloat("int", -1), -1);
  EXPECT_EQ(store.GetString("int", "none"), "none");
  EXPECT_EQ(store.GetInt("float", -1), -1);
  EXPECT_EQ(store.GetInt("string", -1), -1);
  EXPECT_EQ(store.GetInt("absent", -1), -1);
  store.SetFloat("int", 1.5f);  // a write of another type replaces the value and its type
  EXPECT_EQ(store.GetInt("int", -1), -1);
  EXPECT_EQ(store.GetFloat("int"), 1.5f);
}

TEST(Store, DeletesReachTheDisk) {
  testing_support::TempFolder dir{"store-test"};
  {
    Game game(dir.path());
    game.store().SetInt("a", 1);
    game.store().SetInt("b", 2);
    // Puts both rows in the file first, so the delete that follows has to remove a saved row and
    // not merely drop a value that was never written.
    game.store().Flush();
    game.store().DeleteKey("a");
    EXPECT_FALSE(game.store().HasKey("a"));
  }
  {
    Game game(dir.path());
    EXPECT_FALSE(game.store().HasKey("a"));
    EXPECT_EQ(game.store().GetInt("b"), 2);
    // Deleting everything and then setting a key before the next write checks their order: "c"
    // must outlive the DeleteAll that came before it, while "b" must be gone from the file.
    game.store().DeleteAll();
    game.store().SetInt("c", 3);
  }
  Game game(dir.path());
  EXPECT_FALSE(game.store().HasKey("b"));
  EXPECT_EQ(game.store().GetInt("c"), 3);
}

TEST(Store, FlushWritesOnlyWhenSomethingChanged) {
  testing_support::TempFolder dir{"store-test"};
  Game game(dir.path());
  Store& store = game.store();
  store.SetInt("a", 1);
  store.Flush();
  // Opened after the first flush and kept to the end, because the version numbers compared below
  // mean something only within one connection.
  Outside outside(dir.path() / "save.db");
  const int64_t before = outside.DataVersion();

  EXPECT_TRUE(store.Flush());
  store.SetInt("a", 1);  // the same value again is no change
  EXPECT_FALSE(store.hasChanges());
  EXPECT_TRUE(store.Flush());
  EXPECT_EQ(outside.DataVersion(), before);

  store.SetInt("a", 2);
  EXPECT_TRUE(store.Flush());
  EXPECT_NE(outside.DataVersion(), before);
}

// Counts the committed rows through a new connection that is closed on return, so values still
// waiting in the store's memory do not show.
int SavedRows(const fs::path& dir) {
  Outside reader(dir / "save.db");
  sqlite3_stmt* statement = nullptr;
  sqlite3_prepare_v2(reader.db, "SELECT count(*) FROM kv", -1, &statement, nullptr);
  sqlite3_step(statement);
  const int rows = sqlite3_column_int(statement, 0);
  sqlite3_finalize(statement);
  return rows;
}

// One saved text as another program reads it from `file`.
std::string SavedText(const fs::path& file, const char* key) {
  Outside reader(file);
  sqlite3_stmt* statement = nullptr;
  sqlite3_prepare_v2(reader.db, "SELECT value FROM kv WHERE key = ?1", -1, &statement, nullptr);
  // SQLITE_STATIC means SQLite keeps the pointer and makes no copy, so the key must live until the
  // statement is finalized, as the caller's argument does.
  sqlite3_bind_text(statement, 1, key, -1, SQLITE_STATIC);
  std::string text;
  // The text belongs to the statement, so it is copied before finalizing. A key with no row gives
  // an empty string.
  if (sqlite3_step(statement) == SQLITE_ROW) text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
  sqlite3_finalize(statement);
  return text;
}

// Takes or gives back the right to write `file`, for root too: its permissions, and its immutable flag where the
// file system has one. Whether `file` is now as asked.
bool SetWritable(const fs::path& file, bool writable) {
  // Reads the current flags and changes the one bit, so the file's other attributes stay as they
  // were. A file system without such flags fails the first ioctl and nothing is changed; the
  // access check at the end then decides the result.
  const auto setImmutable = [&](bool immutable) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    int flags = 0;
    if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
      flags = immutable ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
      ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
    }
    ::close(fd);
  };
  std::error_code ignored;
  // An immutable file refuses a change of permissions, so the flag has to be cleared before they
  // are set and may be put on only afterwards.
  if (writable) setImmutable(false);
  fs::permissions(file, writable ? fs::perms::owner_read | fs::perms::owner_write : fs::perms::owner_read, ignored);
  if (!writable) setImmutable(true);
  // Asks the system instead of relying on the steps above. Root passes this check whatever the
  // permission bits say, so without a working immutable flag a request for false finds the file
  // still writable and returns false.
  return (::access(file.c_str(), W_OK) == 0) == writable;
}

TEST(Store, LosingFocusAndQuittingFlush) {
  testing_support::TempFolder dir{"store-test"};
  Game game(dir.path());
  game.store().SetInt("a", 1);
  // Losing focus must bring "a" to the disk with no call to Flush. Then "b" stays in memory when
  // focus returns, so the count remains 1 until Quit writes it and makes it 2.
  game.engine.SetFocus(false);
  EXPECT_EQ(SavedRows(dir.path()), 1);
  game.store().SetInt("b", 1);
  game.engine.SetFocus(true);  // regaining focus does not save
  EXPECT_EQ(SavedRows(dir.path()), 1);
  game.engine.Quit();
  EXPECT_EQ(SavedRows(dir.path()), 2);
}

TEST(Store, DamagedSaveIsMovedAsideAndTheCopyLoaded) {
  // Each case breaks the file in another way. The emptied one needs attention of its own, because
  // SQLite accepts a file of zero bytes as a valid empty database and would report no damage.
  const struct {
    const char* damage;
    void (*apply)(const fs::path& file);
  } cases[] = {
      {"cut short", [](const fs::path& file) { fs::resize_file(file, fs::file_size(file) / 2); }},
      {"emptied", [](const fs::path& file) { fs::resize_file(file, 0); }},
      {"overwritten", [](const fs::path& file) { Write(file, std::string(20000, 'x')); }},
      {"header overwritten",
       [](const fs::path& file) {
         // Opening for both input and output keeps the existing content, so the 21 characters
         // replace SQLite's 16-byte signature and the few bytes after it while the rest of the
         // file stays intact.
         std::fstream stream(file, std::ios::in | std::ios::out | std::ios::binary);
         stream << "not a database at all";
       }},
  };
  for (const auto& [damage, apply] : cases) {
    SCOPED_TRACE(damage);
    testing_support::TempFolder dir{"store-test"};
    {
      Game game(dir.path());
      FillMany(game.store(), 1);
      game.store().Flush();
      // Left for the close to write. Finding generation 2 after the damage proves that the copy
      // follows the last write as well as the explicit flush before it.
      FillMany(game.store(), 2);
    }
    apply(dir.path() / "save.db");

    Game game(dir.path());
    ASSERT_FALSE(game.openError);
    EXPECT_EQ(game.store().GetInt("generation"), 2);
    EXPECT_EQ(game.store().GetString("key399"), fmt::format("{:0>100}", 2));
    // Recovery from the copy loses no values, so it is a warning and not an error. The damaged
    // file is kept under its new name, and the store must accept and save new values afterwards.
    EXPECT_GE(game.Count(LogLevel::Warning), 1);
    EXPECT_EQ(game.Count(LogLevel::Error), 0);
    EXPECT_EQ(Damaged(dir.path()).size(), 1u);
    game.store().SetInt("after", 1);
    EXPECT_TRUE(game.store().Flush());
  }
}

TEST(Store, MissingSaveIsRestoredFromTheCopyWithoutItsOldJournal) {
  testing_support::TempFolder dir{"store-test"};
  {
    Game game(dir.path());
    game.store().SetInt("a", 1);
  }
  fs::remove(dir.path() / "save.db");
  // SQLite pairs a database with a journal by name, so this file would be taken as belonging to
  // the restored save.db if it were still there when that is opened.
  Write(dir.path() / "save.db-wal", "a journal of some other file");

  Game game(dir.path());
  ASSERT_FALSE(game.openError);
  EXPECT_EQ(game.store().GetInt("a"), 1);
  EXPECT_GE(game.Count(LogLevel::Warning), 1);
  const auto aside = Damaged(dir.path());
  ASSERT_EQ(aside.size(), 0u);  // only the journal was there to move
  bool journalKept = false;
  for (const auto& entry : fs::directory_iterator(dir.path())) {
    // Damaged skips names ending in "-wal", which is why its result is empty above and the folder
    // is searched here for the moved journal itself.
    journalKept |=
        entry.path().filename().string().starts_with("save.db.damaged-") && entry.path().string().ends_with("-wal");
  }
  EXPECT_TRUE(journalKept);
}

TEST(Store, BothFilesDamagedStartsEmptyAndKeepsBoth) {
  testing_support::TempFolder dir{"store-test"};
  {
    Game game(dir.path());
    FillMany(game.store(), 1);
  }
  Write(dir.path() / "save.db", "rubbish");
  Write(dir.path() / "save.db.bak", "more rubbish");
  {
    Game game(dir.path());
    ASSERT_FALSE(game.openError);
    EXPECT_FALSE(game.store().HasKey("generation"));
    // With both files unreadable the values are lost, so this is an error where a restore from the
    // copy is a warning.
    EXPECT_GE(game.Count(LogLevel::Error), 1);
    const auto damaged = Damaged(dir.path());
    ASSERT_EQ(damaged.size(), 2u);
    // The names come sorted, and "save.db.b" precedes "save.db.d", so the copy is first. The size
    // is asserted before because these lines index into the list.
    EXPECT_TRUE(damaged[0].string().starts_with("save.db.bak.damaged-"));
    EXPECT_TRUE(damaged[1].string().starts_with("save.db.damaged-"));
    game.store().SetInt("fresh", 1);
  }
  Game game(dir.path());
  EXPECT_EQ(game.store().GetInt("fresh"), 1);
  EXPECT_EQ(game.Count(LogLevel::Warning) + game.Count(LogLevel::Error), 0);
}

TEST(Store, SecondGameOnTheSameFolderIsRefused) {
  testing_support::TempFolder dir{"store-test"};
  Game game(dir.path());
  ASSERT_FALSE(game.openError);
  {
    // A second store on the same engine is enough to meet the refusal. It is destroyed at the end
    // of this block, so the flush below also shows that its destruction leaves the first store
    // working.
    Store second(game.engine);
    auto refused = second.Open(dir.path());
    ASSERT_TRUE(refused);
    EXPECT_NE(refused->find("already running"), std::string::npos) << *refused;
    EXPECT_NE(refused->find(dir.path().string()), std::string::npos) << *refused;
  }
  game.store().SetInt("a", 1);
  EXPECT_TRUE(game.store().Flush());  // the refused store took nothing from the first
}

TEST(Store, ASaveThatCannotBeWrittenIsRefusedAndLeftAsItIs) {
  testing_support::TempFolder dir{"store-test"};
  const fs::path save = dir.path() / "save.db";
  {
    Game game(dir.path());
    game.store().SetInt("coins", 5);
  }
  if (!SetWritable(save, false)) GTEST_SKIP() << "this system cannot make a file unwritable here";
  {
    Game game(dir.path());
    ASSERT_TRUE(game.openError);
    EXPECT_NE(game.openError->find(save.string()), std::string::npos) << *game.openError;
    EXPECT_NE(game.openError->find("cannot be written"), std::string::npos) << *game.openError;
    // A save that cannot be written is not a damaged one: moving it aside would make the player's
    // values vanish, so the start is refused and the file keeps its name.
    EXPECT_TRUE(Damaged(dir.path()).empty());
  }
  // Writing must be possible again before the reopen. An immutable file could not be deleted with
  // its folder either.
  ASSERT_TRUE(SetWritable(save, true));
  Game game(dir.path());
  ASSERT_FALSE(game.openError) << *game.openError;
  EXPECT_EQ(game.store().GetInt("coins"), 5);
}

TEST(Store, ASaveLockedByAnotherProgramIsWaitedForThenRefusedButNeverMovedAside) {
  testing_support::TempFolder dir{"store-test"};
  {
    Game game(dir.path());
    game.store().SetInt("coins", 5);
  }
  // Builds the engine by hand because the wait has to be set before Open, and Game opens the store
  // in its constructor. The coins are read before the return, while the engine still exists.
  const auto open = [&](std::chrono::milliseconds wait) {
    FixedHost host(dir.path());
    Engine engine(host);
    engine.log().SetConsoleLevel(LogLevel::Error);
    engine.store().SetBusyWait(wait);
    auto refused = engine.store().Open(dir.path());
    return std::pair(refused, engine.store().GetInt("coins"));
  };
  Outside other(dir.path() / "save.db");
  // BEGIN IMMEDIATE takes the write lock at once instead of at the first write, so the save is
  // locked from here until the ROLLBACK.
  ASSERT_EQ(other.Exec("BEGIN IMMEDIATE"), SQLITE_OK);

  const auto [refused, unread] = open(std::chrono::milliseconds(200));
  ASSERT_TRUE(refused);
  EXPECT_NE(refused->find((dir.path() / "save.db").string()), std::string::npos) << *refused;
  EXPECT_NE(refused->find("locked"), std::string::npos) << *refused;
  EXPECT_TRUE(Damaged(dir.path()).empty());

  // Let go while the next start waits: it loads the save as it was.
  std::thread release([&] {
    // The first start gave up after 200 ms under a lock that stayed. This lock ends after about
    // 300 ms, well within the 20 seconds the second start may wait.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    other.Exec("ROLLBACK");
  });
  const auto [opened, coins] = open(std::chrono::seconds(20));
  // Joined before the checks, because destroying a thread that is still joinable ends the whole
  // program.
  release.join();
  EXPECT_FALSE(opened) << *opened;
  EXPECT_EQ(coins, 5);
  EXPECT_TRUE(Damaged(dir.path()).empty());
}

// The fault: the bundle saves its revenue totals straight to the store, and a revenue of NaN was kept for good.
TEST(Store, AFloatThatIsNotFiniteIsNeverStored) {
  testing_support::TempFolder dir{"store-test"};
  {
    Game game(dir.path());
    game.store().SetFloat("revenue", 1.5f);
    for (float number : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                         -std::numeric_limits<float>::infinity()}) {
      // One key already holds a good value and the other has none: the refused write must leave
      // 1.5 in place and must not create "fresh". Three numbers on two keys make the six errors
      // counted below.
      game.store().SetFloat("revenue", number);
      game.store().SetFloat("fresh", number);
    }
    EXPECT_EQ(game.Count(LogLevel::Error), 6);
  }
  Game game(dir.path());
  EXPECT_EQ(game.store().GetFloat("revenue"), 1.5f);
  EXPECT_FALSE(game.store().HasKey("fresh"));
}

TEST(Store, NumbersWiderThan32BitsReadAsTheNearestThatFitsWithAWarning) {
  testing_support::TempFolder dir{"store-test"};
  { Game game(dir.path()); }
  {
    Outside other(dir.path() / "save.db");
    // Written from outside because the store's own setters take 32-bit ints and floats and could
    // not produce such rows. The Game opened and closed just before created the table.
    ASSERT_EQ(other.Exec("INSERT INTO kv VALUES ('big', 9999999999), ('small', -9999999999), ('fits', 7), "
                         "('huge', 1e300), ('tiny', -1e300), ('fine', 2.5)"),
              SQLITE_OK);
  }
  Game game(dir.path());
  EXPECT_EQ(game.store().GetInt("big"), INT32_MAX);
  EXPECT_EQ(game.store().GetInt("small"), INT32_MIN);
  EXPECT_EQ(game.store().GetInt("fits"), 7);
  // A plain conversion of 1e300 to float overflows, the largest float being about 3.4e38. The
  // nearest value that fits is that largest float.
  EXPECT_EQ(game.store().GetFloat("huge"), std::numeric_limits<float>::max()) << "not infinite";
  EXPECT_EQ(game.store().GetFloat("tiny"), -std::numeric_limits<float>::max());
  EXPECT_EQ(game.store().GetFloat("fine"), 2.5f);
  // One each for "big", "small", "huge" and "tiny"; the two values that fit give none.
  EXPECT_EQ(game.Count(LogLevel::Warning), 4);
}

TEST(Store, ValuesTheBackupCheckRefusesNeverReplaceTheLastGoodCopy) {
  testing_support::TempFolder dir{"store-test"};
  const fs::path backup = dir.path() / "save.db.bak";
  Game game(dir.path());
  Store& store = game.store();
  // The check returns a reason to refuse the values as a backup, or nothing to accept them. It
  // decides about the copy alone: the save itself is still written, and Flush still succeeds.
  store.SetBackupCheck([](const Store& values) -> std::optional<std::string> {
    if (values.GetString("coins") == "NaN") return "the coins are no number";
    return std::nullopt;
  });
  store.SetString("coins", "10");
  ASSERT_TRUE(store.Flush());
  EXPECT_EQ(SavedText(backup, "coins"), "10");

  store.SetString("coins", "NaN");
  EXPECT_TRUE(store.Flush());
  // An unrelated change gives the store something to write while the coins are still refused. Both
  // the background write and the Flush that waits for it must leave the copy at 10 and add no
  // second warning.
  store.SetInt("other", 1);
  store.FlushInBackground();
  EXPECT_TRUE(store.Flush());
  EXPECT_EQ(SavedText(dir.path() / "save.db", "coins"), "NaN");
  EXPECT_EQ(SavedText(backup, "coins"), "10");
  EXPECT_EQ(game.Count(LogLevel::Warning), 1) << "said once";

  store.SetString("coins", "11");
  ASSERT_TRUE(store.Flush());
  EXPECT_EQ(SavedText(backup, "coins"), "11");
}

TEST(Store, UnusableFolderIsReported) {
  testing_support::TempFolder dir{"store-test"};
  // A regular file stands where a parent folder is needed, so "file/data" cannot be created.
  Write(dir.path() / "file", "");
  Game game(dir.path() / "file" / "data");
  ASSERT_TRUE(game.openError);
  EXPECT_NE(game.openError->find((dir.path() / "file" / "data").string()), std::string::npos);
  game.store().SetInt("a", 1);  // the store still works in memory
  EXPECT_EQ(game.store().GetInt("a"), 1);
  EXPECT_FALSE(game.store().Flush());
}

TEST(Store, FailedFlushIsLoggedAndTriedAgain) {
  testing_support::TempFolder dir{"store-test"};
  Game game(dir.path());
  Store& store = game.store();
  store.SetBusyWait(std::chrono::milliseconds(0));  // fails at once rather than waiting out the other program
  {
    Outside outside(dir.path() / "save.db");
    ASSERT_EQ(outside.Exec("BEGIN IMMEDIATE"), SQLITE_OK);  // holds the write lock, as a full disk would refuse
    store.SetInt("a", 1);
    store.SetString("b", "two");
    EXPECT_FALSE(store.Flush());
    EXPECT_EQ(game.Count(LogLevel::Error), 1);
    // A failed write keeps its changes pending. Both rows reach the file below with no new call to
    // SetInt or SetString.
    EXPECT_TRUE(store.hasChanges());
    outside.Exec("ROLLBACK");
  }
  EXPECT_TRUE(store.Flush());
  EXPECT_FALSE(store.hasChanges());
  EXPECT_EQ(SavedRows(dir.path()), 2);
}

TEST(Store, BackgroundFlushReachesTheDiskAndIsTriedAgainAfterFailing) {
  testing_support::TempFolder dir{"store-test"};
  {
    Game game(dir.path());
    Store& store = game.store();
    store.SetBusyWait(std::chrono::milliseconds(0));
    {
      Outside outside(dir.path() / "save.db");
      ASSERT_EQ(outside.Exec("BEGIN IMMEDIATE"), SQLITE_OK);
      store.SetInt("a", 1);
      store.FlushInBackground();
      EXPECT_FALSE(store.hasChanges());  // handed to the writer
      store.SetInt("b", 2);
      // The lock is held until this call returns, so the background write cannot succeed by lucky
      // timing. Its failure puts "a" back among the changes, and the second error comes from this
      // flush's own attempt.
      EXPECT_FALSE(store.Flush());  // waits for the failed write, then fails itself
      EXPECT_EQ(game.Count(LogLevel::Error), 2);
      EXPECT_TRUE(store.hasChanges());
      outside.Exec("ROLLBACK");
    }
    store.FlushInBackground();
    store.SetString("c", "three");
    store.FlushInBackground();  // queued behind the first; quitting waits for both
  }
  Game reopened(dir.path());
  EXPECT_EQ(reopened.Count(LogLevel::Warning) + reopened.Count(LogLevel::Error), 0);
  EXPECT_EQ(reopened.store().GetInt("a"), 1);
  EXPECT_EQ(reopened.store().GetInt("b"), 2);
  EXPECT_EQ(reopened.store().GetString("c"), "three");
}

// A child process writes generation after generation of the same keys, flushing each, and is killed at random
// moments. Every reopen must find one whole generation, never older than the last one seen.
TEST(Store, KillDuringFlushKeepsTheLastWholeFlush) {
  constexpr int kKills = 20;
  constexpr int kKeys = 200;
  constexpr int kMaxGenerations = 1'000'000;
  testing_support::TempFolder dir{"store-test"};
  // The fixed seed repeats the same delays on every run, though what the child is doing when the
  // signal arrives still varies with the scheduler.
  std::mt19937 random(7);
  std::uniform_int_distribution<int> delayMs(1, 40);
  int lastGeneration = 0;
  for (int kill = 0; kill < kKills; ++kill) {
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      FixedHost host(dir.path());
      Engine engine(host);
      Store& store = engine.store();
      // Open returns a reason on failure, so this leaves with code 3, which the parent prints.
      // _exit skips the destructors and exit handlers copied from the parent, which must not run
      // twice.
      if (store.Open(dir.path())) ::_exit(3);
      // Carries on from the generation found on disk, so the numbers keep growing from one child
      // to the next and the parent can compare them.
      for (int generation = store.GetInt("generation") + 1; generation < kMaxGenerations; ++generation) {
        store.SetInt("generation", generation);
        for (int i = 0; i < kKeys; ++i) store.SetInt(fmt::format("key{}", i), generation);
        store.Flush();
      }
      ::_exit(0);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(random)));
    ::kill(child, SIGKILL);
    // Waiting until the child is gone comes before the reopen, since a folder in use by a live
    // process would be refused.
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself with " << WEXITSTATUS(status);

    Game game(dir.path());
    ASSERT_FALSE(game.openError) << *game.openError;
    EXPECT_EQ(game.Count(LogLevel::Warning) + game.Count(LogLevel::Error), 0) << game.lines.front().second;
    const int generation = game.store().GetInt("generation");
    // Equality is allowed, because a child may be killed before it finishes a new flush.
    EXPECT_GE(generation, lastGeneration);
    // A child killed before its first whole flush leaves no generation, and then there are no keys
    // to compare. Otherwise each of the 200 keys must carry the same number, since a mixture would
    // mean half a flush was kept.
    for (int i = 0; i < kKeys && generation > 0; ++i) {
      ASSERT_EQ(game.store().GetInt(fmt::format("key{}", i), -1), generation) << "key" << i;
    }
    lastGeneration = generation;
  }
  // Guards against a run in which no child lived long enough to save, which would have proved
  // nothing.
  EXPECT_GT(lastGeneration, 0);
}

}  // namespace
}  // namespace engine
