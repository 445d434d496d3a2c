#include "engine/store/store.h"

#include <fcntl.h>
#include <fmt/chrono.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr const char* kSchema = "CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID";
// The value column has no declared type, so each value keeps the storage class it was written with: that is how
// a value's type survives a reopen.
constexpr const char* kUpsert =
    "INSERT INTO kv (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = excluded.value";
// WAL with full syncs: a commit is on disk when it returns, and a kill at any moment leaves the last commit whole.
constexpr const char* kPragmas = "PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL";
constexpr std::string_view kCompanions[] = {"-wal", "-shm"};
constexpr std::string_view kNewSuffix = ".new";
constexpr std::string_view kNewBackupSuffix = ".bak-new";
constexpr int kMaxAsideTries = 1000;

struct StatementDeleter {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

std::string Failure(sqlite3* db) { return db ? sqlite3_errmsg(db) : "out of memory"; }

int32_t ClampToInt32(int64_t value) { return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX)); }
float ClampToFloat(double value) {
  constexpr double kMost = std::numeric_limits<float>::max();
  return static_cast<float>(std::clamp(value, -kMost, kMost));
}

std::optional<std::string> Execute(sqlite3* db, const char* sql) {
  if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return std::nullopt;
  return Failure(db);
}

std::optional<Statement> Prepare(sqlite3* db, const char* sql) {
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) return std::nullopt;
  return Statement(statement);
}

void BindKey(sqlite3_stmt* statement, std::string_view key) {
  sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
}

void BindValue(sqlite3_stmt* statement, const StoreValue& value) {
  std::visit(
      [statement](const auto& held) {
        using T = std::decay_t<decltype(held)>;
        if constexpr (std::is_same_v<T, int32_t>) {
          sqlite3_bind_int(statement, 2, held);
        } else if constexpr (std::is_same_v<T, float>) {
          sqlite3_bind_double(statement, 2, held);
        } else {
          sqlite3_bind_text(statement, 2, held.data(), static_cast<int>(held.size()), SQLITE_TRANSIENT);
        }
      },
      value);
}

std::optional<StoreValue> ReadValue(sqlite3_stmt* statement, int column) {
  switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER:
      return StoreValue(ClampToInt32(sqlite3_column_int64(statement, column)));
    case SQLITE_FLOAT:
      return StoreValue(ClampToFloat(sqlite3_column_double(statement, column)));
    case SQLITE_TEXT: {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
      return StoreValue(std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, column))));
    }
    default:
      return std::nullopt;
  }
}

// Why the system refuses to let `file` be written, when it says so plainly (no permission, an immutable file, a
// read-only disk); nothing for a missing file or any other trouble, which opening the file meets. A plain check
// rather than opening the file: closing a descriptor drops every lock this process holds on the file.
std::optional<std::string> Unwritable(const fs::path& file) {
  if (::faccessat(AT_FDCWD, file.c_str(), W_OK, AT_EACCESS) == 0) return std::nullopt;
  const int reason = errno;
  if (reason == EACCES || reason == EPERM || reason == EROFS || reason == ETXTBSY) return std::strerror(reason);
  return std::nullopt;
}

// The damage, if any, that SQLite finds in an open file: not a database, failing its own check, or lacking the
// values table (an emptied file opens as a blank database).
std::optional<std::string> Damage(sqlite3* db) {
  auto check = Prepare(db, "PRAGMA quick_check");
  if (!check) return Failure(db);
  int step = sqlite3_step(check->get());
  if (step != SQLITE_ROW) return Failure(db);
  std::string verdict = reinterpret_cast<const char*>(sqlite3_column_text(check->get(), 0));
  if (verdict != "ok") return verdict;
  auto table = Prepare(db, "SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = 'kv'");
  if (!table) return Failure(db);
  if (sqlite3_step(table->get()) != SQLITE_ROW) return std::string("it holds no saved values");
  return std::nullopt;
}

fs::path WithSuffix(const fs::path& file, std::string_view suffix) {
  fs::path result = file;
  result += suffix;
  return result;
}

