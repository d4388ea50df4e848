// The transcript of an automatic or scripted run: one JSON object a line, fed from the game's bus.
#include "app/parlowen/transcript.hpp"

#include <gtest/gtest.h>

#include <sstream>

#include "app/parlowen/autoplay.hpp"
#include "app/parlowen/transcript_feed.hpp"
#include "engine/time/manual_clock.hpp"
#include "engine/time/time.hpp"
#include "game/core/actions/all_actions.hpp"
#include "game/core/bus/publisher_subscriber.hpp"
#include "game/core/types/show_ending_panel_data.hpp"
#include "game/localization/localization_manager.hpp"

namespace parlowen {
namespace {

// Compares the whole output, so the order of the events and of the keys within each object counts
// as well.
TEST(Transcript, WritesOneJsonObjectALine) {
  std::ostringstream out;
  Transcript transcript(out);
  transcript.State("Menu");
  transcript.Panel("MainMenuScreen", true);
  transcript.Mode("InPerson");
  // The quotes and the line break must come out escaped, or this event would spread over two lines
  // and a reader taking one object a line would fail.
  transcript.Line("InPerson", "Мирела", "Привет, \"мир\"!\n");
  transcript.Choices("Messenger", {"Да", "Нет"});
  transcript.Choices("Messenger", {"Да", "Нет"});  // the same offer again: once
  transcript.Choose(1);
  transcript.End("max-lines");
  transcript.End("quit");  // a run ends once
  EXPECT_EQ(out.str(),
            "{\"event\":\"state\",\"state\":\"Menu\"}\n"
            "{\"event\":\"panel\",\"panel\":\"MainMenuScreen\",\"shown\":true}\n"
            "{\"event\":\"mode\",\"mode\":\"InPerson\"}\n"
            "{\"event\":\"line\",\"mode\":\"InPerson\",\"speaker\":\"Мирела\",\"text\":\"Привет, "
            "\\\"мир\\\"!\\n\"}\n"
            "{\"event\":\"choices\",\"mode\":\"Messenger\",\"options\":[\"Да\",\"Нет\"]}\n"
            "{\"event\":\"choose\",\"index\":1}\n"
            "{\"event\":\"end\",\"reason\":\"max-lines\"}\n");
  // Only Line adds to this count: the nine calls above wrote seven objects, one of them a spoken
  // line.
  EXPECT_EQ(transcript.LinesWritten(), 1u);
}

TEST(Transcript, DamagedTextIsWrittenNotThrown) {
  std::ostringstream out;
  Transcript transcript(out);
  // The byte C3 opens a two-byte UTF-8 sequence, but a blank follows it, so the text is not valid
  // UTF-8. The event has to be written all the same.
  transcript.Line("InPerson", "", std::string("bad \xC3 byte"));
  EXPECT_NE(out.str().find("\"event\":\"line\""), std::string::npos);
}

TEST(TranscriptFeed, TurnsBusRecordsIntoEvents) {
  // The loader answers every resource name with the same table, which gives the speaker code
  // "dozo" its shown name. It is set for the whole process and so is taken out again at the end of
  // the test.
  game::LocalizationManager::SetResourceTextLoader(
      [](std::string_view) -> std::optional<std::string> { return std::string("dozo\tДозо\n"); });
  game::LocalizationManager::PrepareTranslationFile("c1_1\tПривет\n");
  std::ostringstream out;
  Transcript transcript(out);
  // The first number is the limit of lines. Five is more than this test tells, so the limit cannot
  // be what ends the run.
  AutoplayTracker tracker({5, 0, 600.0});
  engine::ManualMonotonicClock clock;
  engine::Time time(clock);
  {
    // The inner block ends the feed's life before the last Publish. The bus is reached through
    // static calls, so a subscription that outlived its feed would still be called there, and the
    // Menu state would show up in the output.
    TranscriptFeed feed(transcript, tracker, time);
    game::PublisherSubscriber::Publish(game::GameStateChangeAction{game::GameState::Game});
    game::PublisherSubscriber::Publish(game::StoryModeChangeAction{game::StoryMode::Messenger});
    // The speaker code is replaced by its name, and the blank at the start of the text is dropped.
    game::PublisherSubscriber::Publish(
        game::PlaceMessageAction{game::StoryLine{"dozo", " Как дела?"}});
    game::PublisherSubscriber::Publish(game::PlaceMessageAction{});  // a command line shows nothing
    // A block sent to a chat is told whole, under the chat's title, and counts as no line.
    game::PublisherSubscriber::Publish(game::ShowMessagesAction{
        {"mirelaChat.dozo",
         {game::StoryLine{"dozo", " Ты где?"}, game::StoryLine{"dozo", " Ау"}}}});
    // A comment under a post, with its reply, is told as the post shows it: no line either.
    game::PublisherSubscriber::Publish(game::ShowAddedPublicationCommentAction{
        {"Пост", "@sova", 0, " Это вы?", {{"Пост", "@dozo", 0, " Я!", {}}}}});
    game::PublisherSubscriber::Publish(
        game::ShowPanelAction{game::UIPanelType::ActiveChatPanel, {}, false, false});
    // This one action gives two events: the panel being shown, then the ending with the id taken
    // from the panel's data.
    game::PublisherSubscriber::Publish(game::ShowPanelAction{
        game::UIPanelType::EndingPanel, game::ShowEndingPanelData{"ending_faces"}, false, false});
    // Told as a line under the mode "Ending" with no speaker, whatever story mode was set before.
    game::PublisherSubscriber::Publish(game::SendEndingTextAction{"Конец"});
    // The chapter given here is empty, so the title is empty too, but the event is still written.
    game::PublisherSubscriber::Publish(game::ResumeStoryAction{2, {}});
  }
  // Gone with the feed.
  game::PublisherSubscriber::Publish(game::GameStateChangeAction{game::GameState::Menu});
  EXPECT_EQ(
      out.str(),
      "{\"event\":\"state\",\"state\":\"Game\"}\n"
      "{\"event\":\"mode\",\"mode\":\"Messenger\"}\n"
      "{\"event\":\"line\",\"mode\":\"Messenger\",\"speaker\":\"Дозо\",\"text\":\"Как дела?\"}\n"
      "{\"event\":\"messages\",\"chat\":\"Дозо\",\"messages\":[{\"speaker\":\"Дозо\",\"text\":"
      "\"Ты где?\"},{\"speaker\":\"Дозо\",\"text\":\"Ау\"}]}\n"
      "{\"event\":\"comment\",\"post\":\"Пост\",\"speaker\":\"@sova\",\"text\":\"Это вы?\","
      "\"replies\":[{\"speaker\":\"@dozo\",\"text\":\"Я!\",\"replies\":[]}]}\n"
      "{\"event\":\"panel\",\"panel\":\"ActiveChatPanel\",\"shown\":true}\n"
      "{\"event\":\"panel\",\"panel\":\"EndingPanel\",\"shown\":true}\n"
      "{\"event\":\"ending\",\"id\":\"ending_faces\"}\n"
      "{\"event\":\"line\",\"mode\":\"Ending\",\"speaker\":\"\",\"text\":\"Конец\"}\n"
      "{\"event\":\"chapter\",\"index\":2,\"title\":\"\",\"resumed\":true}\n");
  // The placed message and the ending's text; the chat block and the comment with its reply add
  // nothing.
  EXPECT_EQ(tracker.Lines(), 2);
  // An ending's first line does not end the run: the automatic player ends it once all is told.
  EXPECT_FALSE(tracker.Reason().has_value());
  game::LocalizationManager::SetResourceTextLoader(nullptr);
}

TEST(TranscriptFeed, NamesTheChapterInTheSelectedLanguage) {
  // The last argument is a tab-separated table with one column for each language; the row named
  // like the chapter holds its title.
  const auto chapter = game::ChapterContainerPreset::FromTexts(
      "chapter_02", "", "", "",
      "Line Code\tRU\tENG\nchapter_02\tЛица на мосту\tFaces on the bridge\n");
  // The English cell holds only the word "translation", which counts as not translated, so the
  // Russian title is used even with English selected.
  const auto untranslated = game::ChapterContainerPreset::FromTexts(
      "chapter_03", "", "", "", "Line Code\tRU\tENG\nchapter_03\tБез четверти пять\ttranslation\n");
  std::ostringstream out;
  Transcript transcript(out);
  AutoplayTracker tracker({5, 0, 600.0});
  engine::ManualMonotonicClock clock;
  engine::Time time(clock);
  TranscriptFeed feed(transcript, tracker, time);
  game::PublisherSubscriber::Publish(game::StartStoryAction{1, chapter});
  // The title is looked up when the action arrives, so the same chapter gets its English name
  // after this switch, with no new feed.
  game::LocalizationManager::SetSelectedLanguage(game::LanguageType::Eng);
  game::PublisherSubscriber::Publish(game::ResumeStoryAction{1, chapter});
  game::PublisherSubscriber::Publish(game::StartStoryAction{2, untranslated});  // Russian stands in
  // The selected language is static and would carry over into other tests, so it is set back to
  // Russian, the language the first title came out in.
  game::LocalizationManager::SetSelectedLanguage(game::LanguageType::Ru);
  EXPECT_EQ(out.str(),
            "{\"event\":\"chapter\",\"index\":1,\"title\":\"Лица на мосту\",\"resumed\":false}\n"
            "{\"event\":\"chapter\",\"index\":1,\"title\":\"Faces on the bridge\",\"resumed\":"
            "true}\n"
            "{\"event\":\"chapter\",\"index\":2,\"title\":\"Без четверти пять\",\"resumed\":"
            "false}\n");
}

TEST(TranscriptFeed, KnowsWhenAWaitIsShownAndHowLongItSaidItLasts) {
  std::ostringstream out;
  Transcript transcript(out);
  AutoplayTracker tracker;
  engine::ManualMonotonicClock clock;
  engine::Time time(clock);
  TranscriptFeed feed(transcript, tracker, time);
  // The travelling mode alone is not yet a wait; it becomes one when the timer's panel is shown.
  game::PublisherSubscriber::Publish(game::StoryModeChangeAction{game::StoryMode::Traveling});
  EXPECT_FALSE(feed.WaitShown());
  game::PublisherSubscriber::Publish(
      game::ShowPanelAction{game::UIPanelType::TravelTimerPanel, {}, false, false});
  EXPECT_TRUE(feed.WaitShown());

  // Going to the background, the timers and a queued post say what they have left; other
  // notices are no wait.
  game::PublisherSubscriber::Publish(game::AddNotificationAction{"Chat", "", "", 9000.0f});
  EXPECT_FALSE(feed.TakeNotifiedWait().has_value());
  game::PublisherSubscriber::Publish(game::AddNotificationAction{"GPS", "", "", 1200.0f});
  game::PublisherSubscriber::Publish(game::AddNotificationAction{"GenericTimer", "", "", 30.0f});
  game::PublisherSubscriber::Publish(game::AddNotificationAction{"Blog", "", "", 600.0f});
  // Of 1200, 30 and 600 only the 1200 is handed out, and taking it clears the rest as well: the
  // next call finds nothing.
  EXPECT_EQ(feed.TakeNotifiedWait(), 1200.0);
  EXPECT_FALSE(feed.TakeNotifiedWait().has_value());  // taken

  // A change of mode ends the wait, though no action hid the panel.
  game::PublisherSubscriber::Publish(game::StoryModeChangeAction{game::StoryMode::InPerson});
  EXPECT_FALSE(feed.WaitShown());
}

TEST(Autoplay, PoliciesPickAsNamed) {
  auto first = ChoicePolicy::Parse("first");
  auto cycle = ChoicePolicy::Parse("cycle");
  auto random = ChoicePolicy::Parse("random:42");
  auto again = ChoicePolicy::Parse("random:42");
  ASSERT_TRUE(first && cycle && random && again);
  std::vector<int> cycled, randomPicks, repeated;
  // The two seeded policies are asked in turn, so equal lists also show that neither one's picks
  // disturb the other's.
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(first->Pick(3), 0);
    cycled.push_back(cycle->Pick(3));
    randomPicks.push_back(random->Pick(3));
    repeated.push_back(again->Pick(3));
  }
  EXPECT_EQ(cycled, (std::vector<int>{0, 1, 2, 0, 1, 2}));
  EXPECT_EQ(randomPicks, repeated);  // the same seed, the same answers
  for (int pick : randomPicks) EXPECT_TRUE(pick >= 0 && pick < 3);
  // An empty offer still gives 0, which is no valid index then; whoever asks has to know that
  // there are no options.
  EXPECT_EQ(cycle->Pick(0), 0);
  // The whole text has to match: a trailing blank is refused, and "random" needs a seed that is a
  // whole number and not negative.
  for (const char* bad : {"", "last", "random", "random:", "random:x", "random:-1", "cycle "}) {
    EXPECT_FALSE(ChoicePolicy::Parse(bad).has_value()) << bad;
  }
}

TEST(Autoplay, EndsForTheFirstReasonThatComes) {
  // Three lines end the run, and the second line raises the quit request, which is handed out
  // once.
  AutoplayTracker tracker({3, 2, 600.0});
  tracker.OnLine(1.0);
  EXPECT_FALSE(tracker.TakeQuitRequest());
  tracker.OnLine(2.0);
  EXPECT_TRUE(tracker.TakeQuitRequest());
  EXPECT_FALSE(tracker.TakeQuitRequest());  // once
  tracker.OnLine(3.0);
  EXPECT_EQ(tracker.Reason(), EndReason::MaxLines);
  // The reason is already set by the third line, so an ending that comes later does not replace
  // it.
  tracker.OnEnding();
  EXPECT_EQ(tracker.Reason(), EndReason::MaxLines);

  AutoplayTracker idle;
  EXPECT_FALSE(idle.Check(599.9));
  // The idle time counts from the last progress. With the default of 600 seconds, progress at 500
  // moves the end to 1100, and that moment itself already counts as stuck.
  idle.OnProgress(500.0);
  EXPECT_FALSE(idle.Check(1099.0));
  EXPECT_TRUE(idle.Check(1100.0));
  EXPECT_EQ(idle.Reason(), EndReason::Stuck);
  EXPECT_EQ(ToInt(ExitCodeOf(EndReason::Stuck)), 3);
  EXPECT_EQ(ToInt(ExitCodeOf(EndReason::Ending)), 0);
}

TEST(Autoplay, AChapterPlayedAgainThatTellsNothingNewIsStuck) {
  struct Case {
    const char* what;
    std::vector<std::pair<int, std::vector<const char*>>>
        chapters;  // begun (index), then its lines
    bool stuck;
  };
  // A pass is judged when the next chapter begins. In the second case the third start finds that
  // the pass before it told only a and b again. In the third case the second pass told c, so the
  // run goes on; the last pass tells only a, but no start follows to judge it. Indexes count from
  // zero, so 2 is chapter 3.
  const Case cases[] = {
      {"the campaign in order", {{0, {"a", "b"}}, {1, {"c"}}, {2, {"d"}}}, false},
      {"chapter 3 again, told as before, then begun once more",
       {{2, {"a", "b"}}, {2, {"a", "b"}}, {2, {}}},
       true},
      {"again with other answers: new lines, so on",
       {{2, {"a", "b"}}, {2, {"a", "c"}}, {2, {"a"}}},
       false},
      {"a replay of chapter 1 that told nothing, then chapter 2",
       {{0, {"a"}}, {0, {"a"}}, {1, {"b"}}},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AutoplayTracker tracker;
    for (const auto& [index, lines] : c.chapters) {
      tracker.OnChapter(index, false);
      // The text is passed along with the time, since the tracker can tell new lines from old ones
      // only by their text.
      for (const char* line : lines) tracker.OnLine(1.0, line);
    }
    // Reason() is empty while the run goes on, and an empty optional equals no value, so an
    // unfinished run counts as not stuck.
    EXPECT_EQ(tracker.Reason() == EndReason::Stuck, c.stuck);
    if (c.stuck) {
      EXPECT_NE(tracker.StuckBecause().find("played again and told nothing new"),
                std::string::npos);
    }
  }
  // Going on with a chapter (after resuming it) is no replay.
  AutoplayTracker resumed;
  resumed.OnChapter(0, true);
  resumed.OnLine(1.0, "a");
  // Nothing is told after this second start, yet beginning chapter 1 does not end the run, because
  // the start was marked as resumed.
  resumed.OnChapter(0, true);
  resumed.OnChapter(1, false);
  EXPECT_FALSE(resumed.Finished());
}

}  // namespace
}  // namespace parlowen
