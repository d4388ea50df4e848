#include "game/core/save_system.hpp"

#include <gtest/gtest.h>

#include "engine/log/capture_sink.hpp"
#include "game/core/save_keys.hpp"
#include "tests/game/core/core_test_world.hpp"

namespace game {
namespace {

using testing::BusEvents;
using testing::CoreTestWorld;
using testing::FreshDataDirectory;
using Events = std::vector<std::string>;
using Participant = SaveSystem::Participant;

// Stand-ins for the systems that own the later keys: each writes its keys with a marker value
// and notes when it was loaded.
std::vector<std::string>& LoadOrder() {
  static std::vector<std::string> order;
  return order;
}

// Each entry pairs a participant with the keys it writes, 14 in total across seven participants.
// They are registered with Cutscene last, which is not the order in which they are loaded, so a
// load that merely followed registration would fail the order test.
void InstallParticipants() {
  struct Entry {
    Participant participant;
    const char* name;
    std::vector<std::string_view> keys;
  };
  const std::vector<Entry> entries = {
      {Participant::StoryLog, "StoryLog", {SaveKeys::LogSaveStoryLog}},
      {Participant::Notifications,
       "Notifications",
       {SaveKeys::NotificationSaveStashedNotificationsList}},
      {Participant::Blog,
       "Blog",
       {SaveKeys::BlogSavedCurrentPublicationInQueue, SaveKeys::BlogSavePublicationsList,
        SaveKeys::BlogSaveCurrentPublication}},
      {Participant::Gps,
       "Gps",
       {SaveKeys::GpsSaveCurrentTravelData, SaveKeys::GpsSaveTravelInQueue,
        SaveKeys::GpsSaveLastLine}},
      {Participant::GenericTimer,
       "GenericTimer",
       {SaveKeys::GenericTimerSaveCurrentGenericTimerData,
        SaveKeys::GenericTimerSaveGenericTimerInQueue, SaveKeys::GenericTimerSaveLastLine}},
      {Participant::Messenger,
       "Messenger",
       {SaveKeys::MessengerSaveChatsList, SaveKeys::MessengerSaveCurrentActiveChatName}},
      {Participant::Cutscene, "Cutscene", {SaveKeys::CutsceneSaveCutsceneTag}},
  };
  for (const Entry& entry : entries) {
    // The callbacks outlive this function and its local entries, so they capture their own copies
    // of the keys and the name.
    SaveSystem::SetParticipant(
        entry.participant,
        {[keys = entry.keys](SaveWriter& writer) {
           for (std::string_view key : keys) writer.Save(key, "saved " + std::string(key));
         },
         [name = std::string(entry.name)](engine::SaveStore&) { LoadOrder().push_back(name); }});
  }
}

class SaveSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LoadOrder().clear();
    InstallParticipants();
  }

  // The start-up sequence of a launch, with the core records listened to from the start.
  void Launch() {
    // Loading the saved mode may publish StoryModeChangeAction during Initialize, so a listener
    // added afterwards would miss it.
    testing::ListenToCoreRecords();
    MainManager::Initialize();
  }

  // A chapter in play with something in every chapter key.
  void PlayChapterWithState(StoryMode mode) {
    // SaveGameState writes nothing in Menu or PreGame, so the state must be Game before a save.
    GameStateSystem::SetCurrentState(GameState::Game);
    ChapterSystem::SetLastOpenedChapterIndex(1);  // chapter 0 was finished earlier
    ChapterSystem::OnChapterSelect(1);
    ChapterSystem::SetCurrentStoryMode(mode);
    ChapterSystem::SaveCurrentStoryState(1, R"({"flows":{}})");
    ChapterSystem::SaveBackgroundState("park");
    ChapterSystem::SaveCharactersState({SavedSlotState{"mirela", "smile", "", "", "coat", "left"}});
    // Chapter indexes count from zero while the names count from one: index 1 goes with
    // chapter_2_name.
    ChapterSystem::UpdateChapterVariablesList("chapter_2_name", {StoryVariable("i_trust", "3")});
  }

  engine::ScopedLogCapture log;
  std::filesystem::path directory = FreshDataDirectory("save-system");
  // An optional lets a test replace the world with emplace, which destroys the old one before
  // building the next.
  std::optional<CoreTestWorld> world{std::in_place, directory};
};

