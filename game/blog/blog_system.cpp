#include "game/blog/blog_system.hpp"

#include <fmt/format.h>

#include "game/story/seam_log.hpp"

namespace game {
namespace {
struct BlogState {
  std::string currentPublicationName;
  bool queued = false;
  float queuedRemaining = 0.0f;
};
BlogState& State() {
  static BlogState state;
  return state;
}
}  // namespace

void BlogSystem::InitializeBlogState(const std::string& publicationName) {
  State().currentPublicationName = publicationName;
  SeamLog::Record("BlogSystem.InitializeBlogState(" + publicationName + ")");
}

void BlogSystem::AddComments(const std::vector<std::string>& lines) {
  std::string joined;
  for (const std::string& line : lines) joined += (joined.empty() ? "" : " | ") + line;
  SeamLog::Record("BlogSystem.AddComments(" + joined + ")");
}

void BlogSystem::SetCurrentPublicationInQueue(float timeInSeconds) {
  State().queued = true;
  State().queuedRemaining = timeInSeconds;
  SeamLog::Record(fmt::format("BlogSystem.SetCurrentPublicationInQueue({})", timeInSeconds));
}

bool BlogSystem::IsPostReadyToPublish() {
  // The real system also requires blog mode; the story only asks in blog mode.
  return State().queuedRemaining <= 0.0f;
}

void BlogSystem::PublishCurrentPublication() {
  State().queued = false;
  SeamLog::Record("BlogSystem.PublishCurrentPublication()");
}

bool BlogSystem::IsPublicationInQueue() { return State().queued; }

const std::string& BlogSystem::CurrentPublicationName() { return State().currentPublicationName; }

void BlogSystem::OnChapterComplete() {
  State() = BlogState();
  SeamLog::Record("BlogSystem.OnChapterComplete()");
}

void BlogSystem::SetQueuedRemainingTime(float seconds) { State().queuedRemaining = seconds; }

}  // namespace game
