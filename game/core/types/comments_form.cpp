/*
 * Writes a comment with its tree of replies to JSON and reads it back, both by recursion through
 * ChildComments.
 */
#include "game/core/types/comments_form.hpp"

#include <nlohmann/json.hpp>

#include "engine/save/checked_number.hpp"

namespace game {

void to_json(nlohmann::json& json, const CommentsForm& comment) {
  // Converting the ChildComments vector calls this function again for each reply, and a comment
  // without replies ends the recursion with an empty array.
  json = nlohmann::json{{"PublicationName", comment.PublicationName},
                        {"MemberName", comment.MemberName},
                        {"IconIndex", comment.IconIndex},
                        {"CommentText", comment.CommentText},
                        {"ChildComments", comment.ChildComments}};
}

void from_json(const nlohmann::json& json, CommentsForm& comment) {
  engine::RequireSavedObject(json);
  // Resetting first keeps a reused object from carrying old texts or replies into fields the
  // record lacks.
  comment = CommentsForm{};
  engine::ReadSavedField(json, "PublicationName", comment.PublicationName);
  engine::ReadSavedField(json, "MemberName", comment.MemberName);
  engine::ReadSavedField(json, "IconIndex", comment.IconIndex);
  engine::ReadSavedField(json, "CommentText", comment.CommentText);
  engine::ReadSavedField(json, "ChildComments", comment.ChildComments);
}

}  // namespace game
