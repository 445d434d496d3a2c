// The saved key-value store: every saved value of the game, kept in memory and written to `save.db` (SQLite) in
// the data folder when flushed.
//
// - Values are read once, at Open; reads and writes afterwards touch memory only. Flush writes the keys changed
//   since the last flush in one transaction, and returns at once when nothing changed, so it may be called often.
//   FlushInBackground hands the same work to a writer thread, for saves during play: waiting for the disk would
//   cost a frame. Writes reach the disk in the order they were asked for, and whatever else touches the file
//   (Flush, KeepCopy, Open, closing) first waits for those under way.
// - A value keeps the type it was written with: int (32 bits), float (32 bits) or string. Reading a key with
//   another type's getter gives the default, as for a missing key. Writing a key with another type replaces it.
//   A float that is not finite is never stored: it is logged and the key keeps its value.
// - A failed flush is logged and keeps its changes for the next one. After each good flush the file is copied to
//   `save.db.bak`, unless the backup check finds the values unfit to replace the last good copy. At Open, a damaged
//   `save.db` is renamed aside (never deleted) and the copy loaded instead; a whole one that cannot be written now
//   (read-only, or locked by another program past kBusyWait) refuses the start and is left as it is.
// - Numbers are 32 bits: a wider whole number or one beyond a float's range in the file reads as the nearest that
//   fits, with a warning.
// - When the game finds rubbish in a saved value and replaces it, KeepCopy keeps the save as it was read beside it.
// - While open, the store holds `save.lock` in the data folder, so a second game on the same folder is refused.
// - Before Open (and when Open failed), the store works in memory alone and Flush keeps its changes.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <variant>
#include <vector>

#include "engine/core/host.h"

struct sqlite3;

namespace engine {

class Engine;
class Log;

using StoreValue = std::variant<int32_t, float, std::string>;

class Store {
 public:
  static constexpr std::string_view kFileName = "save.db";
  static constexpr std::string_view kBackupSuffix = ".bak";
  static constexpr std::string_view kLockName = "save.lock";
  // How long Open and the writes wait for another program to let go of the file.
  static constexpr std::chrono::milliseconds kBusyWait{5000};
  // The reason the values as they stand must not become the last good copy, or nothing when they may.
  using BackupCheck = std::function<std::optional<std::string>(const Store&)>;

  explicit Store(Engine& engine);
  ~Store();  // flushes
  Store(const Store&) = delete;

  // Opens or creates the save in `dataDir` (created if missing) and loads its values, replacing any held in
  // memory. Returns the reason when the game cannot go on: the folder cannot be made or written, another game
  // holds it, the save cannot be written or stays locked by another program, or a damaged save cannot be moved out
  // of the way. A damaged save alone is logged and recovered from.
  [[nodiscard]] std::optional<std::string> Open(const std::filesystem::path& dataDir);
  void SetBusyWait(std::chrono::milliseconds wait);
  // Run on the game's thread at each flush; while it gives a reason, `save.db.bak` keeps the copy it has.
  void SetBackupCheck(BackupCheck check) { backupCheck_ = std::move(check); }
  [[nodiscard]] bool isOpen() const { return db_ != nullptr; }

  [[nodiscard]] int32_t GetInt(std::string_view key, int32_t fallback = 0) const;
  [[nodiscard]] float GetFloat(std::string_view key, float fallback = 0) const;
  [[nodiscard]] std::string GetString(std::string_view key, std::string_view fallback = {}) const;
  // The value of any type, for tools that show what is saved.
  [[nodiscard]] std::optional<StoreValue> Find(std::string_view key) const;
  [[nodiscard]] bool HasKey(std::string_view key) const;

  void SetInt(std::string_view key, int32_t value) { Set(key, value); }
  void SetFloat(std::string_view key, float value) { Set(key, value); }
  void SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }
  void Set(std::string_view key, StoreValue value);
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Writes the changes since the last good flush and waits for the disk; true when everything is on disk.
  bool Flush();
  // Hands the changes to the writer thread and returns at once. A failed write is logged at a later flush, and its
  // changes go with the next one.
  void FlushInBackground();

  // Copies the save as it stands on disk to `save.db.damaged-<time>`, for a value the game found unusable and is
  // about to replace; the first call of an Open makes the copy, later ones return it. Nothing when closed or when
  // the copy fails. Both the copy and a failure are logged.
  std::optional<std::filesystem::path> KeepCopy();
  [[nodiscard]] bool hasChanges() const { return clearAll_ || !changed_.empty(); }

 private:
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
  };
  template <class T>
  using KeyMap = std::unordered_map<std::string, T, Hash, std::equal_to<>>;
  using KeySet = std::unordered_set<std::string, Hash, std::equal_to<>>;

  // The changes of one flush, with copies of their values (none for a deleted key): what the writer thread gets.
  struct Batch {
    bool clearAll = false;
    std::vector<std::pair<std::string, std::optional<StoreValue>>> changes;
    std::optional<std::string> backupHeld;  // why the file must not be copied after this write
  };
  // Why a save could not be loaded; a save that is not damaged must be left where it is.
  struct LoadFailure {
    std::string reason;
    bool damaged = true;
  };
  struct Written {
    Batch batch;
    std::optional<std::string> failure;
    std::optional<std::string> backupFailure;
  };

  void Close();
  [[nodiscard]] std::optional<std::string> Lock(const std::filesystem::path& dataDir);
  [[nodiscard]] std::optional<std::string> Recover();
  [[nodiscard]] std::optional<LoadFailure> Load(const std::filesystem::path& file);
  [[nodiscard]] std::optional<LoadFailure> ReadValues(sqlite3* db, const std::filesystem::path& file);
  bool MoveAside(const std::filesystem::path& file, std::string_view reason);
  [[nodiscard]] std::optional<std::string> Create();
  [[nodiscard]] Batch TakeChanges();
  // Writes a batch to the file and copies the file: touches nothing but the file, so it may run on another thread.
  [[nodiscard]] Written Write(Batch batch);
  [[nodiscard]] std::optional<std::string> WriteChanges(const Batch& batch);
  [[nodiscard]] std::optional<std::string> Backup();
  // Logs how a write went and, when it failed, marks its keys changed again; true when it succeeded.
  bool Finish(Written written);
  void WriterLoop();
  // Waits until every handed-on write is done and finishes them.
  void WaitForWriter();
  // Finishes the handed-on writes that are done, without waiting.
  void FinishWritten();
  void StopWriter();
  [[nodiscard]] std::optional<std::string> CopyTo(const std::filesystem::path& target);
  [[nodiscard]] std::filesystem::path AsideName(const std::filesystem::path& file) const;

  Log* log_;
  Host* host_;
  std::filesystem::path dir_;
  sqlite3* db_ = nullptr;
  int lockFd_ = -1;
  KeyMap<StoreValue> values_;
  KeySet changed_;                                 // set or deleted since the last good flush
  bool clearAll_ = false;                          // DeleteAll since the last good flush
  std::optional<std::filesystem::path> keptCopy_;  // made by KeepCopy since Open
  std::chrono::milliseconds busyWait_ = kBusyWait;
  BackupCheck backupCheck_;
  std::optional<std::string> backupHeld_;  // the reason last told for not copying the save

  // The writer thread, started by the first FlushInBackground. While it writes, it alone uses db_; the rest of
  // the store stays with the game's thread.
  std::thread writer_;
  std::mutex mutex_;  // guards the four below
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<Batch> queued_;
  std::vector<Written> written_;  // done, not yet finished by the game's thread
  bool writing_ = false;
  bool stopping_ = false;
};

}  // namespace engine
