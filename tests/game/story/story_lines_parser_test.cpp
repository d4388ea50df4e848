/*
 * Feeds story lines to the parser and checks what comes out: a line to show, records on the bus, a
 * changed story mode, a choice or a logged error. The larger tests are tables of cases run in one
 * loop. The parser and the chapter, messenger and blog systems keep static state, so SetUp() puts
 * them back to a known start, and loops whose cases change that state call it again themselves.
 * Codes such as c_plain stand for texts in the test sheets, here "Просто".
 */
#include "game/story/story_lines_parser.hpp"

#include <gtest/gtest.h>

#include "engine/log/capture_sink.hpp"
#include "game/blog/blog_system.hpp"
#include "game/chapters/chapter_system.hpp"
#include "game/core/bus/publisher_subscriber.hpp"
#include "game/core/content_place.hpp"
#include "game/messenger/messenger_system.hpp"
#include "story_event_recorder.hpp"
#include "story_test_sheets.hpp"

namespace game {
namespace {

using Strings = std::vector<std::string>;

class StoryLinesParserTest : public ::testing::Test {
 protected:
  // Open blocks, the story mode, the chats and the posts would otherwise carry over. InPerson is
  // the mode a test begins in unless it sets another.
  void SetUp() override {
    testing::LoadParserSheets();
    StoryLinesParser::ResetBlocks();
    ChapterSystem::SetCurrentStoryMode(StoryMode::InPerson);
    MessengerSystem::ResetForTests();
    BlogSystem::ResetForTests();
  }
  // A test that stops halfway may leave a block open, which would swallow the lines of a later
  // test.
  void TearDown() override { StoryLinesParser::ResetBlocks(); }
};

// An expected nullopt means there is nothing to show, as for a blank line, a command or a stray
// block end.
struct LineCase {
  std::string line;
  std::optional<StoryLine> expected;
};

TEST_F(StoryLinesParserTest, SpeakerAndNarrationLines) {
  // The blank after the speaker's colon stays in the text, so a line with a speaker gives "
  // Просто" and a bare code gives "Просто". The name narrator becomes an empty member. The colon
  // inside the translation of c_12 does not split the line again: the member is still mirela and
  // the text " Ну: да".
  const std::vector<LineCase> cases = {
      {"narrator: c_plain", StoryLine{"", " Просто"}},
      {"mirela: c_12", StoryLine{"mirela", " Ну: да"}},
      {"  mirela:   c_12\n", StoryLine{"mirela", " Ну: да"}},
      {"c_plain", StoryLine{"", "Просто"}},
      {"c_time",
       StoryLine{"", "Время: 12:30"}},  // a translator's ":" in narration is part of the text
      {"anna: c_italic",
       StoryLine{"anna", " <i>x</i>"}},     // "<:" becomes "<" when "<", ">" and ":" are all there
      {"c_open", StoryLine{"", "a <: b"}},  // no ">": "<:" stays
      {"", std::nullopt},
      {"   \n", std::nullopt},
      {")$", std::nullopt},
      {"$SetBackground(park)$", std::nullopt},
  };
  for (const LineCase& c : cases) {
    std::optional<StoryLine> result = StoryLinesParser::ParseToStoryLine(c.line);
    // Both sides must agree on having a value before they are read; a mismatch ends the test here.
    ASSERT_EQ(result.has_value(), c.expected.has_value()) << c.line;
    if (result) {
      EXPECT_EQ(*result, *c.expected) << c.line;
    }
  }
}

TEST_F(StoryLinesParserTest, MissingTranslationShowsAnEmptyText) {
  engine::ScopedLogCapture log;
  // The blank after the colon is kept even without a translation, so the text is " " and not
  // empty.
  EXPECT_EQ(StoryLinesParser::ParseToStoryLine("anna: c_none"), (StoryLine{"anna", " "}));
  EXPECT_TRUE(log->Contains("There is no line with code : c_none"));
}

// What a command asks for reaches the subsystems while the line's .ink place is the current one,
// so that their error lines can name it; before and after the command there is none.
std::vector<std::string>& PlacesSeen() {
  // Shared by the three handlers below, which are free functions with no object to write into. It
  // outlives a single case, so it is cleared before each one.
  static std::vector<std::string> seen;
  return seen;
}
void SeeSound(const PlaySoundAction&) { PlacesSeen().push_back(ContentPlace::Suffix()); }
void SeeNotice(const ShowSystemNotificationAction&) {
  PlacesSeen().push_back(ContentPlace::Suffix());
}
void SeePanel(const ShowPanelAction&) { PlacesSeen().push_back(ContentPlace::Suffix()); }

TEST_F(StoryLinesParserTest, ACommandsRecordsArriveWhileItsInkPlaceIsTheCurrentOne) {
  PublisherSubscriber::AddSubscriber<PlaySoundAction>(&SeeSound, true);
  PublisherSubscriber::AddSubscriber<ShowSystemNotificationAction>(&SeeNotice, true);
  PublisherSubscriber::AddSubscriber<ShowPanelAction>(&SeePanel, true);
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"$StartSound(nocturne, loop, 100)$", " (c.ink:7)"},
      {"$SetSystem(warnigns, c_plain)$", " (c.ink:9)"},
      {"$SetEnding(ending_moon)$", " (c.ink:12)"},
      {"$SetBackground(park)$", ""},  // a line the sheets do not place
  };
  for (const auto& [line, place] : cases) {
    PlacesSeen().clear();
    StoryLinesParser::CheckStoryLine(line);
    // The loop below passes on an empty list, so a case that expects a place must have delivered
    // at least one record. SetBackground is not among the three subscribed types, so its case may
    // stay empty.
    ASSERT_FALSE(PlacesSeen().empty() && !place.empty()) << line;
    for (const std::string& seen : PlacesSeen()) EXPECT_EQ(seen, place) << line;
    EXPECT_EQ(ContentPlace::Suffix(), "") << line;
  }
  PublisherSubscriber::RemoveSubscriber<PlaySoundAction>(&SeeSound);
  PublisherSubscriber::RemoveSubscriber<ShowSystemNotificationAction>(&SeeNotice);
  PublisherSubscriber::RemoveSubscriber<ShowPanelAction>(&SeePanel);

