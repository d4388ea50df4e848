/*
 * Checks how the analytics system counts launches and sessions, measures foreground time and sends
 * its events, against a test platform with a save store, a clock moved by hand and a service that
 * records what it receives. Launch stands for a process start and Session for one stay in the
 * foreground, so a test launches first and then runs sessions. The system's state is static: it is
 * reset around each test and at each Launch, and counters come back from the store alone. A sent
 * event leaves two traces to compare, the recorded parameters and a debug line in the log.
 */
#include "game/analytics/analytics_system.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/device/platform.hpp"
#include "engine/device/test_backends.hpp"
#include "engine/log/capture_sink.hpp"
#include "engine/save/save_store.hpp"
#include "engine/time/manual_clock.hpp"
#include "game/chapters/chapter_system.hpp"
#include "game/core/game_services.hpp"

namespace game {
namespace {

// A parameter as the tests compare it.
using Parameter = std::pair<std::string, engine::AnalyticsValue>;
using Parameters = std::vector<Parameter>;

// A copy of a received event with its parameters as plain pairs, so that whole lists compare with
// == and the order of parameters is checked too.
struct RecordedEvent {
  std::string Name;
  // Spelled out as a vector because the member has the alias's own name; using the alias here
  // would change what that name means inside the struct.
  std::vector<Parameter> Parameters;
};

// One maker for each kind of value, so an expectation states the kind as well as the number:
// session_time is Real in the session report but Integer among the parameters common to the other
// events.
Parameter Text(std::string name, std::string value) { return {std::move(name), std::move(value)}; }
Parameter Integer(std::string name, std::int64_t value) { return {std::move(name), value}; }
Parameter Real(std::string name, double value) { return {std::move(name), value}; }

class AnalyticsSystemTest : public ::testing::Test {
 protected:
  // The fixture's members are built before SetUp runs, so the test platform is already there to
  // take the device id. It has to be set before the first Initialize, after which Pid() returns
  // it.
  void SetUp() override {
    AnalyticsSystem::ResetForTests();
    GameServices::Reset();
    platform.info.id = "device-1";
  }
  void TearDown() override { AnalyticsSystem::ResetForTests(); }

  // A new process on the same device: the in-memory state is gone, the store stays.
  void Launch() {
    // Without the reset Initialize would change nothing, as on a second call within one process.
    AnalyticsSystem::ResetForTests();
    AnalyticsSystem::Initialize();
  }
  // A foreground period of `seconds` (whole seconds from a whole-second start).
  void Session(double seconds) {
    // Going online counts the session; going offline measures it, adds it to the launch's total
    // and reports it if it is long enough.
    AnalyticsSystem::OnBecomeOnline();
    clock.Advance(seconds);
    AnalyticsSystem::OnBecomeOffline();
  }
  // What the analytics service received, in a form the tests compare.
  std::vector<RecordedEvent> Events() const {
    std::vector<RecordedEvent> events;
    for (const auto& event : platform.analytics.events) {
      RecordedEvent recorded{event.name, {}};
      for (const auto& parameter : event.parameters)
        recorded.Parameters.emplace_back(parameter.name, parameter.value);
      events.push_back(std::move(recorded));
    }
    return events;
  }
  std::vector<std::string> EventNames() const {
    std::vector<std::string> names;
    for (const auto& event : platform.analytics.events) names.push_back(event.name);
    return names;
  }
  void ClearEvents() { platform.analytics.events.clear(); }