TEST_F(SaveSystemTest, AFreshInstallHasNoProgressAndNothingToResume) {
  Launch();
  EXPECT_EQ(ChapterSystem::CurrentChapterIndex(), 0);
  EXPECT_EQ(ChapterSystem::LastOpenedChapterIndex(), 0);
  EXPECT_EQ(ChapterSystem::CurrentChapterState(), CurrentChapterStateData{});
  EXPECT_EQ(ChapterSystem::CurrentStoryMode(), StoryMode::None);
  EXPECT_FALSE(ChapterSystem::IsSaveExists());
  EXPECT_TRUE(OfflineSystem::IsInitialized());
  EXPECT_EQ(ChapterSystem::ChapterPresetsList().size(), 4u);
  EXPECT_TRUE(BusEvents().empty());
}

TEST_F(SaveSystemTest, TheLaunchRestoresTheChapterBookkeepingAndFindsAResumableSave) {
  struct Case {
    std::optional<StoryMode> savedMode;
    bool resumable;
  };
  // Among these modes only Ending blocks a resume, even though the chapter state saved beside it
  // is valid.
  const Case cases[] = {
      {StoryMode::InPerson, true}, {StoryMode::Messenger, true},
      {StoryMode::Cutscene, true}, {StoryMode::Ending, false},
      {StoryMode::None, true},     {std::nullopt, true},  // never set: in person
  };
  for (const Case& c : cases) {
    const std::string label = c.savedMode ? std::string(ToString(*c.savedMode)) : "no mode";
    world.emplace(FreshDataDirectory("save-system-launch"));
    // The two indexes differ so that the result shows which one was used: the current index is
    // saved as 1 and moves to 2, the index held in the saved story state, when the save can be
    // resumed.
    world->Store().Save(SaveKeys::ChapterSaveCurrentChapterIndex, 1);
    world->Store().Save(SaveKeys::ChapterSaveLastOpenedChapterIndex, 2);
    world->Store().Save(SaveKeys::ChapterSaveCurrentStateInStory,
                        CurrentChapterStateData{2, R"({"ink":"s"})"});
    // nullopt leaves the key absent, which must read as None and still be resumable.
    if (c.savedMode) world->Store().Save(SaveKeys::CurrentStoryMode, *c.savedMode);
    Launch();

    EXPECT_EQ(ChapterSystem::LastOpenedChapterIndex(), 2) << label;
    EXPECT_EQ(ChapterSystem::CurrentChapterState(), (CurrentChapterStateData{2, R"({"ink":"s"})"}))
        << label;
    EXPECT_EQ(ChapterSystem::CurrentStoryMode(), c.savedMode.value_or(StoryMode::None)) << label;
    EXPECT_EQ(ChapterSystem::IsSaveExists(), c.resumable) << label;
    // A resumable save resumes the saved chapter; otherwise the saved current index stays.
    EXPECT_EQ(ChapterSystem::CurrentChapterIndex(), c.resumable ? 2 : 1) << label;
    // The mode starts as None in a new world, so loading None or nothing is no change and
    // publishes no event.
    const bool modeChanged = c.savedMode && *c.savedMode != StoryMode::None;
    EXPECT_EQ(BusEvents(), modeChanged ? Events{"StoryModeChangeAction:" + label} : Events{})
        << label;
    if (c.resumable) {
      ASSERT_NE(ChapterSystem::ChapterToResume(), nullptr);
      EXPECT_EQ(ChapterSystem::ChapterToResume()->ChapterName(), "chapter_3_name");
    }
  }
}

