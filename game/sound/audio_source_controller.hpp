#pragma once

#include <optional>
#include <string>

#include "engine/routines/routine.hpp"
#include "engine/scene/component.hpp"

namespace engine {
class AudioSource;
}

namespace game {

// One music source: changes its track with a fade-out of the old one and a fade-in of the new
// one. Volumes are on the script's scale (100 is full); the player gets them as 0..1.
class AudioSourceController : public engine::ComponentOf<AudioSourceController> {
 public:
  // Found or added at creation.
  engine::AudioSource* audioSource = nullptr;
  // The track to play next (a resource path), or none.
  std::optional<std::string> nextAudioClip;
  bool nextLoopType = false;
  float nextSoundVolume = 0.0f;
  float targetSoundVolume = 0.0f;
  float currentSoundVolume = 0.0f;
  float currentTimerValue = 0.0f;

  // Fades to `clip` over `startTime` seconds (the old track out first, if there is one).
  void PlaySound(const std::optional<std::string>& clip, bool loopType, float volume,
                 float startTime);
  // Mutes or unmutes the player after the sound setting.
  void ChangeSoundState();

  void RemapReferences(const engine::CloneMap& map) override;

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  void StartFade(bool fadeOut, float seconds);
  static engine::Routine FadeIn(AudioSourceController* self, float seconds);
  static engine::Routine FadeOut(AudioSourceController* self, float seconds);
  void SetPlayerVolume(float volume);

  // A track change that could not finish because the source was switched off meanwhile; it is
  // finished when the source is switched on again.
  bool pendingFadeIn = false;
  float pendingFadeSeconds = 0.0f;
};

}  // namespace game
