#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// The authored music ("Sounds/Sounds List"): the phone-and-menu track and the tracks the
// story asks for by name. Tracks are resource paths; a track's name is the last part of its path.
struct SoundsListSO {
  static constexpr std::string_view ResourcePath = "Sounds/Sounds List";

  std::string defAudioClip;
  std::vector<std::string> soundTrackList;
  float audioSwapDelay = 0.25f;

  // The first track whose name equals `name`, if any.
  std::optional<std::string> FindTrack(std::string_view name) const;

  // The record at ResourcePath; an empty list, with one error line, when it is missing or damaged.
  static SoundsListSO Load();
};

// "Sounds/main_theme" → "main_theme".
std::string TrackName(std::string_view track);

}  // namespace game
