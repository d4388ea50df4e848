/*
 * Drives an Engine by hand: each frame moves two manual clocks by the frame length, then runs the
 * engine for that same length. Input helpers queue an event and run a frame to have it delivered.
 * Clicks and presses on a node first ask the event system whether the node can be reached, then
 * aim at its centre.
 */
#include "engine/headless/headless_driver.hpp"

#include <cmath>

#include "engine/device/platform.hpp"
#include "engine/log/log.hpp"
#include "engine/scene/node.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine {

// `engine_` is built on `realClock_`, so the clock must stay declared before it.
HeadlessDriver::HeadlessDriver(double frameSeconds)
    : frameSeconds_(frameSeconds), engine_(realClock_) {
  // Called although the length is already stored, because it also raises the delta-time limit.
  SetFrameSeconds(frameSeconds);
  // The platform shares the clock without owning it.
  Platform::SetClock(
      std::shared_ptr<const engine::DeviceClock>(std::shared_ptr<void>(), &deviceClock_));
}

HeadlessDriver::~HeadlessDriver() {
  // Another driver may have installed its own clock since, which must stay. If this one is still
  // in place it is replaced, as the platform would otherwise point at a destroyed member.
  if (&Platform::Clock() == &deviceClock_)
    Platform::SetClock(std::make_shared<ManualDeviceClock>());
}

void HeadlessDriver::SetFrameSeconds(double seconds) {
  frameSeconds_ = seconds;
  Time& time = engine_.GetTime();
  // The limit is raised but not lowered again when shorter frames follow.
  if (time.MaximumDeltaTime() < seconds) time.SetMaximumDeltaTime(seconds);
}

void HeadlessDriver::Frame() {
  realClock_.Advance(frameSeconds_);
  deviceClock_.Advance(frameSeconds_);
  engine_.RunFrame(frameSeconds_);
}

void HeadlessDriver::Step(int frames) {
  for (int i = 0; i < frames; ++i) Frame();
}

void HeadlessDriver::StepSeconds(double seconds) {
  // With frames of 0.1 s, 0.25 s gives 2.5 and so 3 frames. The small subtraction keeps a rounding
  // error just above a whole number from adding a frame.
  Step(static_cast<int>(std::ceil(seconds / frameSeconds_ - 1e-9)));
}

// The condition is not tested before the first frame, so one frame runs even if it already holds.
bool HeadlessDriver::StepUntil(const std::function<bool()>& condition, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    Frame();
    if (condition()) return true;
  }
  return false;
}

void HeadlessDriver::AdvanceDeviceClock(double seconds) {
  deviceClock_.Advance(seconds);
  if (seconds > 0.0) realClock_.Advance(seconds);
}

void HeadlessDriver::SetFocus(bool hasFocus) {
  engine_.QueueFocusChange(hasFocus);
  Frame();
}

void HeadlessDriver::SetPaused(bool paused) {
  engine_.QueuePauseChange(paused);
  Frame();
}

void HeadlessDriver::LeaveAndReturn(double seconds) {
  engine_.QueueFocusChange(false);
  engine_.QueuePauseChange(true);
  Frame();
  // No frame runs while away: the clocks jump, yet the returning frame still has the normal
  // length.
  AdvanceDeviceClock(seconds);
  engine_.QueuePauseChange(false);
  engine_.QueueFocusChange(true);
  Frame();
}

void HeadlessDriver::PressAt(Vec2 point) {
  engine_.Events().Queue(EventSystem::InputKind::Down, point);
  Frame();
}

void HeadlessDriver::MoveTo(Vec2 point) {
  engine_.Events().Queue(EventSystem::InputKind::Move, point);
  Frame();
}

void HeadlessDriver::ReleaseAt(Vec2 point) {
  engine_.Events().Queue(EventSystem::InputKind::Up, point);
  Frame();
}

void HeadlessDriver::ClickAt(Vec2 point) {
  PressAt(point);
  ReleaseAt(point);
}

// The last move lands on `to`: from x 0 to 100 in 4 frames gives 25, 50, 75 and 100. With no
// frames, only the press and the release are sent.
void HeadlessDriver::Drag(Vec2 from, Vec2 to, int frames) {
  PressAt(from);
  for (int i = 1; i <= frames; ++i)
    MoveTo(from + (to - from) * (static_cast<float>(i) / static_cast<float>(frames)));
  ReleaseAt(to);
}

void HeadlessDriver::PressKey(Key key) {
  engine_.Keys().Queue(key, true);
  Frame();
  engine_.Keys().Queue(key, false);
  Frame();
}

// Both presses are queued before the first frame, `held` first; `held` is let go one frame after
// `key`, which makes three frames in all.
void HeadlessDriver::PressKeyWith(Key held, Key key) {
  engine_.Keys().Queue(held, true);
  PressKey(key);
  engine_.Keys().Queue(held, false);
  Frame();
}

void HeadlessDriver::Wheel(Vec2 point, float steps) {
  engine_.Events().Wheel(point, steps);
  Frame();
}

bool HeadlessDriver::IsReachable(const Node& node) const {
  // The cast is needed because Engine offers its event system only through a non-const method.
  return const_cast<Engine&>(engine_).Events().Reaches(node);
}

bool HeadlessDriver::Click(const Node& node) {
  if (!IsReachable(node)) return false;
  ClickAt(NodeRect(node).Center());
  return true;
}

bool HeadlessDriver::Press(const Node& node) {
  if (!IsReachable(node)) return false;
  PressAt(NodeRect(node).Center());
  return true;
}

bool HeadlessDriver::Release(const Node& node) {
  ReleaseAt(NodeRect(node).Center());
  return true;
}

const Node* HeadlessDriver::FindNode(std::string_view pathOrName) const {
  return const_cast<Engine&>(engine_).Events().TapTarget(pathOrName);
}

// An unknown name is logged as an error, while a node that is found but cannot be reached gives
// only a warning.
bool HeadlessDriver::Click(std::string_view pathOrName) {
  const Node* node = FindNode(pathOrName);
  if (!node) {
    Log::Error("Headless driver: no node named " + std::string(pathOrName));
    return false;
  }
  if (!Click(*node)) {
    Log::Warning("Headless driver: " + node->Path() +
                 " cannot be tapped (inactive, covered or not a pointer target)");
    return false;
  }
  return true;
}

}  // namespace engine
