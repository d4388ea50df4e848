#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/types/command_type.hpp"
#include "game/core/types/story_line.hpp"

namespace game {

// Turns each line of a chapter script into a line to show, or runs the command it embeds between
// "$" signs. Multi-line blocks (messages, old messages, comments) are collected across calls: the
// open block is state that lives from line to line and from chapter to chapter.
class StoryLinesParser {
 public:
  // The driver's entry for every line: the line to show, or none for a command or a block line.
  static std::optional<StoryLine> ParseToStoryLine(std::string_view line);
  // A line without speaker: its translated text, or none after running a command or feeding a
  // block.
  static std::optional<std::string> CheckStoryLine(std::string_view line);
  static ChoiceForm ParseChoice(std::string_view choiceText);
  // The choice's text as the author wrote it (Russian), whatever language is selected.
  static std::string AuthoredChoiceText(std::string_view choiceText);
  // Leaves the phone (or the blog) for the in-person scene.
  static void SetInPerson();

  // Splits a command's parameter text into `count` pieces; surplus pieces join the last one.
  static std::vector<std::string> CheckParameters(std::string_view parameterText, size_t count);

  static bool IsAnyBlockOpen();
  // Drops any block left open (a new game, or a test that starts from a clean parser).
  static void ResetBlocks();

 private:
  static void RunCommand(std::string_view line);
  static void ExecuteCommand(CommandType command, std::string_view parameterText,
                             std::string_view line);
  static void OpenMessages(std::string_view line, std::string_view keyword, bool oldMessages);
  static void OneLineMessages(std::string_view line, std::string_view keyword, bool oldMessages);
  static void FeedMessages(std::string_view line, bool oldMessages);
  static void OpenComments(std::string_view line);
  static void FeedComments(std::string_view line);
  static void OneLineComment(std::string_view line);
};

}  // namespace game
