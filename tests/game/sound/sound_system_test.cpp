/*
 * Checks how the sound system moves between a menu source and a gameplay source, fades between
 * tracks and saves its state. A fixture test calls Build(), publishes requests on the bus, steps
 * the headless driver by whole frames and reads the two audio sources back. The bus, the game
 * state, the sound system and the services are static state shared by the tests, so the fixture
 * resets them on both sides of a test. The last test does without the fixture and looks only at
 * whether a copied component keeps its settings.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio_source.hpp"
#include "engine/headless/headless_driver.hpp"
#include "engine/log/capture_sink.hpp"
#include "engine/save/save_store.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/scene.hpp"
#include "game/core/actions/core_actions.hpp"
#include "game/core/bus/publisher_subscriber.hpp"
#include "game/core/game_services.hpp"
#include "game/core/game_state_system.hpp"
#include "game/core/save_keys.hpp"
#include "game/sound/audio_source_controller.hpp"
#include "game/sound/sound_system_behaviour.hpp"
#include "game/ui/player_settings.hpp"

namespace game {
namespace {

// The music in a headless scene over an in-memory store; the swap delay is 0.25 s, i.e. 15
// frames of 1/60 s.
class SoundTest : public ::testing::Test {
 protected:
  // The static systems are reset before the services are set, so a test starts without subscribers
  // or state from the one before. The members are built before this body runs, so the store exists
  // when its address goes into the context. One frame is stepped here because a fade already moves
  // by a frame's share inside the request, before a test has stepped any.
  SoundTest() {
    PublisherSubscriber::Reset();
    GameStateSystem::ResetForTests();
    SoundSystemBehaviour::ResetForTests();
    GameContext context;
    context.Store = &store;
    GameServices::Set(context);
    driver.Step();
  }
  // The services point at the store member, so they are reset here, before the members are
  // destroyed.
  ~SoundTest() override {
    PublisherSubscriber::Reset();
    GameStateSystem::ResetForTests();
    SoundSystemBehaviour::ResetForTests();
    GameServices::Reset();
  }

  // Fills in the settings while the node is switched off, so the component does not start on an
  // empty sounds list. The swap delay is left at its default. Requests name a track without its
  // folder: "main_theme" stands for "Sounds/main_theme".
  SoundSystemBehaviour& Build() {
    engine::Node& node = driver.GetScene().CreateNode("Sound System Behaviour");
    node.SetActive(false);
    sound = &node.AddComponent<SoundSystemBehaviour>();
    sound->settings.soundsList.defAudioClip = "Sounds/menu_theme";
    sound->settings.soundsList.soundTrackList = {"Sounds/main_theme", "Sounds/evening_theme"};
    node.SetActive(true);
    return *sound;
  }
  // Reads through sound, which stays null until Build() has run, so this helper and the three
  // below must not be called earlier.
  engine::AudioSource& Menu() const { return *sound->MainMenuAudioSource()->audioSource; }
  engine::AudioSource& Gameplay() const { return *sound->GameplayAudioSource()->audioSource; }
  bool GameplayOn() const { return sound->GameplayAudioSource()->GetNode().ActiveSelf(); }
  bool MenuOn() const { return sound->MainMenuAudioSource()->GetNode().ActiveSelf(); }
  // The volume travels as text in percent: "50" ends up as 0.5 on the source.
  static void Request(const std::string& name, const std::string& loop = "loop",
                      const std::string& volume = "100") {
    PublisherSubscriber::Publish(PlaySoundAction{name, loop, volume});
  }

  engine::HeadlessDriver driver;
  engine::SaveStore store;
  // Captures from the moment the fixture is built, so a count of messages covers the whole test up
  // to that point.
  engine::ScopedLogCapture log;
  SoundSystemBehaviour* sound = nullptr;
};

TEST_F(SoundTest, TheMenuTrackLoopsFromTheStartAndTheGameplaySourceIsOff) {
  Build();
  EXPECT_TRUE(MenuOn());
  EXPECT_FALSE(GameplayOn());
  EXPECT_EQ(Menu().Track(), "Sounds/menu_theme");
  EXPECT_TRUE(Menu().Loop());
  EXPECT_TRUE(Menu().IsPlaying());
  EXPECT_EQ(Menu().Volume(), 1.0f);
  EXPECT_FALSE(Menu().Mute());
  EXPECT_TRUE(PlayerSettings::IsSoundEnabled());
}

// The setting has to be in the store before Build(), because the system takes it up at launch.
// Both sources stay muted, including the gameplay source the request switches to, and one
// ChangeSoundStateAction unmutes them together.
TEST_F(SoundTest, WithSoundSwitchedOffNothingIsHeardFromTheLaunchOnUntilItIsSwitchedOn) {
  store.Save(SaveKeys::SoundSaveIsSoundEnabled, false);
  Build();
  EXPECT_FALSE(SoundSystemBehaviour::IsSoundEnabled());
  EXPECT_TRUE(Menu().Mute());
  Request("main_theme");
  EXPECT_TRUE(Gameplay().Mute());

  PublisherSubscriber::Publish<ChangeSoundStateAction>();
  EXPECT_TRUE(PlayerSettings::IsSoundEnabled());
  EXPECT_FALSE(Menu().Mute());
  EXPECT_FALSE(Gameplay().Mute());
  // Saved when the game goes to the background, with the track.
  EXPECT_FALSE(store.Load<bool>(SaveKeys::SoundSaveIsSoundEnabled, true));
  PublisherSubscriber::Publish<BecomeOfflineAction>();
  // This load and the one before it pass the opposite of the expected value as the default, so a
  // missing key cannot pass for a saved one.
  EXPECT_TRUE(store.Load<bool>(SaveKeys::SoundSaveIsSoundEnabled, false));
  EXPECT_EQ(store.Load<PlaySoundAction>(SaveKeys::SoundSaveCurrentTrack, {}),
            (PlaySoundAction{"main_theme", "loop", "100"}));
}

TEST_F(SoundTest, ATrackRequestSwitchesToGameplayAndLoopsOnlyForLoop) {
  Build();
  struct Case {
    const char* loopType;
    bool loops;
  };
  // Only the exact text "loop" makes the track loop; "true", a capital "Loop" and an empty text
  // play it once.
  const Case cases[] = {{"loop", true}, {"true", false}, {"Loop", false}, {"", false}};
  const char* names[] = {"main_theme", "evening_theme"};
  int i = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.loopType);
    // The two names take turns, so no request repeats the track before it. The 40 frames that
    // follow are well past the 15 of a swap.
    Request(names[i++ % 2], c.loopType);
    driver.Step(40);
    EXPECT_TRUE(GameplayOn());
    EXPECT_FALSE(MenuOn());
    EXPECT_EQ(Gameplay().Loop(), c.loops);
    EXPECT_TRUE(Gameplay().IsPlaying());
  }
}

// The phone action switches to the menu source in between. The repeated request has to bring the
// gameplay source back with no frame stepped and with the volume still at 1.0, so no fade may
// begin.
TEST_F(SoundTest, TheSameTrackKeepsPlayingButStillSwitchesToGameplay) {
  Build();
  Request("main_theme");
  PublisherSubscriber::Publish<PlayPhoneSoundAction>();
  EXPECT_TRUE(MenuOn());
  EXPECT_FALSE(GameplayOn());
  Request("main_theme");
  EXPECT_TRUE(GameplayOn());
  EXPECT_FALSE(MenuOn());
  EXPECT_EQ(Gameplay().Track(), "Sounds/main_theme");
  EXPECT_EQ(Gameplay().Volume(), 1.0f);
}

TEST_F(SoundTest, AnotherTrackFadesTheOldOneOutThenStartsAtFullVolume) {
  Build();
  Request("main_theme");
  EXPECT_EQ(Gameplay().Volume(), 1.0f);  // full volume at once
  Request("evening_theme");
  EXPECT_EQ(Gameplay().Track(), "Sounds/main_theme");
  // The first fade pass runs inside the request, so one of the 15 steps is gone already: 14/15
  // before any frame is stepped, and 14 - 7 = 7 fifteenths after seven more.
  EXPECT_NEAR(Gameplay().Volume(), 14.0f / 15.0f, 1e-3f);
  driver.Step(7);
  EXPECT_EQ(Gameplay().Track(), "Sounds/main_theme");
  EXPECT_NEAR(Gameplay().Volume(), 7.0f / 15.0f, 1e-3f);
  // That makes 7 + 9 = 16 frames since the request, one more than the swap delay; the new track is
  // in place and already at 1.0.
  driver.Step(9);
  EXPECT_EQ(Gameplay().Track(), "Sounds/evening_theme");
  EXPECT_TRUE(Gameplay().IsPlaying());
  EXPECT_EQ(Gameplay().Volume(), 1.0f);
}

// The rise takes its first step at once too: 0.5 / 15, about 0.033. Ten frames later eleven steps
// are done, 11 x 0.5 / 15 or about 0.37, which clears the 0.3 bound. The end value must be exactly
// 0.5.
TEST_F(SoundTest, AQuieterTrackRisesOverTheSwapDelay) {
  Build();
  Request("main_theme", "loop", "50");
  EXPECT_NEAR(Gameplay().Volume(), 0.5f / 15.0f, 1e-3f);
  driver.Step(10);
  EXPECT_GT(Gameplay().Volume(), 0.3f);
  driver.Step(40);
  EXPECT_EQ(Gameplay().Volume(), 0.5f);
}

// The unknown name still becomes the current track, so asking for it again counts as a repeat and
// leaves the source silent. The message is counted before that repeat.
TEST_F(SoundTest, AnUnknownTrackFallsSilentAndARepeatChangesNothing) {
  Build();
  Request("main_theme");
  Request("nocturne");
  EXPECT_EQ(log->CountContaining("Sound: there is no track nocturne in the sounds list"), 1u);
  driver.Step(30);
  EXPECT_FALSE(Gameplay().IsPlaying());
  Request("nocturne");
  driver.Step(30);
  EXPECT_FALSE(Gameplay().IsPlaying());
  EXPECT_EQ(sound->CurrentTrack().FileName, "nocturne");
}

// Name and loop type are taken from the second request while the volume stays at the earlier "80",
// so CurrentTrack() differs here from the track that is really playing.
TEST_F(SoundTest, AVolumeThatIsNotAWholeNumberKeepsTheTrackButTakesTheName) {
  Build();
  Request("main_theme", "loop", "80");
  Request("evening_theme", "once", "loud");
  driver.Step(30);
  EXPECT_EQ(Gameplay().Track(), "Sounds/main_theme");
  EXPECT_EQ(sound->CurrentTrack(), (PlaySoundAction{"evening_theme", "once", "80"}));
  EXPECT_EQ(log->Count(engine::LogLevel::Error), 1u);
}

// After three frames the old track stands at 11/15 when the phone takes over. Only the end state
// counts: once the gameplay source is back, the new track plays at full volume.
TEST_F(SoundTest, ATrackChangeBrokenOffBySwitchingToThePhoneFinishesWhenTheGameplaySourceIsBack) {
  Build();
  Request("main_theme");
  Request("evening_theme");
  driver.Step(3);
  PublisherSubscriber::Publish<PlayPhoneSoundAction>();
  driver.Step(30);
  PublisherSubscriber::Publish<SwitchSoundSourceToGameplayAction>();
  driver.Step(30);
  EXPECT_EQ(Gameplay().Track(), "Sounds/evening_theme");
  EXPECT_TRUE(Gameplay().IsPlaying());
  EXPECT_EQ(Gameplay().Volume(), 1.0f);
  // And the menu track plays again whenever its source is back.
  PublisherSubscriber::Publish<PlayPhoneSoundAction>();
  EXPECT_TRUE(Menu().IsPlaying());
}

// The source is switched away when the rise has made just its first step, 0.5 / 15. If the rise
// did not resume or restart on return, the volume would stay near zero.
TEST_F(SoundTest, ATrackRisingWhenThePhoneTakesOverRisesInFullWhenTheGameplaySourceIsBack) {
  Build();
  // A resume in the chat: the saved track and the phone's source in the same frame.
  Request("main_theme", "loop", "50");
  PublisherSubscriber::Publish<PlayPhoneSoundAction>();
  driver.Step(30);
  PublisherSubscriber::Publish<SwitchSoundSourceToGameplayAction>();
  driver.Step(60);
  EXPECT_EQ(Gameplay().Track(), "Sounds/main_theme");
  EXPECT_TRUE(Gameplay().IsPlaying());
  EXPECT_EQ(Gameplay().Volume(), 0.5f);
}

TEST_F(SoundTest, TheTrackIsSavedOnASaveRequestOnlyDuringPlay) {
  Build();
  PublisherSubscriber::Publish<SaveGameDataAction>();
  // The state is not Game yet, so the request must write nothing, not even an empty record.
  EXPECT_FALSE(store.Exists(SaveKeys::SoundSaveCurrentTrack));
  GameStateSystem::SetCurrentState(GameState::Game);
  // In play a record is written even though no track was requested: empty name and loop type, with
  // the volume "0".
  PublisherSubscriber::Publish<SaveGameDataAction>();
  EXPECT_EQ(store.Load<PlaySoundAction>(SaveKeys::SoundSaveCurrentTrack, {}),
            (PlaySoundAction{"", "", "0"}));
  Request("evening_theme", "loop", "70");
  PublisherSubscriber::Publish<SaveGameDataAction>();
  EXPECT_EQ(store.Load<PlaySoundAction>(SaveKeys::SoundSaveCurrentTrack, {}),
            (PlaySoundAction{"evening_theme", "loop", "70"}));
}

// A copy of the sound system (a template's instance) keeps every setting it was given.
TEST(SoundSystemCopy, AnInstanceKeepsEverySetting) {
  engine::HeadlessDriver driver;
  engine::Scene& scene = driver.GetScene();
  engine::Node& outside = scene.CreateNode("Outside");
  outside.SetActive(false);  // the copy stays asleep
  engine::Node& menuSource = outside.CreateChild("Menu Source");
  engine::Node& gameplaySource = outside.CreateChild("Gameplay Source");
  std::unique_ptr<engine::Node> source = engine::Node::CreateTemplate("Sound");
  SoundSystemBehaviour::Settings& set = source->AddComponent<SoundSystemBehaviour>().settings;
  set.soundsList.defAudioClip = "Sounds/menu_theme";
  set.soundsList.soundTrackList = {"Sounds/main_theme"};
  // This pointer and the two source templates below lead to nodes outside the template, so the
  // copy must hold the same addresses and not copies of those nodes.
  set.soundObjectsHolder = &outside;
  // Differs from the 0.25 s default, so a copy that fell back to the default would fail the check.
  set.audioSwapDelay = 0.9f;
  set.mainMenuSourceTemplate = &menuSource;
  set.gameplaySourceTemplate = &gameplaySource;

  const SoundSystemBehaviour::Settings& got =
      scene.Instantiate(*source->GetComponent<SoundSystemBehaviour>(), &outside).settings;
  EXPECT_EQ(got.soundsList.defAudioClip, "Sounds/menu_theme");
  EXPECT_EQ(got.soundsList.soundTrackList, std::vector<std::string>{"Sounds/main_theme"});
  EXPECT_EQ(got.soundObjectsHolder, &outside);
  EXPECT_FLOAT_EQ(got.audioSwapDelay, 0.9f);
  EXPECT_EQ(got.mainMenuSourceTemplate, &menuSource);
  EXPECT_EQ(got.gameplaySourceTemplate, &gameplaySource);
}

}  // namespace
}  // namespace game
