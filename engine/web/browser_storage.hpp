#pragma once

#include <filesystem>

namespace engine::web {

// The data folder lives in the page's memory; the browser's database (IndexedDB) keeps it
// between visits. The page loads it before the program starts (storage.js); from then on every
// file the game writes asks for a copy back, made once per frame at most and never two at once.
class BrowserStorage {
 public:
  // Listens to the engine's file writes under `dataDirectory`.
  static void Watch(const std::filesystem::path& dataDirectory);
  // Starts the copy when a write asked for one and none is running; called once a frame.
  static void FlushIfWritten();
  // The page is being hidden or closed: the files written in this visit go to the page's
  // journal at once (the copy may not finish before the page is gone) and the copy starts,
  // also when one is running.
  static void FlushNow();
};

}  // namespace engine::web
