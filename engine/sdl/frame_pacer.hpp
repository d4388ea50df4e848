#pragma once

namespace engine::sdl {

// Keeps frames on a fixed beat (60 a second by default): tells how long to sleep before the next
// frame is due. A frame that came late moves the beat instead of running a burst of frames to
// catch up, so a stall (a dragged window, a debugger) never turns into a busy loop.
class FramePacer {
 public:
  explicit FramePacer(double frameSeconds = 1.0 / 60.0) : frameSeconds_(frameSeconds) {}

  // Starts the beat at `now` (seconds on a monotonic clock).
  void Start(double now) {
    nextFrame_ = now;
    started_ = true;
  }
  // Seconds to wait at `now` before the next frame is due; 0 when it is due.
  double TimeUntilNextFrame(double now) const;
  // A frame begins at `now`: the next one is due one beat later.
  void FrameBegun(double now);
  double FrameSeconds() const { return frameSeconds_; }

 private:
  double frameSeconds_;
  double nextFrame_ = 0.0;
  bool started_ = false;
};

}  // namespace engine::sdl
