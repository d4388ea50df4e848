#pragma once

#include <string>

namespace engine::sdl {

// Starts the SDL subsystems a frontend needs and stops them when it goes. Video can fail (no
// display); pictures and the offscreen renderer work without it.
class SdlRuntime {
 public:
  // `video`: start the video subsystem too (needed for a window and for events).
  explicit SdlRuntime(bool video);
  ~SdlRuntime();
  SdlRuntime(const SdlRuntime&) = delete;
  SdlRuntime& operator=(const SdlRuntime&) = delete;

  bool VideoStarted() const { return video_; }
  // Why video could not start, when it did not.
  const std::string& VideoError() const { return videoError_; }

 private:
  bool video_ = false;
  bool base_ = false;
  std::string videoError_;
};

// Whether the environment names a display a window could open on.
bool DisplayConfigured();

}  // namespace engine::sdl
