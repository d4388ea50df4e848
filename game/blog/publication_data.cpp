#include "game/blog/publication_data.hpp"

#include <nlohmann/json.hpp>

#include "engine/save/checked_number.hpp"
#include "game/core/actions/blog_actions.hpp"
#include "game/core/actions/notification_actions.hpp"
#include "game/core/bus/publisher_subscriber.hpp"
#include "game/core/save_keys.hpp"

namespace game {
namespace {

// A record saved as anything but an object is damaged: throwing lets the store report it and
// answer with the caller's default.
void RequireObject(const nlohmann::json& json) {
  (void)json.get_ref<const nlohmann::json::object_t&>();
}

// A missing or null field keeps its default; a field of the wrong type throws (as above).
template <class T>
void Read(const nlohmann::json& json, const char* name, T& field) {
  const auto found = json.find(name);
  if (found == json.end() || found->is_null()) return;
  if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) {
    field = engine::CheckedNumber<T>(*found);
  } else {
    found->get_to(field);
  }
}

}  // namespace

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
  return PublicationName.empty() && PublicationContentText.empty() &&
         TimeInSecondsToPublish <= 0.0f && RemainTimeInSeconds <= 0.0f &&
         CommentsInQueueList.empty() && PostedCommentsList.empty();
}

void PublicationData::PublishCommentFromQueue() {
  if (CommentsInQueueList.empty()) return;
  PostedCommentsList.push_back(CommentsInQueueList.front());
  // A copy: a handler may change this publication while the record is delivered.
  const CommentsForm comment = PostedCommentsList.back();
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
  RequireObject(json);
  publication = PublicationData{};
  Read(json, "PublicationName", publication.PublicationName);
  if (const auto found = json.find("ChapterIndex"); found != json.end() && !found->is_null())
    publication.ChapterIndex =
        engine::CheckedNumber<int>(*found, 0, SaveKeys::MaxSavedChapterIndex);
  Read(json, "PublicationContentText", publication.PublicationContentText);
  Read(json, "CommentsInQueueList", publication.CommentsInQueueList);
  Read(json, "PostedCommentsList", publication.PostedCommentsList);
  Read(json, "TimeInSecondsToPublish", publication.TimeInSecondsToPublish);
  Read(json, "RemainTimeInSeconds", publication.RemainTimeInSeconds);
  Read(json, "IsNewContent", publication.IsNewContent);
  Read(json, "IsDirty", publication.IsDirty);
}

}  // namespace game
