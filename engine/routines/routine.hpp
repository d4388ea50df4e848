#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <utility>

#include "engine/routines/coroutine.hpp"

namespace engine {

struct RoutineState;

// A per-frame routine: a C++20 coroutine that a node owns and the frame loop resumes.
//
//   engine::Routine Blink(Image& image) {
//     for (;;) { image.SetEnabled(!image.Enabled()); co_await engine::WaitSeconds{0.5f}; }
//   }
//   node.StartRoutine(Blink(image));
//
// StartRoutine runs the body at once up to its first wait. Waits:
//   WaitFrame{}              resume in the next frame;
//   WaitEndOfFrame{}         resume at the end of this frame (after every routine and layout);
//   WaitSeconds{s}           game seconds (scaled by the time scale; a scale of 0 holds it);
//   WaitSecondsRealtime{s}   real seconds, independent of the time scale;
//   WaitUntil{predicate}     resume in the first frame where the predicate holds (no wait at
//                            all when it already holds).
// `co_await OtherRoutine(...)` runs another routine to its end as part of this one.
// Stopping a routine (or destroying/deactivating its node) destroys its coroutine frame at
// once, or at its next wait when it is the routine that is running.
// Coroutine lambdas must not capture: their captures die before the body resumes; pass
// what the body needs as parameters instead.
class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle finished) noexcept;
    void await_resume() const noexcept {}
  };

  struct promise_type {
    RoutineState* state = nullptr;
    std::coroutine_handle<> continuation;
    std::exception_ptr error;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() const noexcept { return {}; }
    FinalAwaiter final_suspend() const noexcept { return {}; }
    void return_void() const noexcept {}
    void unhandled_exception();
  };

  Routine() = default;
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  explicit operator bool() const { return static_cast<bool>(handle_); }
  Handle Release() { return std::exchange(handle_, {}); }

  // Awaiting a routine from another one: the inner routine shares the outer one's place in
  // the scheduler and resumes the outer one when it ends.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  std::coroutine_handle<> await_suspend(Handle outer) noexcept;
  void await_resume();

 private:
  explicit Routine(Handle handle) : handle_(handle) {}
  Handle handle_;
};

struct WaitFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle routine) const noexcept;
  void await_resume() const noexcept {}
};

struct WaitEndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle routine) const noexcept;
  void await_resume() const noexcept {}
};

struct WaitSeconds {
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle routine) const noexcept;
  void await_resume() const noexcept {}
};

struct WaitSecondsRealtime {
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle routine) const noexcept;
  void await_resume() const noexcept {}
};

struct WaitUntil {
  std::function<bool()> predicate;
  bool await_ready() const { return predicate && predicate(); }
  void await_suspend(Routine::Handle routine);
  void await_resume() const noexcept {}
};

// Refers to a started routine; empty when the start was refused.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::weak_ptr<RoutineState> state) : state_(std::move(state)) {}
  // True while the routine has neither ended nor been stopped.
  bool IsRunning() const;
  const std::weak_ptr<RoutineState>& State() const { return state_; }

 private:
  std::weak_ptr<RoutineState> state_;
};

}  // namespace engine
