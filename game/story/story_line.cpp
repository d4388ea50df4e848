/*
 * Turns one «member: code» script line into a chat message with translated text and appends it to
 * the form, keeping the speaker token as written.
 */
#include "game/story/story_line.hpp"

#include "engine/log/log.hpp"
#include "game/localization/composed_line.hpp"
#include "game/localization/localization_manager.hpp"
#include "game/localization/string_utilities.hpp"

namespace game {

bool SendStoryLineForm::AddStoryLine(std::string_view line) {
  std::vector<std::string> pieces = text::Split(line, ":");
  if (pieces.size() < 2 || text::IsBlankOrEmpty(pieces[1])) {
    engine::Log::Error("Story line skipped: a message line needs «member: code»: " + text::Trim(line));
    return false;
  }
  std::string code = pieces[1];
  if (text::StartsWith(code, " ")) code = composed::CodeAfterSpeaker(code);
  std::string message = LocalizationManager::GetTextByCode(code);
  // Later pieces are joined back, spaced: "A:c1:x" becomes the text of c1 followed by " : x".
  for (size_t i = 2; i < pieces.size(); ++i) message += " : " + pieces[i];
  StoryLines.push_back({pieces[0], std::move(message)});
  return true;
}

}  // namespace game
