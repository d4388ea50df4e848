#pragma once

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/save/save_store.hpp"
#include "game/core/types/story_mode.hpp"

namespace game {

struct PlaySoundAction;

// Writes through to the store and remembers which keys one game-state save wrote, in order.
class SaveWriter {
 public:
  SaveWriter(engine::SaveStore& store, std::vector<std::string>& writtenKeys)
      : store_(store), keys_(writtenKeys) {}

  template <class T>
  void Save(std::string_view key, const T& value) {
    store_.Save(key, value);
    keys_.emplace_back(key);
  }
  engine::SaveStore& Store() { return store_; }

 private:
  engine::SaveStore& store_;
  std::vector<std::string>& keys_;
};

// Persistence of the game state under the fixed keys of SaveKeys. Saving happens when the game
// goes to the background, on the return to the menu and at the end of a chapter or ending; the
// load runs in two steps: a small one at launch (chapter bookkeeping) and a large one at the
// first chapter opening of the process (the remaining systems and their data).
class SaveSystem {
 public:
  // The systems whose data the game-state save, the launch and the first chapter opening
  // handle. Each is filled in by the system that owns the data; the order of saving and of
  // loading is fixed here.
  enum class Participant {
    Chapters,       // "CSM", "CSIS", "CSCB", "CSCSS", "CSCCI", "CSLOCI", "CSCVL"
    StoryLog,       // "LSSL"
    Notifications,  // "NSSNL"
    Blog,           // "BSCPIQ", "BSPL", "BSCP"
    Gps,            // "GSCTD", "GSTIQ", "GSLL"
    GenericTimer,   // "GTSCTD", "GTSTIQ", "GTSLL"
    Messenger,      // "MSCL", "CACN"
    Cutscene,       // "CSCT" (saved and loaded only in Cutscene mode)
  };
  struct ParticipantSteps {
    // Writes the participant's keys (each only when it applies).
    std::function<void(SaveWriter&)> Save;
    // Starts the owning system, then loads each of its keys that exists (first chapter opening).
    std::function<void(engine::SaveStore&)> Load;
    // At launch, before anything else is loaded (the chapter bookkeeping only).
    std::function<void(const engine::SaveStore&)> LaunchLoad = {};
  };
  static void SetParticipant(Participant participant, ParticipantSteps steps);
  // The story mode decides whether the cutscene is saved and whether the phone's music comes
  // back with the saved track; its owner (the chapter system) installs the question.
  static void SetStoryModeSource(std::function<StoryMode()> currentStoryMode);

  // Writes every key that applies, in the fixed order, with one write of the store. Skipped
  // in the Menu and PreGame states.
  static void SaveGameState();
  // Starts offline tracking, then the chapters participant's launch step (the chapter indexes,
  // the chapter state and the story mode, and whether a resumable save exists).
  static void GameLaunchLoad();
  // The first call in the process starts the remaining systems, loads their saved data and
  // announces BecomeOnlineAction; later calls do nothing. Always true.
  static bool OnChapterOpenLoad();
  // A checkpoint: the state the game writes when it leaves is handed over (HandOverStateAction)
  // and written in one batch, so a crash or a kill resumes at the last choice at worst.
  // Requested at every choice and change of story mode; written once the frame's story step
  // is over (the offline system's late update), when the state is consistent again.
  static void RequestCheckpoint();
  static void WriteRequestedCheckpoint();
  static std::size_t CheckpointsWritten();
  // Sound's current track, under "SSCT".
  static void SaveCurrentTrack(const PlaySoundAction& saveData);

  // The state of `participants` (handed over first) written to `store`, in any state of the
  // game; for a store of the caller's own, such as a snapshot kept in memory.
  static void SaveParticipantsTo(std::initializer_list<Participant> participants,
                                 engine::SaveStore& store);
  // Each participant's launch step, then its load step, from `store`.
  static void LoadParticipantsFrom(std::initializer_list<Participant> participants,
                                   engine::SaveStore& store);

  static bool IsFirstLoadBeforePlay();
  // The keys the last game-state save wrote, in order (empty when it was skipped).
  static const std::vector<std::string>& LastSavedKeys();

  // As at process start; participants and the story mode source stay registered (test fixtures).
  static void ResetForTests();
};

}  // namespace game
