/*
 * Runs a frame as a fixed sequence of steps over time, input, scene and layout. Focus and pause
 * changes wait in a queue for the next frame. Listeners and hooks are called from copies of their
 * lists, so a callback may add or remove entries while they run.
 */
#include "engine/frame/engine.hpp"

#include <algorithm>

#include "engine/device/platform.hpp"
#include "engine/scene/callback_guard.hpp"
#include "engine/ui/layout.hpp"

namespace engine {

// The clock must exist before `time_`, and `time_` before the scene; the order of the member
// declarations ensures this.
Engine::Engine()
    : ownClock_(std::make_unique<SystemMonotonicClock>()),
      time_(*ownClock_),
      scene_(std::make_unique<Scene>(time_)),
      events_(*scene_) {}

Engine::Engine(const MonotonicClock& clock)
    : time_(clock), scene_(std::make_unique<Scene>(time_)), events_(*scene_) {}

// Destroys the scene while the event system, keyboard and listener lists still exist; the default
// order would destroy those first.
Engine::~Engine() { scene_.reset(); }

void Engine::RunFrameFromClock() {
  const double now = time_.Clock().Seconds();
  // The start value of -1 marks the first frame, which gets length 0. Later readings of 10.00 and
  // 10.02 give 0.02.
  const double last = lastFrameClock_ < 0.0 ? now : lastFrameClock_;
  lastFrameClock_ = now;
  RunFrame(now - last);
}

void Engine::RunFrame(double unscaledDelta) {
  time_.BeginFrame(unscaledDelta);
  DeliverNotices();
  Platform::Pump();
  keyboard_.BeginFrame();
  events_.DispatchQueued();
  scene_->RunUpdate();
  scene_->Routines().RunFrame();
  scene_->RunLateUpdate();
  Layout();
  // A hook added during this pass first runs in the next frame, and one removed during it still
  // runs now.
  const auto hooks = frameHooks_;
  for (const auto& [id, hook] : hooks) GuardCallback("Frame hook", "the frame loop", hook);
  scene_->Routines().RunEndOfFrame();
  scene_->ProcessDestroyQueue();
  Layout();
}

void Engine::Layout() {
  if (laidOutVersion_ == scene_->LayoutVersion()) return;
  for (size_t i = 0; i < scene_->RootCount(); ++i) RebuildLayoutImmediate(scene_->Root(i));
  // Read again after the rebuild, so that changes the rebuild itself makes do not trigger another.
  laidOutVersion_ = scene_->LayoutVersion();
}

void Engine::QueueFocusChange(bool hasFocus) { notices_.push_back({true, hasFocus}); }
void Engine::QueuePauseChange(bool paused) { notices_.push_back({false, paused}); }

void Engine::DeliverNotices() {
  // Takes the queue away first, so a notice queued by a callback waits for the next frame.
  auto notices = std::move(notices_);
  notices_.clear();
  for (const Notice& notice : notices) {
    if (notice.focus) {
      // Set before the broadcast, so callbacks that ask HasFocus see the new value.
      hasFocus_ = notice.value;
      scene_->BroadcastApplicationFocus(notice.value);
      const auto listeners = focusListeners_;
      for (const auto& entry : listeners)
        GuardCallback("Focus listener", "the frame loop", [&] { entry.second(notice.value); });
    } else {
      paused_ = notice.value;
      scene_->BroadcastApplicationPause(notice.value);
      const auto listeners = pauseListeners_;
      for (const auto& entry : listeners)
        GuardCallback("Pause listener", "the frame loop", [&] { entry.second(notice.value); });
    }
  }
}

int Engine::AddFocusListener(std::function<void(bool)> listener) {
  focusListeners_.emplace_back(nextId_, std::move(listener));
  return nextId_++;
}

int Engine::AddPauseListener(std::function<void(bool)> listener) {
  pauseListeners_.emplace_back(nextId_, std::move(listener));
  return nextId_++;
}

int Engine::AddFrameHook(std::function<void()> hook) {
  frameHooks_.emplace_back(nextId_, std::move(hook));
  return nextId_++;
}

// The three lists draw ids from one counter, so an id matches at most one entry; an unknown id
// removes nothing.
void Engine::RemoveListener(int id) {
  const auto matches = [id](const auto& entry) { return entry.first == id; };
  std::erase_if(focusListeners_, matches);
  std::erase_if(pauseListeners_, matches);
  std::erase_if(frameHooks_, matches);
}

}  // namespace engine