  // A choice is read by ParseChoice() and not by CheckStoryLine(), and its warning must name the
  // place as well.
  engine::ScopedLogCapture log;
  StoryLinesParser::ParseChoice("$SetChoice(abonament_vipp, c_plain)$");
  EXPECT_TRUE(
      log->Contains("Choice: unknown kind «abonament_vipp», shown as a plain answer: "
                    "$SetChoice(abonament_vipp, c_plain)$ (c.ink:15)"));
}

// The lines of one case are fed in order, so a case can open a block, fill it and close it.
// modeBefore is set before the first line.
struct CommandCase {
  std::vector<std::string> lines;
  StoryMode modeBefore;
  Strings events;  // records published, in order
  StoryMode modeAfter;
  Strings comments = {};  // queued under the post being written ("member:text")
};

// The text keeps the blank after its colon, so "@anna: c_plain" is read back as "@anna: Просто". A
// comment without a speaker begins with ":".
Strings QueuedComments() {
  Strings found;
  for (const CommentsForm& c : BlogSystem::CurrentPublication().CommentsInQueueList)
    found.push_back(c.MemberName + ":" + c.CommentText);
  return found;
}

TEST_F(StoryLinesParserTest, CommandsPublishTheirRecordsAndChangeTheMode) {
  const StoryMode P = StoryMode::InPerson;
  // SetChat, SetBlog, SetWalkTimer and SetGenericTimer publish nothing when their mode is already
  // in force; otherwise the mode record comes before the panel. Without a comma, blanks split the
  // parameters and surplus parts are joined with ", ", hence "city, park". The first speaker in
  // SendMessages keeps the blank after the chat name's comma, as in "| anna:", and narrator stays
  // a name there, unlike in a story line. A command inside an AddOldMessages block is skipped.
  const std::vector<CommandCase> cases = {
      {{"$SetBackground(park)$"}, P, {"Background(park)"}, P},
      {{"$SetCharacter(anna, left, right, casual, none, smile)$"},
       P,
       {"Character(anna,left,right,casual,none,smile)"},
       P},
      {{"$RemoveCharacter(anna)$"}, P, {"RemoveCharacter(anna)"}, P},
      {{"$SetBackground(city park)$"}, P, {"Background(city, park)"}, P},
      {{"$SetSystem(Relations, c_plain)$"}, P, {"SystemNotification(Relations,Просто)"}, P},
      {{"$SetChat(chatA)$"},
       P,
       {"Mode(Messenger)", "ShowPanel(115,chatA,start)"},
       StoryMode::Messenger},
      {{"$SetChat(chatA)$"}, StoryMode::Messenger, {}, StoryMode::Messenger},
      {{"$ChatSendImage(chatA, anna, photo1)$"}, P, {"ChatImage(chatA,anna,photo1)"}, P},
      {{"$SetBlog(c_post)$"}, P, {"Mode(Blog)", "ShowPanel(170,Мой пост)"}, StoryMode::Blog},
      {{"$SetBlog(c_post)$"}, StoryMode::Blog, {}, StoryMode::Blog},
      {{"$ClearBlog()$"}, StoryMode::Blog, {"ClearBlog"}, StoryMode::Blog},
      {{"$SetBlogTimer(60)$"}, StoryMode::Blog, {"ShowPanel(172)", "Continue"}, StoryMode::Blog},
      {{"$SetWalkTimer(home, 60)$"},
       P,
       {"Mode(Traveling)", "ShowPanel(122)"},
       StoryMode::Traveling},
      {{"$SetWalkTimer(home 90)$"}, P, {"Mode(Traveling)", "ShowPanel(122)"}, StoryMode::Traveling},
      {{"$SetWalkTimer(home, 60)$"}, StoryMode::Traveling, {}, StoryMode::Traveling},
      {{"$SetGenericTimer(wait, 1.5)$"},
       P,
       {"Mode(GenericTimer)", "ShowPanel(250)"},
       StoryMode::GenericTimer},
      {{"$SetGenericTimer(wait, 30)$"}, StoryMode::GenericTimer, {}, StoryMode::GenericTimer},
      {{"$SetCutscene(kiss, fade)$"},
       P,
       {"Mode(Cutscene)", "ShowPanel(220,kiss,fade)"},
       StoryMode::Cutscene},
      {{"$SetEnding(good)$"}, P, {"Mode(Ending)", "ShowPanel(240)"}, StoryMode::Ending},
      {{"$StartSound(theme, true, 80)$"}, P, {"Sound(theme,true,80)"}, P},
      {{"$SetInPerson()$"}, StoryMode::None, {"Mode(InPerson)"}, P},
      {{"$SetInPerson()$"}, StoryMode::Blog, {"ShowPanel(172)", "Mode(InPerson)", "Continue"}, P},
      {{"$SendMessages(annaChat, anna: c_plain", "mirela: c_12", "narrator: c_plain", ")$"},
       P,
       {"ShowMessages(annaChat| anna:Просто|mirela:Ну: да|narrator:Просто)"},
       P},
      {{"$SendMessages(annaChat, anna: c_plain)$"}, P, {"ShowMessages(annaChat| anna:Просто)"}, P},
      {{"$AddOldMessages(annaChat, anna: c_plain", "$SetBackground(x)", "anna: c_12", ")$"},
       P,
       {"AddOldMessages(annaChat| anna:Просто|anna:Ну: да)"},
       P},
      {{"$AddOldMessages(annaChat, anna: c_12)$"}, P, {"AddOldMessages(annaChat| anna:Ну: да)"}, P},
      {{"$SendComments(@anna: c_plain", "@bob: c_12", "", ")$"},
       StoryMode::Blog,
       {},
       StoryMode::Blog,
       {"@anna: Просто", "@bob: Ну: да"}},
      {{"$SendComments(no at sign", "c_plain", ")$"},
       StoryMode::Blog,
       {},
       StoryMode::Blog,
       {":Просто"}},
      {{"$SendComments(@anna: c_plain)$"}, StoryMode::Blog, {}, StoryMode::Blog, {"@anna: Просто"}},
      {{"$SendComments(hi)$"}, StoryMode::Blog, {}, StoryMode::Blog},
  };
  for (const CommandCase& c : cases) {
    // The framework runs SetUp() once per test, so each case repeats it to drop the mode, chats
    // and posts of the case before.
    SetUp();
    ChapterSystem::SetCurrentStoryMode(c.modeBefore);
    // Comments are queued under the post being written, so a case that starts in Blog gets an
    // empty post first.
    if (c.modeBefore == StoryMode::Blog)
      BlogSystem::ReplaceCurrentPublication(
          PublicationData("Пост", 0, {}, 0, 0, {}, {}, false, false));
    // Created after the mode is set, so the events hold only what the case's own lines publish.
    testing::StoryEventRecorder recorder;
    for (const std::string& line : c.lines) {
      EXPECT_EQ(StoryLinesParser::ParseToStoryLine(line), std::nullopt) << line;
    }
    EXPECT_EQ(recorder.Events(), c.events) << c.lines.front();
    EXPECT_EQ(ChapterSystem::CurrentStoryMode(), c.modeAfter) << c.lines.front();
    if (c.modeAfter == StoryMode::Blog) {
      EXPECT_EQ(QueuedComments(), c.comments) << c.lines.front();
    }
    // This covers the one-line forms too: "$SendMessages(annaChat, anna: c_plain)$" has to open
    // and close its block within one line.
    EXPECT_FALSE(StoryLinesParser::IsAnyBlockOpen()) << c.lines.front();
  }
}

