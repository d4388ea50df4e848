/*
 * Reads chapter script lines one at a time, either yielding text to show or running the command
 * written between "$" signs. A line enters through ParseToStoryLine, which separates the speaker,
 * and passes to CheckStoryLine, which translates plain text, feeds an open block or hands a
 * command to RunCommand and ExecuteCommand. Blocks span several calls, so their contents and flags
 * sit in one ParserState shared by the static methods. An open block takes each non-blank line
 * until one containing ")$" delivers it, so ResetBlocks must run before an unrelated script is
 * read. Choices are parsed apart and leave that state alone.
 */
#include "game/story/story_lines_parser.hpp"

#include <charconv>

#include "engine/log/log.hpp"
#include "game/core/content_place.hpp"
#include "game/core/process_state.hpp"
#include "game/localization/composed_line.hpp"
#include "game/localization/localization_manager.hpp"
#include "game/localization/string_utilities.hpp"
#include "game/story/command_table.hpp"
#include "game/story/story_commands.hpp"

namespace game {
namespace {

constexpr std::string_view kSendMessages = "$SendMessages(";
constexpr std::string_view kAddOldMessages = "$AddOldMessages(";
constexpr std::string_view kSendComments = "$SendComments(";
constexpr std::string_view kSetChoice = "$SetChoice(";
constexpr std::string_view kClose = ")$";

// The block being collected between calls. An open block takes the very lines that would open
// another one, so at most one of the three flags is set at a time.
struct ParserState {
  bool isCommandCommentsInitialized = false;
  bool isCommandAddMessagesInitialized = false;
  bool isCommandAddOldMessagesInitialized = false;
  SendStoryLineForm sendMessage;
  SendStoryLineForm oldMessages;
  std::vector<std::string> sendComments;
};

ParserState& State() { return ProcessState::Current().Get<ParserState>(); }

// The line's .ink place, " (chapters/chapter_01.ink:17)", when the sheets know it.
std::string PlaceOf(std::string_view line) {
  const std::string place = LocalizationManager::SourcePlaceOf(line);
  return place.empty() ? place : " (" + place + ")";
}

void Skip(std::string_view reason, std::string_view line) {
  engine::Log::Error("Story line skipped: " + std::string(reason) + ": " + text::Trim(line) +
                     PlaceOf(line));
}

// Adds a message line «member: code» to the form, translating the code. A line with no ":" or
// nothing after it is logged and not added.
void AddStoryLine(SendStoryLineForm& form, std::string_view line) {
  std::vector<std::string> pieces = text::Split(line, ":");
  if (pieces.size() < 2 || text::IsBlankOrEmpty(pieces[1])) {
    engine::Log::Error("Story line skipped: a message line needs «member: code»: " +
                       text::Trim(line));
    return;
  }
  std::string code = pieces[1];
  if (text::StartsWith(code, " ")) code = composed::CodeAfterSpeaker(code);
  std::string message = LocalizationManager::GetTextByCode(code);
  // Only the second piece is a code. Anything after a further ":" is appended untranslated, so
  // "A:c1:5" ends in " : 5".
  for (size_t i = 2; i < pieces.size(); ++i) message += " : " + pieces[i];
  form.StoryLines.push_back({pieces[0], std::move(message)});
}

// Splits at ":" keeping the first piece apart; later pieces are glued back with `glue`.
std::pair<std::string, std::optional<std::string>> SplitFirst(std::string_view s,
                                                              std::string_view separator,
                                                              std::string_view glue) {
  // The glue may differ from the separator: "a,b,c" split at "," with glue ", " gives "a" and "b,
  // c".
  std::vector<std::string> pieces = text::Split(s, separator);
  if (pieces.size() < 2) return {pieces[0], std::nullopt};
  std::string rest = pieces[1];
  for (size_t i = 2; i < pieces.size(); ++i) rest += std::string(glue) + pieces[i];
  return {pieces[0], rest};
}

// Accepts a number that fills the whole trimmed text: "2.5" and "+3" give 2.5 and 3, while "5s"
// and an empty text give none.
std::optional<float> ParseSeconds(std::string_view textValue) {
  std::string trimmed = text::Trim(textValue);
  // std::from_chars does not take a leading plus, so it is removed first.
  if (!trimmed.empty() && trimmed[0] == '+') trimmed.erase(0, 1);
  float value = 0;
  auto [end, error] = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), value);
  if (trimmed.empty() || error != std::errc() || end != trimmed.data() + trimmed.size())
    return std::nullopt;
  return value;
}