TEST_F(SaveSystemTest, TheGameStateIsSavedInTheFixedOrderWithOneWrite) {
  struct Case {
    StoryMode mode;
    bool withCutscene;
  };
  for (const Case c : {Case{StoryMode::Cutscene, true}, Case{StoryMode::InPerson, false}}) {
    world.emplace(FreshDataDirectory("save-system-order"));
    InstallParticipants();
    Launch();
    PlayChapterWithState(c.mode);
    // Counted after the launch and the chapter set-up, so the difference is the write of
    // SaveGameState alone: some twenty keys must reach the file together.
    const size_t writesBefore = world->Store().WriteCount();
    SaveSystem::SaveGameState();
    EXPECT_EQ(world->Store().WriteCount(), writesBefore + 1);

    // Seven chapter keys come first, then 13 from the participants: StoryLog 1, Notifications 1,
    // Blog 3, Gps 3, GenericTimer 3 and Messenger 2.
    std::vector<std::string> expected = {
        "CSM",  "CSIS", "CSCB",  "CSCSS", "CSCCI", "CSLOCI", "CSCVL",  "LSSL",  "NSSNL", "BSCPIQ",
        "BSPL", "BSCP", "GSCTD", "GSTIQ", "GSLL",  "GTSCTD", "GTSTIQ", "GTSLL", "MSCL",  "CACN"};
    // The Cutscene participant is installed in both cases, but its key is saved only when the mode
    // is Cutscene, giving 21 keys instead of 20.
    if (c.withCutscene) expected.push_back("CSCT");
    EXPECT_EQ(SaveSystem::LastSavedKeys(), expected);

    // What reached the disk, as the next launch reads it.
    const engine::SaveStore disk = world->ReadBack();
    for (const std::string& key : expected) EXPECT_TRUE(disk.Exists(key)) << key;
    EXPECT_EQ(disk.Exists("CSCT"), c.withCutscene);
    EXPECT_EQ(disk.LoadJson("CSM"), nlohmann::json(static_cast<int>(c.mode)));
    // The fallback -1 differs from the expected 1, so a missing or unreadable value cannot pass.
    EXPECT_EQ(disk.Load<int>("CSCCI", -1), 1);
    EXPECT_EQ(disk.Load<int>("CSLOCI", -1), 1);
    EXPECT_EQ(disk.Load<CurrentChapterStateData>("CSIS", {}),
              (CurrentChapterStateData{1, R"({"flows":{}})"}));
    EXPECT_EQ(disk.Load<std::string>("CSCB", ""), "park");
    EXPECT_EQ(disk.Load<std::vector<SavedSlotState>>("CSCSS", {}),
              (std::vector<SavedSlotState>{{"mirela", "smile", "", "", "coat", "left"}}));
    EXPECT_EQ(disk.Load<std::string>("MSCL", ""), "saved MSCL");
  }
}

TEST_F(SaveSystemTest, NothingIsSavedFromTheMenuOrTheChapterSelection) {
  Launch();
  for (GameState state : {GameState::Menu, GameState::PreGame}) {
    GameStateSystem::SetCurrentState(state);
    const size_t writesBefore = world->Store().WriteCount();
    SaveSystem::SaveGameState();
    EXPECT_EQ(world->Store().WriteCount(), writesBefore) << ToString(state);
    EXPECT_FALSE(world->Store().Exists("CSM")) << ToString(state);
    EXPECT_TRUE(SaveSystem::LastSavedKeys().empty());
  }
}

