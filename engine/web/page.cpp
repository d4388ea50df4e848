#include "engine/web/page.hpp"

#include <emscripten.h>

#include <utility>

#include "engine/log/log.hpp"

namespace engine::web {
namespace {

std::function<void()>& Frame() {
  static std::function<void()> frame;
  return frame;
}

std::function<void(bool)>& VisibilityListener() {
  static std::function<void(bool)> listener;
  return listener;
}

void RunOneFrame() {
  try {
    Frame()();
  } catch (const std::exception& error) {
    Log::Error(std::string("the frame failed: ") + error.what());
  }
}

// The bodies are JavaScript, which the C++ layout would break.
// clang-format off
EM_JS(void, parlowen_page_first_frame, (), {
  if (Module.parlowenFirstFrame) Module.parlowenFirstFrame();
  // clang-format on
});

}  // namespace

void Page::RunFrames(std::function<void()> frame) {
  Frame() = std::move(frame);
  // 0: the browser's own beat (animation frames); true: main() ends here for good.
  emscripten_set_main_loop(RunOneFrame, 0, true);
  __builtin_unreachable();
}

void Page::OnVisibility(std::function<void(bool visible)> listener) {
  VisibilityListener() = std::move(listener);
}

void Page::FirstFrameDrawn() { parlowen_page_first_frame(); }

}  // namespace engine::web

// Called by page.js on visibilitychange and pagehide.
extern "C" EMSCRIPTEN_KEEPALIVE void parlowen_page_visibility(int visible) {
  if (engine::web::VisibilityListener()) engine::web::VisibilityListener()(visible != 0);
}