// The parameters a command line must give (blocks and special choices are read apart).
size_t ParameterCount(CommandType command) {
  const CommandInfo& info = InfoOf(command);
  // Zero for the other shapes makes ExecuteCommand skip both the split and the count check.
  return info.Shape == CommandInfo::Form::Parameters ? info.Parameters.size() : 0;
}

bool HasTableEntry(CommandType command) {
  return command != CommandType::SetChoice && command != CommandType::SendMessages &&
         command != CommandType::AddOldMessages && command != CommandType::SendComments;
}

}  // namespace

// Decides who speaks, then leaves translation and commands to CheckStoryLine. For "A:c1" the
// speaker is "A" and c1 is translated; for "c1" the whole line is narration with an empty speaker.
std::optional<StoryLine> StoryLinesParser::ParseToStoryLine(std::string_view line) {
  const std::string trimmed = text::Trim(line);
  // Checked before the speaker split, so a block receives its "member: code" lines whole.
  if (IsAnyBlockOpen()) {
    CheckStoryLine(line);
    return std::nullopt;
  }
  std::optional<std::string> result;
  // A "$" wins over a ":", since a command's parameters may hold one, as in
  // "$SendMessages(chat,A:c1)$".
  if (text::Contains(trimmed, "$") || !text::Contains(trimmed, ":")) {
    result = CheckStoryLine(trimmed);
    // Narration: a ":" the translator wrote is part of the text, not a speaker's mark.
    if (result && !text::Contains(trimmed, "$")) return StoryLine{"", *result};
  } else {
    auto [speaker, rest] = SplitFirst(trimmed, ":", ":");
    std::string code = *rest;
    if (text::StartsWith(code, " ")) code = composed::CodeAfterSpeaker(code);
    if (text::IsBlankOrEmpty(code)) {
      Skip("nothing after the speaker's \":\"", line);
      return std::nullopt;
    }
    std::optional<std::string> translated = CheckStoryLine(code);
    if (!translated) return std::nullopt;
    result = speaker + ": " + *translated;
  }
  if (!result) return std::nullopt;
  if (!text::Contains(*result, ":")) return StoryLine{"", *result};
  // Only the first ":" separates the speaker. Later ones, such as the one in "A: 10:30", stay in
  // the message because the glue is ":" as well.
  auto [member, message] = SplitFirst(*result, ":", ":");
  if (text::Contains(member, "narrator")) member.clear();
  return StoryLine{member, *message};
}

// Tests the open blocks first, so inside a block a "$" line is fed to the block instead of
// running. The result holds text just for a plain line; blank, block and command lines give none.
std::optional<std::string> StoryLinesParser::CheckStoryLine(std::string_view line) {
  if (text::IsBlankOrEmpty(line)) return std::nullopt;
  ParserState& state = State();
  if (state.isCommandCommentsInitialized) {
    FeedComments(line);
    return std::nullopt;
  }
  if (state.isCommandAddMessagesInitialized) {
    FeedMessages(line, false);
    return std::nullopt;
  }
  if (state.isCommandAddOldMessagesInitialized) {
    FeedMessages(line, true);
    return std::nullopt;
  }
  if (!text::Contains(line, "$")) {
    std::string translated = LocalizationManager::GetTextByCode(line);
    // In a translation that holds "<", ">" and ":", a ":" right after "<" is removed: "<:b>hi"
    // becomes "<b>hi".
    if (text::Contains(translated, "<") && text::Contains(translated, ">") &&
        text::Contains(translated, ":")) {
      translated = text::ReplaceAll(translated, "<:", "<");
    }
    return translated;
  }
  const bool closes = text::Contains(line, kClose);
  if (text::Contains(line, "SendMessages")) {
    closes ? OneLineMessages(line, kSendMessages, false) : OpenMessages(line, kSendMessages, false);
  } else if (text::Contains(line, "SendComments")) {
    closes ? OneLineComment(line) : OpenComments(line);
  } else if (text::Contains(line, "AddOldMessages")) {
    closes ? OneLineMessages(line, kAddOldMessages, true)
           : OpenMessages(line, kAddOldMessages, true);
  } else if (text::Trim(line) != kClose) {
    // A lone ")$" with no block open is passed over by the test above; here it would be logged as
    // a badly enclosed command.
    RunCommand(line);
  }
  return std::nullopt;
}

