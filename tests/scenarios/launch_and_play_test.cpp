/*
 * Plays the game from its launch through taps and drags, as a player would, and checks what the
 * screen, the story line and the static game systems say afterwards. A test builds a GameWorld
 * over a fresh data directory, goes to the main menu and works on from there, so each step depends
 * on the one before it; that is why the taps are asserted and a missed one ends the test. Tests
 * about saving close a first world in an inner scope and build a second on the same directory, so
 * that nothing but the stored data links the two. The expected Russian lines are those of the
 * resource tree handed to the world, and must change together with it.
 */
#include <gtest/gtest.h>

#include "engine/log/capture_sink.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/chapters/chapter_system.hpp"
#include "game/core/game_state_system.hpp"
#include "game/core/save_system.hpp"
#include "game/ui/chapter_panels.hpp"
#include "game/ui/theme.hpp"
#include "tests/scenarios/game_world.hpp"

namespace game::scenarios {
namespace {

using Names = std::vector<std::string>;

// Both launches share the data directory. The inner scope destroys the first world before the
// second is built, so the second one learns that the greeting was shown from the directory alone.
TEST(Launch, AFreshInstallGreetsOnceAndLaterLaunchesGoStraightToTheMenu) {
  const auto data = testing::FreshDataDirectory("launch");
  {
    GameWorld world(data, DemoResources());
    world.driver->Step();
    EXPECT_EQ(world.Visible(), Names{"StoryScreen"});
    // The two waits bracket the moment the greeting appears: still hidden after about 1.4 seconds,
    // visible after about 1.6. A change to how long the opening screen stays must move both
    // numbers.
    world.driver->StepSeconds(1.4);
    EXPECT_FALSE(world.IsVisible(UIPanelType::HelloTherePanel));
    world.driver->StepSeconds(0.2);
    EXPECT_TRUE(world.IsVisible(UIPanelType::HelloTherePanel));
    // The greeting's button is never pressed: the next launch still skips it.
  }
  GameWorld world(data, DemoResources());
  // 1.7 seconds is past the 1.6 at which the first launch already showed the greeting, so its
  // absence here means it was skipped and not merely that it is still to come.
  world.driver->StepSeconds(1.7);
  EXPECT_FALSE(world.IsVisible(UIPanelType::HelloTherePanel));
  EXPECT_TRUE(world.IsVisible(UIPanelType::MainMenuScreen));
  // Nothing to resume on a new game.
  EXPECT_FALSE(world.scene.resumeButton->ActiveSelf());
}

TEST(Launch, TheGreetingLeadsToTheMainMenuAndTheChaptersButtonToOneCard) {
  GameWorld world(testing::FreshDataDirectory("greeting"), DemoResources());
  world.ToMainMenu();
  EXPECT_TRUE(world.IsVisible(UIPanelType::MainMenuScreen));
  EXPECT_FALSE(world.IsVisible(UIPanelType::HelloTherePanel));
  ASSERT_TRUE(world.TapWhenReachable(world.scene.chaptersButton.Get()));
  // Choosing a chapter already counts as PreGame, before any story runs; the restart test relies
  // on the same state to show that nothing has started yet.
  EXPECT_EQ(GameStateSystem::CurrentState(), GameState::PreGame);
  EXPECT_EQ(world.Visible(), Names{"ChapterSelectPanel"});
  const ChapterSelectPanel& select = *world.scene.chapterSelect;
  // One card per chapter of the campaign; only the first is open, the others veiled.
  const auto& cards = select.InstantiatedChapters();
  // With fewer than two cards the loop would never reach the Locked case, so the test stops here
  // instead of passing on half of its claim.
  ASSERT_GE(cards.size(), 2u);
  for (size_t i = 0; i < cards.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(cards[i]->ActiveSelf());
    EXPECT_EQ(cards[i]->GetComponent<ChapterPreviewPanel>()->ShownProgress(),
              i == 0 ? ChapterPreviewPanel::Progress::Open : ChapterPreviewPanel::Progress::Locked);
  }
  EXPECT_EQ(select.ScrollValue(), 0.0f);
  EXPECT_EQ(select.PageDots().size(), cards.size());
  EXPECT_EQ(select.LitPageDot(), 0);
  // A chapter that was never begun offers a start and nothing else. Restart needs a chapter
  // already played and resume needs a save, and a fresh directory has neither.
  EXPECT_TRUE(world.scene.startChapterButton->ActiveSelf());
  EXPECT_FALSE(world.scene.restartChapterButton->ActiveSelf());
  EXPECT_FALSE(world.scene.resumeChapterButton->ActiveSelf());
}

// Where the player stands in the campaign, read from the cards: what they say sits inside them.
TEST(Launch, TheChapterCardsMarkTheFinishedAndVeilTheUnopenedAndTheDotsFollowTheStrip) {
  // The progress is set straight on ChapterSystem instead of playing a chapter through. It has to
  // happen before the chapters button is tapped, so that the selection opens with it. Index 1
  // gives one card of each kind: card 0 finished, card 1 open, card 2 veiled.
  GameWorld world(testing::FreshDataDirectory("chapter-cards"), DemoResources());
  world.ToMainMenu();
  ChapterSystem::SetLastOpenedChapterIndex(1);  // the first chapter finished
  ASSERT_TRUE(world.TapWhenReachable(world.scene.chaptersButton.Get()));
  world.driver->Step(2);
  const ChapterSelectPanel& select = *world.scene.chapterSelect;
  const auto& cards = select.InstantiatedChapters();
  ASSERT_GE(cards.size(), 3u);
  EXPECT_EQ(select.CurrentChapterIndex(), 1);
  EXPECT_EQ(select.LitPageDot(), 1);
  // Edges may touch, as the comparisons include equality. Y grows downwards, so a part is inside
  // when its top is no smaller and its bottom no larger than the outer one's: a part from 120 to
  // 180 fits a frame from 100 to 180.
  const auto inside = [](const engine::Node& outer, const engine::Node& inner) {
    const engine::Rect o = engine::NodeRect(outer), i = engine::NodeRect(inner);
    return i.Left() >= o.Left() && i.Right() <= o.Right() && i.Top() >= o.Top() &&
           i.Bottom() <= o.Bottom();
  };
  // Card 0 must show the done mark, card 2 the veil, and card 1 neither. The places are checked on
  // all three cards, also where the mark or the veil is hidden, so a layout mistake shows whatever
  // the progress is.
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const engine::Node& card = *cards[i];
    const engine::Node& frame = *card.FindRecursive("Card Frame");
    const engine::Node* done = card.FindRecursive("Done Mark");
    const engine::Node* veil = card.FindRecursive("Locked Veil");
    EXPECT_EQ(done->ActiveSelf(), i == 0);
    EXPECT_EQ(veil->ActiveSelf(), i == 2);
    EXPECT_TRUE(inside(*card.FindRecursive("Preview"), *done));
    EXPECT_TRUE(inside(frame, *card.FindRecursive("Locked Text")));
  }
  // The text counts chapters from one and names the chapter before the card's own: the card at
  // index 2 is chapter 3 and opens after chapter 2.
  EXPECT_EQ(cards[2]->FindRecursive("Locked Text")->GetComponent<engine::Label>()->Text(),
            "Откроется после главы 2");
  // The dots sit in a row under the strip, apart.
  const auto& dots = select.PageDots();
  ASSERT_EQ(dots.size(), cards.size());
  const engine::Rect strip =
      engine::NodeRect(*world.driver->GetScene().FindByName("Chapter Strip"));
  // A dot counts as under the strip when its top is at or below the strip's bottom edge. Comparing
  // it with the right edge of the dot before it proves both the order from left to right and a gap
  // between them.
  for (size_t i = 0; i < dots.size(); ++i) {
    const engine::Rect dot = engine::NodeRect(dots[i]->GetNode());
    EXPECT_GE(dot.Top(), strip.Bottom());
    if (i > 0) {
      EXPECT_GT(dot.Left(), engine::NodeRect(dots[i - 1]->GetNode()).Right());
    }
  }
  // The theme is loaded from the same resources the world was given, so the test follows a change
  // of the palette and fails only if the lit dot takes another entry.
  EXPECT_EQ(dots[1]->GetColor(), Theme::Load(DemoResources().string()).Colour("cream"));

