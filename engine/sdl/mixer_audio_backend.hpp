#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "engine/audio/audio_backend.hpp"
#include "engine/sdl/mixer_output.hpp"

namespace engine::sdl {

// The engine's audio sources played through SDL_mixer: one mixer player per source channel.
// Tracks are resource paths under the resources folder, with or without their extension
// (.ogg, .wav, .mp3, .flac). Without an audio device the sources behave as the silent backend
// does: a track counts as playing until it is stopped.
class MixerAudioBackend : public AudioBackend {
 public:
  MixerAudioBackend(MixerOutput& output, std::filesystem::path resources);
  ~MixerAudioBackend() override;

  void Play(int channel, const std::string& track, bool loop, float volume) override;
  void Stop(int channel) override;
  void SetVolume(int channel, float volume) override;
  bool IsPlaying(int channel) const override;

  // The file a track names, or empty.
  std::filesystem::path Resolve(const std::string& track);

 private:
  int PlayerFor(int channel);

  MixerOutput& output_;
  std::filesystem::path resources_;
  std::map<int, int> players_;         // source channel -> mixer player
  std::map<int, bool> silentPlaying_;  // without a device
  std::map<std::string, std::filesystem::path> resolved_;
};

}  // namespace engine::sdl
