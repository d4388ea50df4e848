#pragma once

#include <fmt/format.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/headless/headless_driver.hpp"
#include "engine/log/capture_sink.hpp"
#include "engine/save/save_store.hpp"
#include "engine/scene/scene.hpp"
#include "engine/time/manual_clock.hpp"
#include "game/analytics/analytics_system.hpp"
#include "game/chapters/chapter_system.hpp"
#include "game/core/actions/core_actions.hpp"
#include "game/core/actions/notification_actions.hpp"
#include "game/core/actions/sound_actions.hpp"
#include "game/core/actions/story_actions.hpp"
#include "game/core/bus/publisher_subscriber.hpp"
#include "game/core/default_settings_setter.hpp"
#include "game/core/game_elements_collector.hpp"
#include "game/core/game_services.hpp"
#include "game/core/game_state_system.hpp"
#include "game/core/main_manager.hpp"
#include "game/core/offline_system.hpp"
#include "game/core/save_system.hpp"
#include "game/scene/game_systems.hpp"

namespace game::testing {

// The resources folder of the core tests: presets chapter_1, chapter_2, chapter_3 and
// chapter_10 (chapter indexes 0 to 3), plus a malformed preset and one without a name.
inline std::filesystem::path CoreResources() {
  return std::filesystem::path(PARLOWEN_TEST_DATA) / "core/Resources";
}

// What reached the bus, in order, as short texts ("StoryModeChangeAction:Blog").
inline std::vector<std::string>& BusEvents() {
  static std::vector<std::string> events;
  return events;
}

// Puts every static system back to its process-start state with the subsystems plugged in, as
// the test run's start has them; the core tests save and load the chapters alone.
inline void ResetStaticSystems() {
  MainManager::ResetProcessState();
  InstallGameSystems();
  for (auto participant : {SaveSystem::Participant::StoryLog,
                           SaveSystem::Participant::Notifications, SaveSystem::Participant::Blog,
                           SaveSystem::Participant::Gps, SaveSystem::Participant::GenericTimer,
                           SaveSystem::Participant::Messenger, SaveSystem::Participant::Cutscene})
    SaveSystem::SetParticipant(participant, {});
  ChapterSystem::SetRemoveMessengerDataAfterChapter({});
  ChapterSystem::SetRemoveBlogPublicationsBeforeChapter({});
}

// One process of the game over a data directory: the headless frame loop (its device clock
// moves only when told), the save store, and the static systems reset. A second world over
// the same directory is the next launch.
class CoreTestWorld {
 public:
  explicit CoreTestWorld(std::filesystem::path dataDirectory,
                         double deviceNow = engine::ManualDeviceClock::DefaultStart)
      : dataDirectory_(std::move(dataDirectory)) {
    ResetStaticSystems();
    BusEvents().clear();
    driver_ = std::make_unique<engine::HeadlessDriver>();
    driver_->DeviceClock().Set(deviceNow);
    store_ = std::make_unique<engine::SaveStore>(dataDirectory_);
    GameServices::Set(Context());
  }
  ~CoreTestWorld() { ResetStaticSystems(); }

  GameContext Context() {
    GameContext context;
    context.Store = store_.get();
    context.DeviceClock = &driver_->DeviceClock();
    context.Engine = &driver_->GetEngine();
    context.ResourcesRoot = CoreResources();
    return context;
  }

  engine::SaveStore& Store() { return *store_; }
  engine::ManualDeviceClock& DeviceClock() { return driver_->DeviceClock(); }
  engine::Scene& Scene() { return driver_->GetScene(); }
  engine::HeadlessDriver& Driver() { return *driver_; }
  const std::filesystem::path& DataDirectory() const { return dataDirectory_; }
  // The save file as a fresh store reads it from disk.
  engine::SaveStore ReadBack() const { return engine::SaveStore(dataDirectory_); }

 private:
  std::filesystem::path dataDirectory_;
  std::unique_ptr<engine::HeadlessDriver> driver_;
  std::unique_ptr<engine::SaveStore> store_;
};

// A fresh, empty data directory. Test processes run side by side (ctest), so each has its own
// folder, removed when the process ends.
inline std::filesystem::path FreshDataDirectory(const std::string& name) {
  struct ProcessFolder {
    std::filesystem::path path = std::filesystem::temp_directory_path() /
                                 ("parlowen-core-tests-" + std::to_string(::getpid()));
    ~ProcessFolder() {
      std::error_code ignored;
      std::filesystem::remove_all(path, ignored);
    }
  };
  static const ProcessFolder root;
  const std::filesystem::path directory = root.path / name;
  std::filesystem::remove_all(directory);
  std::filesystem::create_directories(directory);
  return directory;
}

inline std::string Detail(const StoryModeChangeAction& record) {
  return fmt::format(":{}", ToString(record.CurrentStoryMode));
}
inline std::string Detail(const GameStateChangeAction& record) {
  return fmt::format(":{}", ToString(record.GameState));
}
inline std::string Detail(const StartStoryAction& record) {
  return fmt::format(":{}:{}", record.CurrentStoryIndex, record.SelectedChapter.ChapterName());
}
inline std::string Detail(const ResumeStoryAction& record) {
  return fmt::format(":{}:{}", record.CurrentStoryIndex, record.SelectedChapter.ChapterName());
}
inline std::string Detail(const PlaySoundAction& record) {
  return fmt::format(":{}", record.FileName);
}

template <class T>
void RecordEmpty() {
  BusEvents().push_back(MainManager::ClassNameOf(typeid(T)));
}
template <class T>
void RecordValue(RecordArgument<T> record) {
  BusEvents().push_back(MainManager::ClassNameOf(typeid(T)).append(Detail(record)));
}

// Records every publish of T from now on (until the bus is reset).
template <class T>
void Listen() {
  if constexpr (EmptyAction<T>) {
    PublisherSubscriber::AddSubscriber<T>(Handler(&RecordEmpty<T>), true);
  } else {
    PublisherSubscriber::AddSubscriber<T>(ParameterizedAction<T>(&RecordValue<T>), true);
  }
}

// The records the core systems publish.
inline void ListenToCoreRecords() {
  Listen<BecomeOfflineAction>();
  Listen<BecomeOnlineAction>();
  Listen<StoryModeChangeAction>();
  Listen<GameStateChangeAction>();
  Listen<StartStoryAction>();
  Listen<ResumeStoryAction>();
  Listen<CheckIfSystemRequiresAPathAction>();
  Listen<PlaySoundAction>();
  Listen<PlayPhoneSoundAction>();
}

}  // namespace game::testing
