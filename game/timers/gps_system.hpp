#pragma once

#include <memory>
#include <optional>
#include <string>

#include "game/timers/timer_records.hpp"

namespace engine {
class SaveStore;
}

namespace game {

class GpsSystemBehaviour;
class SaveWriter;

// The process-wide owner of the journeys: the latest journey's record, the line the story sat
// on in travel mode, and the per-frame GpsSystemBehaviour that counts the queued journey down.
// Story commands start journeys, the travel map reads them, its finish button ends them.
// Main thread only.
class GpsSystem {
 public:
  // Once per process: creates the per-frame object "Gps System Behaviour". Part of the first
  // chapter opening, before loading.
  static void Initialize();
  static bool IsInitialized();
  // Plugs the journeys into the game-state save ("GSCTD", "GSTIQ", "GSLL"). Idempotent; done
  // at program start.
  static void InstallHooks();
  // Fills in the story's link to this system (StoryLinks), before the story runs.
  static void InstallStoryLink();

  // The story goes into travel mode for a journey of `timeInSeconds` along route
  // `travelingTag`; the map panel is shown.
  static void SetTravelTime(const std::string& travelingTag, float timeInSeconds);
  // The journey is over for the story: back in person and on with the next line; its saved
  // keys are deleted.
  static void FinishTraveling();

  static const std::shared_ptr<TravelData>& CurrentTravelData();
  // The journey being counted, or null (also without the per-frame object).
  static std::shared_ptr<TravelData> CurrentTravelInQueue();
  static const std::optional<std::string>& SavedLastLine();
  static void SetSavedLastLine(std::optional<std::string> line);
  // Progress of the queued journey (0..1) and whether its countdown runs.
  static float CurrentTravelState();
  static bool IsTravelTimer();

  // Loading: each makes a new record from the saved one.
  static void LoadCurrentTravelData(const SaveTravelData& record);
  static void LoadCurrentTravelDataInQueue(const SaveTravelData& record);

  static void Save(SaveWriter& writer);
  static void Load(engine::SaveStore& store);
  // In travelling mode with no journey queued (its record was lost), queues one that is over.
  static void RepairJourneyWithoutRecord();

  // The per-frame object, or null without a scene.
  static GpsSystemBehaviour* Behaviour();

  // As at process start (test fixtures); the hooks stay installed.
  static void ResetForTests();
};

}  // namespace game
