#pragma once

#include <functional>

namespace engine::web {

// The program's side of the page around it (index.html and page.js).
class Page {
 public:
  // Gives the frame loop to the browser: `frame` runs at each of its animation frames. Never
  // returns; the program lives on in the page.
  [[noreturn]] static void RunFrames(std::function<void()> frame);
  // Called with false when the page is hidden or closed (another tab, the phone locked, the tab
  // closing) and with true when it is shown again.
  static void OnVisibility(std::function<void(bool visible)> listener);
  // The game drew its first frame: the page takes the loading bar away.
  static void FirstFrameDrawn();
};

}  // namespace engine::web
