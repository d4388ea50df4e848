/*
 * Keeps a JSON object in memory and mirrors it to one file with a backup beside it. Construction
 * reads the file and falls back to the backup when the text is damaged; later edits mark the
 * document dirty and, outside a batch, flush at once. The synchronous flush and the writer thread
 * end in the same disk routine, so a synchronous flush first drops or waits out background work.
 * The document and its dirty flag stay with the calling thread; the writer gets finished text and
 * the check's verdict.
 */
#include "engine/save/save_store.hpp"

#include <unistd.h>

#include <system_error>

#include "engine/files/atomic_file.hpp"

namespace engine {
namespace {

constexpr int MaxDocumentDepth = 512;

}  // namespace

SaveStore::SaveStore() = default;

SaveStore::~SaveStore() {
  {
    // The flag changes under the mutex so the writer cannot miss it between testing its wait
    // condition and going to sleep.
    const std::lock_guard lock(writerMutex_);
    stopWriter_ = true;
  }
  wake_.notify_one();
  if (writer_.joinable()) writer_.join();
}

SaveStore::SaveStore(std::filesystem::path dataDirectory, std::string fileName)
    : directory_(std::move(dataDirectory)), persistent_(true) {
  filePath_ = directory_ / fileName;
  backupPath_ = filePath_;
  // Appends to the name without a path separator: save.json gives save.json.bak in the same
  // folder.
  backupPath_ += ".bak";
  ReadFromDisk();
}

// The pointer refers into document_, so it must not be kept across a delete of the key or a
// replacement of the document.
const nlohmann::json* SaveStore::Find(std::string_view key) const {
  const auto found = document_.find(key);
  return found == document_.end() ? nullptr : &*found;
}

void SaveStore::SaveJson(std::string_view key, nlohmann::json value) {
  document_[std::string(key)] = std::move(value);
  Changed();
}

std::optional<nlohmann::json> SaveStore::LoadJson(std::string_view key) const {
  const nlohmann::json* json = Find(key);
  if (!json) return std::nullopt;
  return *json;
}

void SaveStore::Delete(std::string_view key) {
  const auto found = document_.find(key);
  // A missing key returns before Changed(), so it costs no file write.
  if (found == document_.end()) return;
  document_.erase(found);
  Changed();
}

void SaveStore::DeleteAll() {
  if (document_.empty()) return;
  document_ = nlohmann::json::object();
  Changed();
}

void SaveStore::BeginBatch() { ++batchDepth_; }

// Only the outermost commit writes, and its mode decides. With two BeginBatch calls the first
// commit lowers the depth to 1 and returns whatever its mode; the second reaches 0 and applies its
// own. WithNext leaves dirty_ set, so a later flush carries the change.
void SaveStore::CommitBatch(Write write) {
  if (batchDepth_ == 0) return;
  if (--batchDepth_ != 0 || !dirty_ || write == Write::WithNext) return;
  if (write == Write::Background) {
    FlushInBackground();
  } else {
    Flush();
  }
}

void SaveStore::Changed() {
  dirty_ = true;
  if (batchDepth_ == 0) Flush();
}

void SaveStore::SetDocumentCheck(DocumentCheck check) {
  // The writer reads and sets fileDocumentPassed_ while it works, so it must be idle before the
  // flag is judged again here.
  WaitForBackgroundWrite();
  check_ = std::move(check);
  if (!dirty_) fileDocumentPassed_ = Passes(document_);
}

bool SaveStore::Passes(const nlohmann::json& document) const {
  return !check_ || check_(document).Ok();
}

bool SaveStore::Flush() {
  if (!persistent_) {
    dirty_ = false;
    return true;
  }
  // The wait comes before both tests below: it may set dirty_ by dropping a queued write, and a
  // write still in progress may yet report failure.
  WaitForBackgroundWrite();
  if (backgroundFailed_.exchange(false)) dirty_ = true;
  if (!dirty_) return true;
  if (savingDisabled_) return false;
  // On failure dirty_ stays set, so the next flush tries again.
  if (!WriteToDisk(document_.dump(), Passes(document_))) return false;
  dirty_ = false;
  return true;
}

void SaveStore::FlushInBackground() {
#ifdef __EMSCRIPTEN__
  // A page has no threads to hand the work to, and its files live in memory: writing at once
  // costs what the hand-over would.
  Flush();
#else
  if (!persistent_) {
    dirty_ = false;
    return;
  }
  if (backgroundFailed_.exchange(false)) dirty_ = true;
  if (!dirty_ || savingDisabled_) return;
  // Text and verdict are made on the calling thread, so the writer never reads document_ while the
  // game changes it.
  PendingWrite write{document_.dump(), Passes(document_)};
  // Cleared at hand-over, before the disk work is done; if that fails, backgroundFailed_ makes a
  // later flush set it again.
  dirty_ = false;
  {
    const std::lock_guard lock(writerMutex_);
    // Replaces a write still in the queue. Each one holds the whole document, so skipping the
    // older text loses nothing.
    pending_ = std::move(write);
    if (!writer_.joinable()) writer_ = std::thread([this] { WriterLoop(); });
  }
  wake_.notify_one();
#endif
}

void SaveStore::WriterLoop() {
  std::unique_lock lock(writerMutex_);
  for (;;) {
    wake_.wait(lock, [this] { return pending_.has_value() || stopWriter_; });
    // A write handed over before the store closes still reaches the disk.
    if (!pending_) return;
    PendingWrite write = std::move(*pending_);
    pending_.reset();
    // Set before the lock is released, so a waiting thread sees the job either in pending_ or as
    // writing_, with no gap between.
    writing_ = true;
    lock.unlock();
    // The failure is recorded before writing_ is cleared, so a flush that waited for this write
    // finds it.
    if (!WriteToDisk(write.text, write.passesCheck)) backgroundFailed_ = true;
    lock.lock();
    writing_ = false;
    idle_.notify_all();
  }
}

void SaveStore::WaitForBackgroundWrite() {
  std::unique_lock lock(writerMutex_);
  if (pending_) {
    pending_.reset();
    dirty_ = true;
  }
  // With pending_ empty and the calling thread held here, the writer has no further job to take
  // once this one ends.
  idle_.wait(lock, [this] { return !writing_; });
}

bool SaveStore::WriteToDisk(const std::string& text, bool passesCheck) {
  Status written = CreatePrivateDirectories(directory_);
  if (written) {
    // The flag still describes the file about to be replaced, not the new text. If A passes, B
    // fails and C passes, writing B backs up A, and writing C skips the backup, so A remains the
    // backup.
    if (fileDocumentPassed_) KeepBackup();
    written = WriteFileAtomically(filePath_, text);
  }
  if (!written) {
    // One line per run of failures; a successful write resets the flag, so a later failure is
    // logged again.
    if (!failureReported_) {
      Log::Error(LogCategory::Save,
                 "Save store: progress cannot be written (" + written.Error() +
                     "); it is kept in memory and written when the folder becomes writable");
      failureReported_ = true;
    }
    return false;
  }
  failureReported_ = false;
  fileDocumentPassed_ = passesCheck;
  ++writeCount_;
  return true;
}

void SaveStore::KeepBackup() {
  std::error_code error;
  // With no current file there is nothing to preserve, and an existing backup is left alone.
  if (const Result<bool> exists = PrivateFileExists(filePath_); !exists || !*exists) return;
  // The current file becomes the backup by a second name; the rename that follows then
  // swaps in the new document without copying the old one.
  std::filesystem::remove(backupPath_, error);
  // link() fails if the target name exists, hence the removal above. The copy below serves file
  // systems without hard links.
  if (::link(filePath_.c_str(), backupPath_.c_str()) == 0) return;
  std::filesystem::copy_file(filePath_, backupPath_,
                             std::filesystem::copy_options::overwrite_existing, error);
}

std::optional<nlohmann::json> SaveStore::ParseDocument(const std::filesystem::path& path,
                                                       std::string& problem) const {
  std::error_code error;
  // On error file_size returns the largest value, so the error test is needed to let the read
  // below report the real problem.
  if (std::filesystem::file_size(path, error) > MaxDocumentBytes && !error) {
    problem = "larger than " + std::to_string(MaxDocumentBytes) + " bytes";
    return std::nullopt;
  }
  const auto text = ReadPrivateFile(path, MaxDocumentBytes);
  if (!text) {
    problem = text.Error();
    return std::nullopt;
  }
  return ParseText(*text, problem);
}

std::optional<nlohmann::json> SaveStore::ParseText(std::string_view text, std::string& problem) {
  // Writing nests one call per level: a document deeper than any the game writes would
  // overflow the stack on the next save, so it counts as damaged.
  bool tooDeep = false;
  // The callback keeps every value and only notes the depth; the final false makes bad syntax
  // yield a discarded value instead of an exception.
  auto json = nlohmann::json::parse(
      text,
      [&tooDeep](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
        if (depth > MaxDocumentDepth) tooDeep = true;
        return true;
      },
      false);
  if (json.is_discarded()) {
    problem = "not valid JSON";
    return std::nullopt;
  }
  if (tooDeep) {
    problem = "nested more than " + std::to_string(MaxDocumentDepth) + " levels deep";
    return std::nullopt;
  }
  if (!json.is_object()) {
    problem = "not a JSON object";
    return std::nullopt;
  }
  return json;
}

std::string SaveStore::MoveAside(const std::filesystem::path& path) const {
  const std::string stamp = FileNameTimeStamp();
  std::error_code error;
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::filesystem::path target = path;
    target += ".damaged-" + stamp + (attempt == 0 ? "" : "-" + std::to_string(attempt));
    // rename() would replace an existing file, so a taken name moves on to the next: first the
    // bare stamp, then -1 up to -99. An empty result means nothing was moved.
    if (std::filesystem::exists(target, error)) continue;
    std::filesystem::rename(path, target, error);
    return error ? std::string() : target.string();
  }
  return {};
}

