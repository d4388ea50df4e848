#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/routines/routine.hpp"
#include "engine/routines/routine_state.hpp"

namespace engine {

class Time;

// Resumes routines at the points of the frame their waits name. Owned by the scene.
class RoutineScheduler {
 public:
  explicit RoutineScheduler(const Time& time);
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  RoutineHandle Start(Routine routine, Node* owner, const Component* ownerComponent);
  void Stop(const RoutineHandle& routine);
  void StopOwnedBy(Node& owner);
  void StopOwnedBy(const Component& owner);
  void StopAll();

  // The routine phase of a frame: frame, game-time, real-time and condition waits.
  void RunFrame();
  // The end-of-frame phase.
  void RunEndOfFrame();

  size_t RunningCount() const;
  // True while a routine body is running.
  bool IsResuming() const { return depth_ > 0; }
  const Time& GetTime() const { return *time_; }

  // Called by the waits.
  void WaitFor(RoutineState& state, RoutineWait wait, double seconds);

 private:
  void Resume(RoutineState& state);
  void Finish(RoutineState& state);
  void Stop(RoutineState& state);
  void Compact();

  const Time* time_;
  std::vector<std::shared_ptr<RoutineState>> states_;
  std::int64_t endOfFrameRunFor_ = -1;
  int depth_ = 0;
};

}  // namespace engine
