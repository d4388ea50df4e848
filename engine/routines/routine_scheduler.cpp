/*
 * Keeps a list of routine states and resumes those whose wait is over. Start runs a routine up to
 * its first wait; after that RunFrame handles frame, time and predicate waits, and RunEndOfFrame
 * handles the end-of-frame ones. During a resume the coroutine calls WaitFor to record its next
 * wait, and a finished or stopped one has its frame destroyed. Finished states stay in the list
 * until Compact removes them, which happens only when no routine is being resumed.
 */
#include "engine/routines/routine_scheduler.hpp"

#include <algorithm>

#include "engine/log/log.hpp"
#include "engine/scene/node.hpp"
#include "engine/time/time.hpp"

namespace engine {

RoutineScheduler::RoutineScheduler(const Time& time) : time_(&time) {}

RoutineScheduler::~RoutineScheduler() { StopAll(); }

RoutineHandle RoutineScheduler::Start(Routine routine, Node* owner,
                                      const Component* ownerComponent) {
  if (!routine) return {};
  auto state = std::make_shared<RoutineState>();
  state->scheduler = this;
  state->root = routine.Release();
  state->root.promise().state = state.get();
  // root stays the outermost frame, used for the done check and destruction, while resumePoint
  // follows the innermost awaited routine.
  state->resumePoint = state->root;
  state->owner = owner;
  state->ownerComponent = ownerComponent;
  if (owner) ++owner->routineCount_;
  // Listed before the first resume, so a stop made from inside the body can find it.
  states_.push_back(state);
  Resume(*state);
  return RoutineHandle(state);
}

void RoutineScheduler::WaitFor(RoutineState& state, RoutineWait wait, double seconds) {
  state.wait = wait;
  const std::int64_t frame = time_->FrameCount();
  // RunFrame skips a state whose waitFrame is not below the current frame, so a wait begun in
  // frame 10 is first checked in frame 11, even for zero seconds.
  state.waitFrame = frame;
  switch (wait) {
    case RoutineWait::EndOfFrame:
      // Waiting from inside this frame's end phase means the end of the next frame.
      state.waitFrame = endOfFrameRunFor_ == frame ? frame + 1 : frame;
      break;
    case RoutineWait::GameSeconds:
      // The deadline is absolute: 0.5 s requested at game time 5.0 is due at 5.5.
      state.until = time_->GameTime() + seconds;
      break;
    case RoutineWait::RealSeconds:
      state.until = time_->RealtimeSinceStartup() + seconds;
      break;
    default:
      break;
  }
}

void RoutineScheduler::Resume(RoutineState& state) {
  if (state.finished || state.stopRequested) return;
  // Clears the old wait first, because the body may record a new one before resume() returns.
  state.wait = RoutineWait::None;
  state.predicate = nullptr;
  state.running = true;
  // A counter rather than a flag, since a routine may start another and so nest resumes.
  ++depth_;
  state.resumePoint.resume();
  --depth_;
  state.running = false;
  if (state.stopRequested || state.root.done()) Finish(state);
}

void RoutineScheduler::Finish(RoutineState& state) {
  if (state.finished) return;
  // Set before the frame is destroyed, so a destructor that stops this same routine returns early
  // instead of destroying it twice.
  state.finished = true;
  state.wait = RoutineWait::None;
  state.predicate = nullptr;
  if (state.owner) --state.owner->routineCount_;
  // Destroying the frame runs destructors of its locals, which may stop other routines.
  auto root = std::exchange(state.root, {});
  if (root) root.destroy();
}

void RoutineScheduler::Stop(RoutineState& state) {
  if (state.finished) return;
  if (state.running) {
    // The running frame is destroyed once it suspends; the owner may be gone by then.
    state.stopRequested = true;
    // The count is given back here and owner cleared, so the later Finish does not subtract it
    // again.
    if (state.owner) --state.owner->routineCount_;
    state.owner = nullptr;
    return;
  }
  Finish(state);
}

void RoutineScheduler::Stop(const RoutineHandle& routine) {
  // The weak reference makes this harmless for a routine already gone, and the scheduler check
  // ignores handles from another scheduler.
  if (const auto state = routine.State().lock(); state && state->scheduler == this) Stop(*state);
}

void RoutineScheduler::StopOwnedBy(Node& owner) {
  if (owner.routineCount_ == 0) return;
  // Goes by index because stopping runs destructors that may start routines, and growth of the
  // vector would invalidate iterators.
  for (size_t i = 0; i < states_.size(); ++i)
    if (states_[i]->owner == &owner) Stop(*states_[i]);
}

void RoutineScheduler::StopOwnedBy(const Component& owner) {
  for (size_t i = 0; i < states_.size(); ++i)
    if (states_[i]->ownerComponent == &owner) Stop(*states_[i]);
}

void RoutineScheduler::StopAll() {
  for (size_t i = 0; i < states_.size(); ++i) Stop(*states_[i]);
  if (depth_ == 0) Compact();
}

void RoutineScheduler::RunFrame() {
  const std::int64_t frame = time_->FrameCount();
  const double gameTime = time_->GameTime();
  const double realTime = time_->RealtimeSinceStartup();
  // size() is read anew each pass, so routines started during the loop are visited too, but their
  // waitFrame equals this frame and they are skipped.
  for (size_t i = 0; i < states_.size(); ++i) {
    RoutineState& state = *states_[i];
    if (state.finished || state.running || state.waitFrame >= frame) continue;
    bool ready = false;
    switch (state.wait) {
      case RoutineWait::Frame:
        ready = true;
        break;
      case RoutineWait::GameSeconds:
        ready = gameTime >= state.until;
        break;
      case RoutineWait::RealSeconds:
        ready = realTime >= state.until;
        break;
      case RoutineWait::Until:
        try {
          // A missing predicate counts as fulfilled, so such a wait ends at its first check.
          ready = !state.predicate || state.predicate();
        } catch (const std::exception& error) {
          Log::Error(std::string("A routine stopped because its wait condition failed: ") +
                     error.what());
          Stop(state);
          continue;
        }
        break;
      default:
        break;
    }
    if (ready) Resume(state);
  }
  Compact();
}

void RoutineScheduler::RunEndOfFrame() {
  const std::int64_t frame = time_->FrameCount();
  // Set before the loop so that WaitFor can tell a wait made during this phase: in frame 10 it
  // gets waitFrame 11 and is left alone until then.
  endOfFrameRunFor_ = frame;
  for (size_t i = 0; i < states_.size(); ++i) {
    RoutineState& state = *states_[i];
    if (state.finished || state.running || state.wait != RoutineWait::EndOfFrame) continue;
    if (state.waitFrame <= frame) Resume(state);
  }
  Compact();
}

void RoutineScheduler::Compact() {
  // Erasing during a resume would shift the indices of the loops above and could free a state
  // still in use.
  if (depth_ != 0) return;
  states_.erase(
      std::remove_if(states_.begin(), states_.end(),
                     [](const std::shared_ptr<RoutineState>& state) { return state->finished; }),
      states_.end());
}

size_t RoutineScheduler::RunningCount() const {
  return static_cast<size_t>(std::count_if(states_.begin(), states_.end(), [](const auto& state) {
    // A routine asked to stop is no longer counted, though its frame may still be running.
    return !state->finished && !state->stopRequested;
  }));
}

}  // namespace engine