void SaveStore::StopSaving(const std::string& problem) {
  Log::Error(LogCategory::Save, "Save store: " + problem +
                                    "; the game runs without saving and leaves the file as it is");
  savingDisabled_ = true;
  failureReported_ = true;
}

void SaveStore::ReadFromDisk() {
  if (const Status created = CreatePrivateDirectories(directory_); !created) {
    Log::Error(LogCategory::Save,
               "Save store: " + created.Error() + "; progress is kept in memory only");
    // Keeps the next failed write from logging the same trouble again; saving stays enabled, so
    // later flushes retry the folder.
    failureReported_ = true;
    return;
  }
  const Result<bool> exists = PrivateFileExists(filePath_);
  if (!exists) {
    // A link, a FIFO, a device or an unsearchable folder: starting over would silently drop
    // the player's progress, and writing would replace what the user put there.
    StopSaving(exists.Error());
    return;
  }
  // Runs before the early return, so temporaries are cleared even when there is no save file yet.
  RemoveLeftoverTemporaries(filePath_);
  if (!*exists) return;
  std::string problem;
  std::error_code error;
  // Separates two outcomes: an oversized file counts as damaged and is moved aside, while one
  // whose size or text cannot be read goes to StopSaving and stays in place.
  if (std::filesystem::file_size(filePath_, error) <= MaxDocumentBytes || error) {
    const Result<std::string> text = ReadPrivateFile(filePath_, MaxDocumentBytes);
    // A file there that cannot be read (mode 000) may hold the player's progress.
    if (!text) return StopSaving(text.Error());
    if (auto json = ParseText(*text, problem)) {
      document_ = std::move(*json);
      fileDocumentPassed_ = Passes(document_);
      return;
    }
  } else {
    problem = "larger than " + std::to_string(MaxDocumentBytes) + " bytes";
  }
  const std::string movedTo = MoveAside(filePath_);
  std::string backupProblem;
  const Result<bool> backupExists = PrivateFileExists(backupPath_);
  auto backup =
      backupExists && *backupExists ? ParseDocument(backupPath_, backupProblem) : std::nullopt;
  const std::string where =
      movedTo.empty() ? "it could not be moved aside" : "it was moved to " + movedTo;
  if (backup) {
    Log::Error(LogCategory::Save, "Save store: " + filePath_.string() + " is damaged (" + problem +
                                      "); " + where + " and the last good copy " +
                                      backupPath_.string() + " is used");
    document_ = std::move(*backup);
    // Put the recovered document back in place so the next launch reads it directly.
    dirty_ = true;
    if (!movedTo.empty()) Flush();
  } else {
    Log::Error(LogCategory::Save, "Save store: " + filePath_.string() + " is damaged (" + problem +
                                      "); " + where + " and the game starts from defaults");
  }
}

// Only logs; the stored value stays in document_ and is written again with it until the key is
// saved anew or deleted.
void SaveStore::ReportWrongType(std::string_view key, const char* detail) const {
  Log::Error(LogCategory::Save, "Save store: key \"" + std::string(key) +
                                    "\" holds a value of another type (" + detail +
                                    "); the default is used");
}

void SaveStore::ReportOutOfRange(std::string_view key, const nlohmann::json& value,
                                 const nlohmann::json& defaultValue,
                                 const std::string& expected) const {
  Log::Error(LogCategory::Save, "Save store: key \"" + std::string(key) + "\" holds " +
                                    value.dump() + ", not " + expected + "; the default " +
                                    defaultValue.dump() + " is used");
}

}  // namespace engine