TEST_F(SaveSystemTest, TheFirstChapterOpeningLoadsEverySystemOnceInTheFixedOrder) {
  world->Store().Save(SaveKeys::CurrentStoryMode, StoryMode::Cutscene);
  world->Store().Save(SaveKeys::OfflineSaveLastTimeOnline, 63'902'822'400.0);
  Launch();
  // The saved Cutscene mode has already published its change during the launch; clearing leaves
  // the events of the opening alone.
  BusEvents().clear();

  EXPECT_TRUE(SaveSystem::OnChapterOpenLoad());
  // Cutscene is loaded first although it is saved last, and Messenger comes before Blog although
  // it is saved after it.
  EXPECT_EQ(LoadOrder(), (std::vector<std::string>{"Cutscene", "StoryLog", "Notifications",
                                                   "Messenger", "Blog", "Gps", "GenericTimer"}));
  EXPECT_EQ(BusEvents(), Events{"BecomeOnlineAction"});  // no saved track: no sound request
  // Opening the chapter consumes the stored time: the key has to vanish from the running store and
  // from the file, or the next launch would find it again.
  EXPECT_FALSE(world->Store().Exists(SaveKeys::OfflineSaveLastTimeOnline));
  EXPECT_FALSE(world->ReadBack().Exists(SaveKeys::OfflineSaveLastTimeOnline));

  // A second opening still reports success but skips the whole load: no participant is called
  // again and BecomeOnlineAction is not repeated.
  LoadOrder().clear();
  BusEvents().clear();
  EXPECT_TRUE(SaveSystem::OnChapterOpenLoad());
  EXPECT_TRUE(LoadOrder().empty());
  EXPECT_TRUE(BusEvents().empty());
}

TEST_F(SaveSystemTest, TheSavedTrackIsPlayedAgainAndThePhoneModesSwitchToThePhoneSource) {
  struct Case {
    StoryMode mode;
    bool phone;
  };
  const Case cases[] = {{StoryMode::Blog, true},      {StoryMode::Traveling, true},
                        {StoryMode::Messenger, true}, {StoryMode::InPerson, false},
                        {StoryMode::Ending, false},   {StoryMode::GenericTimer, false}};
  for (const Case& c : cases) {
    world.emplace(FreshDataDirectory("save-system-sound"));
    world->Store().Save(SaveKeys::CurrentStoryMode, c.mode);
    // The track is stored before the launch, because the request to play it comes from the chapter
    // opening, which reads it back.
    SaveSystem::SaveCurrentTrack(PlaySoundAction{"rain", "false", "40"});
    Launch();
    BusEvents().clear();
    SaveSystem::OnChapterOpenLoad();
    // The phone switch follows the sound request and precedes going online: in Messenger mode
    // three events are expected, in InPerson only the first and the last.
    Events expected = {"PlaySoundAction:rain"};
    if (c.phone) expected.push_back("PlayPhoneSoundAction");
    expected.push_back("BecomeOnlineAction");
    EXPECT_EQ(BusEvents(), expected) << ToString(c.mode);
  }
}

TEST_F(SaveSystemTest, ANewProcessRestoresTheChapterBookkeepingAndTheStoryMode) {
  Launch();
  SaveSystem::OnChapterOpenLoad();
  PlayChapterWithState(StoryMode::Messenger);
  SaveSystem::SaveGameState();

  world.emplace(directory);  // the next launch over the same data directory
  Launch();
  EXPECT_EQ(ChapterSystem::CurrentStoryMode(), StoryMode::Messenger);
  EXPECT_EQ(ChapterSystem::CurrentChapterIndex(), 1);
  EXPECT_EQ(ChapterSystem::LastOpenedChapterIndex(), 1);
  EXPECT_TRUE(ChapterSystem::IsSaveExists());
  EXPECT_EQ(ChapterSystem::CurrentChapterState().CurrentStateInChapter, R"({"flows":{}})");
  // The staged scene and the variables wait for the first chapter opening.
  EXPECT_EQ(ChapterSystem::CurrentBackgroundTag(), "");
  EXPECT_TRUE(ChapterSystem::ChapterVariablesList().empty());

  SaveSystem::OnChapterOpenLoad();
  EXPECT_EQ(ChapterSystem::CurrentBackgroundTag(), "park");
  EXPECT_EQ(ChapterSystem::CurrentSlotsState(),
            (std::vector<SavedSlotState>{{"mirela", "smile", "", "", "coat", "left"}}));
  const auto variables = ChapterSystem::ChapterVariablesList();
  ASSERT_EQ(variables.size(), 1u);
  EXPECT_EQ(variables[0].ChapterIndex(), 1);
  EXPECT_EQ(variables[0].ChapterName(), "chapter_2_name");
  EXPECT_EQ(variables[0].StoryVariablesList(),
            (std::vector<StoryVariable>{StoryVariable("i_trust", "3")}));

  // Drops the mode change published by the launch and the events of the chapter opening, so only
  // what ResumeChapter publishes is compared.
  BusEvents().clear();
  ChapterSystem::ResumeChapter();
  EXPECT_EQ(BusEvents(), (Events{"GameStateChangeAction:Game", "ResumeStoryAction:1:chapter_2_name",
                                 "CheckIfSystemRequiresAPathAction"}));
}

TEST_F(SaveSystemTest,
       TheReturnToTheMenuSavesAndLoadsTheBookkeepingAgainWithoutRestartingAnything) {
  Launch();
  SaveSystem::OnChapterOpenLoad();
  PlayChapterWithState(StoryMode::Blog);
  const size_t presets = ChapterSystem::ChapterPresetsList().size();

  // The options panel's back-to-menu: hand over, save, load the launch state again.
  PublisherSubscriber::Publish<SaveGameDataAction>();
  SaveSystem::SaveGameState();
  // The save must come before this load and before the switch to Menu: the load reads what was
  // just written, and a save made in Menu writes nothing.
  SaveSystem::GameLaunchLoad();
  GameStateSystem::SetCurrentState(GameState::Menu);

  EXPECT_EQ(ChapterSystem::ChapterPresetsList().size(), presets);
  // A repeated subscription would make this 2 and handle each SaveGameDataAction twice.
  EXPECT_EQ(PublisherSubscriber::SubscriberCount<SaveGameDataAction>(),
            1u);  // the chapter system, once
  EXPECT_EQ(world->Scene().Find("Systems Managers Behaviours")->ChildCount(), 1u);
  EXPECT_TRUE(ChapterSystem::IsSaveExists());
  EXPECT_EQ(ChapterSystem::CurrentStoryMode(), StoryMode::Blog);
  EXPECT_EQ(ChapterSystem::CurrentChapterIndex(), 1);

  // Saving from the menu writes nothing.
  const size_t writesBefore = world->Store().WriteCount();
  SaveSystem::SaveGameState();
  EXPECT_EQ(world->Store().WriteCount(), writesBefore);
}

TEST_F(SaveSystemTest, DamagedValuesFallBackToTheirDefaultsWithAMessage) {
  world->Store().Save(SaveKeys::CurrentStoryMode, 3);  // no mode has the number 3
  world->Store().Save(SaveKeys::ChapterSaveCurrentStateInStory, 42);
  world->Store().Save(SaveKeys::ChapterSaveCurrentChapterIndex, "two");
  world->Store().Save(SaveKeys::ChapterSaveCurrentSlotsState, "stage");
  Launch();
  EXPECT_EQ(ChapterSystem::CurrentStoryMode(), StoryMode::None);
  EXPECT_EQ(ChapterSystem::CurrentChapterState(), CurrentChapterStateData{});
  EXPECT_EQ(ChapterSystem::CurrentChapterIndex(), 0);
  EXPECT_FALSE(ChapterSystem::IsSaveExists());
  // The slots are read only at the chapter opening, so their message appears after this call; four
  // damaged values need at least four errors.
  SaveSystem::OnChapterOpenLoad();
  EXPECT_TRUE(ChapterSystem::CurrentSlotsState().empty());
  EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "the saved story mode 3 is not a story mode"));
  EXPECT_GE(log->Count(engine::LogLevel::Error), 4u);
}

