#pragma once

#include <span>
#include <string_view>

#include "game/core/types/command_type.hpp"

// The commands a chapter script embeds between "$" signs, with what each parameter holds. The line
// parser takes its parameter counts from here, parlowen-lint checks every command against it, and
// the author's reference (content/AUTHORING.md) is generated from it, so the three cannot drift.
namespace game {

// What a parameter names: the lint checks it against the records of that kind.
enum class ParameterKind {
  Text,         // shown text (translated through the sheets)
  Character,    // a character tag (Characters/<tag>)
  Slot,         // a stage slot (Character Stage: pointTag)
  Facing,       // left or right
  Outfit,       // an outfit of the character (characterBodyName)
  Silhouette,   // unused by the game: leave it empty
  Face,         // a face of the outfit (characterEmotionName)
  Background,   // Backgrounds Container: backgroundTag
  Chat,         // a chat name: mirelaChat.<title code>
  Member,       // a chat member or speaker: a name of content/names.txt
  ChatPicture,  // ChatImagesContainer: chatImageTag
  Seconds,      // a number of seconds
  Route,        // Travel Maps Container: travelingTag
  TimerName,    // a generic timer's name (free)
  Cutscene,     // Cutscenes Container: cutsceneTag
  Animation,    // a cutscene's animation word (free)
  Ending,       // Endings Container: endingId
  Sound,        // Sounds List: a track's last path part or an effect's key
  LoopType,     // loop or once
  Volume,       // 0..100
  SystemKind,   // relationships, warnings, messenger, announcements
  ChoiceKind,   // abonament_taxi, abonament_vip, abonament_blog
  Messages,     // the first message line of a block: member: text
  Comments,     // the first comment of a block: @member: text
};

struct CommandParameter {
  std::string_view Name;
  ParameterKind Kind;
  std::string_view Meaning;
};

struct CommandInfo {
  CommandType Type;
  std::string_view Name;
  std::span<const CommandParameter> Parameters;
  // How the parser reads it: a fixed list of parameters, a block of lines up to ")$", or a special
  // choice's text (written inside a choice's brackets).
  enum class Form { Parameters, Block, Choice } Shape = Form::Parameters;
  std::string_view Summary;
  std::string_view Example;
};

// Every command the parser knows, in the order of CommandType.
std::span<const CommandInfo> AllCommands();
const CommandInfo& InfoOf(CommandType type);

}  // namespace game
