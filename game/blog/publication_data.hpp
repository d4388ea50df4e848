#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "game/core/types/comments_form.hpp"

namespace game {

// One blog post: its lines, the comments still to appear and those already shown, and the
// countdown while it waits in the publication queue. A value record: copies share nothing.
struct PublicationData {
  std::string PublicationName = {};  // translated display name; also the post's key
  int ChapterIndex = 0;              // chapter in which the post was started
  std::vector<std::string> PublicationContentText = {};
  std::vector<CommentsForm> CommentsInQueueList = {};  // in release order
  std::vector<CommentsForm> PostedCommentsList = {};   // in the order they appeared
  float TimeInSecondsToPublish = 0.0f;                 // the full queue delay; 0 once out
  float RemainTimeInSeconds = 0.0f;                    // not clamped: time away can take it below 0
  bool IsNewContent = false;
  bool IsDirty = false;  // comments appeared since the player last opened the post

  PublicationData() = default;
  // The two times come before the two comment lists.
  PublicationData(std::string publicationName, int chapterIndex,
                  std::vector<std::string> publicationContentText, float timeInSecondsToPublish,
                  float remainTimeInSeconds, std::vector<CommentsForm> commentsInQueueList,
                  std::vector<CommentsForm> postedCommentsList, bool isNewContent, bool isDirty);

  bool IsEmpty() const;
  bool AreCommentsInQueue() const { return !CommentsInQueueList.empty(); }
  // Moves the first queued comment to the posted ones and announces it (the comment, then the
  // blog's marker path). The queue must not be empty.
  void PublishCommentFromQueue();
  void SetPublicationNotDirty() { IsDirty = false; }
  // Name, lines, comments and times cleared; chapter index and flags kept.
  void ResetData();

  bool operator==(const PublicationData&) const = default;
};

void to_json(nlohmann::json& json, const PublicationData& publication);
void from_json(const nlohmann::json& json, PublicationData& publication);

}  // namespace game
