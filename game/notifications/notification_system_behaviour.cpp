#include "game/notifications/notification_system_behaviour.hpp"

#include <algorithm>

#include "engine/log/log.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/layout.hpp"
#include "engine/ui/opacity_group.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/core/actions/core_actions.hpp"
#include "game/core/bus/publisher_subscriber.hpp"
#include "game/core/content_place.hpp"
#include "game/core/game_state_system.hpp"
#include "game/localization/interface_texts.hpp"
#include "game/localization/localization_manager.hpp"
#include "game/localization/string_utilities.hpp"
#include "game/notifications/notification_object.hpp"
#include "game/notifications/notification_system.hpp"

namespace game {
namespace {

bool InGame() { return GameStateSystem::CurrentState() == GameState::Game; }

}  // namespace

void NotificationSystemBehaviour::Awake() { Subscribe(); }
void NotificationSystemBehaviour::OnDestroy() { Unsubscribe(); }

void NotificationSystemBehaviour::Subscribe() {
  if (!subscriptions.Empty()) return;
  using Self = NotificationSystemBehaviour;
  subscriptions.Add<ShowMessagesAction>({this, &Self::OnShowMessages}, true);
  subscriptions.Add<ShowSystemNotificationAction>({this, &Self::OnShowSystemNotification}, true);
  subscriptions.Add<ShowAddedPublicationCommentAction>({this, &Self::OnShowAddedPublicationComment},
                                                       true);
  subscriptions.Add<ShowNextNotificationAction>({this, &Self::OnShowNextNotification}, true);
  subscriptions.Add<SaveGameDataAction>({this, &Self::OnStashNotifications}, true);
  subscriptions.Add<BecomeOfflineAction>({this, &Self::OnStashNotifications}, true);
  subscriptions.Add<ResumeStoryAction>({this, &Self::OnResumeStory}, true);
}

void NotificationSystemBehaviour::Unsubscribe() { subscriptions.Clear(); }

std::string NotificationSystemBehaviour::SubSystemNameFor(std::string_view systemType) {
  if (systemType == "relationships") return InterfaceTexts::Get("bannerRelationships");
  if (systemType == "warnings") return InterfaceTexts::Get("bannerWarning");
  if (systemType == "messenger") return InterfaceTexts::Get("bannerAct");
  if (systemType == "announcements") return InterfaceTexts::Get("bannerAnnouncement");
  return {};
}

void NotificationSystemBehaviour::OnShowMessages(const ShowMessagesAction& action) {
  const SendStoryLineForm& batch = action.MessageForm;
  if (batch.StoryLines.empty()) return;
  const std::string chatTitle =
      LocalizationManager::GetTextByCode(text::RemoveAll(batch.ChatName, "mirelaChat."));
  const StoryLine& first = batch.StoryLines.front();
  const std::string sender = LocalizationManager::GetTextByCode(first.MemberName);
  Enqueue({InterfaceTexts::Get(PhoneSystemName),
           InterfaceTexts::Format("bannerMessenger", chatTitle),
           sender + ": " + first.MessageText});
}

void NotificationSystemBehaviour::OnShowSystemNotification(
    const ShowSystemNotificationAction& action) {
  // The story hands over an empty text when the notice's line gave none.
  if (action.SystemNotification.empty()) return;
  const std::string title = SubSystemNameFor(action.SystemType);
  if (title.empty()) {
    engine::Log::Error("Notification: there is no kind of banner " + action.SystemType +
                       " (relationships, warnings, messenger, announcements); shown without a "
                       "title" +
                       ContentPlace::Suffix());
  }
  Enqueue({InterfaceTexts::Get(WorldSystemName), title, action.SystemNotification});
}

void NotificationSystemBehaviour::OnShowAddedPublicationComment(
    const ShowAddedPublicationCommentAction& action) {
  Enqueue({InterfaceTexts::Get(PhoneSystemName), InterfaceTexts::Get("bannerBlog"),
           action.Comment.MemberName + ": " + action.Comment.CommentText});
}

void NotificationSystemBehaviour::Enqueue(NotificationForm form) {
  notificationsInOrder.push_back(std::move(form));
  if (!isShowingStarted) StartShowLoop();
}

void NotificationSystemBehaviour::StartShowLoop() {
  isShowingStarted = true;
  RestartWaitAndShow();
}

void NotificationSystemBehaviour::RestartWaitAndShow() {
  // One waiting routine at most, so a resume while a notice waits cannot show it twice.
  StopRoutine(waitAndShowRoutine);
  waitAndShowRoutine = StartRoutine(WaitAndShow(this));
}

bool NotificationSystemBehaviour::CanShow() const {
  return InGame() && !(settings.holdBanners && settings.holdBanners());
}

engine::Routine NotificationSystemBehaviour::WaitAndShow(NotificationSystemBehaviour* self) {
  co_await engine::WaitUntil{[self] { return self->CanShow(); }};
  if (self->notificationsInOrder.empty()) {
    self->isShowingStarted = false;
    co_return;
  }
  self->ShowFirst();
}

void NotificationSystemBehaviour::ShowFirst() {
  engine::Node& root = settings.notificationsRoot ? *settings.notificationsRoot : GetNode();
  engine::Scene* scene = GetNode().GetScene();
  if (!settings.notificationTemplate || !scene) return;
  // The banner on screen closes first; its close asks for the next.
  if (NotificationObject* shown = shownBanner.Get(); shown && !shown->IsClosed()) return;
  NotificationObject& banner = scene->Instantiate(*settings.notificationTemplate, &root);
  engine::Node& node = banner.GetNode();
  node.SetLocalPosition({0.0f, 0.0f});
  node.SetActive(true);
  banner.SetNotificationData(notificationsInOrder.front(), settings.notificationShowTime);
  shownBanner = &banner;
  engine::RebuildLayoutImmediate(root);
  banner.FitOneLineBody();
}

void NotificationSystemBehaviour::OnShowNextNotification() {
  if (notificationsInOrder.empty()) return;
  notificationsInOrder.erase(notificationsInOrder.begin());
  if (placed > 0) --placed;
  RestartWaitAndShow();
}

void NotificationSystemBehaviour::OnStashNotifications() {
  if (!notificationsInOrder.empty())
    NotificationSystem::SaveCurrentNotificationList(notificationsInOrder);
}

void NotificationSystemBehaviour::OnResumeStory(const ResumeStoryAction& /*action*/) {
  if (!NotificationSystem::AreLoadedNotifications()) return;
  notificationsInOrder = NotificationSystem::LoadedNotificationsList();
  placed = 0;
  NotificationSystem::RemoveLoadedNotifications();
  RestartWaitAndShow();
}

void NotificationSystemBehaviour::FollowTheScreen() {
  if (!settings.currentScreen) return;
  Screen screen = settings.currentScreen();
  if (settings.notificationsRoot) {
    auto& place = engine::EnsureRectTransform(*settings.notificationsRoot);
    const float top = std::max(settings.bannerTop, screen.titleBarBottom + TitleBarGap);
    const engine::Rect rect = place.GetRect();
    if (rect.y - place.ParentRect().y != top) place.PlaceAlong(1, top, rect.height);
  }
  if (placed > 0 && screen.panels != placedOn) {
    // The banners of the screen the player has left go with it, the one on screen first.
    if (NotificationObject* shown = shownBanner.Get()) shown->Withdraw();
    shownBanner = {};
    notificationsInOrder.erase(notificationsInOrder.begin(),
                               notificationsInOrder.begin() + static_cast<std::ptrdiff_t>(placed));
    placed = 0;
    RestartWaitAndShow();
  }
  if (placed < notificationsInOrder.size()) {
    placed = notificationsInOrder.size();
    placedOn = std::move(screen.panels);
  }
}

void NotificationSystemBehaviour::Update() {
  // A full-screen presentation begins: the banner on screen is taken back (it stays first in the
  // queue, so it is shown in full once the presentation closes).
  const bool held = settings.holdBanners && settings.holdBanners();
  if (held && !wasHeld) {
    if (NotificationObject* shown = shownBanner.Get(); shown && !shown->IsClosed()) {
      shown->GetNode().Destroy();
      shownBanner = {};
      RestartWaitAndShow();
    }
    // What waits belongs to the screen after the presentation.
    placed = 0;
  }
  wasHeld = held;
  if (!held) FollowTheScreen();

  // A banner on screen when the player leaves the game fades out of sight until the player is
  // back; it keeps its time, so the queue goes on as before.
  engine::Node& root = settings.notificationsRoot ? *settings.notificationsRoot : GetNode();
  if (auto* group = root.GetComponent<engine::OpacityGroup>()) {
    const float alpha = InGame() ? 1.0f : 0.0f;
    if (group->Alpha() != alpha) group->SetAlpha(alpha);
  }
}

}  // namespace game
