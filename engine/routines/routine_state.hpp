/*
 * Plain data tying a started coroutine to its owner, the place to resume it and the condition it
 * waits for, with flags for its progress.
 */
#pragma once

#include <cstdint>
#include <functional>

#include "engine/routines/coroutine.hpp"
#include "engine/routines/routine.hpp"

namespace engine {

class Node;
class Component;
class RoutineScheduler;

enum class RoutineWait { None, Frame, EndOfFrame, GameSeconds, RealSeconds, Until };

// The scheduler's record of one started routine.
struct RoutineState {
  RoutineScheduler* scheduler = nullptr;
  Routine::Handle root;
  // Type-erased, unlike root, so it can point at a coroutine of another promise type.
  std::coroutine_handle<> resumePoint;
  Node* owner = nullptr;
  const Component* ownerComponent = nullptr;
  RoutineWait wait = RoutineWait::None;
  std::int64_t waitFrame = 0;
  double until = 0.0;
  std::function<bool()> predicate;
  bool running = false;
  bool stopRequested = false;
  bool finished = false;
};

}  // namespace engine
