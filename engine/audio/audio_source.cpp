/*
 * Keeps the playback state of one track and forwards it to whichever audio backend is current.
 * Backend calls carry the channel number taken at construction, and volume or mute changes reach
 * the backend only while playing_ is set. Fades advance in Update, so they need the component to
 * be in a scene.
 */
#include "engine/audio/audio_source.hpp"

#include <algorithm>

#include "engine/audio/audio_backend.hpp"
#include "engine/scene/scene.hpp"
#include "engine/time/time.hpp"

namespace engine {
namespace {

SilentAudioBackend& Silent() {
  static SilentAudioBackend silent;
  return silent;
}

AudioBackend*& CurrentBackend() {
  static AudioBackend* backend = nullptr;
  return backend;
}

int NextChannel() {
  static int next = 1;
  return next++;
}

}  // namespace

AudioBackend& GetAudioBackend() { return CurrentBackend() ? *CurrentBackend() : Silent(); }
void SetAudioBackend(AudioBackend* backend) { CurrentBackend() = backend; }

AudioSource::AudioSource() : channel_(NextChannel()) {}

// The copy takes its own channel and starts stopped with no fade running, so stopping one source
// cannot silence the other.
AudioSource::AudioSource(const AudioSource& other)
    : ComponentOf<AudioSource>(other),
      playOnEnable(other.playOnEnable),
      channel_(NextChannel()),
      track_(other.track_),
      loop_(other.loop_),
      volume_(other.volume_),
      mute_(other.mute_) {}

AudioSource::~AudioSource() {
  if (playing_) GetAudioBackend().Stop(channel_);
}

void AudioSource::SetTrack(std::string track) { track_ = std::move(track); }

void AudioSource::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  // Cancels a running fade, which would otherwise overwrite this volume at the next Update.
  fadeSeconds_ = 0.0f;
  ApplyVolume();
}

void AudioSource::SetMute(bool mute) {
  mute_ = mute;
  ApplyVolume();
}

void AudioSource::ApplyVolume() {
  if (playing_) GetAudioBackend().SetVolume(channel_, mute_ ? 0.0f : volume_);
}

void AudioSource::Play() {
  if (track_.empty()) return;
  playing_ = true;
  GetAudioBackend().Play(channel_, track_, loop_, mute_ ? 0.0f : volume_);
}

void AudioSource::Stop() {
  if (!playing_) return;
  playing_ = false;
  GetAudioBackend().Stop(channel_);
}

// playing_ stays set when a track runs out by itself, so the backend has the last word.
bool AudioSource::IsPlaying() const { return playing_ && GetAudioBackend().IsPlaying(channel_); }

void AudioSource::FadeTo(float target, float seconds, bool stopAtEnd) {
  target = std::clamp(target, 0.0f, 1.0f);
  if (seconds <= 0.0f) {
    SetVolume(target);
    if (stopAtEnd) Stop();
    return;
  }
  fadeFrom_ = volume_;
  fadeTo_ = target;
  fadeSeconds_ = seconds;
  fadeElapsed_ = 0.0f;
  stopAtFadeEnd_ = stopAtEnd;
}

void AudioSource::OnEnable() {
  if (playOnEnable) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Update() {
  if (fadeSeconds_ <= 0.0f || !GetScene()) return;
  fadeElapsed_ += GetScene()->GetTime().UnscaledDeltaTime();
  const float t = std::min(1.0f, fadeElapsed_ / fadeSeconds_);
  // Fading from 1.0 to 0.2 over 2 s, 0.5 s in gives t = 0.25 and a volume of 0.8.
  volume_ = fadeFrom_ + (fadeTo_ - fadeFrom_) * t;
  ApplyVolume();
  if (t >= 1.0f) {
    fadeSeconds_ = 0.0f;
    if (stopAtFadeEnd_) Stop();
  }
}

}  // namespace engine