// Starts a block from a line such as "$SendMessages(chat,A:c1": "chat" names the chat and "A:c1"
// is its first message. A first message that cannot be read is logged and the block opens without
// it.
void StoryLinesParser::OpenMessages(std::string_view line, std::string_view keyword,
                                    bool oldMessages) {
  ParserState& state = State();
  auto [chatName, first] = SplitFirst(text::RemoveAll(line, keyword), ",", ", ");
  SendStoryLineForm form;
  form.ChatName = chatName;
  if (first) {
    AddStoryLine(form, *first);
  } else {
    // The block still opens so that its message lines reach the chat, not the in-person scene.
    engine::Log::Error("Messages block: the opening line has no \",\" after the chat name: " +
                       text::Trim(line));
  }
  (oldMessages ? state.oldMessages : state.sendMessage) = std::move(form);
  (oldMessages ? state.isCommandAddOldMessagesInitialized : state.isCommandAddMessagesInitialized) =
      true;
}

// The closing line adds no message of its own; it delivers what was gathered, even if that is an
// empty list.
void StoryLinesParser::FeedMessages(std::string_view line, bool oldMessages) {
  ParserState& state = State();
  SendStoryLineForm& form = oldMessages ? state.oldMessages : state.sendMessage;
  if (!text::Contains(line, kClose)) {
    AddStoryLine(form, line);
    return;
  }
  // The form is taken out and the flag cleared before the delivering call, so a line parsed during
  // that call is not swallowed by the finished block.
  SendStoryLineForm finished = std::move(form);
  form = {};
  if (oldMessages) {
    state.isCommandAddOldMessagesInitialized = false;
    StoryCommands::AddOldMessages(finished);
  } else {
    state.isCommandAddMessagesInitialized = false;
    StoryCommands::ShowMessages(finished);
  }
}

void StoryLinesParser::OneLineMessages(std::string_view line, std::string_view keyword,
                                       bool oldMessages) {
  auto [chatName, first] =
      SplitFirst(text::RemoveAll(text::RemoveAll(line, keyword), kClose), ",", ", ");
  if (!first) {
    Skip("a message command needs «chat, member: code»", line);
    return;
  }
  SendStoryLineForm form;
  form.ChatName = chatName;
  AddStoryLine(form, *first);
  if (oldMessages) {
    StoryCommands::AddOldMessages(form);
    return;
  }
  std::string logText = "Chat: " + form.ChatName;
  for (const StoryLine& message : form.StoryLines)
    logText += "\n" + message.MemberName + ": \n" + message.MessageText;
  engine::Log::Information(logText);
  StoryCommands::ShowMessages(form);
}

// Text on the opening line counts as a comment only when it contains "@", a test the later lines
// do not have to pass. The block opens either way.
void StoryLinesParser::OpenComments(std::string_view line) {
  ParserState& state = State();
  const std::string first = text::Trim(text::RemoveAll(line, kSendComments));
  state.sendComments.clear();
  if (!first.empty() && text::Contains(first, "@")) state.sendComments.push_back(first);
  state.isCommandCommentsInitialized = true;
}

// Gathers trimmed lines in script order and hands them over together at ")$"; text on the closing
// line is not added.
void StoryLinesParser::FeedComments(std::string_view line) {
  ParserState& state = State();
  if (text::Contains(line, kClose)) {
    state.isCommandCommentsInitialized = false;
    std::vector<std::string> comments = std::move(state.sendComments);
    state.sendComments.clear();
    StoryCommands::AddComments(comments);
    return;
  }
  std::string comment = text::Trim(line);
  if (!comment.empty()) state.sendComments.push_back(std::move(comment));
}

void StoryLinesParser::OneLineComment(std::string_view line) {
  const std::string comment =
      text::Trim(text::RemoveAll(text::RemoveAll(line, kSendComments), kClose));
  if (!comment.empty() && text::Contains(comment, "@")) StoryCommands::AddComments({comment});
}

// Cuts the line down in steps: "$SetBackground(park)$" gives the body "SetBackground(park)", then
// the name "SetBackground" and the parameters "park". A step that fails logs the line and nothing
// runs.
void StoryLinesParser::RunCommand(std::string_view line) {
  const size_t first = line.find('$');
  const size_t last = line.rfind('$');
  if (first == last) {
    Skip("the command is not enclosed between two \"$\"", line);
    return;
  }
  const std::string_view s = line.substr(first, last - first);
  // Cuts off everything up to the last "$" but one, leaving the text between the final two.
  const std::string_view body = s.substr(s.rfind('$') + 1);
  const size_t open = body.find('(');
  if (open == std::string_view::npos) {
    Skip("the command has no \"(\"", line);
    return;
  }
  const size_t close = body.rfind(')');
  if (close == std::string_view::npos || close < open) {
    Skip("the command has no \")\"", line);
    return;
  }
  std::string_view name = body.substr(0, open);
  // A space before "(" ends the name, so "SetBackground (park)" is found too. Without a space,
  // find gives npos and the name stays whole.
  name = name.substr(0, name.find(' '));
  std::string_view parameters = body.substr(open + 1, close - open - 1);
  // When a further "(" is present, only the text after the last one counts: "SetBackground(old
  // (park)" leaves "park".
  if (const size_t inner = parameters.rfind('('); inner != std::string_view::npos)
    parameters = parameters.substr(inner + 1);

  const std::optional<CommandType> command = CommandTypeFromName(name);
  if (!command) {
    Skip("there is no command «" + std::string(name) + "»", line);
    return;
  }
  if (!HasTableEntry(*command)) {
    engine::Log::Error("There is no command with name : " + std::string(name) + PlaceOf(line));
    return;
  }
  // What the command reaches names this line's place in its own error lines.
  const ContentPlace::Scope place(LocalizationManager::SourcePlaceOf(line));
  // `place` stays alive until this call returns, which is what makes it cover errors logged
  // inside.
  ExecuteCommand(*command, parameters, line);
}

