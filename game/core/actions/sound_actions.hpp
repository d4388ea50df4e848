#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "game/core/actions/action_kinds.hpp"

namespace game {

// Toggle sound.
struct ChangeSoundStateAction {
  using Kind = IEmptyAction;
};

// Switch the music to the menu/phone source.
struct PlayPhoneSoundAction {
  using Kind = IEmptyAction;
};

// Switch the music to the gameplay source.
struct SwitchSoundSourceToGameplayAction {
  using Kind = IEmptyAction;
};

// Also the saved current track; all three fields are text as the script writes them.
struct PlaySoundAction {
  using Kind = IParameterizedAction;
  std::string FileName = {};
  std::string LoopType = {};
  std::string SoundVolume = {};

  bool operator==(const PlaySoundAction&) const = default;
};

// Stored by field name; a field missing from a saved record stays empty.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(PlaySoundAction, FileName, LoopType, SoundVolume)

}  // namespace game