TEST_F(StoryLinesParserTest, SetInPersonFromThePhoneAddsADividerAndContinues) {
  ChapterSystem::SetCurrentStoryMode(StoryMode::Messenger);
  // The divider goes into the chat that is active when the command arrives, so the tag has to be
  // set first. It is stored like a message, with "_" as both member and text.
  MessengerSystem::SetCurrentActiveChatTag("annaChat");
  testing::StoryEventRecorder recorder;
  StoryLinesParser::ParseToStoryLine("$SetInPerson()$");
  EXPECT_EQ(MessengerSystem::GetChatMessages("annaChat"),
            std::vector<StoryLine>{StoryLine({"_", "_"})});
  EXPECT_EQ(recorder.Events(), (Strings{"Mode(InPerson)", "Continue"}));
}

TEST_F(StoryLinesParserTest, SetInPersonFromTheBlogWaitsForAQueuedPost) {
  ChapterSystem::SetCurrentStoryMode(StoryMode::Blog);
  // While this post is queued the command only changes the mode: the publications stay empty, and
  // neither the panel record nor Continue goes out, so the story does not move on yet.
  BlogSystem::ReplaceCurrentPublicationInQueue(
      PublicationData("Пост", 0, {"Строка"}, 10, 10, {}, {}, false, false));
  testing::StoryEventRecorder recorder;
  StoryLinesParser::ParseToStoryLine("$SetInPerson()$");
  EXPECT_TRUE(BlogSystem::PublicationsList().empty());
  EXPECT_EQ(recorder.Events(), Strings{"Mode(InPerson)"});

  // The command above has left the mode at InPerson, so it is set back to Blog for the second
  // half.
  ChapterSystem::SetCurrentStoryMode(StoryMode::Blog);
  // A default PublicationData counts as no post waiting. The command then finishes at once: one
  // publication is added, and the panel record comes before the mode record and Continue.
  BlogSystem::ReplaceCurrentPublicationInQueue(PublicationData{});
  // Drops the records of the first half and of this set-up, so the list checked below begins with
  // the command.
  recorder.Clear();
  StoryLinesParser::ParseToStoryLine("$SetInPerson()$");
  EXPECT_EQ(recorder.Events(), (Strings{"ShowPanel(172)", "Mode(InPerson)", "Continue"}));
  EXPECT_EQ(BlogSystem::PublicationsList().size(), 1u);
}