// Makes a finished file and its name durable before anything relies on them.
void SyncFile(const fs::path& file) {
  int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

Store::Store(Engine& engine) : log_(&engine.log()), host_(&engine.host()) {}

Store::~Store() { Close(); }

std::optional<std::string> Store::Open(const fs::path& dataDir) {
  Close();
  values_.clear();
  changed_.clear();
  clearAll_ = false;
  keptCopy_.reset();
  backupHeld_.reset();

  std::error_code error;
  fs::create_directories(dataDir, error);
  if (error) return fmt::format("Cannot make the data folder {}: {}", dataDir.string(), error.message());
  if (auto refused = Lock(dataDir)) return refused;
  dir_ = dataDir;
  if (auto stuck = Recover()) {
    Close();
    return stuck;
  }
  if (db_) return std::nullopt;
  if (auto failed = Create()) {
    Close();
    return failed;
  }
  return std::nullopt;
}

void Store::SetBusyWait(std::chrono::milliseconds wait) {
  WaitForWriter();
  busyWait_ = wait;
  if (db_) sqlite3_busy_timeout(db_, static_cast<int>(busyWait_.count()));
}

void Store::Close() {
  if (db_) {
    Flush();
    StopWriter();
    sqlite3_close_v2(db_);
    db_ = nullptr;
  }
  if (lockFd_ >= 0) {
    ::close(lockFd_);  // releases the lock
    lockFd_ = -1;
  }
}

std::optional<std::string> Store::Lock(const fs::path& dataDir) {
  const fs::path file = dataDir / kLockName;
  int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return fmt::format("Cannot write to the data folder {}: {}", dataDir.string(), std::strerror(errno));
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    int reason = errno;
    ::close(fd);
    if (reason == EWOULDBLOCK) {
      return fmt::format("Another copy of the game is already running on the data folder {}", dataDir.string());
    }
    return fmt::format("Cannot lock the data folder {}: {}", dataDir.string(), std::strerror(reason));
  }
  lockFd_ = fd;
  return std::nullopt;
}

// Loads save.db; failing that, the copy of the last good save; failing that, nothing (Open then creates a fresh
// file). Damaged files are renamed aside, so a person can still look at them; when that is impossible the game
// must not start, for a new save would take their place.
std::optional<std::string> Store::Recover() {
  const fs::path main = dir_ / kFileName;
  const fs::path backup = WithSuffix(main, kBackupSuffix);
  const auto stuck = [](const fs::path& file) {
    return fmt::format("The saved data {} is damaged and cannot be moved aside", file.string());
  };
  const auto refused = [](const fs::path& file, const LoadFailure& failure) {
    return fmt::format("Cannot use the saved data {}: {}", file.string(), failure.reason);
  };
  bool damaged = false;
  if (fs::exists(main)) {
    auto failure = Load(main);
    if (!failure) return std::nullopt;
    if (!failure->damaged) return refused(main, *failure);
    if (!MoveAside(main, failure->reason)) return stuck(main);
    damaged = true;
  } else if (std::ranges::any_of(kCompanions, [&](auto suffix) { return fs::exists(WithSuffix(main, suffix)); })) {
    if (!MoveAside(main, "a journal without its save")) return stuck(main);
  }
  if (!fs::exists(backup)) {
    if (damaged) log_->Error("No copy of the saved data in {}; starting empty", dir_.string());
    return std::nullopt;
  }
  std::error_code error;
  fs::copy_file(backup, main, fs::copy_options::overwrite_existing, error);
  if (error) return fmt::format("Cannot restore the saved data from {}: {}", backup.string(), error.message());
  SyncFile(main);
  auto failure = Load(main);
  if (!failure) {
    log_->Warning("Loaded the copy of the last good save, {}", backup.string());
    return std::nullopt;
  }
  if (!failure->damaged) return refused(main, *failure);
  fs::remove(main, error);  // only our duplicate of the copy, which is kept aside itself
  if (!MoveAside(backup, failure->reason)) return stuck(backup);
  log_->Error("No good copy of the saved data in {}; starting empty", dir_.string());
  return std::nullopt;
}

// Loads `file` and keeps it open for the writes.
std::optional<Store::LoadFailure> Store::Load(const fs::path& file) {
  if (auto reason = Unwritable(file)) return LoadFailure{fmt::format("it cannot be written ({})", *reason), false};
  sqlite3* db = nullptr;
  std::optional<LoadFailure> failure;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    failure = LoadFailure{Failure(db)};
  } else {
    sqlite3_busy_timeout(db, static_cast<int>(busyWait_.count()));
    failure = ReadValues(db, file);
  }
  if (failure) {
    sqlite3_close_v2(db);
    values_.clear();
    return failure;
  }
  db_ = db;
  return std::nullopt;
}

