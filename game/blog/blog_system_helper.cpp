#include "game/blog/blog_system_helper.hpp"

#include "engine/log/log.hpp"
#include "game/core/random_service.hpp"
#include "game/story/story_lines_parser.hpp"

namespace game::BlogSystemHelper {
namespace {

// The number of characters (not bytes) of a UTF-8 text.
size_t CharacterCount(std::string_view text) {
  size_t count = 0;
  for (unsigned char c : text)
    if ((c & 0xC0) != 0x80) ++count;
  return count;
}

}  // namespace

int RandomInt(int low, int high) { return RandomService::Int(low, high); }

float RandomUnit() { return RandomService::Unit(); }

std::vector<CommentsForm> ParseComments(const std::vector<std::string>& comments,
                                        const std::string& publicationName) {
  std::vector<CommentsForm> result;
  for (const std::string& original : comments) {
    std::string line = original;
    size_t depth = 0;
    if (!line.empty() && line.front() == '.') {
      const size_t firstAt = line.find('@');
      if (firstAt == std::string::npos) {
        engine::Log::Warning("Blog: a reply line without a member is skipped: " + original);
        continue;
      }
      // Everything after the dots keeps its own "@" signs.
      depth = CharacterCount(std::string_view(line).substr(0, firstAt));
      line = line.substr(firstAt);
    }
    const std::optional<StoryLine> parsed = StoryLinesParser::ParseToStoryLine(line);
    if (!parsed) continue;
    CommentsForm comment{
        publicationName, parsed->MemberName, RandomInt(0, 5), parsed->MessageText, {}};
    if (depth < 2 || result.empty()) {
      // A reply with nothing to answer yet stays visible as a comment of its own.
      result.push_back(std::move(comment));
      continue;
    }
    CommentsForm* node = &result.back();
    for (size_t step = 1; step < depth; ++step) {
      if (!node->ChildComments.empty()) node = &node->ChildComments.back();
    }
    node->ChildComments.push_back(std::move(comment));
  }
  return result;
}

}  // namespace game::BlogSystemHelper
