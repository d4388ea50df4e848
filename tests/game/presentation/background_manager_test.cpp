/*
 * Checks how background requests, game state changes and save actions act on the picture the
 * background manager holds and on the tag kept in ChapterSystem. The fixture builds a manager over
 * three templates, publishes requests on the bus and counts the stage clears they cause. The bus,
 * game state and chapter data are static, so they are reset before and after each test.
 */
#include <gtest/gtest.h>

#include "engine/headless/headless_driver.hpp"
#include "engine/log/capture_sink.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/scene.hpp"
#include "engine/sprites/sprite_renderer.hpp"
#include "game/chapters/chapter_system.hpp"
#include "game/core/bus/publisher_subscriber.hpp"
#include "game/core/game_state_system.hpp"
#include "game/presentation/background_manager_behaviour.hpp"
#include "game/presentation/background_settings.hpp"

namespace game {
namespace {

// Lives outside the fixture because the subscriber is a plain function; the fixture zeroes it so
// that counts don't carry over between tests.
int clearedStages = 0;
void CountClear() { ++clearedStages; }

class BackgroundTest : public ::testing::Test {
 protected:
  BackgroundTest() {
    // The bus is reset before the counter subscribes, since a later reset would drop that
    // subscription.
    PublisherSubscriber::Reset();
    GameStateSystem::ResetForTests();
    ChapterSystem::ResetForTests();
    clearedStages = 0;
    PublisherSubscriber::AddSubscriber<RemoveAllCharactersAction>(Handler(&CountClear), true);
    auto container = std::make_shared<BackgroundsContainer>();
    // The order matters: "cafe" is contained in both cafe tags and the first must win, and the
    // first entry is also the fallback for unknown tags.
    for (const char* tag : {"bg_cafe_day", "bg_cafe_night", "bg_bridge"})
      container->Add(BuildBackgroundTemplate(tag, "", std::string("Art/") + tag, {0.0f, 0.0f}));
    engine::Node& node = driver.GetScene().CreateNode("Background Manager Behaviour");
    // The node stays inactive until the container is assigned, so the manager has its templates by
    // the time it becomes active.
    node.SetActive(false);
    manager = &node.AddComponent<BackgroundManagerBehaviour>();
    manager->settings.backgroundsContainer = container;
    node.SetActive(true);
  }
  ~BackgroundTest() override {
    PublisherSubscriber::Reset();
    GameStateSystem::ResetForTests();
    ChapterSystem::ResetForTests();
  }
  static void Show(const std::string& tag) {
    PublisherSubscriber::Publish(SetBackgroundAction{tag});
  }
  std::string Shown() const {
    return manager->LoadedBackground() ? manager->LoadedBackground()->BackgroundTag() : "";
  }

  engine::HeadlessDriver driver;
  engine::ScopedLogCapture log;
  BackgroundManagerBehaviour* manager = nullptr;
};

TEST_F(BackgroundTest, ARequestShowsTheFirstTemplateContainingTheTagAndClearsTheStage) {
  Show("cafe");
  EXPECT_EQ(Shown(), "bg_cafe_day");
  EXPECT_EQ(ChapterSystem::CurrentBackgroundTag(), "bg_cafe_day");
  EXPECT_EQ(clearedStages, 1);
  const auto* sprite = manager->LoadedBackground()->backgroundSpriteRenderer;
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->SortingLayer(), kBackgroundSortingLayer);
  EXPECT_EQ(manager->GetNode().FindRecursive("Background Root") != nullptr, true);

  // The same background again: a fresh copy, the old one destroyed.
  const engine::Handle<BackgroundSettings> first = manager->LoadedBackground();
  // The handle turns false once its object is gone, and the step lets the destruction finish
  // before that is checked. The tag alone couldn't tell a fresh copy from the old one.
  Show("bg_cafe_day");
  driver.Step();
  EXPECT_FALSE(first);
  EXPECT_EQ(Shown(), "bg_cafe_day");
  EXPECT_EQ(clearedStages, 2);
}

TEST_F(BackgroundTest, AnUnknownTagFallsBackToTheFirstBackground) {
  Show("bg_moon");
  EXPECT_TRUE(log->Contains("There is NO Background with Given TAG : bg_moon"));
  EXPECT_EQ(Shown(), "bg_cafe_day");
}

TEST_F(BackgroundTest, AnEmptyTagRemovesThePictureAndKeepsTheCharacters) {
  Show("bridge");
  // Any tag contains the empty string, so a plain search would pick bg_cafe_day; an empty tag has
  // to be handled before the lookup. The single clear counted below comes from "bridge".
  Show("");
  driver.Step();
  EXPECT_EQ(manager->LoadedBackground(), nullptr);
  EXPECT_EQ(clearedStages, 1);
}

TEST_F(BackgroundTest, LeavingTheStoryRemovesThePictureButCompletingAChapterKeepsIt) {
  struct Case {
    GameState state;
    bool kept;
  };
  for (const Case& c : {Case{GameState::Menu, false}, Case{GameState::PreGame, false},
                        Case{GameState::ChapterComplete, true}}) {
    // Each round goes back to Game and shows the picture again, because the previous case left
    // another state and may have removed it.
    GameStateSystem::SetCurrentState(GameState::Game);
    Show("bridge");
    GameStateSystem::SetCurrentState(c.state);
    EXPECT_EQ(manager->LoadedBackground() != nullptr, c.kept) << ToString(c.state);
  }
}

TEST_F(BackgroundTest, TheShownTagIsSavedOnlyDuringPlay) {
  Show("night");
  PublisherSubscriber::Publish<SaveGameDataAction>();
  EXPECT_EQ(ChapterSystem::CurrentBackgroundTag(),
            "bg_cafe_night");  // set when shown, untouched by the save

  GameStateSystem::SetCurrentState(GameState::Game);
  Show("");
  // A wrong tag is planted while no picture is shown, so the empty result proves that the save
  // wrote the tag during play. Without it, the value left by the empty request could pass
  // unnoticed.
  ChapterSystem::SetCurrentBackgroundTag("stale");
  PublisherSubscriber::Publish<BecomeOfflineAction>();
  EXPECT_EQ(ChapterSystem::CurrentBackgroundTag(), "");
}

}  // namespace
}  // namespace game
