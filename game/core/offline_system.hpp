#pragma once

#include "engine/scene/component.hpp"
#include "game/core/bus/subscriptions.hpp"

namespace game {

class OfflineSystemBehaviour;
struct StoryModeChangeAction;

// Notices the game going to the background and coming back: announces both on the bus, saves
// the game state on the way out and measures the time spent away (device clock, seconds since
// 0001-01-01) so that the real-time timers can credit it. Process-wide; main thread only.
class OfflineSystem {
 public:
  // Once per process: creates the per-frame object "Offline System Behaviour".
  static void Initialize();
  static bool IsInitialized();

  // Leaving: saves "OSLTO", publishes BecomeOfflineAction, analytics, saves the game state.
  // Ignored while already offline (leaving raises both a focus and a pause notification).
  static void OnGoToOffline();
  // Coming back: measures the time away, analytics, publishes BecomeOnlineAction. Ignored
  // while online.
  static void CheckOfflineThreshold();
  // Deletes "OSLTO" (end of the first chapter opening).
  static void ResetLastTimeOnline();

  // The length of the last absence in seconds: negative when the clock was set back, 0 when
  // nothing was saved.
  static float OfflineTime();
  static double LastTimeOnline();
  static bool IsOnline();
  // The per-frame object's behaviour, or null without a scene.
  static OfflineSystemBehaviour* Behaviour();

  // As at process start (test fixtures); the per-frame object is left to its scene.
  static void ResetForTests();
};

// Forwards the application's focus and pause notifications to OfflineSystem.
class OfflineSystemBehaviour : public engine::ComponentOf<OfflineSystemBehaviour> {
 public:
  void OnApplicationFocus(bool hasFocus) override;
  void OnApplicationPause(bool pauseStatus) override;

  // Writes the checkpoint the frame's story step asked for (SaveSystem::RequestCheckpoint).
  void LateUpdate() override;
  void OnEnable() override;
  void OnDisable() override;

 protected:
  void OnStoryModeChange(const StoryModeChangeAction& change);
  // A game that starts in the foreground counts as gaining focus, whether or not the
  // platform announces it, so that the first departure is noticed and saved.
  void Start() override;

 private:
  Subscriptions subscriptions;
};

}  // namespace game
