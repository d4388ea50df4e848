#include "engine/sdl/frame_pacer.hpp"

#include <gtest/gtest.h>

namespace engine::sdl {
namespace {

TEST(FramePacer, SleepsUntilTheNextBeatAndNeverBursts) {
  FramePacer pacer(0.25);
  pacer.Start(10.0);
  EXPECT_NEAR(pacer.TimeUntilNextFrame(10.0), 0.0, 1e-9);
  pacer.FrameBegun(10.0);
  EXPECT_NEAR(pacer.TimeUntilNextFrame(10.05), 0.20, 1e-9);
  // A frame that starts a little late keeps the beat.
  pacer.FrameBegun(10.30);
  EXPECT_NEAR(pacer.TimeUntilNextFrame(10.30), 0.20, 1e-9);
  // After a long stall the beat starts again from now rather than catching up.
  pacer.FrameBegun(15.0);
  EXPECT_NEAR(pacer.TimeUntilNextFrame(15.0), 0.25, 1e-9);
  // A clock that went back does not make it sleep for long.
  pacer.FrameBegun(1.0);
  EXPECT_NEAR(pacer.TimeUntilNextFrame(1.0), 0.25, 1e-9);
}

}  // namespace
}  // namespace engine::sdl
