#include "engine/sdl/mixer_output.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <system_error>

#include "engine/log/log.hpp"

namespace engine::sdl {

namespace {

// Whether a sound server or a sound card is there to open. Asking the audio drivers blindly
// makes some of them print pages of errors on a machine without sound.
bool AudioDeviceLikely() {
  if (const char* driver = std::getenv("SDL_AUDIODRIVER"); driver && *driver) return true;
  std::error_code error;
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) {
    for (const char* socket : {"pulse/native", "pipewire-0"}) {
      if (std::filesystem::exists(std::filesystem::path(runtime) / socket, error)) return true;
    }
  }
  if (const char* server = std::getenv("PULSE_SERVER"); server && *server) return true;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/snd", error)) {
    if (entry.path().filename().string().rfind("pcm", 0) == 0) return true;
  }
  return false;
}

}  // namespace

MixerOutput::MixerOutput() {
  if (!AudioDeviceLikely()) {
    Log::Warning("Sound is off: no audio device");
    return;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warning(std::string("Sound is off: no audio device (") + SDL_GetError() + ")");
    return;
  }
  Mix_Init(MIX_INIT_OGG);
  if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 2048) != 0) {
    Log::Warning(std::string("Sound is off: no audio device (") + Mix_GetError() + ")");
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  open_ = true;
}

MixerOutput::~MixerOutput() {
  if (!open_) return;
  Mix_HaltChannel(-1);
  for (auto& [name, chunk] : chunks_) Mix_FreeChunk(chunk);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int MixerOutput::CreatePlayer() {
  const int id = nextPlayer_++;
  Player player;
  if (open_) {
    if (freeChannels_.empty()) {
      channels_ = Mix_AllocateChannels(channels_ + 1);
      player.Channel = channels_ - 1;
    } else {
      player.Channel = freeChannels_.back();
      freeChannels_.pop_back();
    }
  }
  players_[id] = player;
  return id;
}

void MixerOutput::DestroyPlayer(int id) {
  auto found = players_.find(id);
  if (found == players_.end()) return;
  if (open_ && found->second.Channel >= 0) {
    Mix_HaltChannel(found->second.Channel);
    freeChannels_.push_back(found->second.Channel);
  }
  players_.erase(found);
}

Mix_Chunk* MixerOutput::Load(const std::filesystem::path& file) {
  const std::string name = file.string();
  if (auto found = chunks_.find(name); found != chunks_.end()) return found->second;
  if (failed_.count(name)) return nullptr;
  Mix_Chunk* chunk = Mix_LoadWAV(name.c_str());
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
  const float volume = player.Muted ? 0.0f : std::clamp(player.Volume, 0.0f, 1.0f);
  Mix_Volume(player.Channel, static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)));
}

void MixerOutput::Play(int id, const std::filesystem::path& file, bool loop) {
  auto found = players_.find(id);
  if (found == players_.end()) return;
  Player& player = found->second;
  player.Track = file.string();
  player.Loop = loop;
  if (!open_ || player.Channel < 0) return;
  Mix_HaltChannel(player.Channel);
  if (file.empty()) return;
  if (Mix_Chunk* chunk = Load(file)) {
    ApplyVolume(player);
    Mix_PlayChannel(player.Channel, chunk, loop ? -1 : 0);
  }
}

void MixerOutput::Stop(int id) {
  auto found = players_.find(id);
  if (found == players_.end() || !open_ || found->second.Channel < 0) return;
  Mix_HaltChannel(found->second.Channel);
}

void MixerOutput::Pause(int id, bool paused) {
  auto found = players_.find(id);
  if (found == players_.end() || !open_ || found->second.Channel < 0) return;
  if (paused) {
    Mix_Pause(found->second.Channel);
  } else {
    Mix_Resume(found->second.Channel);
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
  return Mix_Playing(found->second.Channel) != 0 && Mix_Paused(found->second.Channel) == 0;
}

}  // namespace engine::sdl
