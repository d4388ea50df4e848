/*
 * Keeps a record of what each player should be doing and, once the device is open, carries it out
 * on a mixer channel. Calls made before Open change only the records, which Open then replays.
 * Until open_ is set no mixer function may be reached through mix_, which is still null, so the
 * methods check it first. Decoded sounds are shared between players by file name and stay in
 * memory until the destructor.
 */
#include "engine/sdl/mixer_output.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <system_error>

#include "engine/log/log.hpp"
#include "engine/sdl/mixer_library.hpp"

namespace engine::sdl {

namespace {

// Whether a sound server or a sound card is there to open. Asking the audio drivers blindly
// makes some of them print pages of errors on a machine without sound.
bool AudioDeviceLikely() {
  // A driver named by the user is taken at its word, without looking for sockets or devices.
  if (const char* driver = std::getenv("SDL_AUDIODRIVER"); driver && *driver) return true;
  std::error_code error;
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) {
    for (const char* socket : {"pulse/native", "pipewire-0"}) {
      if (std::filesystem::exists(std::filesystem::path(runtime) / socket, error)) return true;
    }
  }
  if (const char* server = std::getenv("PULSE_SERVER"); server && *server) return true;
  // With the error code, a missing folder gives an empty loop instead of an exception. Only names
  // starting with "pcm" count, so a folder holding just control or timer nodes does not.
  for (const auto& entry : std::filesystem::directory_iterator("/dev/snd", error)) {
    if (entry.path().filename().string().rfind("pcm", 0) == 0) return true;
  }
  return false;
}

}  // namespace

void MixerOutput::Open() {
  if (opened_) return;
  // Set before anything can fail, so a failed attempt is not repeated and its warning appears
  // once.
  opened_ = true;
  if (!AudioDeviceLikely()) {
    Log::Warning("Sound is off: no audio device");
    return;
  }
  std::string error;
  const MixerLibrary* mix = MixerLibrary::Get(error);
  if (!mix) {
    Log::Warning("Sound is off: " + error);
    return;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warning(std::string("Sound is off: no audio device (") + SDL_GetError() + ")");
    return;
  }
  mix->Init(MIX_INIT_OGG);
  if (mix->OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 2048) != 0) {
    // Mix_GetError is a macro for SDL_GetError, so it needs no entry in the loaded table.
    Log::Warning(std::string("Sound is off: no audio device (") + Mix_GetError() + ")");
    mix->Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  // Set only when every step has succeeded: the failing paths above undo their own work, and the
  // destructor undoes the rest only if open_ is true.
  mix_ = mix;
  open_ = true;
  for (auto& [id, player] : players_) {
    GiveChannel(player);
    ApplyVolume(player);
    if (player.Started && !player.Track.empty()) {
      if (Mix_Chunk* chunk = Load(player.Track))
        mix_->PlayChannel(player.Channel, chunk, player.Loop ? -1 : 0);
    }
    // Must follow PlayChannel, because starting a channel clears its paused state.
    if (player.Paused) mix_->Pause(player.Channel);
  }
}

