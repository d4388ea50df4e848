/*
 * Connects coroutine suspension to the scheduler. Each wait stores the suspended handle as the
 * state's resumePoint and tells the scheduler what to wait for. Awaiting another routine shares
 * the outer state with it and moves resumePoint inwards; its end moves resumePoint back out and
 * hands over any error.
 */
#include "engine/routines/routine.hpp"

#include <string>

#include "engine/log/log.hpp"
#include "engine/routines/routine_scheduler.hpp"
#include "engine/routines/routine_state.hpp"

namespace engine {
namespace {

std::string Describe(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& exception) {
    return exception.what();
  } catch (...) {
    return "an unknown error";
  }
}

RoutineState& StateOf(Routine::Handle routine) { return *routine.promise().state; }

}  // namespace

void Routine::promise_type::unhandled_exception() {
  // With an awaiting routine the exception is kept for await_resume to rethrow there; a root
  // routine has nobody to receive it, so it is logged and the routine ends.
  if (continuation) {
    error = std::current_exception();
    return;
  }
  Log::Error("A routine stopped because of an error: " + Describe(std::current_exception()));
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle finished) noexcept {
  promise_type& promise = finished.promise();
  if (promise.continuation) {
    // resumePoint must leave the finished frame, since resuming a coroutine at its final suspend
    // point is undefined.
    if (promise.state) promise.state->resumePoint = promise.continuation;
    return promise.continuation;
  }
  // With no continuation, control returns to whoever called resume(), where the scheduler sees
  // that the root is done.
  return std::noop_coroutine();
}

std::coroutine_handle<> Routine::await_suspend(Handle outer) noexcept {
  promise_type& inner = handle_.promise();
  inner.state = outer.promise().state;
  inner.continuation = outer;
  if (inner.state) inner.state->resumePoint = handle_;
  // Returning the handle starts the inner body directly, without a trip through the scheduler.
  return handle_;
}

void Routine::await_resume() {
  if (handle_ && handle_.promise().error) std::rethrow_exception(handle_.promise().error);
}

void WaitFrame::await_suspend(Routine::Handle routine) const noexcept {
  RoutineState& state = StateOf(routine);
  state.resumePoint = routine;
  state.scheduler->WaitFor(state, RoutineWait::Frame, 0.0);
}

void WaitEndOfFrame::await_suspend(Routine::Handle routine) const noexcept {
  RoutineState& state = StateOf(routine);
  state.resumePoint = routine;
  state.scheduler->WaitFor(state, RoutineWait::EndOfFrame, 0.0);
}

void WaitSeconds::await_suspend(Routine::Handle routine) const noexcept {
  RoutineState& state = StateOf(routine);
  state.resumePoint = routine;
  state.scheduler->WaitFor(state, RoutineWait::GameSeconds, seconds);
}

void WaitSecondsRealtime::await_suspend(Routine::Handle routine) const noexcept {
  RoutineState& state = StateOf(routine);
  state.resumePoint = routine;
  state.scheduler->WaitFor(state, RoutineWait::RealSeconds, seconds);
}

void WaitUntil::await_suspend(Routine::Handle routine) {
  RoutineState& state = StateOf(routine);
  state.resumePoint = routine;
  state.predicate = std::move(predicate);
  state.scheduler->WaitFor(state, RoutineWait::Until, 0.0);
}

bool RoutineHandle::IsRunning() const {
  const auto state = state_.lock();
  // An expired state counts as ended, and a requested stop counts at once, even while the body
  // still runs towards its next suspension.
  return state && !state->finished && !state->stopRequested;
}

}  // namespace engine
