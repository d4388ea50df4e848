/*
 * Loads the shipped content through the same builders and loaders the stage uses and checks that
 * tags lead to real pictures, frames and tracks. The fixture points the static resource root at
 * the content folder for one test and restores it afterwards. Requests go over the bus to the
 * built managers, while cutscenes and sounds are loaded directly. Both tests end by requiring that
 * no error was logged.
 */
#include "game/presentation/build_stage.hpp"

#include <gtest/gtest.h>

#include "engine/assets/resources.hpp"
#include "engine/headless/headless_driver.hpp"
#include "engine/log/capture_sink.hpp"
#include "engine/scene/node.hpp"
#include "engine/sprites/sprite_renderer.hpp"
#include "game/core/bus/publisher_subscriber.hpp"
#include "game/core/game_elements_collector.hpp"
#include "game/presentation/background_manager_behaviour.hpp"
#include "game/presentation/background_settings.hpp"
#include "game/presentation/character_manager_behaviour.hpp"
#include "game/presentation/character_settings.hpp"
#include "game/presentation/characters_container.hpp"
#include "game/presentation/cutscene_preset.hpp"
#include "game/sound/sounds_list.hpp"

namespace game {
namespace {

// The shipped records, read by the stage's own loaders.
class ShippedStageTest : public ::testing::Test {
 protected:
  ShippedStageTest() {
    PublisherSubscriber::Reset();
    GameElementsCollector::ResetForTests();
    // Kept because the root is static: tests that run later in the same process need the one they
    // started with.
    previousRoot = engine::Resources::Root();
    engine::Resources::SetRoot(std::filesystem::path(PARLOWEN_TEST_DATA) /
                               "../../../content/Resources");
  }
  ~ShippedStageTest() override {
    PublisherSubscriber::Reset();
    GameElementsCollector::ResetForTests();
    // Replaced by an empty loader so that one set during a test isn't used by the next.
    GameElementsCollector::SetContainerLoader({});
    engine::Resources::SetRoot(previousRoot);
  }
  std::filesystem::path previousRoot;
  engine::HeadlessDriver driver;
  // A member, so it already captures while the test builds its managers, and the final error
  // counts cover loading as well as requests.
  engine::ScopedLogCapture log;
};

TEST_F(ShippedStageTest, TheStageReadsItsSlotsAndEveryCharacterWithPictures) {
  CharacterManagerBehaviour& stage = BuildCharacterStage(driver.GetScene().CreateNode("Managers"));
  // An assertion that stops the test, because the next check indexes the first slot.
  ASSERT_EQ(stage.settings.characterSlots.size(), 3u);
  EXPECT_EQ(stage.settings.characterSlots[0].PointTag(), "1");
  // The middle slot draws last among characters sharing a layer.
  EXPECT_EQ(stage.SlotByTag("2")->PlacementPointRoot()->SiblingIndex(), 2u);
  ASSERT_NE(stage.settings.charactersContainer, nullptr);
  const auto characters = stage.settings.charactersContainer->charactersList();
  // The counts here are those of the shipped records, so adding a character or an emotion to the
  // content means changing them too.
  ASSERT_EQ(characters.size(), 5u);
  for (const CharacterSettings* character : characters) {
    // Adds the character's tag to any failure in the loop, which otherwise wouldn't show whose
    // record is at fault.
    SCOPED_TRACE(character->CharacterTag());
    ASSERT_FALSE(character->characterOutlooks.empty());
    for (const CharacterBody& body : character->characterOutlooks) {
      // A width above zero shows that the picture itself was found, not just a record naming it.
      EXPECT_GT(body.characterBodySprite.width, 0);
      EXPECT_EQ(body.characterEmotions.size(), 6u);
    }
    EXPECT_EQ(character->bodySpriteRenderer->pivot.y, 1.0f);  // authored bottom centre
  }
  // Follows one request to the screen: "mirela" goes to slot "2", and the emotion "smile" must end
  // as the face picture Art/Characters/mirela/face_smile.
  PublisherSubscriber::Publish(SetCharacterAction{"mirela", "2", "left", "casual", "", "smile"});
  const CharacterSettings* mirela = stage.SlotByTag("2")->GetCharacterSettings();
  ASSERT_NE(mirela, nullptr);
  EXPECT_EQ(mirela->faceEmotionSpriteRenderer->Picture().path, "Art/Characters/mirela/face_smile");
  EXPECT_EQ(log->Count(engine::LogLevel::Error), 0u);
}

TEST_F(ShippedStageTest, BackgroundsCutscenesAndTracksAreFoundByTheirTags) {
  BackgroundManagerBehaviour& backgrounds =
      BuildBackgroundManager(driver.GetScene().CreateNode("Managers"));
  ASSERT_NE(backgrounds.settings.backgroundsContainer, nullptr);
  EXPECT_EQ(backgrounds.settings.backgroundsContainer->backgroundList().size(), 12u);
  PublisherSubscriber::Publish(SetBackgroundAction{"bg_cafe"});
  ASSERT_NE(backgrounds.LoadedBackground(), nullptr);
  EXPECT_GT(backgrounds.LoadedBackground()->backgroundSpriteRenderer->Picture().width, 0);

  const auto cutscenes = CutscenesContainer::Load("Cutscenes/Cutscenes Container");
  ASSERT_NE(cutscenes, nullptr);
  const CutscenePreset* tram = cutscenes->Find("cut_night_tram");
  ASSERT_NE(tram, nullptr);
  EXPECT_EQ(tram->frames.size(), 3u);

  const SoundsListSO sounds = SoundsListSO::Load();
  // A track tag resolves to a resource path, here "main_theme" to "Sounds/main_theme"; the result
  // is optional, so a missing tag compares unequal instead of failing on access.
  EXPECT_EQ(sounds.FindTrack("main_theme"), std::optional<std::string>("Sounds/main_theme"));
  EXPECT_EQ(sounds.FindTrack("evening_theme"), std::optional<std::string>("Sounds/evening_theme"));
  EXPECT_EQ(log->Count(engine::LogLevel::Error), 0u);
}

}  // namespace
}  // namespace game
