#pragma once

#include <vector>

#include "game/notifications/notification_form.hpp"

namespace game {

// The process-wide keeper of banner lists the save code reads and writes: the stash (the
// pending banners copied at a save request or when the game goes to the background, written
// under "NSSNL" with every game-state save) and the list a resumed chapter takes over.
class NotificationSystem {
 public:
  // Once per process: deletes the saved "NSSNL" and marks the loaded list as ready to be taken
  // over. Called by the save code at the first chapter opening, before it looks for the key.
  static void Initialize();
  static bool IsInitialized();

  static const std::vector<NotificationForm>& StashedNotificationsList();
  // Ignored while the stash holds a banner; otherwise the stash becomes a copy of `list`.
  static void SetStashedNotificationsList(const std::vector<NotificationForm>& list);

  static bool AreLoadedNotifications();
  static const std::vector<NotificationForm>& LoadedNotificationsList();
  static void RemoveLoadedNotifications();
  // The stash becomes a copy of `list`.
  static void SaveCurrentNotificationList(const std::vector<NotificationForm>& list);

  // Makes SaveSystem write the stash under "NSSNL" and start this system at the first
  // chapter opening (which loads "NSSNL" if it still exists).
  static void RegisterSaveParticipant();

  // As at process start (test fixtures).
  static void ResetForTests();
};

}  // namespace game
