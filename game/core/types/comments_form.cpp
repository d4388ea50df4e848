#include "game/core/types/comments_form.hpp"

#include <nlohmann/json.hpp>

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
  if (const auto found = json.find(name); found != json.end() && !found->is_null())
    found->get_to(field);
}

}  // namespace

void to_json(nlohmann::json& json, const CommentsForm& comment) {
  json = nlohmann::json{{"PublicationName", comment.PublicationName},
                        {"MemberName", comment.MemberName},
                        {"IconIndex", comment.IconIndex},
                        {"CommentText", comment.CommentText},
                        {"ChildComments", comment.ChildComments}};
}

void from_json(const nlohmann::json& json, CommentsForm& comment) {
  RequireObject(json);
  comment = CommentsForm{};
  Read(json, "PublicationName", comment.PublicationName);
  Read(json, "MemberName", comment.MemberName);
  Read(json, "IconIndex", comment.IconIndex);
  Read(json, "CommentText", comment.CommentText);
  Read(json, "ChildComments", comment.ChildComments);
}

}  // namespace game
