#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <type_traits>

#include "engine/log/log.hpp"
#include "engine/result/result.hpp"
#include "engine/save/checked_number.hpp"

namespace engine {

// The game's key-value store: one JSON object (key → value) kept in memory and written to
// <data directory>/save.json. Values are anything nlohmann::json converts: records with
// to_json/from_json, lists, maps, strings, numbers, booleans and enums (as their numbers).
//
// Durability: every write replaces the file atomically (temporary file, fsync, rename) with
// mode 0600. The document it replaces is kept as save.json.bak when it passed the document
// check (SetDocumentCheck; with none, every sound document passes), so the backup is the last
// state the game can resume from, not merely the previous one. Outside a batch each
// Save/Delete writes at once; inside BeginBatch/CommitBatch (or a Batch guard) the file is
// written once, when the outermost batch commits. A batch committed with Write::Background
// (a checkpoint during play) makes the text at once and leaves the disk work (about 10 ms of
// flushing on a laptop disk) to a writer thread; a newer background write replaces one not yet
// started, and every synchronous write, Flush() and the destructor first wait for it.
//
// Damage never stops the game: a malformed save.json (not JSON, not an object, too deep, too
// large) is moved aside as save.json.damaged-<time> with one error line, and the store starts
// from save.json.bak (when that is sound) or from nothing. A number that does not fit the type
// or the range it is loaded as counts as a damaged key: one line with the key and the value,
// and the default is used.
//
// Foreign files lose nothing: when save.json is not a regular file (a link, a FIFO, a device,
// a folder) or the data folder cannot be searched, one error line says so and the store runs
// without saving for the rest of the process, leaving what is there untouched. When the
// folder cannot be written, one error line says so and the values stay in memory; later
// writes retry.
class SaveStore {
 public:
  static constexpr std::string_view DefaultFileName = "save.json";
  // No document the game writes comes near this; a larger file counts as damaged.
  static constexpr std::size_t MaxDocumentBytes = std::size_t{32} << 20;

  // A store backed by a file in `dataDirectory` (created when missing). Reads the file now.
  explicit SaveStore(std::filesystem::path dataDirectory,
                     std::string fileName = std::string(DefaultFileName));
  // A store that never touches the disk.
  SaveStore();

  template <class T>
  void Save(std::string_view key, const T& value) {
    nlohmann::json json;
    try {
      json = value;
    } catch (const nlohmann::json::exception& error) {
      Log::Error(LogCategory::Save, "Save store: the value for key \"" + std::string(key) +
                                        "\" cannot be stored: " + error.what());
      return;
    }
    SaveJson(key, std::move(json));
  }

  template <class T>
  T Load(std::string_view key, const T& defaultValue) const {
    const nlohmann::json* json = Find(key);
    if (!json) return defaultValue;
    if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) {
      if (auto number = NumberThatFits<T>(*json)) return *number;
      ReportOutOfRange(key, *json, nlohmann::json(defaultValue), "a number of its type");
      return defaultValue;
    }
    if constexpr (NumberCollection<T>::value) {
      if (!NumbersFit<T>(*json)) {
        ReportOutOfRange(key, *json, nlohmann::json(defaultValue), "numbers that fit its type");
        return defaultValue;
      }
    }
    try {
      return json->get<T>();
    } catch (const nlohmann::json::exception& error) {
      ReportWrongType(key, error.what());
      return defaultValue;
    }
  }
  // A number that must lie in [low, high] for its meaning (an index, a count).
  template <class T>
  T LoadInRange(std::string_view key, T defaultValue, T low, T high) const {
    const nlohmann::json* json = Find(key);
    if (!json) return defaultValue;
    if (auto number = NumberInRange<T>(*json, low, high)) return *number;
    ReportOutOfRange(
        key, *json, nlohmann::json(defaultValue),
        "a number from " + nlohmann::json(low).dump() + " to " + nlohmann::json(high).dump());
    return defaultValue;
  }
  std::string Load(std::string_view key, const char* defaultValue) const {
    return Load<std::string>(key, std::string(defaultValue));
  }

