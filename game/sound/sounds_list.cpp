/*
 * Loads the authored track list from its JSON resource and turns a track's short name into its
 * full path.
 */
#include "game/sound/sounds_list.hpp"

#include <nlohmann/json.hpp>

#include "engine/assets/resources.hpp"
#include "engine/log/log.hpp"

namespace game {

std::string TrackName(std::string_view track) {
  const size_t slash = track.find_last_of('/');
  // A path without a slash is its own name.
  return std::string(slash == std::string_view::npos ? track : track.substr(slash + 1));
}

std::optional<std::string> SoundsListSO::FindTrack(std::string_view name) const {
  for (const std::string& track : soundTrackList)
    if (TrackName(track) == name) return track;
  return std::nullopt;
}

SoundsListSO SoundsListSO::Load() {
  SoundsListSO list;
  const auto json = engine::Resources::Load<nlohmann::json>(ResourcePath);
  if (!json) return list;
  // A missing key takes its default, but a value of the wrong type throws. Fields read before the
  // throw keep what they got, so the list returned may be partly filled.
  try {
    list.defAudioClip = json->value("defAudioClip", "");
    list.soundTrackList = json->value("soundTrackList", std::vector<std::string>{});
    list.audioSwapDelay = json->value("audioSwapDelay", list.audioSwapDelay);
  } catch (const nlohmann::json::exception& error) {
    engine::Log::Error(
        engine::LogCategory::Content,
        "Sounds List: Resources/" + std::string(ResourcePath) + " is damaged: " + error.what());
  }
  return list;
}

}  // namespace game