  engine::Platform::TestSet platform = engine::Platform::InstallTest();
  // This and the clock are references into platform, so platform must stay declared above them:
  // members are initialized in order of declaration.
  engine::SaveStore& store = platform.save;
  engine::ManualDeviceClock& clock = platform.clock;
  // Captures from before SetUp to the end of the test, so a test looks at the last entry or clears
  // the log before it counts entries.
  engine::ScopedLogCapture log;
};

TEST_F(AnalyticsSystemTest, FirstLaunchCountsTheLaunchButNoSessionYet) {
  AnalyticsSystem::Initialize();
  EXPECT_EQ(AnalyticsSystem::Pid(), "device-1");
  EXPECT_EQ(AnalyticsSystem::LaunchSessionIndex(), 1);
  EXPECT_EQ(AnalyticsSystem::SessionIndex(), 0);
  // "ASLSI" holds the launch index, and Initialize itself stores it, with no session needed.
  EXPECT_EQ(store.Load<int>("ASLSI", 0), 1);
  EXPECT_TRUE(platform.analytics.events.empty());

  AnalyticsSystem::Initialize();  // a second call changes nothing
  EXPECT_EQ(AnalyticsSystem::LaunchSessionIndex(), 1);

  AnalyticsSystem::OnBecomeOnline();
  EXPECT_EQ(AnalyticsSystem::SessionIndex(), 1);
  // "ASSI" holds the session index, stored when the session begins rather than when it ends.
  EXPECT_EQ(store.Load<int>("ASSI", 0), 1);
}

TEST_F(AnalyticsSystemTest, CountersAndForegroundTimeCarryAcrossLaunches) {
  Launch();
  Session(30);
  Session(40);
  EXPECT_EQ(AnalyticsSystem::SessionIndex(), 2);
  EXPECT_EQ(AnalyticsSystem::SessionTotalTime(), 70.0);
  // "ASLSTTD" holds the launch's total so far, 30 + 40 = 70, kept for the next launch to report.
  EXPECT_EQ(store.Load<double>("ASLSTTD", 0.0), 70.0);
  ASSERT_EQ(EventNames(), (std::vector<std::string>{"session_time", "session_time"}));
  // The second session reports its own 40 seconds, not the total of 70.
  EXPECT_EQ(Events()[1].Parameters,
            (Parameters{Text("player_id", "device-1"), Integer("launch_session_index", 1),
                        Integer("session_index", 2), Real("session_time", 40.0)}));
  EXPECT_EQ(log->Entries().back().Text,
            "SessionTime: PID:device-1; LaunchSessionIndex:1; SessionIndex:2;SessionTime:40;");

  ClearEvents();
  Launch();
  EXPECT_EQ(AnalyticsSystem::LaunchSessionIndex(), 2);
  EXPECT_EQ(AnalyticsSystem::SessionIndex(), 2);
  ASSERT_EQ(EventNames(), std::vector<std::string>{"last_session_total_time"});
  // The indexes are those in force when the report is sent: launch 2 reports the 70 seconds
  // gathered during launch 1. No session has begun since, so the session index is still 2.
  EXPECT_EQ(Events()[0].Parameters,
            (Parameters{Text("player_id", "device-1"), Integer("launch_session_index", 2),
                        Integer("session_index", 2), Real("session_total_time", 70.0)}));
  EXPECT_EQ(
      log->Entries().back().Text,
      "LastSessionTime: PID:device-1; LaunchSessionIndex:2; SessionIndex:2; LastSessionTime:70;");
  // Reporting removes the stored total; otherwise each later launch would send the same 70 seconds
  // again.
  EXPECT_FALSE(store.Exists("ASLSTTD"));
  EXPECT_EQ(AnalyticsSystem::SessionTotalTime(), 0.0);

  // Reported once: the launch after that has nothing to report.
  ClearEvents();
  Launch();
  EXPECT_TRUE(platform.analytics.events.empty());
  EXPECT_EQ(AnalyticsSystem::LaunchSessionIndex(), 3);
}

TEST_F(AnalyticsSystemTest, SessionTimeIsReportedFromTenSeconds) {
  struct Case {
    double start;  // fraction of a second on the clock when the session starts
    double length;
    int measured;  // whole seconds between the truncated readings
  };
  // Both clock readings are cut to whole seconds before they are subtracted, so the fraction at
  // the start matters. From 0.9, 9.2 seconds end at 10.1 and measure 10 - 0 = 10, which is
  // reported; from 0.2, 9.7 seconds end at 9.9 and measure 9 - 0 = 9, which is not, though more
  // time passed.
  const Case cases[] = {{0.0, 9.0, 9}, {0.0, 10.0, 10}, {0.9, 9.2, 10}, {0.2, 9.7, 9}};
  for (const Case& testCase : cases) {
    SCOPED_TRACE(testCase.start + testCase.length);
    // A total left in the store by the case before would make this Launch send
    // last_session_total_time and spoil the event count below.
    store.DeleteAll();
    ClearEvents();
    clock.Set(engine::ManualDeviceClock::DefaultStart + testCase.start);
    Launch();
    Session(testCase.length);
    EXPECT_EQ(AnalyticsSystem::SessionTimeInSeconds(), testCase.measured);
    EXPECT_EQ(platform.analytics.events.size(), testCase.measured > 9 ? 1u : 0u);
  }
}

TEST_F(AnalyticsSystemTest, DamagedCountersDoNotStopTheCount) {
  // Text in place of the launch index counts as 0, so this launch becomes 1. The negative total
  // below is not reported as a session time.
  store.Save("ASLSI", std::string("garbage"));
  store.Save("ASLSTTD", -5.0);
  Launch();
  EXPECT_EQ(AnalyticsSystem::LaunchSessionIndex(), 1);
  EXPECT_TRUE(platform.analytics.events.empty());
}

// Each event with the parameters after the common four and its exact debug line, sent after a
// 42-second session (the stored time) while the current session has lasted 5 seconds.
TEST_F(AnalyticsSystemTest, EveryEventWithItsParametersAndDebugLine) {
  // The launch raises the stored 4 to 5. The finished session raises 6 to 7 and the one left open
  // makes it 8, which gives the indexes in head.
  store.Save("ASLSI", 4);
  store.Save("ASSI", 6);
  Launch();
  Session(42.6);  // 42 whole seconds between the truncated readings
  AnalyticsSystem::OnBecomeOnline();
  // The open session runs from 42.6 to 47.6 on the clock, and 47 - 42 gives 5. It is not closed,
  // because going offline would replace the stored 42.
  clock.Advance(5.0);
  ASSERT_EQ(AnalyticsSystem::SessionIndex(), 8);

  const std::string head = " PID:device-1; LaunchSessionIndex:5; SessionIndex:8;";
  struct Case {
    std::function<void()> send;
    std::string name;
    Parameters extra;
    std::string line;
  };
  // The lines print one of two times: the first four entries show the open session's 5, the rest
  // the stored 42. The session_time parameter is 5 for all of them.
  const std::vector<Case> cases = {
      {[] { AnalyticsSystem::SendMainMenuEntryEvent(); },
       "main_menu_entry",
       {},
       "MainMenuEntry:" + head + " SessionTime:5;"},
      {[] { AnalyticsSystem::SendChaptersButtonPressEvent(); },
       "chapters_button_click",
       {},
       "ChaptersButtonPress:" + head + " SessionTime:5;"},
      {[] { AnalyticsSystem::SendContinueButtonPressEvent("main_menu"); },
       "continue_button_click",
       {Text("click_source", "main_menu")},
       "ContinueButtonPress:" + head + " SessionTime:5; SourceClick:main_menu;"},
      {[] { AnalyticsSystem::SendOptionsButtonPressEvent("Gameplay"); },
       "options_button_click",
       {Text("source", "Gameplay")},
       "OptionsButtonClick:" + head + " SessionTime:5; Source:Gameplay;"},
      {[] { AnalyticsSystem::SendOptionsPanelClosedEvent(true, false); },
       "options_panel_closed",
       {Text("sound_state", "True"), Text("notifications_state", "False")},
       "OptionsPanelClosed:" + head +
           " SessionTime:42; SoundState:True; NotificationsState:False;"},
      {[] { AnalyticsSystem::SendDisclaimerPanelCloseEvent("generic_timer_skip", 3, "x"); },
       "disclaimer_panel_close",
       {Text("disclaimer_type", "generic_timer_skip"), Integer("was_opened_n_times", 3),
        Text("close_source", "x")},
       "DisclaimerPanelClose:" + head +
           " SessionTime:42; DisclaimerTypegeneric_timer_skip; WasOpenedTime:3; CloseType:x;"},
      {[] { AnalyticsSystem::SendBackToMainMenuEvent(); },
       "back_to_mm",
       {},
       "BackToMainMenu:" + head + " SessionTime:42;"},
      {[] { AnalyticsSystem::SendNewChapterOpenEvent(2); },
       "new_chapter_open",
       {Integer("chapter_index", 2)},
       "NewChapterOpen:" + head + " SessionTime:42; ChapterIndex:2; ChapterOpenedNTimes:0;"},
      {[] { AnalyticsSystem::SendEndingReachedEvent("bad_end"); },
       "ending_reached",
       {Text("ending_tag", "bad_end")},
       "EndingReached:" + head + " SessionTime:42; EndingTag:bad_end; EndingReachedNTimes:0;"},
      {[] { AnalyticsSystem::SendChoiceMadeEvent(StoryMode::InPerson, "c1_12:Пойти домой"); },
       "choice_made",
       {Text("current_story_mode", "InPerson"), Text("choice_tag_string", "c1_12:Пойти домой")},
       "ChoiceMadeEvent:" + head +
           " SessionTime:42; CurrentStoryMode:InPerson; ChoiceTagAndString:c1_12:Пойти домой;"},
      {[] { AnalyticsSystem::SendLogButtonPressEvent(); },
       "log_b_press",
       {},
       "OpenLogPanelClick:" + head + " SessionTime:42;"},
      {[] { AnalyticsSystem::SendLogOpenedEvent(); },
       "log_p_open",
       {},
       "LogPanelOpened:" + head + " SessionTime:42;"},
      {[] { AnalyticsSystem::SendLogPanelCloseEvent(); },
       "log_p_close",
       {},
       "LogPanelClosed:" + head + " SessionTime:42;"},
      {[] { AnalyticsSystem::SendOpenPhoneMenuEvent(); },
       "phone_open",
       {},
       "OpenPhonePanel:" + head + " SessionTime:42;"},
      {[] { AnalyticsSystem::SendOpenMessengerPanelEvent(); },
       "messenger_open",
       {},
       "OpenMessengerPanel:" + head + " SessionTime:42;"},
      {[] { AnalyticsSystem::SendOpenChatPreviewPanelEvent("mirelaChat"); },
       "chat_open",
       {Text("chat_tag", "mirelaChat")},
       "OpenChatPreviewPanel:" + head + " SessionTime:42; ChatTag:mirelaChat;"},
      {[] { AnalyticsSystem::SendOpenBlogPanelEvent(); },
       "blog_open",
       {},
       "OpenBlogPanel:" + head + " SessionTime:42;"},
      {[] { AnalyticsSystem::SendOpenPublicationPreviewPanelEvent("post_2"); },
       "publication_open",
       {Text("publication_name", "post_2")},
       "OpenPublicationPreviewPanel:" + head + " SessionTime:42; PublicationName:post_2;"},
      {[] {
         // Each variable becomes a parameter of its own after the publication type, and the comma
         // in "a, b" does not split it. The debug line shows a fixed text in place of the
         // variables and puts the type last.
         AnalyticsSystem::SendPublishPublicationButtonPressEvent(
             "post_2", {{"c2_i_likes", "3"}, {"mood", "a, b"}}, "photo");
       },
       "publish_button",
       {Text("publication_tag", "post_2"), Text("publication_type", "photo"),
        Text("c2_i_likes", "3"), Text("mood", "a, b")},
       "PublishPublicationButtonPress:" + head +
           " SessionTime:42; PublicationTag:post_2; "
           "PublicationVariablesData:List[AnalyticsParameter]; PublicationType:photo;"},
      {[] {
         // The two traces treat values differently: "true" is sent as it is but printed as True,
         // and an empty value is sent as "nothing" while the line prints a message naming the
         // variable.
         AnalyticsSystem::SendVariablesStateEvent(
             1,
             {StoryVariable("c1_b_met", "true"), StoryVariable("c1_i_score", "12"),
              StoryVariable("c1_i_gift", "")},
             "quit_to_menu");
       },
       "variables_state",
       {Integer("chapter_index", 1), Text("event_source", "quit_to_menu"), Text("c1_b_met", "true"),
        Text("c1_i_score", "12"), Text("c1_i_gift", "nothing")},
       "VariablesState:" + head +
           " SessionTime:42; ChapterIndex:1; EventSource:quit_to_menu; "
           "VariablesState:c1_b_met:True\nc1_i_score:12\n"
           "c1_i_gift:Something goes wrong with variable: (c1_i_gift:);"},
  };
  const Parameters common = {Text("player_id", "device-1"), Integer("launch_session_index", 5),
                             Integer("session_index", 8), Integer("session_time", 5)};
  for (const Case& testCase : cases) {
    SCOPED_TRACE(testCase.name);
    // Events and log are both emptied before each send, so the counts of one below belong to this
    // case alone.
    ClearEvents();
    log->Clear();
    testCase.send();
    const auto events = Events();
    // An ASSERT because events[0] is read next; a failure here ends the whole test, later cases
    // included.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].Name, testCase.name);
    Parameters expected = common;
    expected.insert(expected.end(), testCase.extra.begin(), testCase.extra.end());
    EXPECT_EQ(events[0].Parameters, expected);
    ASSERT_EQ(log->Entries().size(), 1u);
    EXPECT_EQ(log->Entries()[0].Level, engine::LogLevel::Information);
    EXPECT_EQ(log->Entries()[0].Text, testCase.line);
  }
}

// The operations the story calls read the chapter system's story mode, chapter and variables.
TEST_F(AnalyticsSystemTest, StoryEventsReadTheChapterSystem) {
  ChapterSystem::ResetForTests();
  ChapterSystem::SetCurrentChapterIndex(2);
  ChapterSystem::SetCurrentStoryMode(StoryMode::Messenger);
  // Chapter indexes count from zero, so the index 2 set above goes with "chapter_03"; that is how
  // the variables event finds c3_i_trust.
  ChapterSystem::UpdateChapterVariablesList("chapter_03", {StoryVariable("c3_i_trust", "4")});
  Launch();

  // These overloads take no story mode, chapter or variables, so what the events carry must come
  // from the chapter system.
  AnalyticsSystem::SendChoiceMadeEvent("c3_7:Ответить");
  AnalyticsSystem::SendVariablesStateEvent("chapter_complete");
  const auto events = Events();
  ASSERT_EQ(events.size(), 2u);
  // Positions 0 to 3 are the common parameters, so an event's own start at 4. In the variables
  // event 4 is the chapter, 5 the source and 6 the first variable.
  EXPECT_EQ(events[0].Parameters[4], Text("current_story_mode", "Messenger"));
  EXPECT_EQ(events[1].Parameters[4], Integer("chapter_index", 2));
  EXPECT_EQ(events[1].Parameters[6], Text("c3_i_trust", "4"));
  EXPECT_TRUE(log->Contains("EventSource:chapter_complete; VariablesState:c3_i_trust:4;"));
  ChapterSystem::ResetForTests();
}

TEST_F(AnalyticsSystemTest, AServiceThatIsNotReadyReceivesNothing) {
  platform.analytics.ready = false;
  Launch();
  // Only the sending depends on the service being ready; the debug line is written either way, so
  // a line in the log does not prove that the event went out.
  AnalyticsSystem::SendOpenBlogPanelEvent();
  EXPECT_TRUE(platform.analytics.events.empty());
  EXPECT_TRUE(log->Contains("OpenBlogPanel: PID:device-1;"));
}

}  // namespace
}  // namespace game
