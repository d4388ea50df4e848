#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace game {

// The commands a script embeds between "$" signs.
enum class CommandType : std::int32_t {
  SetSystem = 0,
  SetInPerson = 1,
  SetCharacter = 2,
  RemoveCharacter = 3,
  SetBackground = 4,
  SetChat = 10,
  SendMessages = 11,
  ChatSendImage = 12,
  AddOldMessages = 13,
  SetBlog = 20,
  ClearBlog = 21,
  SendComments = 22,
  SetBlogTimer = 23,
  SetWalkTimer = 30,
  SetChoice = 40,
  SetGenericTimer = 50,
  SetCutscene = 60,
  SetEnding = 70,
  StartSound = 80,
};

// The command of this exact (case-sensitive) name, if there is one.
std::optional<CommandType> CommandTypeFromName(std::string_view name);
std::string_view CommandTypeName(CommandType type);

}  // namespace game
