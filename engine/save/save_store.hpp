#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/log/log.hpp"

namespace engine {

// The game's key-value store: one JSON object (key → value) kept in memory and written to
// <data directory>/save.json. Values are anything nlohmann::json converts: records with
// to_json/from_json, lists, maps, strings, numbers, booleans and enums (as their numbers).
//
// Durability: every write replaces the file atomically (temporary file, fsync, rename) with
// mode 0600, and the document it replaces is kept as save.json.bak. Outside a batch each
// Save/Delete writes at once; inside BeginBatch/CommitBatch (or a Batch guard) the file is
// written once, when the outermost batch commits.
//
// Damage never stops the game: an unreadable or malformed save.json is moved aside as
// save.json.damaged-<time> with one error line, and the store starts from save.json.bak (when
// that is sound) or from nothing. When the folder cannot be written, one error line says so
// and the values stay in memory; later writes retry.
class SaveStore {
 public:
  static constexpr std::string_view DefaultFileName = "save.json";

  // A store backed by a file in `dataDirectory` (created when missing). Reads the file now.
  explicit SaveStore(std::filesystem::path dataDirectory, std::string fileName = std::string(DefaultFileName));
  // A store that never touches the disk.
  SaveStore();

  template <class T>
  void Save(std::string_view key, const T& value) {
    nlohmann::json json;
    try {
      json = value;
    } catch (const nlohmann::json::exception& error) {
      Log::Error("Save store: the value for key \"" + std::string(key) + "\" cannot be stored: " + error.what());
      return;
    }
    SaveJson(key, std::move(json));
  }

  template <class T>
  T Load(std::string_view key, const T& defaultValue) const {
    const nlohmann::json* json = Find(key);
    if (!json) return defaultValue;
    try {
      return json->get<T>();
    } catch (const nlohmann::json::exception& error) {
      ReportWrongType(key, error.what());
      return defaultValue;
    }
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

  void BeginBatch();
  void CommitBatch();
  // Groups the writes of a scope into one file write.
  class Batch {
   public:
    explicit Batch(SaveStore& store) : store_(store) { store_.BeginBatch(); }
    ~Batch() { store_.CommitBatch(); }
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

   private:
    SaveStore& store_;
  };

  // Writes the document if it changed since the last successful write. True when the file
  // holds the current document afterwards (always true for an in-memory store).
  bool Flush();
  bool IsDirty() const { return dirty_; }
  bool IsPersistent() const { return persistent_; }
  const std::filesystem::path& FilePath() const { return filePath_; }
  // Successful file writes so far; lets callers see the cost of their save pattern.
  std::size_t WriteCount() const { return writeCount_; }

 private:
  const nlohmann::json* Find(std::string_view key) const;
  void Changed();
  void ReadFromDisk();
  std::optional<nlohmann::json> ParseDocument(const std::filesystem::path& path, std::string& problem) const;
  std::string MoveAside(const std::filesystem::path& path) const;
  void KeepBackup();
  void ReportWrongType(std::string_view key, const char* detail) const;

  std::filesystem::path directory_;
  std::filesystem::path filePath_;
  std::filesystem::path backupPath_;
  nlohmann::json document_ = nlohmann::json::object();
  bool persistent_ = false;
  bool dirty_ = false;
  bool failureReported_ = false;
  int batchDepth_ = 0;
  std::size_t writeCount_ = 0;
};

}  // namespace engine
