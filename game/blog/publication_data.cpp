/*
 * Holds the behaviour of a blog post record: releasing its waiting comments one at a time,
 * clearing it, and converting it to and from JSON for the save. A comment moves from the queue
 * list to the posted list, and listeners are told only after both lists are up to date. IsEmpty
 * and ResetData cover the same fields, so a record that was just reset counts as empty. The two
 * JSON functions must use the same keys.
 */
#include "game/blog/publication_data.hpp"

#include <nlohmann/json.hpp>

#include "engine/save/checked_number.hpp"
#include "game/core/actions/blog_actions.hpp"
#include "game/core/actions/notification_actions.hpp"
#include "game/core/bus/publisher_subscriber.hpp"
#include "game/core/save_keys.hpp"

namespace game {

// The initialisers follow the order in which the members are declared, not that of the parameters,
// where the times precede the comment lists.
PublicationData::PublicationData(std::string publicationName, int chapterIndex,
                                 std::vector<std::string> publicationContentText,
                                 float timeInSecondsToPublish, float remainTimeInSeconds,
                                 std::vector<CommentsForm> commentsInQueueList,
                                 std::vector<CommentsForm> postedCommentsList, bool isNewContent,
                                 bool isDirty)
    : PublicationName(std::move(publicationName)),
      ChapterIndex(chapterIndex),
      PublicationContentText(std::move(publicationContentText)),
      CommentsInQueueList(std::move(commentsInQueueList)),
      PostedCommentsList(std::move(postedCommentsList)),
      TimeInSecondsToPublish(timeInSecondsToPublish),
      RemainTimeInSeconds(remainTimeInSeconds),
      IsNewContent(isNewContent),
      IsDirty(isDirty) {}

bool PublicationData::IsEmpty() const {
  // Chapter index and flags are not looked at, and a remaining time below zero counts the same as
  // zero.
  return PublicationName.empty() && PublicationContentText.empty() &&
         TimeInSecondsToPublish <= 0.0f && RemainTimeInSeconds <= 0.0f &&
         CommentsInQueueList.empty() && PostedCommentsList.empty();
}

void PublicationData::PublishCommentFromQueue() {
  // With an empty queue nothing moves and nothing is published.
  if (CommentsInQueueList.empty()) return;
  PostedCommentsList.push_back(CommentsInQueueList.front());
  // A copy: a handler may change this publication while the record is delivered.
  const CommentsForm comment = PostedCommentsList.back();
  // Removed before publishing, so a handler that reads the lists sees the finished move: queue [A,
  // B] and posted [] have become [B] and [A].
  CommentsInQueueList.erase(CommentsInQueueList.begin());
  PublisherSubscriber::Publish(ShowAddedPublicationCommentAction{comment});
  PublisherSubscriber::Publish(ShowMarkerPathAction{SystemsTag::Blog});
}

void PublicationData::ResetData() {
  PublicationName.clear();
  PublicationContentText.clear();
  CommentsInQueueList.clear();
  PostedCommentsList.clear();
  TimeInSecondsToPublish = 0.0f;
  RemainTimeInSeconds = 0.0f;
}

void to_json(nlohmann::json& json, const PublicationData& publication) {
  // A key changed here must change in from_json too, or the field is no longer found on loading.
  json = nlohmann::json{{"PublicationName", publication.PublicationName},
                        {"ChapterIndex", publication.ChapterIndex},
                        {"PublicationContentText", publication.PublicationContentText},
                        {"CommentsInQueueList", publication.CommentsInQueueList},
                        {"PostedCommentsList", publication.PostedCommentsList},
                        {"TimeInSecondsToPublish", publication.TimeInSecondsToPublish},
                        {"RemainTimeInSeconds", publication.RemainTimeInSeconds},
                        {"IsNewContent", publication.IsNewContent},
                        {"IsDirty", publication.IsDirty}};
}

void from_json(const nlohmann::json& json, PublicationData& publication) {
  engine::RequireSavedObject(json);
  // Starts from a default record, so nothing of the target's earlier content survives the load.
  publication = PublicationData{};
  engine::ReadSavedField(json, "PublicationName", publication.PublicationName);
  // The chapter index is the one field read with limits, 0 to MaxSavedChapterIndex.
  engine::ReadSavedField(json, "ChapterIndex", publication.ChapterIndex, 0,
                         SaveKeys::MaxSavedChapterIndex);
  engine::ReadSavedField(json, "PublicationContentText", publication.PublicationContentText);
  engine::ReadSavedField(json, "CommentsInQueueList", publication.CommentsInQueueList);
  engine::ReadSavedField(json, "PostedCommentsList", publication.PostedCommentsList);
  engine::ReadSavedField(json, "TimeInSecondsToPublish", publication.TimeInSecondsToPublish);
  engine::ReadSavedField(json, "RemainTimeInSeconds", publication.RemainTimeInSeconds);
  engine::ReadSavedField(json, "IsNewContent", publication.IsNewContent);
  engine::ReadSavedField(json, "IsDirty", publication.IsDirty);
}

}  // namespace game
