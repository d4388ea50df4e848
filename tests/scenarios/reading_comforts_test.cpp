// How text is shown and heard: the text size, high contrast and self-voicing options.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/device/speech.hpp"
#include "engine/ui/display_settings.hpp"
#include "engine/ui/label.hpp"
#include "game/core/save_keys.hpp"
#include "game/ui/player_settings.hpp"
#include "tests/scenarios/game_world.hpp"

namespace game::scenarios {
namespace {

using Names = std::vector<std::string>;

// Takes the first Label found on the button's node or below it. A missing node or label gives "(no
// <button>)" instead of a null dereference, so a comparison fails with a message that names the
// button.
std::string Caption(GameWorld& world, const char* button) {
  const engine::Node* node = world.driver->GetScene().FindByName(button);
  const auto* label = node ? node->GetComponentInChildren<engine::Label>() : nullptr;
  return label ? label->Text() : "(no " + std::string(button) + ")";
}

// Two worlds are built in turn over one data folder, each in its own block, so the first is
// destroyed before the second loads what it saved.
TEST(Options, TextSizeContrastAndReadingAloudAreKeptForTheNextLaunch) {
  const auto data = testing::FreshDataDirectory("options-comforts");
  {
    GameWorld world(data, DemoResources());
    world.ToMainMenu();
    ASSERT_TRUE(world.Tap("Options Button", 10));
    ASSERT_TRUE(world.Tap("Display Button", 4));
    EXPECT_EQ(Caption(world, "Text Size Button"), "Обычный");
    EXPECT_EQ(Caption(world, "High Contrast Button"), "Выкл");
    EXPECT_EQ(Caption(world, "Self Voicing Button"), "Выкл");
    const engine::Label& credits =
        *world.driver->GetScene().FindByName("Credits Text")->GetComponent<engine::Label>();
    // Measured at a fixed width of 800 before the size changes. The later call uses the same
    // width, so a greater height can come only from the text size.
    const float normalHeight = credits.PreferredHeightFor(800);

    // The button steps through the sizes in order: two taps from "Обычный" end on "Огромный", the
    // third size, which is stored as 2.
    const Names sizes = {"Крупный", "Огромный"};
    for (const std::string& size : sizes) {
      ASSERT_TRUE(world.Tap("Text Size Button", 4));
      EXPECT_EQ(Caption(world, "Text Size Button"), size);
    }
    EXPECT_FLOAT_EQ(engine::TextScale(),
                    PlayerSettings::ScaleOf(PlayerSettings::TextSize::Largest));
    // Wrapped text takes more lines at the larger size: the columns built on it grow.
    EXPECT_GT(credits.PreferredHeightFor(800), normalHeight * 1.3f);
    ASSERT_TRUE(world.Tap("High Contrast Button", 4));
    ASSERT_TRUE(world.Tap("Self Voicing Button", 4));
    EXPECT_EQ(Caption(world, "High Contrast Button"), "Вкл");
    EXPECT_TRUE(engine::HighContrast());
    // The fallback of -1 is no size's index, so a value that was never saved fails here instead of
    // passing for a real one.
    EXPECT_EQ(world.store->Load<int>(SaveKeys::DisplaySaveTextSize, -1), 2);
  }
  // Scale and contrast belong to the engine, not to the world, and outlive it. Without this reset
  // the second launch would pass on values left over from the first, even if nothing had been
  // loaded.
  engine::SetTextScale(1.0f);
  engine::SetHighContrast(false);
  {
    GameWorld world(data, DemoResources());
    world.ToMainMenu();
    // Checked before the options are opened: the saved values must take effect at launch, not when
    // the display page is shown.
    EXPECT_FLOAT_EQ(engine::TextScale(),
                    PlayerSettings::ScaleOf(PlayerSettings::TextSize::Largest));
    EXPECT_TRUE(engine::HighContrast());
    EXPECT_TRUE(PlayerSettings::IsSelfVoicing());
    ASSERT_TRUE(world.Tap("Options Button", 10));
    ASSERT_TRUE(world.Tap("Display Button", 4));
    EXPECT_EQ(Caption(world, "Text Size Button"), "Огромный");
    EXPECT_EQ(Caption(world, "Self Voicing Button"), "Вкл");
    // Round to the start again.
    ASSERT_TRUE(world.Tap("Text Size Button", 4));
    // With the third size tap and this one, the engine's scale and contrast are also back at the
    // values set between the two launches.
    ASSERT_TRUE(world.Tap("High Contrast Button", 4));
    EXPECT_EQ(Caption(world, "Text Size Button"), "Обычный");
    EXPECT_FLOAT_EQ(engine::TextScale(), 1.0f);
    EXPECT_FALSE(engine::HighContrast());
  }
}

// The test voice records phrases and "stop" marks in one list, so their order shows which phrase
// was queued and which was cut short.
TEST(SelfVoicing, ReadsEachLineAndItsAnswersAndStopsWhenThePlayerGoesOn) {
  GameWorld world(testing::FreshDataDirectory("self-voicing"), ScenarioResources());
  PlayerSettings::SetSelfVoicing(true);
  world.ToMainMenu();
  engine::TestSpeech& voice = world.services.speech;
  EXPECT_EQ(voice.starts, 1);
  ASSERT_TRUE(world.TapWhenReachable(world.scene.chaptersButton.Get()));
  ASSERT_TRUE(world.TapWhenReachable(world.scene.startChapterButton.Get()));
  ASSERT_TRUE(world.TapOnUntil([&] { return !world.Choices().empty(); }));
  // The answers can be on offer before the text has finished appearing, so wait for all of it,
  // then step twice more before reading what was said.
  ASSERT_TRUE(
      world.driver->StepUntil([&] { return world.scene.storyManager->IsAllContentShown(); }, 120));
  world.driver->Step(2);
  // A copy, because the voice's own list goes on growing below, which could invalidate iterators
  // into it.
  const Names told = voice.told;
  const auto said = [&](const std::string& text) {
    return std::find(told.begin(), told.end(), text) != told.end();
  };
  EXPECT_TRUE(said("ru: Вокзальные часы показывали без четверти пять."))
      << ::testing::PrintToString(told);
  EXPECT_TRUE(said("ru: Тая: Мирка! Я знала, что ты приедешь этим поездом!"));
  // The answers come after the line they answer, queued behind it.
  ASSERT_GE(told.size(), 2u);
  // Being the last two entries also means that no "stop" came between the answers or after them.
  EXPECT_EQ(Names(told.end() - 2, told.end()),
            (Names{"ru: 1. Обнять Таю", "ru: 2. Подарить Тае синий шарф"}));
  // Each line the player goes on to cuts the one before short.
  const auto line =
      std::find(told.begin(), told.end(), "ru: Тая: Мирка! Я знала, что ты приедешь этим поездом!");
  // Guards the step back to the entry before. If the phrase were missing, `line` would be the end
  // and the entry before it an answer, so the next check would still fail.
  ASSERT_NE(line, told.begin());
  EXPECT_EQ(*(line - 1), "stop");

  // Off: silent at once.
  PlayerSettings::SetSelfVoicing(false);
  // The setting is changed outside a frame; the voice is stopped by the step that follows.
  world.driver->Step();
  EXPECT_EQ(voice.told.back(), "stop");
  const size_t silent = voice.told.size();
  ASSERT_TRUE(world.Choose(0));
  world.driver->StepSeconds(2);
  // An answer and two seconds of story must add nothing to the list, not even another "stop".
  EXPECT_EQ(voice.told.size(), silent);
}

TEST(SelfVoicing, ADeviceWithoutAVoiceIsAskedOnceAndToldNothing) {
  GameWorld world(testing::FreshDataDirectory("self-voicing-none"), ScenarioResources());
  world.services.speech.available = false;
  PlayerSettings::SetSelfVoicing(true);
  world.ToMainMenu();
  ASSERT_TRUE(world.TapWhenReachable(world.scene.chaptersButton.Get()));
  ASSERT_TRUE(world.TapWhenReachable(world.scene.startChapterButton.Get()));
  ASSERT_TRUE(world.TapOnUntil([&] { return !world.Choices().empty(); }));
  // The option stays on while several lines go by, so a count of one shows that a failed start is
  // not tried again for each line.
  EXPECT_EQ(world.services.speech.starts, 1);
  EXPECT_TRUE(world.services.speech.told.empty());
}

}  // namespace
}  // namespace game::scenarios