TEST_F(StoryLinesParserTest, EndingIsReportedToAnalytics) {
  engine::ScopedLogCapture log;
  StoryLinesParser::ParseToStoryLine("$SetEnding(good)$");
  // The report is observed through the log, so the check depends on this exact "key:value;" text.
  EXPECT_TRUE(log->Contains("EndingTag:good;"));
}

TEST_F(StoryLinesParserTest, OneLineMessagesAreLogged) {
  engine::ScopedLogCapture log;
  StoryLinesParser::ParseToStoryLine("$SendMessages(annaChat, anna: c_plain)$");
  // The logged text keeps the blank in front of the first speaker, " anna", just as the published
  // record does.
  EXPECT_TRUE(log->Contains(engine::LogLevel::Information, "Chat: annaChat\n anna: \nПросто"));
}

TEST_F(StoryLinesParserTest, BlockSwallowsEveryLineUntilItCloses) {
  testing::StoryEventRecorder recorder;
  EXPECT_EQ(StoryLinesParser::CheckStoryLine("$SendMessages(annaChat, anna: c_plain"),
            std::nullopt);
  EXPECT_TRUE(StoryLinesParser::IsAnyBlockOpen());
  EXPECT_EQ(StoryLinesParser::CheckStoryLine("c_plain"),
            std::nullopt);  // a message line without ":" is skipped
  // Nothing goes out while the block is open; the closing ")$" publishes the collected messages as
  // one record.
  EXPECT_TRUE(recorder.Events().empty());
  EXPECT_EQ(StoryLinesParser::CheckStoryLine(")$"), std::nullopt);
  EXPECT_FALSE(StoryLinesParser::IsAnyBlockOpen());
  EXPECT_EQ(recorder.Events(), Strings{"ShowMessages(annaChat| anna:Просто)"});
  // The same code that was swallowed inside the block is translated again. CheckStoryLine() gives
  // the bare text, where ParseToStoryLine() gives a member and a text.
  EXPECT_EQ(StoryLinesParser::CheckStoryLine("c_plain"), "Просто");
}