  // Swiped on to a veiled card: its dot is lit and nothing can be started there.
  world.driver->Drag({900, 800}, {200, 800}, 12);
  // The index is read after the snap has ended, as the strip may still be moving when the drag
  // returns. At least 2 is accepted and not exactly 2, since a long swipe may carry past more than
  // one card; the lit dot must agree with whichever card it rests on.
  world.driver->StepUntil([&] { return !select.IsSnapping(); }, 240);
  EXPECT_GE(select.CurrentChapterIndex(), 2);
  EXPECT_EQ(select.LitPageDot(), select.CurrentChapterIndex());
  EXPECT_FALSE(world.scene.startChapterButton->ActiveSelf());
  EXPECT_FALSE(world.scene.resumeChapterButton->ActiveSelf());
}

TEST(Play, TapsLinesPicksChoicesAndOpensTheNextChapter) {
  GameWorld world(testing::FreshDataDirectory("play"), ScenarioResources());
  world.ToMainMenu();
  ASSERT_TRUE(world.TapWhenReachable(world.scene.chaptersButton.Get()));
  ASSERT_TRUE(world.TapWhenReachable(world.scene.startChapterButton.Get()));
  EXPECT_EQ(world.Visible(), Names{"HUDScreen"});
  EXPECT_EQ(world.Line(), "Вокзальные часы показывали без четверти пять.");

  // The tapping stops as soon as choices are offered, so the line they belong to is still on the
  // screen and can be checked next to them.
  ASSERT_TRUE(world.TapOnUntil([&] { return !world.Choices().empty(); }));
  EXPECT_EQ(world.Line(), "Мирка! Я знала, что ты приедешь этим поездом!");
  EXPECT_EQ(world.Choices(), (Names{"Обнять Таю", "Подарить Тае синий шарф"}));
  // The special kind (a VIP choice) is drawn in the theme's special colours, the plain one not.
  ASSERT_TRUE(
      world.driver->StepUntil([&] { return world.scene.storyManager->IsAllContentShown(); }, 120));
  const auto& buttons = world.scene.storyManager->ChoicesList();
  EXPECT_EQ(buttons[1]->ChoiceType(), ChoiceType::VipChoice);
  const Theme theme = Theme::Load(ScenarioResources().string());
  EXPECT_EQ(buttons[1]->choiceBg->GetColor(), theme.Colour("specialChoiceButton"));
  EXPECT_EQ(buttons[1]->choiceText->GetColor(), theme.Colour("specialChoiceText"));
  // The plain answer is checked as well, since a panel that painted all its buttons in the special
  // colour would satisfy the checks above.
  EXPECT_NE(buttons[0]->choiceBg->GetColor(), theme.Colour("specialChoiceButton"));
  // Index 1 is the scarf. The reply checked next belongs to that answer, and so does the line of
  // chapter 2 at the end of the test, so another index here would break both.
  ASSERT_TRUE(world.Choose(1));
  EXPECT_EQ(world.Line(), "Он же точь-в-точь как у твоей бабушки!");

  ASSERT_TRUE(world.TapOnUntil([&] { return world.IsVisible(UIPanelType::ChapterCompletePanel); }));
  EXPECT_EQ(GameStateSystem::CurrentState(), GameState::ChapterComplete);
  EXPECT_EQ(world.scene.chapterComplete->openNextChapterText->Text(), "Следующая глава");
  ASSERT_TRUE(world.TapWhenReachable(world.scene.nextChapterButton.Get()));
  EXPECT_EQ(world.Visible(), Names{"HUDScreen"});
  // Chapter indices count from zero, so 1 is the second chapter.
  EXPECT_EQ(ChapterSystem::CurrentChapterIndex(), 1);
  ASSERT_TRUE(world.TapOnUntil([&] { return world.Line() != "Утро на мосту выдалось ясным."; }));
  // Chapter 1's choice (the scarf, not the hug) reaches chapter 2 through the variables.
  EXPECT_EQ(world.Line(), "Шарф согревает, честное слово.");
}

// Covers three ways of coming back: the exit to the menu within one run, a loss of focus followed
// by a return, and a new launch over the same directory. The expected line is kept outside the
// inner scope to outlive the first world.
TEST(Play, LeavingToTheMenuSavesAndResumeContinuesTheSameLine) {
  const auto data = testing::FreshDataDirectory("resume");
  std::string lineBeforeLeaving;
  {
    GameWorld world(data, ScenarioResources());
    world.ToMainMenu();
    ASSERT_TRUE(world.TapWhenReachable(world.scene.chaptersButton.Get()));
    ASSERT_TRUE(world.TapWhenReachable(world.scene.startChapterButton.Get()));
    ASSERT_TRUE(
        world.TapOnUntil([&] { return world.Line() == "Ну здравствуй, город. Семь лет прошло."; }));
    lineBeforeLeaving = world.Line();

    // The capture has to be open before the options button is tapped, as the source is logged when
    // the panel opens. Opened from the main menu, the same panel logs a different source.
    engine::ScopedLogCapture log;
    ASSERT_TRUE(world.TapWhenReachable(world.driver->GetScene().FindByName("HUD Options Button")));
    engine::Node* exit = world.driver->GetScene().FindByName("Exit To Menu Button");
    ASSERT_TRUE(exit->ActiveSelf());
    EXPECT_TRUE(log->Contains("Source:Gameplay;"));
    ASSERT_TRUE(world.TapWhenReachable(exit));
    EXPECT_EQ(GameStateSystem::CurrentState(), GameState::Menu);
    EXPECT_TRUE(world.IsVisible(UIPanelType::MainMenuScreen));
    EXPECT_FALSE(world.IsVisible(UIPanelType::HUDScreen));
    ASSERT_TRUE(world.scene.resumeButton->ActiveSelf());
    ASSERT_TRUE(world.TapWhenReachable(world.scene.resumeButton.Get()));
    EXPECT_EQ(world.Visible(), Names{"HUDScreen"});
    // Thirty frames pass without a tap: the resumed line must come back and stay, neither starting
    // the chapter over nor moving on by itself.
    world.driver->Step(30);
    EXPECT_EQ(world.Line(), lineBeforeLeaving);
    // Showing the old text again is not enough. A tap must lead to the line that follows it, which
    // proves that the story itself stands at the right place.
    ASSERT_TRUE(world.TapOnUntil([&] { return world.Line() != lineBeforeLeaving; }));
    EXPECT_EQ(world.Line(), "Мирка! Я знала, что ты приедешь этим поездом!");
    // Here the player leaves without going to the menu. The line is recorded anew, because this
    // later place, and not the one of the first exit, is what the next launch has to bring back.
    world.driver->LeaveAndReturn(5);
    lineBeforeLeaving = world.Line();
  }
  // The next launch offers the resume too, and the chapter selection snaps to the saved chapter.
  GameWorld world(data, ScenarioResources());
  world.ToMainMenu();
  ASSERT_TRUE(world.scene.resumeButton->ActiveSelf());
  ASSERT_TRUE(world.TapWhenReachable(world.scene.chaptersButton.Get()));
  // A saved chapter offers resume and restart but no plain start, which would leave it unclear
  // what happens to the save. This time the resume goes through the chapter selection, where the
  // first half used the button of the main menu.
  EXPECT_FALSE(world.scene.startChapterButton->ActiveSelf());
  EXPECT_TRUE(world.scene.restartChapterButton->ActiveSelf());
  EXPECT_TRUE(world.scene.resumeChapterButton->ActiveSelf());
  ASSERT_TRUE(world.TapWhenReachable(world.scene.resumeChapterButton.Get()));
  world.driver->Step(30);
  EXPECT_EQ(world.Line(), lineBeforeLeaving);
}

// A process that dies without leaving (a crash, a kill, a power cut) keeps what the last choice
// wrote: the next launch resumes right after that choice, not where the chapter began.
TEST(Play, AKillWithoutLeavingResumesAfterTheLastChoice) {
  const auto data = testing::FreshDataDirectory("kill-after-choice");
  std::string lineAfterChoice;
  {
    GameWorld world(data, ScenarioResources());
    world.ToMainMenu();
    ASSERT_TRUE(world.TapWhenReachable(world.scene.chaptersButton.Get()));
    ASSERT_TRUE(world.TapWhenReachable(world.scene.startChapterButton.Get()));
    ASSERT_TRUE(world.TapOnUntil([&] { return !world.Choices().empty(); }));
    // The count is taken right before the choice and compared as greater, so checkpoints written
    // earlier do not matter: the choice itself must have added at least one.
    const size_t checkpoints = SaveSystem::CheckpointsWritten();
    ASSERT_TRUE(world.Choose(1));
    lineAfterChoice = world.Line();
    EXPECT_EQ(lineAfterChoice, "Он же точь-в-точь как у твоей бабушки!");
    EXPECT_GT(SaveSystem::CheckpointsWritten(), checkpoints);
    // The world ends here with no focus change and no menu, as a killed process would.
  }
  GameWorld world(data, ScenarioResources());
  world.ToMainMenu();
  ASSERT_TRUE(world.scene.resumeButton->ActiveSelf());
  ASSERT_TRUE(world.TapWhenReachable(world.scene.resumeButton.Get()));
  world.driver->Step(30);
  EXPECT_EQ(world.Line(), lineAfterChoice);
}

TEST(Play, RestartAsksFirstAndStartsTheChapterAgain) {
  GameWorld world(testing::FreshDataDirectory("restart"), ScenarioResources());
  world.ToMainMenu();
  // Finishing the first chapter opens the second, and leaving from the completion panel does not
  // enter it. That gives the state needed below: two open chapters and no save in either.
  ASSERT_TRUE(world.PlayFirstChapterToItsEnd());
  ASSERT_TRUE(world.TapWhenReachable(world.scene.quitToMenuButton.Get()));
  EXPECT_TRUE(world.IsVisible(UIPanelType::MainMenuScreen));

  ASSERT_TRUE(world.TapWhenReachable(world.scene.chaptersButton.Get()));
  const ChapterSelectPanel& select = *world.scene.chapterSelect;
  // Two chapters open; the strip rests on the furthest, which has no save: start it.
  EXPECT_EQ(select.CurrentChapterIndex(), 1);
  EXPECT_EQ(select.ScrollValue(), 1.0f);
  EXPECT_TRUE(world.scene.startChapterButton->ActiveSelf());

  // Drag the strip to the first card: it snaps there and offers the restart only.
  const engine::Node* strip = world.driver->GetScene().FindByName("Chapter Strip");
  const engine::Rect rect = engine::NodeRect(*strip);
  // The points are taken from the strip's own rect, so the drag still starts on it if the layout
  // moves. Dragging 700 to the right brings back the card on the left, from index 1 to index 0.
  world.driver->Drag({rect.x + 200, rect.y + 500}, {rect.x + 900, rect.y + 500}, 6);
  // Both conditions are needed: the index can change while the strip is still gliding, and the
  // scroll value is compared exactly right after.
  ASSERT_TRUE(world.driver->StepUntil(
      [&] { return !select.IsSnapping() && select.CurrentChapterIndex() == 0; }, 600));
  EXPECT_EQ(select.ScrollValue(), 0.0f);
  EXPECT_FALSE(world.scene.startChapterButton->ActiveSelf());
  EXPECT_TRUE(world.scene.restartChapterButton->ActiveSelf());
  EXPECT_FALSE(world.scene.resumeChapterButton->ActiveSelf());

  ASSERT_TRUE(world.TapWhenReachable(world.scene.restartChapterButton.Get()));
  // The tap on restart has only opened the question. The state is still PreGame, so no progress is
  // given up before the player says yes.
  EXPECT_EQ(select.RestartQuestionPanelOpenedCount(), 1);
  EXPECT_EQ(GameStateSystem::CurrentState(), GameState::PreGame);
  ASSERT_TRUE(world.TapWhenReachable(world.scene.restartYesButton.Get()));
  EXPECT_EQ(world.Visible(), Names{"HUDScreen"});
  // Restarting takes the progress back with it: the furthest opened chapter drops from 1 to 0, and
  // the second one has to be reached again.
  EXPECT_EQ(ChapterSystem::LastOpenedChapterIndex(), 0);
  EXPECT_EQ(world.Line(), "Вокзальные часы показывали без четверти пять.");
}

TEST(Play, AfterTheLastChapterEndsWithoutAnEndingTheSelectionOffersToPlayItAgain) {
  GameWorld world(testing::FreshDataDirectory("last-chapter"), ScenarioResources());
  world.ToMainMenu();
  ASSERT_TRUE(world.TapWhenReachable(world.scene.chaptersButton.Get()));
  ASSERT_TRUE(world.TapWhenReachable(world.scene.startChapterButton.Get()));
  // Plays the whole campaign of two chapters with the first answer each time. The next chapter
  // button is tapped after chapter 0 alone; after chapter 1 the loop ends on its completion panel,
  // and the test leaves from there to the menu.
  for (int chapter = 0; chapter < 2; ++chapter) {
    ASSERT_TRUE(world.TapOnUntil([&] { return !world.Choices().empty(); }));
    ASSERT_TRUE(world.Choose(0));
    ASSERT_TRUE(
        world.TapOnUntil([&] { return world.IsVisible(UIPanelType::ChapterCompletePanel); }));
    if (chapter == 0) {
      ASSERT_TRUE(world.TapWhenReachable(world.scene.nextChapterButton.Get()));
    }
  }
  ASSERT_TRUE(world.TapWhenReachable(world.scene.quitToMenuButton.Get()));
  // Chapter 2 is the last: the furthest opened chapter is past every card.
  EXPECT_EQ(ChapterSystem::LastOpenedChapterIndex(), 2);

  ASSERT_TRUE(world.TapWhenReachable(world.scene.chaptersButton.Get()));
  const ChapterSelectPanel& select = *world.scene.chapterSelect;
  // Index 2 has no card, as the cards are 0 and 1, so the selection must fall back to the last
  // card instead of pointing past the strip.
  EXPECT_EQ(select.CurrentChapterIndex(), 1);
  EXPECT_EQ(select.ScrollValue(), 1.0f);
  // One action, not three drawn over each other.
  EXPECT_FALSE(world.scene.startChapterButton->ActiveSelf());
  EXPECT_TRUE(world.scene.restartChapterButton->ActiveSelf());
  EXPECT_FALSE(world.scene.resumeChapterButton->ActiveSelf());
  ASSERT_TRUE(world.TapWhenReachable(world.scene.restartChapterButton.Get()));
  ASSERT_TRUE(world.TapWhenReachable(world.scene.restartYesButton.Get()));
  // The last chapter again, with chapter 1's decisions kept.
  EXPECT_EQ(ChapterSystem::CurrentChapterIndex(), 1);
  // The list must be known to hold something before its first element is read. That element
  // belongs to chapter index 0, so restarting the last chapter has not wiped what was decided
  // before it.
  ASSERT_FALSE(ChapterSystem::ChapterVariablesList().empty());
  EXPECT_EQ(ChapterSystem::ChapterVariablesList()[0].ChapterIndex(), 0);
  EXPECT_EQ(world.Line(), "Утро на мосту выдалось ясным.");
}

}  // namespace
}  // namespace game::scenarios
