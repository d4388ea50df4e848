/*
 * Runs the blog's two waits as routines on one node: the countdown of the queued post and the
 * pause before a comment appears. Bus messages start and stop them, and CheckOfflineTime picks the
 * one to run, a queued post going before any comment. The post's remaining seconds are read from
 * BlogSystem, while the comment pause lives here in currentTime, so stopping the routines loses
 * neither. The publishing itself is left to BlogSystem.
 */
#include "game/blog/blog_system_behaviour.hpp"

#include <fmt/format.h>

#include "engine/log/log.hpp"
#include "engine/save/save_store.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/scene.hpp"
#include "engine/time/time.hpp"
#include "game/blog/blog_system.hpp"
#include "game/blog/blog_system_helper.hpp"
#include "game/core/actions/blog_actions.hpp"
#include "game/core/actions/core_actions.hpp"
#include "game/core/actions/notification_actions.hpp"
#include "game/core/bus/publisher_subscriber.hpp"
#include "game/core/game_services.hpp"
#include "game/core/game_state_system.hpp"
#include "game/core/offline_system.hpp"
#include "game/core/save_keys.hpp"
#include "game/localization/interface_texts.hpp"

namespace game {

void BlogSystemBehaviour::Awake() {
  // A repeated Awake finds the list filled and does not subscribe the handlers a second time.
  if (subscriptions.Empty()) {
    subscriptions.Add<SaveGameDataAction>({this, &BlogSystemBehaviour::OnSaveGameData}, false);
    subscriptions.Add<BecomeOfflineAction>({this, &BlogSystemBehaviour::OnBecomeOffline}, false);
    subscriptions.Add<BecomeOnlineAction>({this, &BlogSystemBehaviour::OnBecomeOnline}, false);
    subscriptions.Add<PublishQueuedPublicationNowAction>(
        {this, &BlogSystemBehaviour::OnPublishQueuedPublicationNow}, false);
    subscriptions.Add<CheckBlogQueuesAction>({this, &BlogSystemBehaviour::OnCheckBlogQueues},
                                             false);
  }
  engine::Log::Information("BlogSystemBehaviour is initialized.");
}

void BlogSystemBehaviour::OnDestroy() { Unsubscribe(); }

void BlogSystemBehaviour::Unsubscribe() { subscriptions.Clear(); }

float BlogSystemBehaviour::FrameSeconds() const {
  const engine::Scene* scene = GetNode().GetScene();
  return scene ? scene->GetTime().UnscaledDeltaTime() : 0.0f;
}

void BlogSystemBehaviour::StopEverything() {
  StopAllRoutines();
  // A stopped timer never reaches its own last line, and with the flag left set the next
  // PublicationTimer would return at once.
  isPublicationTimerRunning = false;
}

void BlogSystemBehaviour::StartPublicationTimer() { StartRoutine(PublicationTimer(this)); }

void BlogSystemBehaviour::PublishNextCommentFromQueue() {
  // A pause cut short goes on where it stopped: 18 seconds halted after 5 resume at 13.
  if (currentTime <= 0.0f)
    currentTime =
        static_cast<float>(BlogSystemHelper::RandomInt(MinimumCommentPause, MaximumCommentPause));
  StartRoutine(CommentRelease(this));
}

void BlogSystemBehaviour::ResetBehaviour() {
  StopEverything();
  currentTime = 0.0f;
  offlineTime = 0.0f;
  GameServices::Store().Delete(SaveKeys::BlogSavedCurrentPublicationInQueue);
}

void BlogSystemBehaviour::OnSaveGameData() { StopEverything(); }

void BlogSystemBehaviour::OnBecomeOffline() {
  // Asked before StopEverything, which clears the flag.
  if (isPublicationTimerRunning) {
    PublisherSubscriber::Publish(AddNotificationAction{
        "Blog", InterfaceTexts::Get("blogPublishedTitle"), InterfaceTexts::Get("blogPublishedText"),
        BlogSystem::PublicationInQueueRemainTime()});
  }
  // The comment pause keeps what is left of it.
  StopEverything();
}

void BlogSystemBehaviour::OnBecomeOnline() {
  offlineTime = OfflineSystem::OfflineTime();
  CheckOfflineTime();
}

void BlogSystemBehaviour::OnPublishQueuedPublicationNow() {
  // Stopped first, so a running countdown cannot publish the post as well.
  StopAllRoutines();
  BlogSystem::PublishCurrentPublicationInQueue();
  isPublicationTimerRunning = false;
}

void BlogSystemBehaviour::OnCheckBlogQueues() {
  // Stopped first, so that a queue still running is not counted down twice.
  StopEverything();
  offlineTime = 0.0f;
  CheckOfflineTime();
}

void BlogSystemBehaviour::CheckOfflineTime() {
  if (BlogSystem::IsPublicationInQueue()) {
    // With 300 seconds left and 120 spent away, the timer starts at 180. Once nothing is left it
    // still starts, skips its loop and goes straight to publishing.
    BlogSystem::UpdateCurrentPublicationInQueueTime(offlineTime);
    StartPublicationTimer();
    // Comments resume once the queued post has gone out.
    return;
  }
  if (BlogSystem::AreAnyCommentsInQueue()) PublishNextCommentFromQueue();
}

engine::Routine BlogSystemBehaviour::PublicationTimer(BlogSystemBehaviour* self) {
  if (self->isPublicationTimerRunning) co_return;
  self->isPublicationTimerRunning = true;
  // The queued post is read anew at every step: a replaced post is counted down instead.
  while (BlogSystem::PublicationInQueueRemainTime() > 0.0f) {
    BlogSystem::UpdateCurrentPublicationInQueueTime(self->FrameSeconds());
    co_await engine::WaitFrame{};
  }
  // A post whose time ran out elsewhere waits here for the Game state, with the flag still set, so
  // no second timer can start meanwhile.
  co_await engine::WaitUntil{[] { return GameStateSystem::CurrentState() == GameState::Game; }};
  BlogSystem::PublishCurrentPublicationInQueue();
  self->isPublicationTimerRunning = false;
}

engine::Routine BlogSystemBehaviour::CommentRelease(BlogSystemBehaviour* self) {
  co_await engine::WaitFrame{};
  while (self->currentTime > 0.0f) {
    self->currentTime -= self->FrameSeconds();
    co_await engine::WaitFrame{};
  }
  // The last subtraction usually overshoots below zero; zero reads as no pause pending and makes
  // PublishNextCommentFromQueue draw a new one.
  self->currentTime = 0.0f;
  BlogSystem::PublishCommentFromQueue();
  const bool more = BlogSystem::AreAnyCommentsInQueue();
  engine::Log::Information(
      fmt::format("BlogSystemBehaviour: AreAnyCommentsInQueue: {0}", more ? "True" : "False"));
  // Each run releases one comment, then hands over to a fresh routine.
  if (more) self->PublishNextCommentFromQueue();
}

}  // namespace game
