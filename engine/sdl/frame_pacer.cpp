#include "engine/sdl/frame_pacer.hpp"

namespace engine::sdl {

double FramePacer::TimeUntilNextFrame(double now) const {
  if (!started_) return 0.0;
  const double wait = nextFrame_ - now;
  return wait > 0.0 ? wait : 0.0;
}

void FramePacer::FrameBegun(double now) {
  if (!started_) Start(now);
  nextFrame_ += frameSeconds_;
  // More than a few beats behind: start the beat again from now.
  if (now - nextFrame_ > frameSeconds_ * 3.0 || nextFrame_ - now > frameSeconds_ * 2.0)
    nextFrame_ = now + frameSeconds_;
}

}  // namespace engine::sdl
