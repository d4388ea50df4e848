#pragma once

#include <string>
#include <vector>

#include "game/core/types/comments_form.hpp"

namespace game {

// Turns the comment lines of a script's comment block into a comment tree. A line is
// "@member: code"; leading dots make it a reply: ".." answers the last top-level comment, each
// further dot goes one reply deeper along the last replies. One dot, or none, is top level.
namespace BlogSystemHelper {
std::vector<CommentsForm> ParseComments(const std::vector<std::string>& comments,
                                        const std::string& publicationName);
// A uniform random integer in [low, high], from the blog's own generator.
int RandomInt(int low, int high);
// A uniform random float in [0, 1].
float RandomUnit();
}  // namespace BlogSystemHelper

}  // namespace game
