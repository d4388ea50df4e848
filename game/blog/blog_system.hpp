#pragma once

#include <string>
#include <vector>

namespace game {

// Placeholder of the blog system: only what the story already calls. The blog's owner replaces
// this file and its .cpp with the real system (publications, comment queue, saving).
class BlogSystem {
 public:
  static void InitializeBlogState(const std::string& publicationName);
  static void AddComments(const std::vector<std::string>& lines);
  static void SetCurrentPublicationInQueue(float timeInSeconds);
  // Blog mode with nothing queued, or the queued post's time has run out.
  static bool IsPostReadyToPublish();
  static void PublishCurrentPublication();
  static bool IsPublicationInQueue();
  static const std::string& CurrentPublicationName();
  static void OnChapterComplete();

  // Placeholder only: lets tests run the queued post's remaining time out.
  static void SetQueuedRemainingTime(float seconds);
};

}  // namespace game
