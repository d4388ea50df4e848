#pragma once

#include <string>
#include <vector>

namespace game {

// One reader's comment under a publication.
struct CommentsForm {
  std::string PublicationName = {};
  std::string MemberName = {};  // as written in the script, with its leading "@"; empty for a narrator line
  int IconIndex = 0;       // avatar index, 0..5
  std::string CommentText = {};  // already translated
  std::vector<CommentsForm> ChildComments = {};  // replies

  bool operator==(const CommentsForm&) const = default;
};

}  // namespace game
