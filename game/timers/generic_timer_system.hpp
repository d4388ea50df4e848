#pragma once

#include <memory>
#include <optional>
#include <string>

#include "game/timers/timer_records.hpp"

namespace engine {
class SaveStore;
}

namespace game {

class GenericTimerBehaviour;
class SaveWriter;

// The process-wide owner of the story's generic waits: the latest timer's record, the line the
// story sat on in generic-timer mode, and the per-frame GenericTimerBehaviour that counts the
// queued timer down. Main thread only.
class GenericTimerSystem {
 public:
  // Once per process: creates the per-frame object "Generic Timer Behaviour".
  static void Initialize();
  static bool IsInitialized();
  // Plugs the timer into the game-state save ("GTSCTD", "GTSTIQ", "GTSLL"). Idempotent.
  static void InstallHooks();
  // Fills in the story's link to this system (StoryLinks), before the story runs.
  static void InstallStoryLink();

  // The story waits `timeInSeconds` in generic-timer mode; the timer panel is shown.
  static void SetGenericTimerTime(const std::string& genericTimerTag, float timeInSeconds);
  // The wait is over for the story: back in person and on; its saved keys are deleted.
  static void FinishTimer();

  static const std::shared_ptr<GenericTimerData>& CurrentGenericTimerData();
  static std::shared_ptr<GenericTimerData> GenericTimerInQueue();
  static const std::optional<std::string>& SavedLastLine();
  static void SetSavedLastLine(std::optional<std::string> line);
  static float CurrentGenericTimerState();
  // A timer is queued and not finished by the player: true while it counts, and also while a
  // return to the menu has stopped it, so that resuming the story brings back its panel and
  // its countdown (the story driver shows the panel and asks for a check when this holds).
  static bool IsGenericTimer();

  static void LoadCurrentGenericTimerData(const SaveGenericTimerData& record);
  static void LoadGenericTimerInQueue(const SaveGenericTimerData& record);

  static void Save(SaveWriter& writer);
  static void Load(engine::SaveStore& store);
  // In generic-timer mode with no timer queued (its record was lost), queues one that is over.
  static void RepairWaitWithoutTimer();

  static GenericTimerBehaviour* Behaviour();
  static void ResetForTests();
};

}  // namespace game