MixerOutput::~MixerOutput() {
  if (!open_) return;
  // -1 halts all channels, so none is still reading a chunk when the chunks are freed; those go
  // before the device and the library are closed.
  mix_->HaltChannel(-1);
  for (auto& [name, chunk] : chunks_) mix_->FreeChunk(chunk);
  mix_->CloseAudio();
  mix_->Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerOutput::GiveChannel(Player& player) {
  if (freeChannels_.empty()) {
    // Grows by one and takes the new last index: with 2 channels in use, 3 are allocated and the
    // player gets channel 2.
    channels_ = mix_->AllocateChannels(channels_ + 1);
    player.Channel = channels_ - 1;
  } else {
    player.Channel = freeChannels_.back();
    freeChannels_.pop_back();
  }
}

int MixerOutput::CreatePlayer() {
  const int id = nextPlayer_++;
  Player player;
  if (open_) GiveChannel(player);
  players_[id] = player;
  return id;
}

void MixerOutput::DestroyPlayer(int id) {
  auto found = players_.find(id);
  if (found == players_.end()) return;
  // A channel is halted before it goes on the free list, so that its next player does not inherit
  // a running sound. Players made without a device have channel -1 and nothing to return.
  if (open_ && found->second.Channel >= 0) {
    mix_->HaltChannel(found->second.Channel);
    freeChannels_.push_back(found->second.Channel);
  }
  players_.erase(found);
}

Mix_Chunk* MixerOutput::Load(const std::filesystem::path& file) {
  const std::string name = file.string();
  if (auto found = chunks_.find(name); found != chunks_.end()) return found->second;
  // A file that failed once is not tried again, which also keeps the error from being logged at
  // every Play.
  if (failed_.count(name)) return nullptr;
  Mix_Chunk* chunk = mix_->LoadWAV(name.c_str());
  if (!chunk) {
    failed_[name] = true;
    Log::Error("Sound could not be loaded: " + name + " (" + Mix_GetError() + ")");
    return nullptr;
  }
  chunks_[name] = chunk;
  return chunk;
}

void MixerOutput::ApplyVolume(const Player& player) const {
  if (!open_ || player.Channel < 0) return;
  // Muting leaves the stored volume alone, so unmuting brings it back. SDL_mixer counts from 0 to
  // 128: 0.5 becomes 64.
  const float volume = player.Muted ? 0.0f : std::clamp(player.Volume, 0.0f, 1.0f);
  mix_->Volume(player.Channel, static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)));
}

void MixerOutput::Play(int id, const std::filesystem::path& file, bool loop) {
  auto found = players_.find(id);
  if (found == players_.end()) return;
  Player& player = found->second;
  player.Track = file.string();
  player.Loop = loop;
  player.Started = !file.empty();
  if (!open_ || player.Channel < 0) return;
  // Halted before the new file is looked at, so the old track ends even when the path is empty or
  // loading fails.
  mix_->HaltChannel(player.Channel);
  if (file.empty()) return;
  if (Mix_Chunk* chunk = Load(file)) {
    // A reused channel still has the volume of its former player, so this one's is set before the
    // sound starts.
    ApplyVolume(player);
    mix_->PlayChannel(player.Channel, chunk, loop ? -1 : 0);
  }
}

void MixerOutput::Stop(int id) {
  auto found = players_.find(id);
  if (found == players_.end()) return;
  // Cleared even without a device, or Open would start a track that had already been stopped.
  found->second.Started = false;
  if (!open_ || found->second.Channel < 0) return;
  mix_->HaltChannel(found->second.Channel);
}

void MixerOutput::Pause(int id, bool paused) {
  auto found = players_.find(id);
  if (found == players_.end()) return;
  found->second.Paused = paused;
  if (!open_ || found->second.Channel < 0) return;
  if (paused) {
    mix_->Pause(found->second.Channel);
  } else {
    mix_->Resume(found->second.Channel);
  }
}

void MixerOutput::SetVolume(int id, float volume) {
  auto found = players_.find(id);
  if (found == players_.end()) return;
  found->second.Volume = volume;
  ApplyVolume(found->second);
}

void MixerOutput::SetMute(int id, bool muted) {
  auto found = players_.find(id);
  if (found == players_.end()) return;
  found->second.Muted = muted;
  ApplyVolume(found->second);
}

bool MixerOutput::IsPlaying(int id) const {
  auto found = players_.find(id);
  if (found == players_.end() || !open_ || found->second.Channel < 0) return false;
  // SDL_mixer reports a paused channel as playing, hence the second question.
  return mix_->Playing(found->second.Channel) != 0 && mix_->Paused(found->second.Channel) == 0;
}

}  // namespace engine::sdl