// Commas win over spaces as separators. With a count of 3, "a,b,c,d" gives "a", "b" and "c, d", so
// a final text parameter may contain commas. Too few pieces are returned as they are, for the
// caller to check.
std::vector<std::string> StoryLinesParser::CheckParameters(std::string_view parameterText,
                                                           size_t count) {
  std::vector<std::string> pieces = text::Contains(parameterText, ",")
                                        ? text::Split(parameterText, ",")
                                        : text::SplitAtWhiteSpace(parameterText);
  // A count of 0 skips the joining, which would otherwise index before the first piece.
  if (count > 0 && pieces.size() > count) {
    for (size_t i = count; i < pieces.size(); ++i) pieces[count - 1] += ", " + pieces[i];
    pieces.resize(count);
  }
  for (std::string& piece : pieces) {
    if (text::StartsWith(piece, " ")) piece.erase(0, 1);
  }
  return pieces;
}

// The cases fetch parameters by fixed index, so the command table must list at least as many as
// each case reads. For a command with no listed parameters p stays empty.
void StoryLinesParser::ExecuteCommand(CommandType command, std::string_view parameterText,
                                      std::string_view line) {
  const size_t count = ParameterCount(command);
  std::vector<std::string> p;
  if (count > 0) {
    p = CheckParameters(parameterText, count);
    if (p.size() < count) {
      Skip(std::string(CommandTypeName(command)) + " takes " + std::to_string(count) +
               " parameters, got " + std::to_string(p.size()),
           line);
      return;
    }
  }
  auto seconds = [&](const std::string& value) {
    std::optional<float> parsed = ParseSeconds(value);
    if (!parsed) Skip("the seconds value «" + value + "» is not a number", line);
    return parsed;
  };
  switch (command) {
    case CommandType::SetSystem:
      StoryCommands::ShowSystemNotification(p[0], CheckStoryLine(p[1]).value_or(""));
      break;
    case CommandType::SetInPerson:
      SetInPerson();
      break;
    case CommandType::SetCharacter:
      StoryCommands::SetCharacter(p[0], p[1], p[2], p[3], p[4], p[5]);
      break;
    case CommandType::RemoveCharacter:
      StoryCommands::RemoveCharacter(p[0]);
      break;
    case CommandType::SetBackground:
      StoryCommands::SetBackground(p[0]);
      break;
    case CommandType::SetChat:
      // When the mode is already Messenger the command does nothing, so it does not change the
      // active chat either.
      if (StoryCommands::CurrentStoryMode() != StoryMode::Messenger) {
        StoryCommands::SetStoryMode(StoryMode::Messenger);
        StoryCommands::SetCurrentActiveChat(p[0]);
      }
      break;
    case CommandType::ChatSendImage:
      StoryCommands::PlaceChatImage(p[0], p[1], p[2]);
      break;
    case CommandType::SetBlog:
      if (StoryCommands::CurrentStoryMode() != StoryMode::Blog) {
        StoryCommands::SetStoryMode(StoryMode::Blog);
        StoryCommands::InitializeBlogState(LocalizationManager::GetTextByCode(p[0]));
      }
      break;
    case CommandType::ClearBlog:
      StoryCommands::ClearBlog();
      break;
    case CommandType::SetBlogTimer:
      if (auto value = seconds(p[0])) StoryCommands::SetCurrentPublicationInQueue(*value);
      break;
    case CommandType::SetWalkTimer:
      // The number is checked before the mode, so a bad one is logged even while already
      // traveling.
      if (auto value = seconds(p[1])) {
        if (StoryCommands::CurrentStoryMode() != StoryMode::Traveling)
          StoryCommands::SetTravelTime(p[0], *value);
      }
      break;
    case CommandType::SetGenericTimer:
      if (auto value = seconds(p[1])) {
        if (StoryCommands::CurrentStoryMode() != StoryMode::GenericTimer) {
          StoryCommands::SetGenericTimerTime(p[0], *value);
        }
      }
      break;
    case CommandType::SetCutscene:
      StoryCommands::SetStoryMode(StoryMode::Cutscene);
      StoryCommands::ShowCutscene(p[0], p[1]);
      break;
    case CommandType::SetEnding:
      StoryCommands::SetStoryMode(StoryMode::Ending);
      StoryCommands::ReportEndingReached(p[0]);
      StoryCommands::ShowEnding(p[0]);
      break;
    case CommandType::StartSound:
      StoryCommands::PlaySound(p[0], p[1], p[2]);
      break;
    // RunCommand stops these four before they get here. They are listed, with no default, so a
    // compiler can point out a new CommandType without a case.
    case CommandType::SendMessages:
    case CommandType::AddOldMessages:
    case CommandType::SendComments:
    case CommandType::SetChoice:
      break;
  }
}

