/*
 * Checks how the stage reacts to published requests: who stands in which slot, which body and face
 * are shown, on which sorting layer, and what is logged. The tests publish actions on the static
 * bus, the manager built by StageFixture handles them, and the results are read back from the
 * slot's CharacterSettings or from ChapterSystem. Anything that takes time, such as a face
 * cross-fade or the end of a removed character, is seen after stepping the headless driver by
 * whole frames. The last two tests join the character stage to the background manager, for
 * resuming a save and for copying a template.
 */
#include <gtest/gtest.h>

#include "engine/headless/headless_driver.hpp"
#include "engine/log/capture_sink.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/scene.hpp"
#include "engine/sprites/sprite_renderer.hpp"
#include "game/chapters/chapter_system.hpp"
#include "game/core/bus/publisher_subscriber.hpp"
#include "game/core/content_place.hpp"
#include "game/core/game_state_system.hpp"
#include "game/localization/localization_manager.hpp"
#include "game/presentation/background_manager_behaviour.hpp"
#include "game/presentation/background_settings.hpp"
#include "game/presentation/character_manager_behaviour.hpp"
#include "game/presentation/characters_container.hpp"
#include "stage_fixture.hpp"

namespace game {
namespace {

using testing::StageFixture;

// GoogleTest builds a new fixture for each test, so every test starts with an empty stage and
// three known characters. The outfit order matters: the first outfit of a character is the one
// shown when the requested outfit is not found, as with leva and "jacket".
class CharacterStageTest : public ::testing::Test {
 protected:
  StageFixture stage{{testing::Character("mirela", {"casual", "vipoutfit", "notvipoutfit"}),
                      testing::Character("taya", {"apron", "evening"}),
                      testing::Character("leva", {"jacket"})}};
};

TEST_F(CharacterStageTest, APlacedCharacterWearsTheOutfitAndShowsTheLoadFaceAtOnce) {
  // A face given in the request that first places a character is shown directly, with no fade,
  // which is why the swap renderer is expected to be off without a single step.
  StageFixture::Set("taya", "2", "evening", "smile");
  CharacterSettings* taya = stage.In("2");
  ASSERT_NE(taya, nullptr);
  EXPECT_EQ(taya->GetNode().Parent(), stage.manager->SlotByTag("2")->PlacementPointRoot());
  EXPECT_EQ(taya->GetNode().LocalPosition(), (engine::Vec2{0.0f, 10.0f}));
  EXPECT_EQ(taya->bodySpriteRenderer->Picture().path, "taya/body_evening");
  EXPECT_EQ(StageFixture::Face(*taya).Picture().path, "taya/evening_smile");
  EXPECT_FALSE(StageFixture::Swap(*taya).Enabled());
  // The load face is the current emotion: the stage saved next keeps it.
  EXPECT_EQ(taya->CurrentOutfit(), "evening");
  EXPECT_EQ(taya->CurrentEmotion(), "smile");

  // With an empty face the outfit's first face is used. StageFixture lists "neutral" first, so
  // leva shows "leva/jacket_neutral".
  StageFixture::Set("leva", "3", "jacket", "");
  EXPECT_EQ(StageFixture::Face(*stage.In("3")).Picture().path, "leva/jacket_neutral");
}

TEST_F(CharacterStageTest, ChangingTheFaceCrossFadesOverTheSwapTime) {
  stage.driver.Step();  // a frame of 1/60 s has passed when the request arrives
  StageFixture::Set("taya", "1", "apron");
  CharacterSettings* taya = stage.In("1");
  // The second request names the same character and slot, so the character is kept and only its
  // face changes. The current emotion is already "sad" here, although the fade has hardly begun.
  StageFixture::Set("taya", "1", "apron", "sad");
  ASSERT_EQ(stage.In("1"), taya) << "the same object is re-faced in place";
  EXPECT_EQ(taya->CurrentEmotion(), "sad");

  const engine::SpriteRenderer& swap = StageFixture::Swap(*taya);
  EXPECT_TRUE(swap.Enabled());
  EXPECT_EQ(swap.Picture().path, "taya/apron_sad");
  // The fade takes 0.25 s, or 15 frames, so each frame adds 1/15 to the alpha. The request itself
  // already counts the frame that has passed, so the swap renderer starts at 1/15 and not at 0,
  // while the old face stays on the main renderer.
  EXPECT_NEAR(swap.Alpha(), 1.0f / 15.0f, 1e-4f);
  EXPECT_EQ(StageFixture::Face(*taya).Picture().path, "taya/apron_neutral");
  // Seven more frames bring the alpha from 1/15 to 8/15. Six more make 14/15, one frame short of
  // the end, so the swap renderer must still be on.
  stage.driver.Step(7);
  EXPECT_NEAR(swap.Alpha(), 8.0f / 15.0f, 1e-3f);
  stage.driver.Step(6);
  EXPECT_TRUE(swap.Enabled());
  // Three frames carry the fade past its end. The new picture is then on the main face renderer,
  // and the swap renderer is off with its colour back to white, so no leftover alpha is carried
  // into the next fade.
  stage.driver.Step(3);
  EXPECT_FALSE(swap.Enabled());
  EXPECT_EQ(swap.GetColor(), engine::Color::White());
  EXPECT_EQ(StageFixture::Face(*taya).Picture().path, "taya/apron_sad");
}

TEST_F(CharacterStageTest, OverlappingFadesEndOnTheLatestFace) {
  StageFixture::Set("taya", "1", "apron");
  StageFixture::Set("taya", "1", "apron", "sad");
  // Five of the 15 frames have run, so the fade to "sad" is a third of the way when "smile" is
  // asked for. The later 30 frames are enough for two full fades, so a stale first fade that still
  // finished would show up as the wrong face.
  stage.driver.Step(5);
  StageFixture::Set("taya", "1", "apron", "smile");
  stage.driver.Step(30);
  EXPECT_EQ(StageFixture::Face(*stage.In("1")).Picture().path, "taya/apron_smile");
  EXPECT_EQ(stage.In("1")->CurrentEmotion(), "smile");
}

TEST_F(CharacterStageTest, ChangingTheOutfitInPlaceSnapsTheFaceThenFadesToTheRequestedOne) {
  StageFixture::Set("taya", "1", "apron", "smile");
  StageFixture::Set("taya", "1", "apron", "smile");  // becomes the current emotion
  // Twenty frames outlast the 15-frame fade, so no face change is still running when the outfit
  // changes.
  stage.driver.Step(20);
  StageFixture::Set("taya", "1", "evening", "sad");
  CharacterSettings* taya = stage.In("1");
  EXPECT_EQ(taya->bodySpriteRenderer->Picture().path, "taya/body_evening");
  // The faces belong to an outfit, so an apron face can't stay on the evening body. The first
  // evening face is put on at once, and the fade to "sad" starts from there.
  EXPECT_EQ(StageFixture::Face(*taya).Picture().path, "taya/evening_neutral");
  stage.driver.Step(20);
  EXPECT_EQ(StageFixture::Face(*taya).Picture().path, "taya/evening_sad");
}

TEST_F(CharacterStageTest, MovingACharacterSpawnsAFreshCopyAndDisplacesTheOccupant) {
  StageFixture::Set("taya", "1", "apron");
  StageFixture::Set("leva", "3", "jacket");
  // A handle, unlike a raw pointer, can tell later that its object is gone. It is taken before the
  // move so that the old copy in slot "1" can be followed after the slot has let it go.
  const engine::Handle<CharacterSettings> first = stage.In("1");
  StageFixture::Set("taya", "3", "apron");
  EXPECT_EQ(stage.In("1"), nullptr);
  ASSERT_NE(stage.In("3"), nullptr);
  EXPECT_EQ(stage.In("3")->CharacterTag(), "taya");
  EXPECT_NE(stage.In("3"), first.Address());
  // The old copy is checked only after a frame has been stepped. By then just one spawned
  // character is left: the new taya in slot "3", with both the old taya and leva gone.
  stage.driver.Step();
  EXPECT_FALSE(first);
  ASSERT_EQ(stage.manager->SpawnedCharacters().size(), 1u);
}

TEST_F(CharacterStageTest, LookupFailuresAreLoggedAndStagingGoesOn) {
  struct Case {
    const char* name;
    SetCharacterAction request;
    const char* logLine;
    const char* slotUsed;  // where a character ends up, or nullptr
  };
  // The request fields are character, slot, facing, outfit, silhouette and emotion, in that order.
  // The order of the cases matters too: the checks after the loop look at the leva that the last
  // case leaves in slot "2".
  const Case cases[] = {
      {"unknown slot: first slot",
       {"leva", "left", "", "jacket", "", ""},
       "There is NO Character Slot with Given TAG : left",
       "1"},
      {"unknown character",
       {"gosha", "2", "", "coat", "", ""},
       "There is NO Character with Given TAG : gosha",
       nullptr},
      {"unknown outfit",
       {"leva", "2", "", "tuxedo", "", ""},
       "There is no Body Type with given Tag : tuxedo",
       "2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The stage is emptied before the log is cleared, so whatever the removal might log can't be
    // mistaken for a message of the case under test.
    stage.manager->RemoveAllCharacters();
    stage.log->Clear();
    PublisherSubscriber::Publish(c.request);
    EXPECT_TRUE(stage.log->Contains(c.logLine));
    if (c.slotUsed) {
      EXPECT_NE(stage.In(c.slotUsed), nullptr);
    }
  }
  // The unknown outfit showed the first one without making it current.
  CharacterSettings* leva = stage.In("2");
  EXPECT_EQ(leva->bodySpriteRenderer->Picture().path, "leva/body_jacket");
  EXPECT_EQ(leva->CurrentOutfit(), "");

  // Placed without a face, taya has the current emotion "neutral". The unknown "furious" must
  // leave that value alone, so a bad tag never becomes part of the stage state.
  StageFixture::Set("taya", "1", "apron");
  stage.log->Clear();
  StageFixture::Set("taya", "1", "apron", "furious");
  EXPECT_TRUE(stage.log->Contains("There is no Emotion Type with given Tag : furious"));
  EXPECT_EQ(stage.In("1")->CurrentEmotion(), "neutral");
  // A wrong face on the line that first brings a character shows the outfit's first face too,
  // not a character without one.
  // Asked for by a script line the sheets place, the message names that line.
  stage.log->Clear();
  {
    // The place holds for this block only. While it is in scope, the logged message gets the place
    // in brackets at its end.
    const ContentPlace::Scope place("chapters/chapter_07.ink:38");
    StageFixture::Set("leva", "3", "jacket", "smiling");
  }
  EXPECT_TRUE(stage.log->Contains(
      "There is no Emotion Type with given Tag : smiling (chapters/chapter_07.ink:38)"));
  ASSERT_NE(stage.In("3"), nullptr);
  EXPECT_EQ(stage.In("3")->CurrentEmotion(), "neutral");
  EXPECT_FALSE(stage.In("3")->faceEmotionSpriteRenderer->Picture().path.empty());

  // The tag is sent with a space on each side and logged without them, so the lookup works on the
  // trimmed tag.
  PublisherSubscriber::Publish(RemoveCharacterAction{" nobody "});
  EXPECT_TRUE(stage.log->Contains("There is no Character with given TAG : nobody : in scene;"));
}

// The slot is emptied even though nobody can be put there: taya leaves slot "2" when the unknown
// gosha is sent to it. Code that relies on a failed request leaving the stage as it was would be
// wrong.
TEST_F(CharacterStageTest, AnUnknownCharacterStillEmptiesTheChosenSlot) {
  StageFixture::Set("taya", "2", "apron");
  StageFixture::Set("gosha", "2", "coat");
  EXPECT_EQ(stage.In("2"), nullptr);
  EXPECT_TRUE(stage.manager->SpawnedCharacters().empty());
}

// The match is by substring and in container order, not by the best fit. "levan" contains "lev"
// and was added first, so it wins over the exact "lev", and the order in which templates are added
// is part of the behaviour.
TEST(CharacterTemplateLookup, ARequestedTagMatchesTheFirstTemplateContainingIt) {
  StageFixture stage{
      {testing::Character("levan", {"coat"}), testing::Character("lev", {"jacket"})}};
  StageFixture::Set("lev", "1", "coat");
  ASSERT_NE(stage.In("1"), nullptr);
  EXPECT_EQ(stage.In("1")->CharacterTag(), "levan");
}

TEST_F(CharacterStageTest, TheSpeakerComesToTheFrontAndTheOthersAreLayeredByItsSlot) {
  StageFixture::Set("mirela", "1", "casual");
  StageFixture::Set("taya", "2", "apron");
  StageFixture::Set("leva", "3", "jacket");
  struct Case {
    const char* speaker;
    const char* layers[3];  // slots "1", "2", "3"
  };
  // The speaker's slot gets layer "3", and the other two layers depend on which slot speaks. With
  // slot "1" speaking, slots "2" and "3" get "1" and "2"; with slot "2" speaking, both neighbours
  // get "2". The question mark in "taya?" does not count, so that row equals the one for "taya".
  const Case cases[] = {{"mirela", {"3", "1", "2"}},
                        {"taya", {"2", "3", "2"}},
                        {"leva", {"2", "1", "3"}},
                        {"taya?", {"2", "3", "2"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.speaker);
    PublisherSubscriber::Publish(TargetCharacterAction{c.speaker, "line"});
    // The body and the face must be on the same layer, or another character's body could be drawn
    // between them.
    for (int i = 0; i < 3; ++i) {
      const CharacterSettings* in = stage.In(std::to_string(i + 1));
      EXPECT_EQ(in->bodySpriteRenderer->SortingLayer(), c.layers[i]);
      EXPECT_EQ(StageFixture::Face(*in).SortingLayer(), c.layers[i]);
    }
  }
}

TEST_F(CharacterStageTest, TargetingEdgeCases) {
  StageFixture::Set("taya", "2", "apron");
  const std::string before = stage.In("2")->bodySpriteRenderer->SortingLayer();
  // A speaker of blanks only is ignored, so the layer must stay what it was. The next request
  // differs: its tag is not blank until the question marks are taken off.
  PublisherSubscriber::Publish(TargetCharacterAction{"   ", "blank"});
  EXPECT_EQ(stage.In("2")->bodySpriteRenderer->SortingLayer(), before);

  // Only "?": the empty tag matches the first occupied slot.
  PublisherSubscriber::Publish(TargetCharacterAction{"??", "question"});
  EXPECT_EQ(stage.In("2")->bodySpriteRenderer->SortingLayer(), "3");

  PublisherSubscriber::Publish(TargetCharacterAction{"gosha", "gosha: c1_5"});
  EXPECT_TRUE(stage.log->Contains(
      "There is no character in scene with given TAG : gosha : at line : gosha: c1_5"));

  // A speaker who is not on the stage, on a line the sheets place: the message names the line.
  LocalizationManager::SetResourceTextLoader(
      [](const std::string& path) -> std::optional<std::string> {
        if (path == "Translation/c1/c1_source_lines")
          return std::string("c1_5\tchapters/c1.ink:9\n");
        return std::nullopt;
      });
  LocalizationManager::PrepareTranslationFile("Line Code\tRU\tENG\nc1_5\tПривет\tHello\n");
  stage.log->Clear();
  PublisherSubscriber::Publish(TargetCharacterAction{"gosha", "gosha: c1_5"});
  EXPECT_TRUE(
      stage.log->Contains("There is no character in scene with given TAG : gosha : at "
                          "line : gosha: c1_5 (chapters/c1.ink:9)"));
  // The loader is set through a static call and StageFixture does not reset it, so it is put back
  // here to keep it out of later tests.
  LocalizationManager::SetResourceTextLoader(nullptr);
}

TEST_F(CharacterStageTest, TheProtagonistsVipOutfitFollowsTheStoryVariable) {
  struct Case {
    const char* variable;  // value of b_vip, or nullptr when the chapter lacks it
    const char* tag;
    const char* body;
    bool missingLogged;
  };
  // The request is for "vipoutfit" in each case, and b_vip decides what is worn. "False" turns it
  // into "notvipoutfit", "True" keeps it, and a missing variable keeps it too but is logged.
  const Case cases[] = {
      {nullptr, "mirela", "mirela/body_vipoutfit", true},
      {"False", "mirela", "mirela/body_notvipoutfit", false},
      {"True", "mirela", "mirela/body_vipoutfit", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.variable ? c.variable : "missing");
    // The reset drops the b_vip of the previous case. Chapter indices count from zero, so index 2
    // goes with "chapter_03", and the same 2 stands in the logged message.
    ChapterSystem::ResetForTests();
    ChapterSystem::SetCurrentChapterIndex(2);
    if (c.variable)
      ChapterSystem::UpdateChapterVariablesList("chapter_03", {StoryVariable("b_vip", c.variable)});
    stage.manager->RemoveAllCharacters();
    stage.log->Clear();
    StageFixture::Set(c.tag, "2", "vipoutfit");
    const CharacterSettings* mirela = stage.In("2");
    EXPECT_EQ(mirela->bodySpriteRenderer->Picture().path, c.body);
    EXPECT_EQ(stage.log->Contains("CHARACTER: Missing b_vip Variable in this chapter: 2"),
              c.missingLogged);
  }
}

// The tag "mirelaSister" contains "mirela", so a substring test for the protagonist would catch
// her too. With b_vip "False" she must still wear the outfit that was asked for.
TEST(CharacterVipRule, OnlyTheProtagonistIsDressedByTheVariable) {
  StageFixture stage{{testing::Character("mirelaSister", {"vipoutfit", "notvipoutfit"})}};
  ChapterSystem::UpdateChapterVariablesList("chapter_01", {StoryVariable("b_vip", "False")});
  StageFixture::Set("mirelaSister", "1", "vipoutfit");
  EXPECT_EQ(stage.In("1")->CurrentOutfit(), "vipoutfit");
}

TEST_F(CharacterStageTest, TheStageIsHandedOverForSavingOnlyDuringPlay) {
  StageFixture::Set("taya", "1", "apron");
  StageFixture::Set("leva", "3", "jacket", "smile");
  // This only starts a fade, and no frame is stepped before saving. The saved face is still "sad",
  // since the save takes the current emotion and not the picture on screen.
  StageFixture::Set("leva", "3", "jacket", "sad");

  PublisherSubscriber::Publish<SaveGameDataAction>();  // state None: nothing handed over
  EXPECT_TRUE(ChapterSystem::CurrentSlotsState().empty());

  GameStateSystem::SetCurrentState(GameState::Game);
  PublisherSubscriber::Publish<BecomeOfflineAction>();
  // Each slot gives one record, in slot order, and the empty slot "2" gives one with nothing but
  // its slot tag. The "left" facing that Set sends does not show up in the records.
  const std::vector<SavedSlotState> expected = {{"taya", "neutral", "", "", "apron", "1"},
                                                {"", "", "", "", "", "2"},
                                                {"leva", "sad", "", "", "jacket", "3"}};
  EXPECT_EQ(ChapterSystem::CurrentSlotsState(), expected);
}

TEST_F(CharacterStageTest, LeavingForTheMenuOrCompletingTheChapterEmptiesTheStage) {
  // Each pass goes back to Game before placing taya, since the pass before it ended in another
  // state. The stage is empty right after the state change, with no frame stepped.
  for (GameState state : {GameState::Menu, GameState::ChapterComplete}) {
    GameStateSystem::SetCurrentState(GameState::Game);
    StageFixture::Set("taya", "1", "apron");
    GameStateSystem::SetCurrentState(state);
    EXPECT_EQ(stage.In("1"), nullptr);
    EXPECT_TRUE(stage.manager->SpawnedCharacters().empty());
  }
}

TEST_F(CharacterStageTest, AnEmptyTagIsIgnored) {
  // The request is dropped without a message. Resuming a save depends on this, because an empty
  // slot is saved with an empty character tag and sent back as such.
  StageFixture::Set("", "1", "apron");
  EXPECT_EQ(stage.In("1"), nullptr);
  EXPECT_EQ(stage.log->Entries().size(), 0u);
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// What the story driver does when a saved story resumes: the saved background first (which
// empties the stage), then one request per saved slot.
TEST(StageResume, TheSavedSlotsComeBackAfterTheSavedBackground) {
  StageFixture stage{
      {testing::Character("taya", {"apron"}), testing::Character("leva", {"jacket"})}};
  engine::Node& backgroundNode = stage.driver.GetScene().CreateNode("Background Manager Behaviour");
  // The node stays inactive until the container is set, so the component does not start working
  // with its settings half filled in.
  backgroundNode.SetActive(false);
  auto& backgrounds = backgroundNode.AddComponent<BackgroundManagerBehaviour>();
  auto container = std::make_shared<BackgroundsContainer>();
  container->Add(BuildBackgroundTemplate("bg_cafe", "", "Art/bg_cafe", {}));
  backgrounds.settings.backgroundsContainer = container;
  backgroundNode.SetActive(true);

  GameStateSystem::SetCurrentState(GameState::Game);
  PublisherSubscriber::Publish(SetBackgroundAction{"bg_cafe"});
  StageFixture::Set("taya", "1", "apron", "smile");
  StageFixture::Set("leva", "3", "jacket", "smile");
  StageFixture::Set("leva", "3", "jacket", "sad");
  PublisherSubscriber::Publish<SaveGameDataAction>();
  // This is a copy by value, so the changes made to the stage afterwards can't reach it.
  const std::vector<SavedSlotState> saved = ChapterSystem::CurrentSlotsState();
  // This moves leva from slot "3" to slot "2". The resume has to undo it, which the checks of
  // slots "2" and "3" at the end confirm.
  StageFixture::Set("leva", "2", "jacket");  // the stage changes after the save

  PublisherSubscriber::Publish(SetBackgroundAction{ChapterSystem::CurrentBackgroundTag()});
  // Three requests go out for two characters. The one for slot "2" has an empty character tag and
  // is ignored, so the slot stays empty.
  for (const SavedSlotState& slot : saved) {
    PublisherSubscriber::Publish(SetCharacterAction{
        slot.CharacterTag, slot.PointTag, slot.CharacterFacingTag, slot.CharacterOutFitTag,
        slot.CharacterSilhouetteTag, slot.CharacterEmotionTag});
  }
  stage.driver.Step(30);
  EXPECT_EQ(saved[0].CharacterEmotionTag, "smile");
  EXPECT_EQ(saved[2].CharacterEmotionTag, "sad");
  ASSERT_EQ(stage.manager->SpawnedCharacters().size(), 2u);
  EXPECT_EQ(stage.In("2"), nullptr);
  // Each comes back with its saved face: the one given when it was placed, the one it changed to.
  EXPECT_EQ(StageFixture::Face(*stage.In("1")).Picture().path, "taya/apron_smile");
  EXPECT_EQ(StageFixture::Face(*stage.In("3")).Picture().path, "leva/jacket_sad");
  EXPECT_EQ(stage.In("1")->CurrentEmotion(), "smile");
  EXPECT_EQ(stage.In("3")->CurrentOutfit(), "jacket");
  EXPECT_EQ(stage.In("3")->CurrentEmotion(), "sad");
}

// A copy of either stage manager (a template's instance) keeps every setting it was given; the
// characters' slots come empty.
TEST(StageManagersCopy, AnInstanceKeepsEverySetting) {
  engine::HeadlessDriver driver;
  engine::Scene& scene = driver.GetScene();
  engine::Node& outside = scene.CreateNode("Outside");
  outside.SetActive(false);  // the copies stay asleep
  // The settings below point to a node outside the template and to shared containers. The copy
  // must therefore hold the very same pointers, which is what the comparisons check.
  std::unique_ptr<engine::Node> source = engine::Node::CreateTemplate("Stage");
  auto characters = std::make_shared<const CharactersContainer>();
  auto backgrounds = std::make_shared<const BackgroundsContainer>();
  auto& stage = source->AddComponent<CharacterManagerBehaviour>();
  stage.settings.characterSlots = {{"1", &outside}, {"2", &outside}};
  stage.settings.emotionSwapTime = 0.6f;
  stage.settings.charactersContainer = characters;
  auto& background = source->AddComponent<BackgroundManagerBehaviour>();
  background.settings.backgroundRoot = &outside;
  background.settings.backgroundsContainer = backgrounds;

  const auto& stageCopy = scene.Instantiate(stage, &outside);
  ASSERT_EQ(stageCopy.settings.characterSlots.size(), 2u);
  EXPECT_EQ(stageCopy.settings.characterSlots[1].PointTag(), "2");
  EXPECT_EQ(stageCopy.settings.characterSlots[1].PlacementPointRoot(), &outside);
  EXPECT_EQ(stageCopy.settings.characterSlots[1].GetCharacterSettings(), nullptr);
  EXPECT_FLOAT_EQ(stageCopy.settings.emotionSwapTime, 0.6f);
  EXPECT_EQ(stageCopy.settings.charactersContainer, characters);
  const auto& backgroundCopy = scene.Instantiate(background, &outside);
  EXPECT_EQ(backgroundCopy.settings.backgroundRoot, &outside);
  EXPECT_EQ(backgroundCopy.settings.backgroundsContainer, backgrounds);
}

}  // namespace
}  // namespace game
