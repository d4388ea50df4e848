#pragma once

#include "engine/routines/routine.hpp"
#include "engine/scene/component.hpp"
#include "game/core/bus/subscriptions.hpp"

namespace game {

// The timing half of the blog, on its own per-frame object: counts the queued post down in
// real time and publishes it when its time is over, and lets the comments of published posts
// appear one at a time after a random pause of 15 to 24 seconds. Time away is credited to the
// queued post, never to a comment pause.
class BlogSystemBehaviour : public engine::ComponentOf<BlogSystemBehaviour> {
 public:
  static constexpr int MinimumCommentPause = 15;
  static constexpr int MaximumCommentPause = 24;

  void StartPublicationTimer();
  // A new pause when none is pending, then a routine that releases one comment after it.
  void PublishNextCommentFromQueue();
  // Every routine stopped, the pause and the time away forgotten, "BSCPIQ" deleted.
  void ResetBehaviour();

  void OnSaveGameData();
  void OnBecomeOffline();
  void OnBecomeOnline();
  void OnPublishQueuedPublicationNow();
  void OnCheckBlogQueues();
  void CheckOfflineTime();

  bool IsPublicationTimerRunning() const { return isPublicationTimerRunning; }
  // Seconds left before the next comment; 0 when no pause is pending.
  float CommentPauseLeft() const { return currentTime; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  static engine::Routine PublicationTimer(BlogSystemBehaviour* self);
  static engine::Routine CommentRelease(BlogSystemBehaviour* self);
  float FrameSeconds() const;
  void StopEverything();
  void Unsubscribe();

  bool isPublicationTimerRunning = false;
  float currentTime = 0.0f;
  float offlineTime = 0.0f;
  Subscriptions subscriptions;
};

}  // namespace game
