#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/input/keyboard.hpp"
#include "engine/scene/scene.hpp"
#include "engine/time/clock.hpp"
#include "engine/time/system_clock.hpp"
#include "engine/time/time.hpp"
#include "engine/ui/event_system.hpp"

namespace engine {

// The frame loop: owns the time, the scene with its routines and the pointer input, and
// runs one frame in this order:
//   1. time advances (BeginFrame);
//   2. queued input is dispatched: focus and pause changes, device service reports
//      (Platform::Pump), keys, pointer events;
//   3. Update callbacks, then routines waiting for a frame, game/real seconds or a condition;
//   4. LateUpdate callbacks; scroll views move; layouts that changed are rebuilt;
//   5. routines waiting for the end of the frame;
//   6. deferred destruction, then a last layout pass if anything changed meanwhile.
// A renderer draws after RunFrame when VisualVersion() moved.
class Engine {
 public:
  // Uses the system's monotonic clock.
  Engine();
  // Uses `clock` (not owned) for real time.
  explicit Engine(const MonotonicClock& clock);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  Time& GetTime() { return time_; }
  Scene& GetScene() { return *scene_; }
  EventSystem& Events() { return events_; }
  Keyboard& Keys() { return keyboard_; }

  // One frame that lasted `unscaledDelta` real seconds.
  void RunFrame(double unscaledDelta);
  // One frame measured on the monotonic clock.
  void RunFrameFromClock();

  // Application notifications, delivered at the next frame's input step in the order given.
  void QueueFocusChange(bool hasFocus);
  void QueuePauseChange(bool paused);
  bool HasFocus() const { return hasFocus_; }
  bool Paused() const { return paused_; }
  // Listeners for focus and pause changes (the argument is the new value).
  int AddFocusListener(std::function<void(bool)> listener);
  int AddPauseListener(std::function<void(bool)> listener);
  void RemoveListener(int id);

  std::uint64_t VisualVersion() const { return scene_->VisualVersion(); }
  // Runs `hook` once per frame before the end-of-frame routines (after layout).
  int AddFrameHook(std::function<void()> hook);

 private:
  struct Notice {
    bool focus;
    bool value;
  };
  void DeliverNotices();
  void Layout();

  std::unique_ptr<SystemMonotonicClock> ownClock_;
  Time time_;
  std::unique_ptr<Scene> scene_;
  EventSystem events_;
  Keyboard keyboard_;
  std::vector<Notice> notices_;
  bool hasFocus_ = true;
  bool paused_ = false;
  std::vector<std::pair<int, std::function<void(bool)>>> focusListeners_;
  std::vector<std::pair<int, std::function<void(bool)>>> pauseListeners_;
  std::vector<std::pair<int, std::function<void()>>> frameHooks_;
  int nextId_ = 1;
  std::uint64_t laidOutVersion_ = 0;
  double lastFrameClock_ = -1.0;
};

}  // namespace engine
