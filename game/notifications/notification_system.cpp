#include "game/notifications/notification_system.hpp"

#include "engine/save/save_store.hpp"
#include "game/core/game_services.hpp"
#include "game/core/process_state.hpp"
#include "game/core/save_keys.hpp"
#include "game/core/save_system.hpp"

namespace game {
namespace {

struct State {
  bool isInitialized = false;
  bool areLoadedNotifications = false;
  std::vector<NotificationForm> loadedNotificationsList;
  std::vector<NotificationForm> stashedNotificationsList;
};

State& S() { return ProcessState::Current().Get<State>(); }

}  // namespace

void NotificationSystem::Initialize() {
  State& s = S();
  if (s.isInitialized) return;
  s.areLoadedNotifications = true;
  GameServices::Store().Delete(SaveKeys::NotificationSaveStashedNotificationsList);
  s.isInitialized = true;
}

bool NotificationSystem::IsInitialized() { return S().isInitialized; }

const std::vector<NotificationForm>& NotificationSystem::StashedNotificationsList() {
  return S().stashedNotificationsList;
}

void NotificationSystem::SetStashedNotificationsList(const std::vector<NotificationForm>& list) {
  if (!S().stashedNotificationsList.empty()) return;
  S().stashedNotificationsList = list;
}

bool NotificationSystem::AreLoadedNotifications() { return S().areLoadedNotifications; }
const std::vector<NotificationForm>& NotificationSystem::LoadedNotificationsList() {
  return S().loadedNotificationsList;
}

void NotificationSystem::RemoveLoadedNotifications() {
  S().loadedNotificationsList = {};
  S().areLoadedNotifications = false;
}

void NotificationSystem::SaveCurrentNotificationList(const std::vector<NotificationForm>& list) {
  S().stashedNotificationsList = list;
}

void NotificationSystem::RegisterSaveParticipant() {
  SaveSystem::ParticipantSteps steps;
  steps.Save = [](SaveWriter& writer) {
    writer.Save(SaveKeys::NotificationSaveStashedNotificationsList, StashedNotificationsList());
  };
  steps.Load = [](engine::SaveStore& store) {
    Initialize();
    if (store.Exists(SaveKeys::NotificationSaveStashedNotificationsList))
      SetStashedNotificationsList(store.Load<std::vector<NotificationForm>>(
          SaveKeys::NotificationSaveStashedNotificationsList, {}));
  };
  SaveSystem::SetParticipant(SaveSystem::Participant::Notifications, std::move(steps));
}

void NotificationSystem::ResetForTests() { S() = State{}; }

}  // namespace game
