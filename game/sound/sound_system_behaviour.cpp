/*
 * Plays the music through two AudioSourceController nodes and chooses which of them is active.
 * Awake reads the saved sound setting, builds both sources, starts the menu track and leaves the
 * gameplay node off. From then on bus actions request tracks, swap the active node, flip the
 * setting and save the current track. The sound flag lives in the process state, not in the
 * object, so the controllers can read it through the static IsSoundEnabled.
 */
#include "game/sound/sound_system_behaviour.hpp"

#include <charconv>

#include "engine/log/log.hpp"
#include "engine/save/save_store.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/scene.hpp"
#include "game/core/actions/core_actions.hpp"
#include "game/core/bus/publisher_subscriber.hpp"
#include "game/core/content_place.hpp"
#include "game/core/game_services.hpp"
#include "game/core/game_state_system.hpp"
#include "game/core/process_state.hpp"
#include "game/core/save_keys.hpp"
#include "game/core/save_system.hpp"
#include "game/localization/string_utilities.hpp"
#include "game/sound/audio_source_controller.hpp"
#include "game/ui/player_settings.hpp"

namespace game {
namespace {

struct State {
  bool isSoundEnabled = true;
};

// Hands out a reference, so the same call serves to read the flag and to assign it.
bool& SoundEnabled() { return ProcessState::Current().Get<State>().isSoundEnabled; }

// A whole number in decimal text, blanks around allowed.
std::optional<int> ParseWholeNumber(std::string_view value) {
  const std::string text = text::Trim(value);
  const char* begin = text.data();
  // from_chars accepts a minus but not a plus, so "+80" is read from the 8 and gives 80.
  if (!text.empty() && text.front() == '+') ++begin;
  int number = 0;
  const auto [end, error] = std::from_chars(begin, text.data() + text.size(), number);
  // The whole text has to be used up: "80%" stops at the percent sign and gives nothing, as does a
  // number too large for an int.
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return number;
}

}  // namespace

bool SoundSystemBehaviour::IsSoundEnabled() { return SoundEnabled(); }
void SoundSystemBehaviour::ResetForTests() { SoundEnabled() = true; }

// The volume goes back to text, the form OnPlaySound parses, so a saved track can be requested
// again as it is.
PlaySoundAction SoundSystemBehaviour::CurrentTrack() const {
  return PlaySoundAction{currentAudioClipName, currentAudioClipLoopType,
                         std::to_string(currentAudioClipVolume)};
}

void SoundSystemBehaviour::Awake() {
  Subscribe();
  PlayerSettings::SetSoundEnabledQuery(&SoundSystemBehaviour::IsSoundEnabled);
  // Must come before the first PlaySound, which mutes its player according to this flag. Sound is
  // on when nothing was saved.
  SoundEnabled() = GameServices::Store().Load<bool>(SaveKeys::SoundSaveIsSoundEnabled, true);
  // CreateSource puts both nodes under the holder, so it has to be set by then.
  if (!settings.soundObjectsHolder) settings.soundObjectsHolder = &GetNode();
  gameplayAudioSource = CreateSource(settings.gameplaySourceTemplate, "Gameplay Audio Source");
  mainMenuAudioSource = CreateSource(settings.mainMenuSourceTemplate, "Main Menu Audio Source");
  const std::optional<std::string> menuTrack =
      settings.soundsList.defAudioClip.empty()
          ? std::nullopt
          : std::optional<std::string>(settings.soundsList.defAudioClip);
  // With zero seconds the controller's fade loop does not run, and the volume is set at once: 100
  // reaches the player as 1.0.
  mainMenuAudioSource->PlaySound(menuTrack, true, 100.0f, 0.0f);
  gameplayAudioSource->GetNode().SetActive(false);
}

AudioSourceController* SoundSystemBehaviour::CreateSource(const engine::Node* sourceTemplate,
                                                          const char* name) {
  engine::Node* node = nullptr;
  if (sourceTemplate) {
    node = &GetNode().GetScene()->Instantiate(*sourceTemplate, settings.soundObjectsHolder);
    node->SetName(name);
  } else {
    node = &settings.soundObjectsHolder->CreateChild(name);
  }
  // A template that already holds a controller keeps it with its authored values; a plain node
  // gets a new one.
  return &node->GetOrAddComponent<AudioSourceController>();
}

void SoundSystemBehaviour::OnDestroy() {
  Unsubscribe();
  PlayerSettings::SetSoundEnabledQuery({});
}

void SoundSystemBehaviour::Subscribe() {
  if (!subscriptions.Empty()) return;
  subscriptions.Add<PlaySoundAction>({this, &SoundSystemBehaviour::OnPlaySound}, true);
  subscriptions.Add<PlayPhoneSoundAction>({this, &SoundSystemBehaviour::OnPlayPhoneSound}, true);
  subscriptions.Add<SwitchSoundSourceToGameplayAction>(
      {this, &SoundSystemBehaviour::OnSwitchToGameplay}, true);
  subscriptions.Add<ChangeSoundStateAction>({this, &SoundSystemBehaviour::OnChangeSoundState},
                                            true);
  subscriptions.Add<SaveGameDataAction>({this, &SoundSystemBehaviour::OnSaveGameData}, true);
  subscriptions.Add<BecomeOfflineAction>({this, &SoundSystemBehaviour::OnBecomeOffline}, true);
}

void SoundSystemBehaviour::Unsubscribe() { subscriptions.Clear(); }

void SoundSystemBehaviour::OnPlaySound(const PlaySoundAction& request) {
  // Done even for a repeated name, so asking for the same track after the phone brings the
  // gameplay source back. It also has to precede PlaySound, since the controller puts off a fade
  // while its node is inactive.
  OnSwitchToGameplay();
  // A track already current is not restarted, even if the loop type or volume differs.
  if (request.FileName == currentAudioClipName) return;
  currentAudioClipName = request.FileName;
  currentAudioClipLoopType = request.LoopType;
  const std::optional<int> volume = ParseWholeNumber(request.SoundVolume);
  if (!volume) {
    engine::Log::Error("Sound: the volume \"" + request.SoundVolume + "\" of the track " +
                       request.FileName + " is not a whole number; the track does not change");
    return;
  }
  currentAudioClipVolume = *volume;
  const std::optional<std::string> track = settings.soundsList.FindTrack(request.FileName);
  if (!track) {
    engine::Log::Error("Sound: there is no track " + request.FileName +
                       " in the sounds list; the music stops" + ContentPlace::Suffix());
  }
  // A missing track is passed on as none, so the old one still fades out before the silence. Only
  // the exact text "loop" repeats a track.
  gameplayAudioSource->PlaySound(track, request.LoopType == "loop", static_cast<float>(*volume),
                                 settings.audioSwapDelay);
}

void SoundSystemBehaviour::OnPlayPhoneSound() {
  // Off before on, so the two are not active together. A fade cut short here is not lost: the
  // controller remembers it and starts it again in OnEnable.
  gameplayAudioSource->GetNode().SetActive(false);
  mainMenuAudioSource->GetNode().SetActive(true);
}

void SoundSystemBehaviour::OnSwitchToGameplay() {
  mainMenuAudioSource->GetNode().SetActive(false);
  gameplayAudioSource->GetNode().SetActive(true);
}

void SoundSystemBehaviour::OnChangeSoundState() {
  // Flipped first, because both controllers read the flag to set their mute. The inactive one is
  // told too, so it is right when switched on.
  SoundEnabled() = !SoundEnabled();
  mainMenuAudioSource->ChangeSoundState();
  gameplayAudioSource->ChangeSoundState();
}

void SoundSystemBehaviour::OnSaveGameData() {
  if (GameStateSystem::CurrentState() == GameState::Game)
    SaveSystem::SaveCurrentTrack(CurrentTrack());
}

void SoundSystemBehaviour::OnBecomeOffline() {
  // In this class the flag reaches the store only here; OnChangeSoundState changes it in memory
  // alone.
  GameServices::Store().Save(SaveKeys::SoundSaveIsSoundEnabled, SoundEnabled());
  SaveSystem::SaveCurrentTrack(CurrentTrack());
}

}  // namespace game
