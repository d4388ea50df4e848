/*
 * Plays the game through simulated taps and game time to check the reading options: text speed,
 * auto-advance, Back and skipping read lines. Most tests reach the main menu, set an option on its
 * page, start the first chapter and then compare the shown line, button captions, story log or
 * saved values. Options are changed before the chapter starts, since their page is reached from
 * the menu. Where something must survive a launch, a second world is opened over the same data
 * folder after the first has been destroyed.
 */
#include <gtest/gtest.h>

#include "engine/input/keyboard.hpp"
#include "game/chapters/chapter_system.hpp"
#include "game/core/game_state_system.hpp"
#include "game/core/save_keys.hpp"
#include "game/messenger/messenger_system.hpp"
#include "game/storylog/story_log_system.hpp"
#include "game/ui/reading_settings.hpp"
#include "tests/scenarios/game_world.hpp"

namespace game::scenarios {
namespace {

engine::Node* Named(GameWorld& world, std::string_view name) {
  return world.driver->GetScene().FindByName(name);
}

// Reads the child named "Caption", not just the first label below the button. The fallback text
// matches no expected caption, so a missing node shows up as a failed comparison.
std::string CaptionOf(GameWorld& world, std::string_view button) {
  const engine::Node* node = Named(world, button);
  const engine::Node* caption = node ? node->FindRecursive("Caption") : nullptr;
  const auto* label = caption ? caption->GetComponent<engine::Label>() : nullptr;
  return label ? label->Text() : "(no caption)";
}

// Taps the reading page's button until its caption reads `caption`.
bool SetReadingOption(GameWorld& world, std::string_view button, std::string_view caption) {
  // Each tap moves the option to its next value. An option that already reads `caption` is not
  // tapped, and the limit of five taps ends the search when no value has that caption.
  for (int i = 0; i < 5 && CaptionOf(world, button) != caption; ++i)
    if (!world.TapWhenReachable(Named(world, button))) return false;
  // Checked again because the loop also ends when its taps run out.
  return CaptionOf(world, button) == caption;
}

// From the main menu: the options, their reading page, then back to the menu.
void WithReadingOptions(GameWorld& world, const std::function<void()>& change) {
  // A failed ASSERT returns from the function it stands in, here or inside `change`, and not from
  // the test. If one fails in `change`, the pages are still closed below.
  ASSERT_TRUE(world.TapWhenReachable(Named(world, "Options Button")));
  ASSERT_TRUE(world.TapWhenReachable(Named(world, "Reading Button")));
  change();
  ASSERT_TRUE(world.TapWhenReachable(Named(world, "Reading Close Button")));
  ASSERT_TRUE(world.TapWhenReachable(Named(world, "Options Close Button")));
}

void StartFirstChapter(GameWorld& world) {
  ASSERT_TRUE(world.TapWhenReachable(world.scene.chaptersButton.Get()));
  ASSERT_TRUE(world.TapWhenReachable(world.scene.startChapterButton.Get()));
}

// The characters of the speech box drawn with any opacity (spaces are not counted).
size_t DrawnCharacters(GameWorld& world) {
  // Looks at the alpha of each character's first vertex, so a character still fading in already
  // counts as drawn.
  const engine::Label& text = *world.scene.storyManager->settings.textBox->contentText;
  size_t drawn = 0;
  for (size_t i = 0; i < text.CharacterCount(); ++i)
    if (text.Character(i).visible && text.Character(i).vertexColors[0].a > 0) ++drawn;
  return drawn;
}
// The number DrawnCharacters reaches once the line is whole; tests compare the two to tell a
// finished line from one still being typed.
size_t PrintableCharacters(GameWorld& world) {
  const engine::Label& text = *world.scene.storyManager->settings.textBox->contentText;
  size_t printable = 0;
  for (size_t i = 0; i < text.CharacterCount(); ++i) printable += text.Character(i).visible;
  return printable;
}

TEST(Reading, TheSlowSpeedTypesALineOutATapShowsItWholeAndTheNextTapGoesOn) {
  const auto data = testing::FreshDataDirectory("reading-speed");
  {
    GameWorld world(data, ScenarioResources());
    world.ToMainMenu();
    WithReadingOptions(world, [&] {
      EXPECT_EQ(CaptionOf(world, "Text Speed Button"), "Сразу");
      ASSERT_TRUE(SetReadingOption(world, "Text Speed Button", "Медленно"));
    });
    // The fallback of -1 makes a speed that was never saved fail the check.
    EXPECT_EQ(world.store->Load<int>(SaveKeys::ReadingSaveTextSpeed, -1), 3);
    StartFirstChapter(world);
    const std::string first = world.Line();
    ASSERT_EQ(first, "Вокзальные часы показывали без четверти пять.");
    // The line has 45 characters, 40 without its spaces. At about 20 a second some 10 are out
    // after the first half second and some 20 after the second, so both samples fall while it is
    // still being typed.
    world.driver->StepSeconds(0.5);
    const size_t early = DrawnCharacters(world);
    world.driver->StepSeconds(0.5);
    const size_t later = DrawnCharacters(world);
    // About 20 characters a second.
    EXPECT_GT(early, 3u);
    EXPECT_GT(later, early);
    EXPECT_LT(later, PrintableCharacters(world));
    // The first tap must finish the typing without leaving the line; the same tap repeated below
    // then goes on to the next one.
    ASSERT_TRUE(world.Tap(world.scene.inPersonInput.Get(), 2));
    EXPECT_EQ(world.Line(), first);
    EXPECT_EQ(DrawnCharacters(world), PrintableCharacters(world));
    ASSERT_TRUE(world.Tap(world.scene.inPersonInput.Get(), 2));
    EXPECT_EQ(world.Line(), "Ну здравствуй, город. Семь лет прошло.");
  }
  // The next launch keeps the speed.
  GameWorld world(data, ScenarioResources());
  world.ToMainMenu();
  ASSERT_TRUE(world.TapWhenReachable(Named(world, "Options Button")));
  ASSERT_TRUE(world.TapWhenReachable(Named(world, "Reading Button")));
  EXPECT_EQ(CaptionOf(world, "Text Speed Button"), "Медленно");
}

TEST(Reading, AtTheDefaultsALineIsWholeOnceItHasFadedIn) {
  GameWorld world(testing::FreshDataDirectory("reading-defaults"), ScenarioResources());
  world.ToMainMenu();
  StartFirstChapter(world);
  // Waits for the fade without a tap, so the line has to become whole by itself.
  ASSERT_TRUE(
      world.driver->StepUntil([&] { return world.scene.storyManager->IsAllContentShown(); }, 60));
  EXPECT_EQ(DrawnCharacters(world), PrintableCharacters(world));
  EXPECT_FALSE(world.scene.storyManager->settings.textBox->IsTyping());
  EXPECT_FALSE(Named(world, "Auto Mark")->ActiveSelf());
  EXPECT_FALSE(Named(world, "Skip Button")->ActiveSelf());
  // No Back after an answer.
  ASSERT_TRUE(world.TapOnUntil([&] { return !world.Choices().empty(); }));
  // An answer is the moment at which Back would appear if it were on, so its absence is checked
  // just after one.
  ASSERT_TRUE(world.Choose(0));
  world.driver->Step(2);
  EXPECT_FALSE(Named(world, "Rollback Back Button")->ActiveSelf());
  // Nothing goes on by itself.
  const std::string first = world.Line();
  // The line shown after this answer has 24 characters. By the timing the auto-advance test uses
  // it would change after about 2.6 s, so 20 s leaves ample room to notice it.
  world.driver->StepSeconds(20);
  EXPECT_EQ(world.Line(), first);
}

// Seconds of game time until the shown line changes (at most `limit`).
double SecondsUntilTheLineChanges(GameWorld& world, double limit) {
  // Watches the text in slices of 0.05 s. If it never changes the result is at least `limit`, so
  // callers check for "held" with >= limit and for "went on" with < limit. A next line with the
  // very same text would count as no change.
  const std::string shown = world.Line();
  double waited = 0;
  while (waited < limit && world.Line() == shown) {
    world.driver->StepSeconds(0.05);
    waited += 0.05;
  }
  return waited;
}

TEST(Reading, AutoAdvanceGoesOnAfterALengthlyPauseStopsAtAnswersAndPanelsAndATapPausesIt) {
  GameWorld world(testing::FreshDataDirectory("reading-auto"), ScenarioResources());
  world.ToMainMenu();
  WithReadingOptions(world, [&] {
    ASSERT_TRUE(SetReadingOption(world, "Auto Advance Button", "Вкл"));
    EXPECT_EQ(CaptionOf(world, "Auto Delay Button"), "Обычная");
  });
  EXPECT_TRUE(world.store->Load<bool>(SaveKeys::ReadingSaveAutoAdvance, false));
  StartFirstChapter(world);
  engine::Node* mark = Named(world, "Auto Mark");
  world.driver->Step(2);
  ASSERT_TRUE(mark->ActiveInHierarchy());
  EXPECT_EQ(CaptionOf(world, "Auto Mark"), "Авто");

  // 45 characters at the normal pace: 1.2 s and 0.05 s a character, after the 0.2 s fade.
  ASSERT_EQ(world.Line(), "Вокзальные часы показывали без четверти пять.");
  // The sum is 0.2 + 1.2 + 2.25 = 3.65 s, so a change measured between 3.45 and 3.85 s passes.
  EXPECT_NEAR(SecondsUntilTheLineChanges(world, 10), 0.2 + 1.2 + 0.05 * 45, 0.2);
  ASSERT_EQ(world.Line(), "Ну здравствуй, город. Семь лет прошло.");

  // A tap pauses it and does not go on; the mark says so and a tap on it resumes.
  world.driver->StepSeconds(1);
  ASSERT_TRUE(world.Tap(world.scene.inPersonInput.Get(), 2));
  EXPECT_EQ(CaptionOf(world, "Auto Mark"), "Авто: пауза");
  EXPECT_EQ(world.Line(), "Ну здравствуй, город. Семь лет прошло.");
  // At the same pace this line of 38 characters would go on after 1.2 + 1.9 = 3.1 s, so holding
  // for 8 s shows that the pause works.
  EXPECT_GE(SecondsUntilTheLineChanges(world, 8), 8);
  // A panel over the scene holds it too.
  ASSERT_TRUE(world.TapWhenReachable(mark));
  EXPECT_EQ(CaptionOf(world, "Auto Mark"), "Авто");
  ASSERT_TRUE(world.TapWhenReachable(Named(world, "Phone Button")));
  ASSERT_TRUE(world.IsVisible(UIPanelType::McPhonePanel));
  EXPECT_GE(SecondsUntilTheLineChanges(world, 8), 8);
  ASSERT_TRUE(world.TapWhenReachable(Named(world, "Phone Back Button")));
  // Closing the panel is enough for the lines to go on: the mark is not tapped again.
  EXPECT_LT(SecondsUntilTheLineChanges(world, 8), 8);

  // The answers wait for the player; after one, the lines go on again.
  ASSERT_FALSE(world.Choices().empty());
  EXPECT_GE(SecondsUntilTheLineChanges(world, 15), 15);
  ASSERT_FALSE(world.Choices().empty());
  ASSERT_TRUE(world.Choose(0));
  ASSERT_EQ(world.Line(), "Ты совсем не изменилась.");
  EXPECT_LT(SecondsUntilTheLineChanges(world, 8), 8);
}

// Copies just the message texts, in log order, so that a log from before an answer can be compared
// with the one after Back.
std::vector<std::string> LogTexts() {
  std::vector<std::string> texts;
  for (const LogLine& line : StoryLogSystem::StoryLogList())
    texts.push_back(line.MessageForm.MessageText);
  return texts;
}

TEST(Reading, BackReturnsToTheLastChoiceWithTheLogAndTheVariablesAsTheyWere) {
  GameWorld world(testing::FreshDataDirectory("reading-back"), ScenarioResources());
  world.ToMainMenu();
  WithReadingOptions(world,
                     [&] { ASSERT_TRUE(SetReadingOption(world, "Rollback Button", "Вкл")); });
  EXPECT_TRUE(world.store->Load<bool>(SaveKeys::ReadingSaveBackButton, false));
  StartFirstChapter(world);
  engine::Node* back = Named(world, "Rollback Back Button");
  ASSERT_TRUE(world.TapOnUntil([&] { return !world.Choices().empty(); }));
  world.driver->Step(2);
  // Nothing to go back to before the first answer.
  EXPECT_FALSE(back->ActiveSelf());
  // What the player sees and the log are noted before the answer, as the state that Back must
  // restore.
  const std::vector<std::string> choices = world.Choices();
  const std::string prompt = world.Line();
  const std::vector<std::string> logAtTheChoice = LogTexts();

  // The scarf (the special answer adds to the score), then Back.
  ASSERT_TRUE(world.Choose(1));
  ASSERT_EQ(world.Line(), "Он же точь-в-точь как у твоей бабушки!");
  // The answer must have changed the log, or finding it equal after Back would prove nothing.
  EXPECT_NE(LogTexts(), logAtTheChoice);
  ASSERT_TRUE(world.TapWhenReachable(back));
  ASSERT_TRUE(world.driver->StepUntil([&] { return !world.Choices().empty(); }, 60));
  EXPECT_EQ(world.Choices(), choices);
  EXPECT_EQ(world.Line(), prompt);
  EXPECT_EQ(LogTexts(), logAtTheChoice);
  world.driver->Step(2);
  // Back has used up the one answer given so far, so the button is hidden again until the next.
  EXPECT_FALSE(back->ActiveSelf());

  // The hug this time; the next chapter reads it, not the scarf.
  ASSERT_TRUE(world.Choose(0));
  ASSERT_EQ(world.Line(), "Ты совсем не изменилась.");
  // Playing on to the chapter's end carries the variables into the next chapter, where a line
  // depends on which answer was given.
  ASSERT_TRUE(world.TapOnUntil([&] { return world.IsVisible(UIPanelType::ChapterCompletePanel); }));
  EXPECT_FALSE(back->ActiveSelf());
  ASSERT_TRUE(world.TapWhenReachable(world.scene.nextChapterButton.Get()));
  // Taps past the second chapter's opening line, to the line that depends on the earlier answer.
  ASSERT_TRUE(world.TapOnUntil([&] { return world.Line() != "Утро на мосту выдалось ясным."; }));
  EXPECT_EQ(world.Line(), "Спасибо, что обняла вчера. Мне было нужно.");

  // Ctrl+Z is Back too.
  ASSERT_TRUE(world.TapOnUntil([&] { return !world.Choices().empty(); }));
  const std::vector<std::string> secondChoices = world.Choices();
  ASSERT_TRUE(world.Choose(0));
  // The answers must be gone before the key is pressed, or the wait below would end at once
  // without Back having done anything.
  ASSERT_TRUE(world.Choices().empty());
  world.driver->Step(2);
  world.driver->PressKey(engine::Key::Undo);
  ASSERT_TRUE(world.driver->StepUntil([&] { return !world.Choices().empty(); }, 60));
  EXPECT_EQ(world.Choices(), secondChoices);
  // The index counts from 0, so 1 is the second chapter: Back returned to this chapter's answers
  // and did not leave it.
  EXPECT_EQ(ChapterSystem::CurrentChapterIndex(), 1);
}

// The demo campaign to its first answer in a chat, then Back: the chat is open again with its
// answers and its messages as they were when the answers were offered.
TEST(Reading, BackInAChatReturnsToItsAnswersWithTheMessagesAsTheyWere) {
  GameWorld world(testing::FreshDataDirectory("reading-back-chat"), DemoResources());
  ReadingSettings::SetRollback(true);
  nlohmann::json chatsAtTheAnswers;
  bool answered = false;
  // The automatic player calls this when it has to answer. The first call in a chat keeps the
  // messages as they stand before the answer is taken; `answered` stops later calls from
  // overwriting them. It picks the first answer each time.
  const AutoplayPlayer::Pick pick = [&](StoryMode mode, const std::vector<std::string>&) {
    if (mode == StoryMode::Messenger && !answered) {
      chatsAtTheAnswers = MessengerSystem::ChatHoldersDictionary();
      answered = true;
    }
    return 0;
  };
  engine::Node* back = Named(world, "Rollback Back Button");
  // Each pass either clicks where the player asks or runs one frame, until Back appears after the
  // chat answer. The frame limit and the failed click end a run that is stuck, and the check on
  // `answered` below reports one that never got to a chat answer.
  for (int frame = 0; frame < 200000 && !(answered && back->ActiveSelf()); ++frame) {
    const AutoplayPlayer::Step step = world.player->Next(pick);
    if (step.tap && !world.driver->Click(*step.tap)) break;
    if (!step.tap) world.driver->Step();
  }
  ASSERT_TRUE(answered);
  // Gives the chat time to go on after the answer. The messages must differ from the kept ones
  // first, or their being equal after Back would show nothing.
  world.driver->StepSeconds(2);
  ASSERT_EQ(ChapterSystem::CurrentStoryMode(), StoryMode::Messenger);
  ASSERT_NE(nlohmann::json(MessengerSystem::ChatHoldersDictionary()), chatsAtTheAnswers);
  ASSERT_TRUE(world.TapWhenReachable(back));
  world.driver->Step(10);
  EXPECT_EQ(ChapterSystem::CurrentStoryMode(), StoryMode::Messenger);
  EXPECT_TRUE(world.IsVisible(UIPanelType::ActiveChatPanel));
  EXPECT_EQ(nlohmann::json(MessengerSystem::ChatHoldersDictionary()), chatsAtTheAnswers);
}

// The first launch reads one branch of the chapter to its last line. The second restarts the
// chapter with those lines known as read, and skips through it.
TEST(Reading, SkipGoesThroughLinesReadAtAnEarlierLaunchAndStopsAtAnswersNewLinesAndTheEnd) {
  const auto data = testing::FreshDataDirectory("reading-skip");
  {
    GameWorld world(data, ScenarioResources());
    world.ToMainMenu();
    WithReadingOptions(world,
                       [&] { ASSERT_TRUE(SetReadingOption(world, "Skip Read Button", "Вкл")); });
    StartFirstChapter(world);
    ASSERT_TRUE(world.TapOnUntil([&] { return !world.Choices().empty(); }));
    ASSERT_TRUE(world.Choose(0));
    // Stops on the chapter's last line without tapping past it, so the line has been read but the
    // chapter is not completed.
    ASSERT_TRUE(
        world.TapOnUntil([&] { return world.Line() == "Они пошли к мосту, и дождь кончился."; }));
    world.driver->Step(20);
    world.driver->LeaveAndReturn(1);
  }
  GameWorld world(data, ScenarioResources());
  world.ToMainMenu();
  ASSERT_TRUE(world.TapWhenReachable(world.scene.chaptersButton.Get()));
  // Restarting puts the story back at its first line, while the record of lines read at the
  // earlier launch must survive for Skip to work.
  ASSERT_TRUE(world.TapWhenReachable(world.scene.restartChapterButton.Get()));
  ASSERT_TRUE(world.TapWhenReachable(world.scene.restartYesButton.Get()));
  ASSERT_EQ(world.Line(), "Вокзальные часы показывали без четверти пять.");
  engine::Node* skip = Named(world, "Skip Button");
  ASSERT_TRUE(world.TapWhenReachable(skip));
  // The caption shows the state: "Стоп" while skipping, "Пропуск" once it has stopped.
  EXPECT_EQ(CaptionOf(world, "Skip Button"), "Стоп");
  // Read lines go by up to the answers, and no further.
  ASSERT_TRUE(world.driver->StepUntil([&] { return !world.Choices().empty(); }, 120));
  world.driver->Step(2);
  EXPECT_EQ(CaptionOf(world, "Skip Button"), "Пропуск");

  // The other answer leads to a line not read yet: Skip stops there.
  ASSERT_TRUE(world.Choose(1));
  ASSERT_EQ(world.Line(), "Он же точь-в-точь как у твоей бабушки!");
  ASSERT_TRUE(world.TapWhenReachable(skip));
  // Skip was tapped on an unread line. A second later the line must be the same and the caption
  // back at "Пропуск", so it gave up by itself.
  world.driver->StepSeconds(1);
  EXPECT_EQ(world.Line(), "Он же точь-в-точь как у твоей бабушки!");
  EXPECT_EQ(CaptionOf(world, "Skip Button"), "Пропуск");

  // Back on read lines, it goes on to the chapter's last line and stops short of its end.
  ASSERT_TRUE(world.TapOnUntil([&] { return world.Line() == "Пойдём, расскажу всё по дороге."; }));
  ASSERT_TRUE(world.TapWhenReachable(skip));
  world.driver->StepSeconds(2);
  EXPECT_EQ(world.Line(), "Они пошли к мосту, и дождь кончился.");
  // Going on once more from the last line would complete the chapter and show this panel; that is
  // left to the player.
  EXPECT_FALSE(world.IsVisible(UIPanelType::ChapterCompletePanel));
  EXPECT_EQ(CaptionOf(world, "Skip Button"), "Пропуск");
}

}  // namespace
}  // namespace game::scenarios
