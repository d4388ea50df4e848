#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct Mix_Chunk;

namespace engine::sdl {

struct MixerLibrary;

// Sound output through SDL_mixer: each player is one mixer channel playing one track (a whole
// decoded sound file), with loop, volume and mute. Nothing is heard until Open; without an audio
// device every call is accepted and nothing is heard, which Open says once, as a warning.
class MixerOutput {
 public:
  MixerOutput() = default;
  ~MixerOutput();
  MixerOutput(const MixerOutput&) = delete;
  MixerOutput& operator=(const MixerOutput&) = delete;

  // Loads the mixer and opens the audio device, once (later calls do nothing). The players made
  // before get their channels then and start the tracks they were asked to play.
  void Open();
  bool Audible() const { return open_; }

  // A new player; its id stays valid until the output goes.
  int CreatePlayer();
  void DestroyPlayer(int player);
  // Starts `file` from its beginning (an empty path stops the player).
  void Play(int player, const std::filesystem::path& file, bool loop);
  void Stop(int player);
  void Pause(int player, bool paused);
  // 0 silent .. 1 full; larger values play at full volume.
  void SetVolume(int player, float volume);
  void SetMute(int player, bool muted);
  bool IsPlaying(int player) const;

 private:
  struct Player {
    int Channel = -1;
    float Volume = 1.0f;
    bool Muted = false;
    bool Loop = false;
    bool Paused = false;
    // Asked to play Track and not stopped since: started at Open when asked before.
    bool Started = false;
    std::string Track;
  };
  Mix_Chunk* Load(const std::filesystem::path& file);
  void ApplyVolume(const Player& player) const;
  void GiveChannel(Player& player);

  const MixerLibrary* mix_ = nullptr;
  bool opened_ = false;
  bool open_ = false;
  int nextPlayer_ = 1;
  int channels_ = 0;
  std::map<int, Player> players_;
  std::vector<int> freeChannels_;
  std::map<std::string, Mix_Chunk*> chunks_;
  std::map<std::string, bool> failed_;
};

}  // namespace engine::sdl
