#include "game/sound/audio_source_controller.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/scene.hpp"
#include "engine/time/time.hpp"
#include "game/sound/sound_system_behaviour.hpp"

namespace game {

void AudioSourceController::Awake() {
  if (!audioSource) audioSource = &GetNode().GetOrAddComponent<engine::AudioSource>();
}

void AudioSourceController::OnEnable() {
  if (pendingFadeIn) StartFade(false, pendingFadeSeconds);
}

void AudioSourceController::SetPlayerVolume(float volume) {
  audioSource->SetVolume(volume / 100.0f);
}

void AudioSourceController::ChangeSoundState() {
  if (audioSource) audioSource->SetMute(!SoundSystemBehaviour::IsSoundEnabled());
}

void AudioSourceController::PlaySound(const std::optional<std::string>& clip, bool loopType,
                                      float volume, float startTime) {
  if (!audioSource) Awake();
  audioSource->SetMute(!SoundSystemBehaviour::IsSoundEnabled());
  nextAudioClip = clip;
  nextLoopType = loopType;
  nextSoundVolume = volume;
  StartFade(!audioSource->Track().empty(), startTime);
}

void AudioSourceController::StartFade(bool fadeOut, float seconds) {
  pendingFadeSeconds = seconds;
  if (!GetNode().ActiveInHierarchy()) {
    // Routines run only on an active source; the change waits for it.
    pendingFadeIn = true;
    return;
  }
  StartRoutine(fadeOut ? FadeOut(this, seconds) : FadeIn(this, seconds));
}

engine::Routine AudioSourceController::FadeIn(AudioSourceController* self, float seconds) {
  // Pending until the volume has risen in full: a source switched off halfway (the phone taking
  // over) rises again when it is back instead of staying at the volume it had reached.
  self->pendingFadeIn = true;
  engine::AudioSource& player = *self->audioSource;
  self->currentTimerValue = 0.0f;
  player.SetLoop(self->nextLoopType);
  player.SetTrack(self->nextAudioClip.value_or(""));
  self->currentSoundVolume = self->nextSoundVolume;
  player.Play();
  // A source switched off and on again plays its track again.
  player.playOnEnable = !player.Track().empty();
  self->targetSoundVolume = self->nextSoundVolume;
  while (self->currentSoundVolume < 100.0f && seconds > 0.0f) {
    self->currentTimerValue += self->GetScene()->GetTime().DeltaTime();
    self->currentSoundVolume = self->currentTimerValue / seconds * self->targetSoundVolume;
    self->SetPlayerVolume(self->currentSoundVolume);
    co_await engine::WaitFrame{};
  }
  self->SetPlayerVolume(self->targetSoundVolume);
  self->pendingFadeIn = false;
}

engine::Routine AudioSourceController::FadeOut(AudioSourceController* self, float seconds) {
  // Until the new track has started, a switch-off must not lose it.
  self->pendingFadeIn = true;
  engine::AudioSource& player = *self->audioSource;
  self->currentTimerValue = seconds;
  while (self->currentSoundVolume > 0.0f && seconds > 0.0f) {
    self->currentTimerValue -= self->GetScene()->GetTime().DeltaTime();
    self->currentSoundVolume = self->currentTimerValue / seconds * self->targetSoundVolume;
    self->SetPlayerVolume(self->currentSoundVolume);
    co_await engine::WaitFrame{};
  }
  player.SetVolume(0.0f);
  self->currentSoundVolume = 0.0f;
  player.Stop();
  co_await FadeIn(self, seconds);
}

void AudioSourceController::RemapReferences(const engine::CloneMap& map) {
  audioSource = map.Remap(audioSource);
}

}  // namespace game