// The logged text is looked for as part of an error message, so a case may give just the telling
// piece. Events holds what is still published despite the error.
struct ErrorCase {
  std::vector<std::string> lines;
  std::string logged;  // the error line names the line
  Strings events;
};

TEST_F(StoryLinesParserTest, BrokenLinesAreReportedAndSkipped) {
  // Command names are case-sensitive, and a number must be complete, so "1h" is refused. SetChoice
  // is no command for a story line; ParseChoice() reads it. In a message block a bad line costs
  // only itself, and the good ones are published when the block closes. An opening line without a
  // comma is reported, yet its chat name is kept and the lines after it count.
  const std::vector<ErrorCase> cases = {
      // The sheets know this line's .ink place, and the error names it.
      {{"$Dance(now)$"},
       "Story line skipped: there is no command «Dance»: $Dance(now)$ (c.ink:4)",
       {}},
      {{"$setbackground(park)$"}, "there is no command «setbackground»", {}},
      {{"$SetBackground park$"},
       "Story line skipped: the command has no \"(\": $SetBackground park$",
       {}},
      {{"$SetBackground(park$"},
       "Story line skipped: the command has no \")\": $SetBackground(park$",
       {}},
      {{"$SetBackground(park)"}, "not enclosed between two \"$\": $SetBackground(park)", {}},
      {{"$SetCharacter(anna, left)$"},
       "SetCharacter takes 6 parameters, got 2: $SetCharacter(anna, left)$",
       {}},
      {{"$SetBlogTimer(soon)$"},
       "the seconds value «soon» is not a number: $SetBlogTimer(soon)$",
       {}},
      {{"$SetWalkTimer(home, 1h)$"}, "the seconds value «1h» is not a number", {}},
      {{"$SetChoice(abonament_vip, c_plain)$"}, "There is no command with name : SetChoice", {}},
      {{"anna:"}, "Story line skipped: nothing after the speaker's \":\": anna:", {}},
      {{"$SendMessages(annaChat)$"},
       "a message command needs «chat, member: code»: $SendMessages(annaChat)$",
       {}},
      {{"$SendMessages(annaChat, anna: c_plain", "no colon here", ")$"},
       "a message line needs «member: code»: no colon here",
       {"ShowMessages(annaChat| anna:Просто)"}},
      {{"$SendMessages(annaChat, anna: c_plain", "anna:  ", ")$"},
       "a message line needs «member: code»: anna:",
       {"ShowMessages(annaChat| anna:Просто)"}},
      {{"$SendMessages(annaChat", "anna: c_plain", ")$"},
       "the opening line has no \",\" after the chat name",
       {"ShowMessages(annaChat|anna:Просто)"}},
  };
  for (const ErrorCase& c : cases) {
    SetUp();
    testing::StoryEventRecorder recorder;
    // Opened after SetUp(), so the count of exactly one error covers this case alone and would
    // show a line that is reported twice.
    engine::ScopedLogCapture log;
    for (const std::string& line : c.lines)
      EXPECT_EQ(StoryLinesParser::ParseToStoryLine(line), std::nullopt) << line;
    EXPECT_TRUE(log->Contains(engine::LogLevel::Error, c.logged)) << c.lines.front();
    EXPECT_EQ(log->Count(engine::LogLevel::Error), 1u) << c.lines.front();
    EXPECT_EQ(recorder.Events(), c.events) << c.lines.front();
    // The game goes on: the next line reads normally.
    EXPECT_EQ(StoryLinesParser::ParseToStoryLine("c_plain"), (StoryLine{"", "Просто"}))
        << c.lines.front();
  }
}

