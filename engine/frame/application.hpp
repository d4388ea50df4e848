#pragma once

namespace engine {

// Process-wide settings the game may set and the window backend honours, and the request
// to quit. Defaults: frame rate left to the backend (-1), vertical sync on (1 frame),
// the system's screen sleep time-out.
class Application {
 public:
  static constexpr int SleepNever = -1;
  static constexpr int SleepSystemSetting = -2;

  static int TargetFrameRate();
  static void SetTargetFrameRate(int framesPerSecond);
  static int VSyncCount();
  static void SetVSyncCount(int frames);
  static int SleepTimeout();
  static void SetSleepTimeout(int timeout);

  // Asks the frame loop's owner to end the process after the current frame.
  static void Quit();
  static bool QuitRequested();
  static void ClearQuitRequest();
};

}  // namespace engine
