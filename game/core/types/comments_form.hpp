#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace game {

// One reader's comment under a publication, with its replies nested.
struct CommentsForm {
  std::string PublicationName = {};
  std::string MemberName =
      {};             // as written in the script, with its leading "@"; empty for a narrator line
  int IconIndex = 0;  // avatar index, 0..5
  std::string CommentText = {};                  // already translated
  std::vector<CommentsForm> ChildComments = {};  // replies

  bool operator==(const CommentsForm&) const = default;
};

// Saved by field name; a missing field reads as its default.
void to_json(nlohmann::json& json, const CommentsForm& comment);
void from_json(const nlohmann::json& json, CommentsForm& comment);

}  // namespace game