// Checks the open file, tries a write (rolled back) and reads every value.
std::optional<Store::LoadFailure> Store::ReadValues(sqlite3* db, const fs::path& file) {
  if (sqlite3_db_readonly(db, "main") == 1) return LoadFailure{"it cannot be written (opened read-only)", false};
  // Damage, unless SQLite says the file is in another program's hands or may not be written.
  const auto failed = [&](const std::string& reason) -> std::optional<LoadFailure> {
    const int code = sqlite3_errcode(db) & 0xff;
    if (code == SQLITE_BUSY || code == SQLITE_LOCKED) {
      const double seconds = std::chrono::duration<double>(busyWait_).count();
      return LoadFailure{fmt::format("another program kept it locked for {} s ({})", seconds, reason), false};
    }
    if (code == SQLITE_READONLY || code == SQLITE_PERM) {
      return LoadFailure{fmt::format("it cannot be written ({})", reason), false};
    }
    return LoadFailure{reason};
  };
  std::optional<std::string> damage = Damage(db);
  if (!damage) damage = Execute(db, kPragmas);
  if (!damage) damage = Execute(db, "BEGIN IMMEDIATE");
  if (!damage) damage = Execute(db, "ROLLBACK");
  if (damage) return failed(*damage);
  auto rows = Prepare(db, "SELECT key, value FROM kv");
  if (!rows) return failed(Failure(db));
  int step;
  while ((step = sqlite3_step(rows->get())) == SQLITE_ROW) {
    const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(rows->get(), 0));
    auto value = ReadValue(rows->get(), 1);
    if (!key || !value) {
      log_->Warning("Skipping a saved value of unknown type in {}", file.string());
      continue;
    }
    if (sqlite3_column_type(rows->get(), 1) == SQLITE_INTEGER) {
      const int64_t whole = sqlite3_column_int64(rows->get(), 1);
      if (whole != ClampToInt32(whole)) {
        log_->Warning("Saved {} is {}, beyond a 32-bit whole number; reading {}", key, whole, ClampToInt32(whole));
      }
    } else if (sqlite3_column_type(rows->get(), 1) == SQLITE_FLOAT) {
      // Cast as it stands, a wider number would read as infinite and spread through every sum it enters.
      const double number = sqlite3_column_double(rows->get(), 1);
      if (std::abs(number) > std::numeric_limits<float>::max()) {
        log_->Warning("Saved {} is {}, beyond a 32-bit number; reading {}", key, number, ClampToFloat(number));
      }
    }
    values_.insert_or_assign(key, std::move(*value));
  }
  if (step != SQLITE_DONE) return failed(Failure(db));  // before the statement goes, which may clear the error
  return std::nullopt;
}

// A name beside `file` that no earlier damaged file took.
fs::path Store::AsideName(const fs::path& file) const {
  const auto stamp = fmt::format("{:%Y%m%d-%H%M%S}", fmt::gmtime(WallClock::to_time_t(host_->Now())));
  fs::path aside = WithSuffix(file, ".damaged-" + stamp);
  for (int attempt = 2; fs::exists(aside) && attempt <= kMaxAsideTries; ++attempt) {
    aside = WithSuffix(file, fmt::format(".damaged-{}-{}", stamp, attempt));
  }
  return aside;
}

bool Store::MoveAside(const fs::path& file, std::string_view reason) {
  const fs::path aside = AsideName(file);
  // The journals go first: a journal belongs to its file alone, and one left behind would be applied to the
  // file's replacement and corrupt it.
  std::error_code error;
  for (std::string_view companion : kCompanions) {
    if (!error && fs::exists(WithSuffix(file, companion))) {
      fs::rename(WithSuffix(file, companion), WithSuffix(aside, companion), error);
    }
  }
  if (!error && fs::exists(file)) fs::rename(file, aside, error);
  if (error) {
    log_->Error("Saved data {} is damaged ({}) and cannot be moved aside: {}", file.string(), reason, error.message());
    return false;
  }
  log_->Warning("Saved data {} is damaged ({}); moved it to {}", file.string(), reason, aside.string());
  return true;
}

