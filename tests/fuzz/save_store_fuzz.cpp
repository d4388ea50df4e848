// The save store opening a damaged data folder: save.json (and, when the input holds a NUL byte,
// save.json.bak) of any bytes. Whatever the files hold, the store opens, keeps every readable
// value, sets a damaged file aside unchanged, reads each key as any type without throwing, and
// what it writes next opens again with nothing lost.
// Input: "<save.json>" or "<save.json>\0<save.json.bak>".
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/log/log.hpp"
#include "engine/save/save_store.hpp"
#include "tests/fuzz/fault.hpp"

namespace {

namespace fs = std::filesystem;

// One folder for this process, emptied before every input and removed at exit.
const fs::path& DataFolder() {
  static const fs::path folder = [] {
    fs::path path =
        fs::temp_directory_path() / ("parlowen-fuzz-save-" + std::to_string(::getpid()));
    std::atexit([] {
      std::error_code error;
      fs::remove_all(
          fs::temp_directory_path() / ("parlowen-fuzz-save-" + std::to_string(::getpid())), error);
    });
    return path;
  }();
  return folder;
}

void WriteFile(const fs::path& path, std::string_view bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!file) fuzz::Fault("the fuzz input cannot be written", path.string());
}

std::string ReadFile(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// The store takes a document nested at most this deep (deeper ones would overflow the stack
// when written again).
constexpr int kMaxDepth = 512;

std::optional<nlohmann::json> AsObject(std::string_view text) {
  bool tooDeep = false;
  nlohmann::json json = nlohmann::json::parse(
      text,
      [&tooDeep](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
        if (depth > kMaxDepth) tooDeep = true;
        return true;
      },
      false);
  if (json.is_discarded() || tooDeep || !json.is_object()) return std::nullopt;
  return json;
}

std::vector<fs::path> DamagedCopies(const fs::path& folder) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.path().filename().string().rfind("save.json.damaged-", 0) == 0)
      found.push_back(entry.path());
  }
  return found;
}

void ReadEveryKeyAsEveryType(const engine::SaveStore& store) {
  for (const auto& [key, value] : store.Document().items()) {
    (void)store.Load<int>(key, 0);
    (void)store.Load<long long>(key, 0);
    (void)store.Load<std::vector<int>>(key, {});
    (void)store.Load<std::map<std::string, int>>(key, {});
    (void)store.Load<float>(key, 0.0f);
    (void)store.Load<double>(key, 0.0);
    (void)store.Load<bool>(key, false);
    (void)store.Load(key, "");
    (void)store.Load<std::vector<std::string>>(key, {});
    (void)store.LoadJson(key);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (engine::Log::SetStandardErrorFallback(false), true);
  (void)quiet;
  const std::string_view all(reinterpret_cast<const char*>(data), size);
  const size_t nul = all.find('\0');
  const std::string_view saveText = all.substr(0, nul);
  const std::optional<std::string_view> backupText =
      nul == std::string_view::npos ? std::nullopt : std::optional(all.substr(nul + 1));

  const fs::path& folder = DataFolder();
  std::error_code error;
  fs::remove_all(folder, error);
  fs::create_directories(folder);
  WriteFile(folder / "save.json", saveText);
  if (backupText) WriteFile(folder / "save.json.bak", *backupText);

  const std::optional<nlohmann::json> saved = AsObject(saveText);
  const std::optional<nlohmann::json> backup = backupText ? AsObject(*backupText) : std::nullopt;

  nlohmann::json opened;
  {
    engine::SaveStore store(folder);
    if (!store.Document().is_object()) fuzz::Fault("the store's document is not an object");
    if (saved) {
      if (store.Document() != *saved) fuzz::Fault("a sound save file lost values on opening");
    } else {
      const std::vector<fs::path> damaged = DamagedCopies(folder);
      if (damaged.size() != 1) fuzz::Fault("a damaged save file was not set aside once");
      if (ReadFile(damaged.front()) != saveText)
        fuzz::Fault("the damaged file set aside is not the file as it was");
      const nlohmann::json expected = backup ? *backup : nlohmann::json::object();
      if (store.Document() != expected)
        fuzz::Fault("the store did not start from the last good copy or from nothing");
    }
    ReadEveryKeyAsEveryType(store);
    store.Save("fuzz.written", 1);
    opened = store.Document();
  }
  engine::SaveStore reopened(folder);
  if (reopened.Document() != opened) fuzz::Fault("what the store wrote does not open as it was");
  if (reopened.Load<int>("fuzz.written", 0) != 1)
    fuzz::Fault("the value written last is not there");
  return 0;
}