// Numbers outside what they mean (a chapter index of -7 kept the next chapter from ever
// opening; 1e300 was undefined behaviour) are damaged values: the key and the value are
// logged and the default is used.
TEST_F(SaveSystemTest, NumbersOutsideTheirMeaningFallBackToTheirDefaultsWithKeyAndValue) {
  world->Store().Save(SaveKeys::ChapterSaveLastOpenedChapterIndex, -7);
  // 1e300 is a valid JSON number but far beyond the range of int, so it has to be refused before
  // any conversion.
  world->Store().SaveJson(SaveKeys::ChapterSaveCurrentChapterIndex, nlohmann::json::parse("1e300"));
  world->Store().SaveJson(
      SaveKeys::ChapterSaveCurrentStateInStory,
      nlohmann::json::parse(R"({"CurrentChapterIndex": 1e300, "CurrentStateInChapter": ""})"));
  Launch();
  EXPECT_EQ(ChapterSystem::LastOpenedChapterIndex(), 0);
  EXPECT_EQ(ChapterSystem::CurrentChapterIndex(), 0);
  EXPECT_EQ(ChapterSystem::CurrentChapterState(), CurrentChapterStateData{});
  EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "key \"CSLOCI\" holds -7"));
  // The JSON library writes the double 1e300 as 1e+300, and the message quotes it in that form.
  EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "key \"CSCCI\" holds 1e+300"));
  EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "\"CSIS\""));
}

TEST(SaveKeysTest, EveryKeyIsDistinct) {
  // Compares each pair once by starting j after i. Two equal keys would make one saved value
  // overwrite another in the store.
  for (size_t i = 0; i < SaveKeys::All.size(); ++i)
    for (size_t j = i + 1; j < SaveKeys::All.size(); ++j)
      EXPECT_NE(SaveKeys::All[i], SaveKeys::All[j]);
}

}  // namespace
}  // namespace game
