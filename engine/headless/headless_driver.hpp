#pragma once

#include <functional>
#include <string_view>

#include "engine/frame/engine.hpp"
#include "engine/math/vec2.hpp"
#include "engine/time/manual_clock.hpp"

namespace engine {

class Node;

// Runs the frame loop without a window: fixed-length frames as fast as the CPU allows, a
// device clock that moves only when told, and scripted input. Hours of game time pass in
// milliseconds.
class HeadlessDriver {
 public:
  // Installs its device clock as the platform's clock (Platform::Clock) for its lifetime.
  explicit HeadlessDriver(double frameSeconds = 1.0 / 60.0);
  ~HeadlessDriver();
  HeadlessDriver(const HeadlessDriver&) = delete;
  HeadlessDriver& operator=(const HeadlessDriver&) = delete;

  Engine& GetEngine() { return engine_; }
  Scene& GetScene() { return engine_.GetScene(); }
  ManualMonotonicClock& RealClock() { return realClock_; }
  ManualDeviceClock& DeviceClock() { return deviceClock_; }
  double FrameSeconds() const { return frameSeconds_; }
  // Longer frames make long waits cheap; game time follows them (the frame-length limit
  // is raised to match), so game and real time stay in step.
  void SetFrameSeconds(double seconds);

  // Runs frames; the real clock and the device clock move by one frame each.
  void Step(int frames = 1);
  // Enough frames for `seconds` of real time to pass.
  void StepSeconds(double seconds);
  // Steps until `condition` holds (checked after each frame); false if it did not within
  // maxFrames.
  bool StepUntil(const std::function<bool()>& condition, int maxFrames = 100000);

  // Moves the device clock (and real time) without running frames, as while the game is
  // in the background or the user changes the clock. A negative value sets the clock back
  // (real time does not go back).
  void AdvanceDeviceClock(double seconds);

  // Application notifications, delivered by the next frame (this call runs it).
  void SetFocus(bool hasFocus);
  void SetPaused(bool paused);
  // Leaves the game as a phone does (focus lost, then paused), stays away `seconds` of
  // device and real time, comes back (resumed, focus gained); runs a frame at each end.
  void LeaveAndReturn(double seconds);

  // Pointer input in canvas coordinates; each call runs one frame to deliver it.
  void PressAt(Vec2 point);
  void MoveTo(Vec2 point);
  void ReleaseAt(Vec2 point);
  void ClickAt(Vec2 point);
  // A press at `from`, `frames` moves to `to`, a release there (one frame per step).
  void Drag(Vec2 from, Vec2 to, int frames = 10);

  // Presses and releases a key over two frames.
  void PressKey(Key key);
  // The same while `held` is held down (Shift with Tab).
  void PressKeyWith(Key held, Key key);
  // A turn of the mouse wheel at `point` (positive towards the top), then one frame.
  void Wheel(Vec2 point, float steps);

  // Taps the centre of a node's rectangle. False (and no input sent) when the node is not
  // what the hit test finds there: inactive, covered or not a pointer target.
  bool Click(const Node& node);
  bool Press(const Node& node);
  bool Release(const Node& node);
  // The same for a node found by path ("Root/Panel/Button") or, failing that, by name.
  bool Click(std::string_view pathOrName);
  // Whether a tap at the node's centre would reach it (or something inside it).
  bool IsReachable(const Node& node) const;

 private:
  void Frame();
  const Node* FindNode(std::string_view pathOrName) const;

  double frameSeconds_;
  ManualMonotonicClock realClock_;
  ManualDeviceClock deviceClock_;
  Engine engine_;
};

}  // namespace engine
