#include "engine/web/browser_storage.hpp"

#include <emscripten.h>

#include <set>
#include <string>

#include "engine/files/atomic_file.hpp"
#include "nlohmann/json.hpp"

namespace engine::web {
namespace {

bool pending = false;
std::set<std::string> writtenThisVisit;

// The bodies are JavaScript, which the C++ layout would break.
// clang-format off
// 1 when the copy started, 0 when one is still running (`force`: then it runs again after).
EM_JS(int, parlowen_storage_flush, (int force), {
  const storage = Module.parlowenStorage;
  if (!storage) return 1;
  if (storage.running) {
    if (force) storage.again = true;
    return force ? 1 : 0;
  }
  storage.sync();
  return 1;
});

EM_JS(void, parlowen_storage_keep_in_journal, (const char* paths), {
  if (Module.parlowenStorage) Module.parlowenStorage.keepInJournal(JSON.parse(UTF8ToString(paths)));
  // clang-format on
});

}  // namespace

void BrowserStorage::Watch(const std::filesystem::path& dataDirectory) {
  SetFileWriteListener([folder = (dataDirectory / "").lexically_normal().string()](
                           const std::filesystem::path& path) {
    const std::string written = path.lexically_normal().string();
    if (!written.starts_with(folder)) return;
    pending = true;
    writtenThisVisit.insert(written);
  });
}

void BrowserStorage::FlushIfWritten() {
  if (pending && parlowen_storage_flush(0)) pending = false;
}

void BrowserStorage::FlushNow() {
  pending = false;
  if (!writtenThisVisit.empty())
    parlowen_storage_keep_in_journal(nlohmann::json(writtenThisVisit).dump().c_str());
  parlowen_storage_flush(1);
}

}  // namespace engine::web