// Builds the empty save under another name and renames it into place, so that a kill during the first start
// never leaves a half-made save.db to be taken for a damaged one.
std::optional<std::string> Store::Create() {
  const fs::path main = dir_ / kFileName;
  const fs::path fresh = WithSuffix(main, kNewSuffix);
  std::error_code error;
  fs::remove(fresh, error);
  sqlite3* db = nullptr;
  int opened = sqlite3_open_v2(fresh.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  std::optional<std::string> failed;
  if (opened != SQLITE_OK) failed = Failure(db);
  if (!failed) failed = Execute(db, kPragmas);
  if (!failed) failed = Execute(db, kSchema);
  sqlite3_close_v2(db);  // the last connection folds the journal back into the file
  if (!failed) {
    SyncFile(fresh);
    fs::rename(fresh, main, error);
    if (error) failed = error.message();
  }
  if (!failed) {
    if (auto loaded = Load(main)) failed = loaded->reason;
  }
  if (failed) return fmt::format("Cannot create the saved data {}: {}", main.string(), *failed);
  return std::nullopt;
}

int32_t Store::GetInt(std::string_view key, int32_t fallback) const {
  auto found = values_.find(key);
  if (found == values_.end()) return fallback;
  const auto* value = std::get_if<int32_t>(&found->second);
  return value ? *value : fallback;
}

float Store::GetFloat(std::string_view key, float fallback) const {
  auto found = values_.find(key);
  if (found == values_.end()) return fallback;
  const auto* value = std::get_if<float>(&found->second);
  return value ? *value : fallback;
}

std::string Store::GetString(std::string_view key, std::string_view fallback) const {
  auto found = values_.find(key);
  if (found == values_.end()) return std::string(fallback);
  const auto* value = std::get_if<std::string>(&found->second);
  return value ? *value : std::string(fallback);
}

std::optional<StoreValue> Store::Find(std::string_view key) const {
  auto found = values_.find(key);
  if (found == values_.end()) return std::nullopt;
  return found->second;
}

bool Store::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void Store::Set(std::string_view key, StoreValue value) {
  // Every part of the game saves through here, the bundle's revenue totals among them: a number that is not
  // finite would spread through every sum that reads it back.
  if (const auto* number = std::get_if<float>(&value); number && !std::isfinite(*number)) {
    log_->Error("not saving {} under \"{}\": it is no number; the key keeps its value", *number, key);
    return;
  }
  auto found = values_.find(key);
  if (found != values_.end()) {
    if (found->second == value) return;  // an unchanged value costs the next flush nothing
    found->second = std::move(value);
  } else {
    values_.emplace(std::string(key), std::move(value));
  }
  if (changed_.find(key) == changed_.end()) changed_.emplace(key);
}

void Store::DeleteKey(std::string_view key) {
  auto found = values_.find(key);
  if (found == values_.end()) return;
  values_.erase(found);
  if (changed_.find(key) == changed_.end()) changed_.emplace(key);
}

void Store::DeleteAll() {
  values_.clear();
  changed_.clear();
  clearAll_ = true;
}

bool Store::Flush() {
  WaitForWriter();
  if (!hasChanges()) return true;
  if (!db_) return false;
  return Finish(Write(TakeChanges()));
}

void Store::FlushInBackground() {
  FinishWritten();
  if (!hasChanges() || !db_) return;
  if (!writer_.joinable()) writer_ = std::thread(&Store::WriterLoop, this);
  {
    std::lock_guard lock(mutex_);
    queued_.push_back(TakeChanges());
  }
  wake_.notify_one();
}

void Store::WriterLoop() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !queued_.empty(); });
    if (queued_.empty()) return;
    Batch batch = std::move(queued_.front());
    queued_.pop_front();
    writing_ = true;
    lock.unlock();
    Written written = Write(std::move(batch));
    lock.lock();
    writing_ = false;
    written_.push_back(std::move(written));
    if (queued_.empty()) idle_.notify_all();
  }
}

void Store::WaitForWriter() {
  if (writer_.joinable()) {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return queued_.empty() && !writing_; });
  }
  FinishWritten();
}

void Store::FinishWritten() {
  std::vector<Written> done;
  {
    std::lock_guard lock(mutex_);
    done.swap(written_);
  }
  for (Written& written : done) Finish(std::move(written));
}

void Store::StopWriter() {
  if (!writer_.joinable()) return;
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  writer_.join();
  stopping_ = false;
}

Store::Batch Store::TakeChanges() {
  Batch batch{.clearAll = clearAll_, .changes = {}, .backupHeld = backupCheck_ ? backupCheck_(*this) : std::nullopt};
  batch.changes.reserve(changed_.size());
  for (const std::string& key : changed_) {
    auto found = values_.find(key);
    batch.changes.emplace_back(key, found != values_.end() ? std::optional(found->second) : std::nullopt);
  }
  changed_.clear();
  clearAll_ = false;
  return batch;
}

Store::Written Store::Write(Batch batch) {
  Written written;
  written.failure = WriteChanges(batch);
  if (!written.failure && !batch.backupHeld) written.backupFailure = Backup();
  written.batch = std::move(batch);
  return written;
}

