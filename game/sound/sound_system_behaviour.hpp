#pragma once

#include <string>

#include "engine/scene/component.hpp"
#include "game/core/actions/sound_actions.hpp"
#include "game/core/bus/subscriptions.hpp"
#include "game/sound/sounds_list.hpp"

namespace engine {
class Node;
}

namespace game {

class AudioSourceController;

// The game's music on two sources, one switched on at a time: the phone-and-menu source loops
// one fixed track; the gameplay source plays what the story asks for. Also owns the sound
// on/off setting, which mutes both.
class SoundSystemBehaviour : public engine::ComponentOf<SoundSystemBehaviour> {
 public:
  // What the scene authors; a copy (a template's instance) keeps all of it, and a field
  // added here is copied with the rest. What the object builds while it runs stays outside.
  struct Settings {
    SoundsListSO soundsList;
    engine::Node* soundObjectsHolder = nullptr;  // this object when unset
    float audioSwapDelay = 0.25f;
    // Templates of the two sources (each holding an AudioSourceController); plain sources when
    // unset.
    const engine::Node* mainMenuSourceTemplate = nullptr;
    const engine::Node* gameplaySourceTemplate = nullptr;
  };
  Settings settings;

  SoundSystemBehaviour() = default;
  // The settings, not the sources made nor the track playing.
  SoundSystemBehaviour(const SoundSystemBehaviour& other)
      : ComponentOf<SoundSystemBehaviour>(other), settings(other.settings) {}

  static bool IsSoundEnabled();
  AudioSourceController* MainMenuAudioSource() const { return mainMenuAudioSource; }
  AudioSourceController* GameplayAudioSource() const { return gameplayAudioSource; }
  // The gameplay track last requested, as it is saved.
  PlaySoundAction CurrentTrack() const;

  void OnPlaySound(const PlaySoundAction& request);
  void OnPlayPhoneSound();
  void OnSwitchToGameplay();
  void OnChangeSoundState();

  // Back to the default setting (sound on), as at process start (test fixtures).
  static void ResetForTests();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Subscribe();
  void Unsubscribe();
  void OnSaveGameData();
  void OnBecomeOffline();
  AudioSourceController* CreateSource(const engine::Node* sourceTemplate, const char* name);

  AudioSourceController* mainMenuAudioSource = nullptr;
  AudioSourceController* gameplayAudioSource = nullptr;
  std::string currentAudioClipName;
  std::string currentAudioClipLoopType;
  int currentAudioClipVolume = 0;
  Subscriptions subscriptions;
};

}  // namespace game
