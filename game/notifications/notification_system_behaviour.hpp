#pragma once

#include <functional>
#include <vector>

#include "engine/routines/routine.hpp"
#include "engine/scene/component.hpp"
#include "game/core/actions/blog_actions.hpp"
#include "game/core/actions/messenger_actions.hpp"
#include "game/core/actions/notification_actions.hpp"
#include "game/core/actions/story_actions.hpp"
#include "game/core/bus/subscriptions.hpp"
#include "game/core/types/ui_panel_type.hpp"
#include "game/notifications/notification_form.hpp"

namespace engine {
class Node;
}

namespace game {

class NotificationObject;

// The in-game banners: queues the notices of incoming messages, blog comments and the story's
// system notices, and shows them one at a time, each for `notificationShowTime` seconds, only
// while the game state is Game. The queue's first element is the banner on screen.
class NotificationSystemBehaviour : public engine::ComponentOf<NotificationSystemBehaviour> {
 public:
  // Interface text keys of the banners' headings.
  static constexpr const char* WorldSystemName = "bannerWorld";
  static constexpr const char* PhoneSystemName = "bannerPhone";

  // What the player looks at: the panels on screen and where the lowest of their title bars
  // ends (0: none).
  struct Screen {
    std::vector<UIPanelType> panels;
    float titleBarBottom = 0.0f;
  };
  static constexpr float TitleBarGap = 20.0f;

  // What the scene authors; a copy (a template's instance) keeps all of it, and a field added
  // here is copied with the rest. The queue and the banner on screen stay outside.
  struct Settings {
    // Where banners are created (this node when null).
    engine::Node* notificationsRoot = nullptr;
    // The banner copied for each notice; without one nothing is drawn but the queue still runs.
    const NotificationObject* notificationTemplate = nullptr;
    float notificationShowTime = 2.5f;
    // True while the story shows a full-screen presentation (a cutscene, an ending) that banners
    // must not cover: they wait for it to close. Unset, nothing holds them.
    std::function<bool()> holdBanners;
    // Unset, banners stay their time wherever the player goes. A banner belongs to the screen
    // it was raised on (the screen at the end of the step that raised it, so a notice and the
    // chat that the same step opens go together): when the panels change (the phone opens, the
    // chat closes, a timer begins) the banner on screen and those waiting behind it go. A
    // cutscene or the ending holds banners instead (holdBanners); those are shown on the screen
    // after it. Banners sit `bannerTop` from the top, or below the screen's title bar.
    std::function<Screen()> currentScreen;
    float bannerTop = 0.0f;
  };
  Settings settings;

  NotificationSystemBehaviour() = default;
  // The settings, not the queue or the banner on screen.
  NotificationSystemBehaviour(const NotificationSystemBehaviour& other)
      : engine::ComponentOf<NotificationSystemBehaviour>(other), settings(other.settings) {}

  const std::vector<NotificationForm>& NotificationsInOrder() const { return notificationsInOrder; }
  bool IsShowingStarted() const { return isShowingStarted; }
  // The banner on screen, or null.
  NotificationObject* ShownBanner() const { return shownBanner.Get(); }

  // The second line of a system notice of `systemType` (empty for a type the game does not know).
  static std::string SubSystemNameFor(std::string_view systemType);

  void OnShowMessages(const ShowMessagesAction& action);
  void OnShowSystemNotification(const ShowSystemNotificationAction& action);
  void OnShowAddedPublicationComment(const ShowAddedPublicationCommentAction& action);
  void OnShowNextNotification();
  void OnStashNotifications();
  void OnResumeStory(const ResumeStoryAction& action);

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Subscribe();
  void Unsubscribe();
  void Enqueue(NotificationForm form);
  void StartShowLoop();
  void RestartWaitAndShow();
  static engine::Routine WaitAndShow(NotificationSystemBehaviour* self);
  void ShowFirst();
  bool CanShow() const;
  void FollowTheScreen();

  std::vector<NotificationForm> notificationsInOrder;
  bool isShowingStarted = false;
  Subscriptions subscriptions;
  engine::Handle<NotificationObject> shownBanner;
  // The first `placed` banners of the queue were raised on the screen of `placedOn`; the rest
  // came since the last frame (or while banners were held) and belong to the next screen seen.
  size_t placed = 0;
  std::vector<UIPanelType> placedOn;
  engine::RoutineHandle waitAndShowRoutine;
  bool wasHeld = false;
};

}  // namespace game
