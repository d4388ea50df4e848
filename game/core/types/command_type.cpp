/*
 * Translates between script commands and their names by scanning one table, so both directions
 * agree and a new command needs just one new row here.
 */
#include "game/core/types/command_type.hpp"

#include <array>
#include <utility>

namespace game {
namespace {

// The size must equal the number of rows. A larger one would add pairs of value 0 and an empty
// name, and CommandTypeFromName("") would then return SetSystem.
constexpr std::array<std::pair<CommandType, std::string_view>, 19> kNames = {{
    {CommandType::SetSystem, "SetSystem"},
    {CommandType::SetInPerson, "SetInPerson"},
    {CommandType::SetCharacter, "SetCharacter"},
    {CommandType::RemoveCharacter, "RemoveCharacter"},
    {CommandType::SetBackground, "SetBackground"},
    {CommandType::SetChat, "SetChat"},
    {CommandType::SendMessages, "SendMessages"},
    {CommandType::ChatSendImage, "ChatSendImage"},
    {CommandType::AddOldMessages, "AddOldMessages"},
    {CommandType::SetBlog, "SetBlog"},
    {CommandType::ClearBlog, "ClearBlog"},
    {CommandType::SendComments, "SendComments"},
    {CommandType::SetBlogTimer, "SetBlogTimer"},
    {CommandType::SetWalkTimer, "SetWalkTimer"},
    {CommandType::SetChoice, "SetChoice"},
    {CommandType::SetGenericTimer, "SetGenericTimer"},
    {CommandType::SetCutscene, "SetCutscene"},
    {CommandType::SetEnding, "SetEnding"},
    {CommandType::StartSound, "StartSound"},
}};

}  // namespace

std::optional<CommandType> CommandTypeFromName(std::string_view name) {
  for (const auto& [type, typeName] : kNames) {
    if (typeName == name) return type;
  }
  return std::nullopt;
}

std::string_view CommandTypeName(CommandType type) {
  for (const auto& [candidate, typeName] : kNames) {
    if (candidate == type) return typeName;
  }
  // A value without a row, such as 5 cast to CommandType, gives an empty view. Views returned from
  // the table refer to string literals and stay valid.
  return {};
}

}  // namespace game