// Leaving the chat, or a blog with a post ready, sends the continue signal, because StoryManager's
// chat and blog presenters do not advance past a command themselves. In the remaining cases only
// the mode changes.
void StoryLinesParser::SetInPerson() {
  const StoryMode mode = StoryCommands::CurrentStoryMode();
  if (mode == StoryMode::Blog && StoryCommands::IsPostReadyToPublish()) {
    StoryCommands::PublishCurrentPublication();
    StoryCommands::SetStoryMode(StoryMode::InPerson);
    StoryCommands::Continue();
  } else if (mode == StoryMode::Messenger) {
    StoryCommands::AppendChatDivider(StoryLine{"_", "_"});
    StoryCommands::SetStoryMode(StoryMode::InPerson);
    StoryCommands::Continue();
  } else {
    StoryCommands::SetStoryMode(StoryMode::InPerson);
  }
}

namespace {

// A choice is a bare code or "$SetChoice(kind, code)$"; the kind of the second, and the code.
struct ChoiceParts {
  ChoiceType Type = ChoiceType::SimpleChoice;
  std::string Code;
};

// A bare "c5" gives SimpleChoice with code "c5"; "$SetChoice(abonament_vip,c5)$" gives VipChoice
// with the same code. None comes back when the comma is missing.
std::optional<ChoiceParts> SplitChoice(std::string_view choiceText) {
  const std::string trimmed = text::Trim(choiceText);
  if (!text::Contains(trimmed, "$")) return ChoiceParts{ChoiceType::SimpleChoice, trimmed};
  std::vector<std::string> pieces =
      text::Split(text::RemoveAll(text::RemoveAll(trimmed, kSetChoice), kClose), ",");
  if (pieces.size() < 2) {
    engine::Log::Error("Choice: «$SetChoice(» needs «kind, code»: " + trimmed);
    return std::nullopt;
  }
  ChoiceType type = ChoiceType::SimpleChoice;
  if (pieces[0] == "abonament_taxi")
    type = ChoiceType::TaxiChoice;
  else if (pieces[0] == "abonament_vip")
    type = ChoiceType::VipChoice;
  else if (pieces[0] == "abonament_blog")
    type = ChoiceType::BlogChoice;
  // An unknown kind would leave a button nobody listens to and stall the story: a plain answer.
  else
    engine::Log::Warning("Choice: unknown kind «" + pieces[0] +
                         "», shown as a plain answer: " + trimmed + PlaceOf(trimmed));
  return ChoiceParts{type, pieces[1]};
}

}  // namespace

// An unreadable choice still yields a form, with empty text and type Default, so callers get one
// form per choice.
ChoiceForm StoryLinesParser::ParseChoice(std::string_view choiceText) {
  const std::optional<ChoiceParts> parts = SplitChoice(choiceText);
  if (!parts) return {"", ChoiceType::Default};
  return {LocalizationManager::GetTextByCode(parts->Code), parts->Type};
}

std::string StoryLinesParser::AuthoredChoiceText(std::string_view choiceText) {
  const std::optional<ChoiceParts> parts = SplitChoice(choiceText);
  return parts ? LocalizationManager::GetAuthoredTextByCode(parts->Code) : std::string();
}

bool StoryLinesParser::IsAnyBlockOpen() {
  const ParserState& state = State();
  return state.isCommandCommentsInitialized || state.isCommandAddMessagesInitialized ||
         state.isCommandAddOldMessagesInitialized;
}

void StoryLinesParser::ResetBlocks() { State() = ParserState(); }

}  // namespace game
