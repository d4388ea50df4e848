/*
 * Maps the engine's source channels to mixer players, made on first use, and track names to files,
 * looked up once and remembered. Play and Stop also keep a playing flag for each channel, which
 * IsPlaying answers from while the output is not audible. The output is held by reference and must
 * outlive this object, whose destructor gives its players back.
 */
#include "engine/sdl/mixer_audio_backend.hpp"

#include <system_error>

#include "engine/log/log.hpp"

namespace engine::sdl {

MixerAudioBackend::MixerAudioBackend(MixerOutput& output, std::filesystem::path resources)
    : output_(output), resources_(std::move(resources)) {}

MixerAudioBackend::~MixerAudioBackend() {
  for (auto& [channel, player] : players_) output_.DestroyPlayer(player);
}

std::filesystem::path MixerAudioBackend::Resolve(const std::string& track) {
  if (auto found = resolved_.find(track); found != resolved_.end()) return found->second;
  const std::filesystem::path base = std::filesystem::path(track).is_absolute()
                                         ? std::filesystem::path(track)
                                         : resources_ / track;
  std::filesystem::path file;
  std::error_code error;
  for (const char* extension : {"", ".ogg", ".wav", ".mp3", ".flac"}) {
    std::filesystem::path candidate = base;
    // Appends to the whole name instead of replacing an extension: "a.b" is tried as "a.b", then
    // "a.b.ogg" and so on, and the first regular file wins.
    candidate += extension;
    if (std::filesystem::is_regular_file(candidate, error)) {
      file = candidate;
      break;
    }
  }
  if (file.empty()) Log::Error("Sound track not found: " + track);
  // Misses are kept too, as an empty path, so a missing track is reported once and not searched
  // for again.
  resolved_[track] = file;
  return file;
}

int MixerAudioBackend::PlayerFor(int channel) {
  if (auto found = players_.find(channel); found != players_.end()) return found->second;
  const int player = output_.CreatePlayer();
  players_[channel] = player;
  return player;
}

void MixerAudioBackend::Play(int channel, const std::string& track, bool loop, float volume) {
  const int player = PlayerFor(channel);
  output_.SetVolume(player, volume);
  // Set before the file is looked up and whether or not a device is open; an empty track clears
  // it, as Stop does.
  silentPlaying_[channel] = !track.empty();
  if (track.empty()) {
    output_.Stop(player);
    return;
  }
  const std::filesystem::path file = Resolve(track);
  if (file.empty()) {
    output_.Stop(player);
    return;
  }
  output_.Play(player, file, loop);
}

void MixerAudioBackend::Stop(int channel) {
  silentPlaying_[channel] = false;
  if (auto found = players_.find(channel); found != players_.end()) output_.Stop(found->second);
}

void MixerAudioBackend::SetVolume(int channel, float volume) {
  output_.SetVolume(PlayerFor(channel), volume);
}

bool MixerAudioBackend::IsPlaying(int channel) const {
  if (!output_.Audible()) {
    auto found = silentPlaying_.find(channel);
    return found != silentPlaying_.end() && found->second;
  }
  auto found = players_.find(channel);
  return found != players_.end() && output_.IsPlaying(found->second);
}

}  // namespace engine::sdl
