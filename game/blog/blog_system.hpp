#pragma once

#include <string>
#include <vector>

#include "engine/ui/event.hpp"
#include "game/blog/publication_data.hpp"

namespace game {

class BlogSystemBehaviour;

// The process-wide owner of the blog: the post being written (the current publication), the
// post waiting for its timer (the queued publication) and the posts that are out, in the
// order they went out. Story commands drive it, the blog panels read it, and its per-frame
// half BlogSystemBehaviour counts the queue down and lets comments appear. Main thread only.
class BlogSystem {
 public:
  // Once per process: creates the per-frame object "Blog System Behaviour" and empties the
  // current and queued publications. Part of the first chapter opening, before loading.
  static void Initialize();
  static bool IsInitialized();
  // Installs the blog's save steps, the replay trimming and the phone's "anything to read"
  // query. Idempotent; called before the game starts (the scene registration does it).
  static void InstallHooks();
  // Fills in the story's link to this system (StoryLinks), before the story runs.
  static void InstallStoryLink();

  static bool IsPublicationInQueue();
  static bool AreAnyCommentsInQueue();
  static float PublicationInQueueRemainTime();
  // Counts the queued post down and tells the remaining-time listeners.
  static void UpdateCurrentPublicationInQueueTime(float decreaseTimeValue);
  // Blog mode, and nothing counts down (nothing queued or its time is over).
  static bool IsPostReadyToPublish();
  static bool AreThereUnSeenComments();
  // Clears the unseen-comments flag of the first post with that name; callers pass false.
  static void ChangePublicationDirtyState(const std::string& publicationName, bool isDirty);
  // The current post's lines become `postContentLines`.
  static void ReFillPost(std::vector<std::string> postContentLines);

  static const PublicationData& CurrentPublication();
  static const PublicationData& CurrentPublicationInQueue();
  static const std::vector<PublicationData>& PublicationsList();
  static const std::string& CurrentPublicationName();
  // Loading only: the two publications are replaced; the list is taken only while no post is
  // in memory (loading never merges).
  static void ReplaceCurrentPublication(PublicationData publication);
  static void ReplaceCurrentPublicationInQueue(PublicationData publication);
  static void SetPublicationsList(const std::vector<PublicationData>& publications);

  // Starts a post (a post already being written is kept) and opens the writer.
  static void InitializeBlogState(const std::string& publicationName);
  // Comment lines of the script, parsed and queued under the current post.
  static void AddComments(const std::vector<std::string>& lines);
  // The current post goes to the queue for `timeInSeconds` of real time.
  static void SetCurrentPublicationInQueue(float timeInSeconds);
  // The current post goes out at once.
  static void PublishCurrentPublication();
  // The queued post goes out (its time is over, or the publish-now button).
  static void PublishCurrentPublicationInQueue();
  // One comment of the oldest post that still has some appears.
  static void PublishCommentFromQueue();
  // Replaying chapter `chapterIndex`: its posts and the later ones go, and the timing stops.
  static void RemoveAllPublicationsBeforeChapter(int chapterIndex);
  // The chapter (or its ending) is over: nothing is written or queued any more.
  static void OnChapterComplete();

  // Told the queued post's remaining seconds at every step of its countdown.
  static engine::Event<float>& UpdateCurrentPublicationInQueueRemainTimeAction();
  // The per-frame object, or null without a scene.
  static BlogSystemBehaviour* Behaviour();

  // As at process start; the hooks stay installed (test fixtures).
  static void ResetForTests();
};

}  // namespace game