  bool Exists(std::string_view key) const { return Find(key) != nullptr; }
  void Delete(std::string_view key);
  void DeleteAll();

  void SaveJson(std::string_view key, nlohmann::json value);
  std::optional<nlohmann::json> LoadJson(std::string_view key) const;
  const nlohmann::json& Document() const { return document_; }

  // The test a document must pass to become the backup (the game's invariants). The
  // document in the file now is judged at once.
  using DocumentCheck = std::function<Status(const nlohmann::json& document)>;
  void SetDocumentCheck(DocumentCheck check);

  // WithNext leaves the change in memory for the store's next write to carry (a change that must
  // reach the disk together with a checkpoint asked for in the same frame).
  enum class Write { Now, Background, WithNext };
  void BeginBatch();
  void CommitBatch(Write write = Write::Now);
  // Groups the writes of a scope into one file write.
  class Batch {
   public:
    explicit Batch(SaveStore& store, Write write = Write::Now) : store_(store), write_(write) {
      store_.BeginBatch();
    }
    ~Batch() { store_.CommitBatch(write_); }
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

   private:
    SaveStore& store_;
    Write write_;
  };

  ~SaveStore();
  SaveStore(const SaveStore&) = delete;
  SaveStore& operator=(const SaveStore&) = delete;

  // Writes the document if it changed since the last successful write. True when the file
  // holds the current document afterwards (always true for an in-memory store).
  bool Flush();
  // The same off this thread (see above); returns at once.
  void FlushInBackground();
  bool IsDirty() const { return dirty_; }
  bool IsPersistent() const { return persistent_; }
  // False once the store found a file it must not touch (see above): nothing is written.
  bool IsSaving() const { return persistent_ && !savingDisabled_; }
  const std::filesystem::path& FilePath() const { return filePath_; }
  // Successful file writes so far; lets callers see the cost of their save pattern.
  std::size_t WriteCount() const { return writeCount_.load(); }

 private:
  const nlohmann::json* Find(std::string_view key) const;
  void Changed();
  void ReadFromDisk();
  std::optional<nlohmann::json> ParseDocument(const std::filesystem::path& path,
                                              std::string& problem) const;
  static std::optional<nlohmann::json> ParseText(std::string_view text, std::string& problem);
  std::string MoveAside(const std::filesystem::path& path) const;
  void KeepBackup();
  void ReportWrongType(std::string_view key, const char* detail) const;
  void ReportOutOfRange(std::string_view key, const nlohmann::json& value,
                        const nlohmann::json& defaultValue, const std::string& expected) const;
  bool Passes(const nlohmann::json& document) const;
  // Puts `text` in the file; the disk side of a flush, on one thread at a time.
  bool WriteToDisk(const std::string& text, bool passesCheck);
  void WriterLoop();
  // Waits for a background write in progress; one not yet started is dropped and the
  // document counts as changed again, so the caller's write carries it.
  void WaitForBackgroundWrite();
  void StopSaving(const std::string& problem);

  std::filesystem::path directory_;
  std::filesystem::path filePath_;
  std::filesystem::path backupPath_;
  nlohmann::json document_ = nlohmann::json::object();
  bool persistent_ = false;
  bool dirty_ = false;
  bool failureReported_ = false;
  bool savingDisabled_ = false;
  // Whether the document in save.json passed the document check (and may become the backup).
  bool fileDocumentPassed_ = true;
  DocumentCheck check_;
  int batchDepth_ = 0;
  std::atomic<std::size_t> writeCount_{0};

  // The writer thread and what it shares with the caller's thread. The file-side fields
  // above (failureReported_, fileDocumentPassed_) are touched by the writer only while
  // writing_ is set, and by the caller only once it has waited for the writer.
  struct PendingWrite {
    std::string text;
    bool passesCheck = true;
  };
  std::thread writer_;
  std::mutex writerMutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::optional<PendingWrite> pending_;
  bool writing_ = false;
  bool stopWriter_ = false;
  std::atomic<bool> backgroundFailed_{false};
};

}  // namespace engine