bool Store::Finish(Written written) {
  if (written.batch.backupHeld && written.batch.backupHeld != backupHeld_) {
    log_->Warning("Not copying the save to {}: {}; the copy keeps the last good save",
                  WithSuffix(dir_ / kFileName, kBackupSuffix).string(), *written.batch.backupHeld);
  }
  if (!written.failure) backupHeld_ = written.batch.backupHeld;
  if (written.backupFailure) {
    log_->Warning("Cannot copy the save to {}: {}", dir_.string(), *written.backupFailure);
  }
  if (!written.failure) return true;
  log_->Error("Saving to {} failed, trying again at the next save: {}", (dir_ / kFileName).string(), *written.failure);
  // The next flush writes values_ as they are then, so a key changed again since keeps its newer value. A failed
  // clear-all may have been followed by good writes that did not clear: only writing every value again makes the
  // file equal to the store.
  if (written.batch.clearAll) {
    clearAll_ = true;
    for (const auto& entry : values_) changed_.insert(entry.first);
  }
  for (auto& change : written.batch.changes) changed_.insert(std::move(change.first));
  return false;
}

std::optional<std::string> Store::WriteChanges(const Batch& batch) {
  auto write = [this, &batch]() -> std::optional<std::string> {
    if (auto failed = Execute(db_, "BEGIN IMMEDIATE")) return failed;
    if (batch.clearAll) {
      if (auto failed = Execute(db_, "DELETE FROM kv")) return failed;
    }
    auto upsert = Prepare(db_, kUpsert);
    auto remove = Prepare(db_, "DELETE FROM kv WHERE key = ?1");
    if (!upsert || !remove) return Failure(db_);
    for (const auto& [key, value] : batch.changes) {
      sqlite3_stmt* statement = value ? upsert->get() : remove->get();
      BindKey(statement, key);
      if (value) BindValue(statement, *value);
      int step = sqlite3_step(statement);
      sqlite3_reset(statement);
      if (step != SQLITE_DONE) return Failure(db_);
    }
    return Execute(db_, "COMMIT");
  };
  auto failed = write();
  if (failed && !sqlite3_get_autocommit(db_)) Execute(db_, "ROLLBACK");
  return failed;
}

// Copies the save to a new file and then renames it over the old copy, so that a kill midway leaves the previous
// copy whole.
std::optional<std::string> Store::Backup() {
  const fs::path main = dir_ / kFileName;
  const fs::path fresh = WithSuffix(main, kNewBackupSuffix);
  auto failure = CopyTo(fresh);
  if (!failure) {
    std::error_code error;
    fs::rename(fresh, WithSuffix(main, kBackupSuffix), error);
    if (error) failure = error.message();
  }
  return failure;
}

std::optional<fs::path> Store::KeepCopy() {
  WaitForWriter();
  if (keptCopy_ || !db_) return keptCopy_;
  const fs::path aside = AsideName(dir_ / kFileName);
  if (auto failure = CopyTo(aside)) {
    log_->Warning("Cannot keep a copy of the save as {}: {}", aside.string(), *failure);
    return std::nullopt;
  }
  log_->Warning("The save as it was read is kept in {}", aside.string());
  keptCopy_ = aside;
  return keptCopy_;
}

// Writes what the save holds on disk (the last good flush, not the changes since) to a fresh file, synced.
std::optional<std::string> Store::CopyTo(const fs::path& target) {
  std::error_code error;
  fs::remove(target, error);
  sqlite3* copy = nullptr;
  int result = sqlite3_open_v2(target.c_str(), &copy, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  // A new file needs no journal: until it is renamed or named in the log, nothing relies on it.
  if (result == SQLITE_OK) result = sqlite3_exec(copy, "PRAGMA journal_mode = OFF", nullptr, nullptr, nullptr);
  if (result == SQLITE_OK) {
    sqlite3_backup* backup = sqlite3_backup_init(copy, "main", db_, "main");
    if (backup) {
      sqlite3_backup_step(backup, -1);
      result = sqlite3_backup_finish(backup);
    } else {
      result = sqlite3_errcode(copy);
    }
  }
  std::optional<std::string> failure;
  if (result != SQLITE_OK) failure = Failure(copy);
  sqlite3_close_v2(copy);
  if (failure) {
    fs::remove(target, error);
    return failure;
  }
  SyncFile(target);
  return std::nullopt;
}

}  // namespace engine