TEST_F(StoryLinesParserTest, HostileLinesNeverBreakTheParser) {
  // Malformed input of many kinds: lone and misplaced signs, empty parameters, 1e40, which is too
  // large for a float, and bytes that are not valid UTF-8. No result is checked for a single line;
  // the test asks that each call returns and that an ordinary line still reads afterwards.
  const Strings lines = {"$",
                         "$$",
                         "$(",
                         ")$$(",
                         "$SetCharacter($",
                         "::::",
                         ": c_plain",
                         "$SendComments()$",
                         "$SendMessages(,)$",
                         "$SendMessages(a,:)$",
                         "$SetBackground())$",
                         "$(())$",
                         "$SetBackground((park))$",
                         "\t$SetSystem(a)$",
                         "a:b:c:$",
                         "$SetCutscene()$",
                         "$SetChoice()$",
                         "$ $",
                         "$SetInPerson$",
                         "$StartSound(,,,,,)$",
                         "$SetBlogTimer(1e40)$",
                         "$SetWalkTimer(, )$",
                         "\xff\xfe:\x80"};
  engine::ScopedLogCapture log;
  for (const std::string& line : lines) {
    StoryLinesParser::ParseToStoryLine(line);
    StoryLinesParser::ParseChoice(line);
    // A line that leaves a block open would swallow the lines after it, and they would no longer
    // be tested as commands of their own.
    StoryLinesParser::ResetBlocks();
  }
  EXPECT_EQ(StoryLinesParser::ParseToStoryLine("c_plain"), (StoryLine{"", "Просто"}));
}

TEST(StoryLinesParserParameters, SplitsAndJoinsParameters) {
  struct Case {
    std::string text;
    size_t count;
    Strings expected;
  };
  // Commas split the text if there are any, otherwise each blank does, so "a  b" yields an empty
  // middle part. Parts beyond the count are joined back into the last one with ", ": for two
  // parameters, " text" and " more" become "text,  more", with two blanks inside. Missing parts
  // are not filled up, so "a, b" with a count of three gives two, which lets a caller report how
  // many it got.
  const std::vector<Case> cases = {
      {"home, 60", 2, {"home", "60"}},
      {"home 60", 2, {"home", "60"}},
      {"city park", 1, {"city, park"}},
      {"Relations, text, more", 2, {"Relations", "text,  more"}},
      {"a  b", 3, {"a", "", "b"}},
      {"a,  b", 2, {"a", " b"}},  // one leading blank is removed, not all
      {"", 1, {""}},
      {"a, b", 3, {"a", "b"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(StoryLinesParser::CheckParameters(c.text, c.count), c.expected) << c.text;
}

TEST_F(StoryLinesParserTest, ChoicesAreTranslatedAndClassified) {
  struct Case {
    std::string text;
    std::string choiceText;
    ChoiceType type;
  };
  // The first parameter gives the kind and the second the code, with or without a blank after the
  // comma. A line that is no command is a plain answer, and its line end is dropped.
  const std::vector<Case> cases = {
      {"c_plain\n", "Просто", ChoiceType::SimpleChoice},
      {"$SetChoice(abonament_taxi, c_plain)$", "Просто", ChoiceType::TaxiChoice},
      {"$SetChoice(abonament_vip, c_12)$", "Ну: да", ChoiceType::VipChoice},
      {"$SetChoice(abonament_blog,c_post)$", "Мой пост", ChoiceType::BlogChoice},
  };
  for (const Case& c : cases) {
    ChoiceForm form = StoryLinesParser::ParseChoice(c.text);
    EXPECT_EQ(form.ChoiceText, c.choiceText) << c.text;
    EXPECT_EQ(form.ChoiceType, c.type) << c.text;
  }
  engine::ScopedLogCapture log;
  // A mistyped kind is still an answer the player can pick, and the author learns of the line.
  ChoiceForm mistyped = StoryLinesParser::ParseChoice("$SetChoice(abonament, c_plain)$");
  EXPECT_EQ(mistyped.ChoiceText, "Просто");
  EXPECT_EQ(mistyped.ChoiceType, ChoiceType::SimpleChoice);
  EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "$SetChoice(abonament, c_plain)$"));
  // With one parameter there is no telling the kind from the code, so this is an error and not a
  // warning: the form comes back as Default with an empty text. A ChoiceButton loaded with that
  // kind does not react to clicks.
  ChoiceForm broken = StoryLinesParser::ParseChoice("$SetChoice(c_plain)$");
  EXPECT_EQ(broken.ChoiceText, "");
  EXPECT_EQ(broken.ChoiceType, ChoiceType::Default);
  EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "$SetChoice(c_plain)$"));
}

}  // namespace
}  // namespace game
