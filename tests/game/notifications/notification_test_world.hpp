#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/scene/node.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/localization/localization_manager.hpp"
#include "game/notifications/notification_object.hpp"
#include "game/notifications/notification_scene_slots.hpp"
#include "game/notifications/notification_system.hpp"
#include "game/notifications/notification_system_behaviour.hpp"
#include "tests/game/core/core_test_world.hpp"

namespace game::testing {

// The names the chats and senders use, as the game translates them.
inline void LoadNotificationNames() {
  LocalizationManager::SetResourceTextLoader(
      [](const std::string& path) -> std::optional<std::string> {
        if (path != "Translation/localization_names") return std::nullopt;
        return std::string("anna\tАнна\nlev\tЛев\nanna.lev\tАнна и Лев\n");
      });
  LocalizationManager::PrepareTranslationFile("Line Code\tRU\tENG\n");
}

// One launch with a UI root and the banner manager as the main scene builds them, in the Game
// state, with frames of an eighth of a second (whole seconds add up exactly).
class BannerWorld : public CoreTestWorld {
 public:
  static constexpr double Frame = 0.125;

  explicit BannerWorld(const std::string& name) : CoreTestWorld(FreshDataDirectory(name)) {
    NotificationSystem::ResetForTests();
    LoadNotificationNames();
    Driver().SetFrameSeconds(Frame);
    engine::Node& ui = Scene().CreateNode("UI");
    ui.AddComponent<engine::Canvas>();
    engine::EnsureRectTransform(ui);
    engine::Node& managers = Scene().CreateNode("Managers");
    banners = &BuildNotificationManager(Scene(), managers);
    GameStateSystem::SetCurrentState(GameState::Game);
  }
  ~BannerWorld() {
    NotificationSystem::ResetForTests();
    LocalizationManager::SetResourceTextLoader(nullptr);
  }

  // The banner on screen as "system|source|body", empty when there is none.
  std::string Shown() const {
    const NotificationObject* banner = banners->ShownBanner();
    if (!banner || banner->GetNode().IsDestroyPending()) return "";
    return banner->settings.systemNameText->Text() + "|" +
           banner->settings.subSystemNameText->Text() + "|" + banner->settings.contentText->Text();
  }
  // Banners that exist under the banners' area.
  size_t BannerCount() const {
    size_t count = 0;
    for (const NotificationObject* banner :
         banners->settings.notificationsRoot->GetComponentsInChildren<NotificationObject>())
      if (!banner->GetNode().IsDestroyPending()) ++count;
    return count;
  }

  NotificationSystemBehaviour* banners = nullptr;
};

inline ShowMessagesAction Batch(std::string chat, std::vector<StoryLine> lines) {
  ShowMessagesAction action;
  action.MessageForm.ChatName = std::move(chat);
  action.MessageForm.StoryLines = std::move(lines);
  return action;
}

}  // namespace game::testing
