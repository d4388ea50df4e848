/*
 * Stage requests carried by the event bus: empty the stage, set the background, place or remove a
 * character, and name the speaker of a line.
 */
#pragma once

#include <string>

#include "game/core/actions/action_kinds.hpp"

namespace game {

// Clear the stage.
struct RemoveAllCharactersAction {
  using Kind = IEmptyAction;
};

struct SetBackgroundAction {
  using Kind = IParameterizedAction;
  std::string BackgroundTag = {};
};

// All six fields are strings, so a positional initialiser with two of them swapped still compiles.
struct SetCharacterAction {
  using Kind = IParameterizedAction;
  std::string CharacterTag = {};
  std::string CharacterSlot = {};
  std::string CharacterFacing = {};
  std::string CharacterOutfit = {};
  std::string SilhouetteTag = {};
  std::string FaceTag = {};
};

struct RemoveCharacterAction {
  using Kind = IParameterizedAction;
  std::string CharacterTag = {};
};

struct TargetCharacterAction {
  using Kind = IParameterizedAction;
  std::string TargetCharacterTag = {};  // the speaker
  std::string CurrentLineCode = {};     // the raw line
};

}  // namespace game
