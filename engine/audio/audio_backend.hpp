#pragma once

#include <string>

namespace engine {

// Plays sounds for audio sources; the window backend implements it with a mixer. Each
// source has its own channel id. Volumes are 0..1.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual void Play(int channel, const std::string& track, bool loop, float volume) = 0;
  virtual void Stop(int channel) = 0;
  virtual void SetVolume(int channel, float volume) = 0;
  // False once a non-looping track has ended.
  virtual bool IsPlaying(int channel) const = 0;
};

// Plays nothing; a track "plays" until stopped (a non-looping one too, so nothing ends
// early in tests).
class SilentAudioBackend : public AudioBackend {
 public:
  void Play(int, const std::string&, bool, float) override {}
  void Stop(int) override {}
  void SetVolume(int, float) override {}
  bool IsPlaying(int) const override { return true; }
};

AudioBackend& GetAudioBackend();
// Not owned; nullptr restores the silent backend.
void SetAudioBackend(AudioBackend* backend);

}  // namespace engine
