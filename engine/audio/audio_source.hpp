#pragma once

#include <string>

#include "engine/scene/component.hpp"

namespace engine {

// One player of one track: track name (a resource path under the sounds folder the game
// chooses), loop flag, volume (0..1) and mute. The effective volume sent to the backend is
// 0 while muted. FadeTo moves the volume over game-independent real seconds.
class AudioSource : public ComponentOf<AudioSource> {
 public:
  AudioSource();
  AudioSource(const AudioSource& other);
  ~AudioSource() override;

  const std::string& Track() const { return track_; }
  void SetTrack(std::string track);
  bool Loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }
  float Volume() const { return volume_; }
  void SetVolume(float volume);
  bool Mute() const { return mute_; }
  void SetMute(bool mute);
  bool playOnEnable = false;

  void Play();
  void Stop();
  bool IsPlaying() const;
  // Moves the volume to `target` over `seconds` of real time (0: at once); a later fade or
  // SetVolume replaces it. `stopAtEnd` stops playback when the fade ends.
  void FadeTo(float target, float seconds, bool stopAtEnd = false);
  bool IsFading() const { return fadeSeconds_ > 0.0f; }
  int Channel() const { return channel_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void ApplyVolume();

  int channel_;
  std::string track_;
  bool loop_ = false;
  float volume_ = 1.0f;
  bool mute_ = false;
  bool playing_ = false;
  float fadeFrom_ = 0.0f;
  float fadeTo_ = 0.0f;
  float fadeSeconds_ = 0.0f;
  float fadeElapsed_ = 0.0f;
  bool stopAtFadeEnd_ = false;
};

}  // namespace engine
