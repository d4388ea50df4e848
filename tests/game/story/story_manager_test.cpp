/*
 * Plays chapters through the real StoryManager in a headless scene and checks what a player would
 * meet: text, speaker, choices, game state and the ordered events of a recorder. Session resets
 * the process-wide systems, builds the scene and wires the manager; the chapters are read from
 * fixture files. The tests then publish start, resume or reload actions and move on with taps and
 * choices, while Settle steps the driver until the manager says its content is shown. State lives
 * in process-wide systems, so the order matters: reset, services, scene, and only then a story
 * action. The last test stands apart and checks that a copied manager keeps its settings.
 */
#include "game/story/story_manager.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>

#include "engine/device/platform.hpp"
#include "engine/device/test_backends.hpp"
#include "engine/headless/headless_driver.hpp"
#include "engine/log/capture_sink.hpp"
#include "engine/save/save_store.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/layout_element.hpp"
#include "engine/ui/layout_group.hpp"
#include "game/analytics/analytics_system.hpp"
#include "game/blog/blog_system.hpp"
#include "game/chapters/chapter_system.hpp"
#include "game/core/bus/publisher_subscriber.hpp"
#include "game/core/game_services.hpp"
#include "game/core/game_state_system.hpp"
#include "game/core/save_system.hpp"
#include "game/localization/localization_manager.hpp"
#include "game/localization/string_utilities.hpp"
#include "game/messenger/messenger_system.hpp"
#include "game/presentation/cutscene_panel_state.hpp"
#include "game/story/auto_advance.hpp"
#include "game/story/in_person_text_field.hpp"
#include "game/story/skip_read.hpp"
#include "game/story/story_lines_parser.hpp"
#include "game/storylog/story_log_system.hpp"
#include "game/timers/gps_system.hpp"
#include "game/ui/choice_button.hpp"
#include "story_event_recorder.hpp"
#include "story_scene_builder.hpp"
#include "tests/engine/support/temp_folder.hpp"

namespace game {
namespace {

using Strings = std::vector<std::string>;

// A path that cannot be opened gives an empty string, not an error, so a missing fixture shows up
// later as an empty script or sheet. Binary mode keeps the line endings just as they are in the
// file.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Two roots are in play, both macros that must be set by the build: the text sheets lie under
// PARLOWEN_TEST_DATA, the script JSON under PARLOWEN_TEST_BUILD_DATA.
std::string SourceData(const std::string& file) {
  return ReadFile(std::string(PARLOWEN_TEST_DATA) + "/chapters/" + file);
}

// One name selects three files: "chapter1" reads chapter1.json from the build data, then
// chapter1_variables.txt and chapter1_localization.txt from the source data.
ChapterContainerPreset FixtureChapter(const std::string& name) {
  return ChapterContainerPreset::FromTexts(
      name, ReadFile(std::string(PARLOWEN_TEST_BUILD_DATA) + "/chapters/" + name + ".json"),
      SourceData(name + "_variables.txt"), SourceData(name + "_localization.txt"));
}

// One save of the chapter "reload" (the script `script`), with the chapter's sheet and variables.
ChapterContainerPreset ReloadFixture(const std::string& script) {
  // The preset keeps the name "reload" whichever script is read: ReloadFixture("reload_cut") takes
  // reload_cut.json but still stands for the chapter being played, which is what a reload needs.
  return ChapterContainerPreset::FromTexts(
      "reload", ReadFile(std::string(PARLOWEN_TEST_BUILD_DATA) + "/chapters/" + script + ".json"),
      SourceData("reload_variables.txt"), SourceData("reload_localization.txt"));
}

// What the backgrounds do with the chapter system's tag when a background is shown.
void RememberBackground(const SetBackgroundAction& show) {
  ChapterSystem::SetCurrentBackgroundTag(show.BackgroundTag);
}

// Every process-wide system as at process start.
void ResetSystems() {
  PublisherSubscriber::Reset();
  ChapterSystem::ResetForTests();
  GameStateSystem::ResetForTests();
  SaveSystem::ResetForTests();
  StoryLogSystem::ResetForTests();
  StoryLinesParser::ResetBlocks();
  BlogSystem::ResetForTests();
  MessengerSystem::ResetForTests();
}

// One game session: the systems, a store in `folder`, a scene with the in-person column.
class Session {
 public:
  // The reset has to come first, because what follows registers with the systems it clears: the
  // services, the background subscriber and the game state. The context points at the session's
  // own store, so the services must not outlast the session.
  explicit Session(const std::filesystem::path& folder) : store(folder) {
    ResetSystems();
    GameContext context;
    context.Store = &store;
    GameServices::Set(context);
    // Only the sheet of names is served; other paths get no text, so nothing else can slip in from
    // real resources.
    LocalizationManager::SetResourceTextLoader(
        [](const std::string& path) -> std::optional<std::string> {
          if (path == "Translation/localization_names") return SourceData("localization_names.txt");
          return std::nullopt;
        });
    // The session owns the template, while the settings below hold just a plain pointer to it.
    buttonTemplate = testing::BuildChoiceButtonTemplate();
    engine::Node& canvas = testing::BuildCanvas(driver.GetScene());
    engine::Node& column = testing::UiChild(canvas, "Column");
    column.AddComponent<engine::VerticalLayout>();
    engine::Node& blocker = testing::UiChild(canvas, "Blocker");
    // Starts inactive, so a test that finds it active knows that the manager switched it on.
    blocker.SetActive(false);
    // The component belongs to its scene node; this pointer is valid only as long as the driver's
    // scene.
    manager = &canvas.CreateChild("StoryManager").AddComponent<StoryManager>();
    manager->settings.textBox = &testing::BuildTextBox(column);
    manager->settings.contentRoot = &column;
    manager->settings.contentLayoutElement = &column.AddComponent<engine::LayoutElement>();
    manager->settings.choiceButtonTemplate = buttonTemplate.get();
    manager->settings.blocker = &blocker;
    manager->settings.premiumChoiceButtonSprite = engine::PictureRef{"Sprites/premium_choice"};
    // Only "cafe" is listed, so a chapter on "park" is laid out without the snapping and one on
    // "cafe" with it.
    manager->settings.onBackgroundsToSnapToBottom = {"cafe"};
    PublisherSubscriber::AddSubscriber<SetBackgroundAction>(&RememberBackground, true);
    GameStateSystem::SetCurrentState(GameState::Game);
  }
  // The body runs before the members are destroyed, so the services let go of the store while it
  // still exists.
  ~Session() {
    LocalizationManager::SetResourceTextLoader(nullptr);
    GameServices::Reset();
  }

  // The player taps the in-person scene once the reveal has finished; a tap that leads to a
  // shown line waits for its reveal too.
  void Tap(bool reveals = true) {
    // The first wait makes sure the tap meets a finished line and not a running reveal. Pass false
    // when the tap leads out of the scene, to the phone, a journey or the end of the chapter: the
    // caller then checks the events straight after the publish.
    Settle();
    PublisherSubscriber::Publish<InputWasReleasedAction>();
    if (reveals) Settle();
  }
  // The bound of 600 keeps a reveal that never ends from hanging the run. A failed ASSERT returns
  // from this method only, so the calling test goes on and may report further failures.
  void Settle() {
    ASSERT_TRUE(driver.StepUntil([this] { return manager->IsAllContentShown(); }, 600));
  }

  // Reads the label itself, whatever the state of the reveal, so the text can be compared before
  // Settle as well as after it.
  std::string Content() const { return manager->settings.textBox->contentText->Text(); }
  // The name counts only while its holder is active. A hidden holder gives "", which is how
  // narration is told from a spoken line even if the label still has an older name in it.
  std::string Speaker() const {
    return manager->settings.textBox->characterNameHolder->ActiveSelf()
               ? manager->settings.textBox->characterNameText->Text()
               : "";
  }
  // The texts come in the order of ChoicesList, so a position here is the index to hand to Choose.
  Strings ChoiceTexts() const {
    Strings texts;
    for (const auto& button : manager->ChoicesList()) texts.push_back(button->choiceText->Text());
    return texts;
  }
  // Clicks the Button component, so the choice takes the same way as a player's press. An index
  // that is not offered makes at() throw, which fails the test instead of reading past the list.
  void Choose(size_t index) {
    Settle();
    manager->ChoicesList().at(index)->GetComponent<engine::Button>()->Click();
    Settle();
  }

  engine::SaveStore store;
  engine::HeadlessDriver driver;
  std::unique_ptr<engine::Node> buttonTemplate;
  StoryManager* manager = nullptr;
};

// The folder belongs to the fixture and not to the session, so two sessions of one test can share
// it, as the resume test needs. GoogleTest builds a new fixture for each test, so saves do not
// pass from one test to another.
class StoryManagerTest : public ::testing::Test {
 protected:
  void TearDown() override { ResetSystems(); }
  engine::testing::TempFolder folder;
};

TEST_F(StoryManagerTest, PlaysTheFirstChapterFromItsFirstLineThroughChoicesToItsEnd) {
  Session session(folder.Path());
  // Has to come after the session, whose constructor resets the bus the events travel on.
  testing::StoryEventRecorder recorder;
  PublisherSubscriber::Publish(StartStoryAction{0, FixtureChapter("chapter1")});

  // The opening commands run in one step, up to the first line with text.
  EXPECT_EQ(
      recorder.Events(),
      (Strings{"Background(park)", "Character(anna,left,right,casual,none,smile)", "Target()"}));
  EXPECT_EQ(session.Content(), "В парке тихо.");
  EXPECT_EQ(session.Speaker(), "");
  // The blocker is up while the line is being revealed and goes away once the reveal is done,
  // hence one check on each side of Settle.
  EXPECT_TRUE(session.manager->settings.blocker->ActiveSelf());
  session.Settle();
  EXPECT_FALSE(session.manager->settings.blocker->ActiveSelf());
  EXPECT_EQ(session.manager->settings.textBox->contentText->GetColor(), testing::kTextColor);

  session.Tap();
  EXPECT_EQ(session.Speaker(), "Мирела");
  // The side of the column shows who speaks: Мирела's line sits at the upper left, Анна's answer
  // below at the upper right.
  EXPECT_EQ(session.manager->settings.textBox->vlg->childAlignment,
            engine::ChildAlignment::UpperLeft);
  EXPECT_EQ(session.Content(), "Анна, это ты?");

  // The line before the choices is shown together with them.
  session.Tap();
  EXPECT_EQ(session.Speaker(), "Анна");
  EXPECT_EQ(session.manager->settings.textBox->vlg->childAlignment,
            engine::ChildAlignment::UpperRight);
  EXPECT_EQ(session.Content(), "Мирела! Давно не виделись.");
  EXPECT_TRUE(session.manager->IsMakingChoice());
  EXPECT_EQ(session.ChoiceTexts(), (Strings{"Обнять её", "Пригласить в кафе"}));
  // The second choice is the premium one, and its background must carry the sprite that Session
  // put into the settings.
  EXPECT_EQ(session.manager->ChoicesList()[1]->ChoiceType(), ChoiceType::VipChoice);
  EXPECT_EQ(session.manager->ChoicesList()[1]->choiceBg->Picture().path, "Sprites/premium_choice");

  // A tap while the choices are up presents them again without laying them out twice.
  PublisherSubscriber::Publish<GetLastLineAction>();
  EXPECT_EQ(session.manager->ChoicesList().size(), 2u);

  engine::ScopedLogCapture log;
  session.Choose(0);
  // The log line joins the script's tag for the choice with its translated text: chapter1_3, then
  // "Обнять её".
  EXPECT_TRUE(log->Contains("ChoiceTagAndString:chapter1_3:Обнять её;"));
  EXPECT_FALSE(session.manager->IsMakingChoice());
  EXPECT_TRUE(session.manager->ChoicesList().empty());
  EXPECT_EQ(session.Content(), "Я скучала.");

  session.Tap();
  EXPECT_EQ(session.Content(), "Пойдём вместе.");

  // «$SetChat» switches to the phone and waits for the open chat to continue.
  recorder.Clear();
  session.Tap(false);
  EXPECT_EQ(recorder.Events(),
            (Strings{"SystemNotification(Relations,Анна запомнит это.)", "Mode(Messenger)",
                     "ShowPanel(115,annaChat,start)", "Continue"}));
  EXPECT_EQ(ChapterSystem::CurrentStoryMode(), StoryMode::Messenger);
  EXPECT_EQ(MessengerSystem::CurrentActiveChatTag(), "annaChat");

  // The test plays the open chat: each placed message is followed by the continue signal.
  recorder.Clear();
  // The taps are published directly, since Session::Tap waits for the in-person reveal and the
  // phone is open now. Four taps give four Continue events, and the block with two lines arrives
  // as a single ShowMessages.
  for (int i = 0; i < 4; ++i) PublisherSubscriber::Publish<InputWasReleasedAction>();
  EXPECT_EQ(recorder.Events(),
            (Strings{"PlaceMessage(anna: Напиши мне вечером.)", "Continue", "PlaceMessage(none)",
                     "Continue", "PlaceMessage(none)", "Continue",
                     "ShowMessages(annaChat| anna:Ты дома?|mirela:Да, уже дома.)",
                     "PlaceMessage(none)", "Continue"}));
  // The story log reads the chat's lines as well.
  const auto& storyLog = StoryLogSystem::StoryLogList();
  // Searches the whole log, as the line need not be the last one. Type, member and text must all
  // match in the same entry; Trim takes away outer white space that the logged text may carry.
  EXPECT_NE(std::find_if(storyLog.begin(), storyLog.end(),
                         [](const LogLine& line) {
                           return line.LineType == StoryLogLineType::Line &&
                                  line.MessageForm.MemberName == "anna" &&
                                  text::Trim(line.MessageForm.MessageText) == "Напиши мне вечером.";
                         }),
            storyLog.end());

  // «$SetInPerson» leaves the phone and the in-person scene goes on inside the same step.
  recorder.Clear();
  // A single tap yields two Continue events here: the script does not stop at the switch of mode
  // but runs on to the next line with text.
  PublisherSubscriber::Publish<InputWasReleasedAction>();
  EXPECT_EQ(recorder.Events(), (Strings{"Mode(InPerson)", "Sound(evening,true,80)", "Target()",
                                        "Continue", "PlaceMessage(none)", "Continue"}));
  // An ASSERT, because back() on an empty list is undefined.
  ASSERT_FALSE(StoryLogSystem::StoryLogList().empty());
  const LogLine& logged = StoryLogSystem::StoryLogList().back();
  EXPECT_EQ(logged.LineType, StoryLogLineType::Line);
  // Narration is logged with an empty member name.
  EXPECT_EQ(logged.MessageForm.MemberName, "");
  EXPECT_EQ(text::Trim(logged.MessageForm.MessageText), "Вечер опускается на город.");
  EXPECT_EQ(session.Content(), "Вечер опускается на город.");
  // Already true while the last line is on screen: the script has nothing more to give, yet the
  // story is still held. Only the next tap drops it and makes HasStory false.
  EXPECT_TRUE(session.manager->IsChapterFinished());

  // The last line is shown like any other; the next tap ends the chapter.
  recorder.Clear();
  session.Tap(false);
  EXPECT_FALSE(session.manager->HasStory());
  EXPECT_EQ(recorder.Events(), (Strings{"Mode(None)", "ShowPanel(200)", "Continue"}));
  EXPECT_EQ(GameStateSystem::CurrentState(), GameState::ChapterComplete);
  EXPECT_EQ(ChapterSystem::LastOpenedChapterIndex(), 1);
  EXPECT_EQ(ChapterSystem::GetChapterVariableData("i_trust"),
            std::nullopt);  // chapter 1 is now current
  // Completing the chapter moved the current index from 0 to 1, so the values of chapter 0 have to
  // be read from its entry in the list. They are kept as text: "2" and "True".
  const ChapterVariables& first = ChapterSystem::ChapterVariablesEntries().Entries().at(0);
  EXPECT_EQ(first.FindVariable("i_trust")->VariableValue(), "2");
  EXPECT_EQ(first.FindVariable("b_met")->VariableValue(), "True");
  // The test has not asked for a save, so this entry was written in the course of the chapter
  // itself.
  EXPECT_TRUE(session.store.Exists("CSCVL"));

  // Chapter two starts from what chapter one decided.
  GameStateSystem::SetCurrentState(GameState::Game);
  PublisherSubscriber::Publish(StartStoryAction{1, FixtureChapter("chapter2")});
  EXPECT_EQ(session.Content(), "Утро в кафе.");
  EXPECT_EQ(session.manager->settings.contentLayoutElement->minHeight,
            0.0f);  // narration on a snapping background
  session.Tap();
  EXPECT_EQ(session.Content(), "Привет снова!");
  // The minimum height is worked out again for the next line: 0 for the narration before, 850
  // here.
  EXPECT_EQ(session.manager->settings.contentLayoutElement->minHeight, 850.0f);
  session.Tap();
  EXPECT_EQ(session.Content(), "Я тебе доверяю.");
  EXPECT_EQ(session.ChoiceTexts(), (Strings{"Заказать кофе", "Заказать чай"}));
}

TEST_F(StoryManagerTest, BlogJourneyAndEndingGoToTheirPresentations) {
  Session session(folder.Path());
  testing::StoryEventRecorder recorder;
  PublisherSubscriber::Publish(StartStoryAction{0, FixtureChapter("modes")});
  EXPECT_EQ(recorder.Events(),
            (Strings{"Mode(Blog)", "ShowPanel(170,Первый пост)",
                     "PlaceChoice(:Сегодня я|modes_2|$SetChoice(abonament_blog, modes_4)$)"}));
  EXPECT_EQ(BlogSystem::CurrentPublicationName(), "Первый пост");

  // The writer's pick; outside the in-person scene a choice is not logged.
  recorder.Clear();
  const size_t logged = StoryLogSystem::StoryLogList().size();
  // "modes_2" is the first of the two options offered above. It goes back as the script's raw tag,
  // and the BlogText event then shows its translation.
  PublisherSubscriber::Publish(DoPublicationChoiceAction{ink::Choice{"modes_2", {}, 0}});
  EXPECT_EQ(recorder.Events(), Strings{"BlogText(и встретила подругу.)"});
  EXPECT_EQ(StoryLogSystem::StoryLogList().size(), logged);

  // Leaving the blog with the post ready publishes it and goes on in person within the step.
  recorder.Clear();
  PublisherSubscriber::Publish<InputWasReleasedAction>();
  EXPECT_EQ(recorder.Events(), (Strings{"ShowPanel(172)", "Mode(InPerson)", "Target()", "Continue",
                                        "BlogText()", "Continue"}));
  EXPECT_EQ(session.Content(), "Пост готов.");
  // Publishing moves the post: it is now the one entry in the list, and the current publication is
  // empty again, ready for the next post.
  ASSERT_EQ(BlogSystem::PublicationsList().size(), 1u);
  EXPECT_EQ(BlogSystem::PublicationsList().back().PublicationName, "Первый пост");
  EXPECT_TRUE(BlogSystem::CurrentPublication().IsEmpty());

  // A journey: the line current while travelling is kept for the travel system.
  session.Tap(false);
  EXPECT_EQ(ChapterSystem::CurrentStoryMode(), StoryMode::Traveling);
  engine::ScopedLogCapture log;
  PublisherSubscriber::Publish<InputWasReleasedAction>();
  // The line is kept as the script gives it, with speaker, tag and line break, and not as
  // translated text.
  EXPECT_EQ(GpsSystem::SavedLastLine(), "narrator: modes_6\n");
  EXPECT_TRUE(log->Contains("Last line : narrator: modes_6"));

  // The journey ends; the ending tells its lines and completes when the script runs out.
  ChapterSystem::SetCurrentStoryMode(StoryMode::InPerson);
  recorder.Clear();
  PublisherSubscriber::Publish<InputWasReleasedAction>();
  EXPECT_EQ(recorder.Events(), (Strings{"Mode(Ending)", "ShowPanel(240)",
                                        "EndingText(Так закончилась история.)", "Continue"}));
  recorder.Clear();
  PublisherSubscriber::Publish<InputWasReleasedAction>();
  // The ending differs from the in-person scene: the mode falls to None in the same tap that tells
  // the last line, with no further tap needed to complete the chapter.
  EXPECT_EQ(recorder.Events(), (Strings{"Mode(None)", "EndingText(Конец.)", "Continue"}));
  EXPECT_FALSE(session.manager->HasStory());
  EXPECT_EQ(GameStateSystem::CurrentState(), GameState::ChapterComplete);
  // A completed chapter leaves no saved position to resume from.
  EXPECT_FALSE(ChapterSystem::IsSaveExists());
}

TEST_F(StoryManagerTest, PublicationReportCarriesTheFirstItemOfEachListVariable) {
  Session session(folder.Path());
  // The test platform must be in place before Initialize, so that the analytics reach the backend
  // whose events are read below.
  engine::Platform::TestSet platform = engine::Platform::InstallTest();
  // ResetSystems does not cover the analytics, so this test resets them itself, here and again at
  // its end.
  AnalyticsSystem::ResetForTests();
  AnalyticsSystem::Initialize();
  PublisherSubscriber::Publish(StartStoryAction{0, FixtureChapter("modes")});
  // Drops what was sent up to the start of the story, so that the count of one below stands for
  // the report alone.
  platform.analytics.events.clear();
  PublisherSubscriber::Publish(SendPublicationPostAction{"Первый пост", "force"});
  ASSERT_EQ(platform.analytics.events.size(), 1u);
  // Gathered by name, so the checks do not depend on the order in which the parameters were sent.
  std::map<std::string, engine::AnalyticsValue> parameters;
  for (const auto& parameter : platform.analytics.events[0].parameters)
    parameters[parameter.name] = parameter.value;
  EXPECT_EQ(parameters["publication_tag"], engine::AnalyticsValue(std::string("Первый пост")));
  // A list is reported as one plain string: currentMood gives its first item, "sad", and noMood
  // gives an empty string.
  EXPECT_EQ(parameters["currentMood"], engine::AnalyticsValue(std::string("sad")));
  EXPECT_EQ(parameters["noMood"], engine::AnalyticsValue(std::string()));
  AnalyticsSystem::ResetForTests();
}

TEST_F(StoryManagerTest, ResumesInFreshSystemsAtTheSameLineAndMode) {
  {
    // This session lives only to the end of the block. The second one resets the systems on the
    // same folder, so what it finds must have come through the store.
    Session session(folder.Path());
    PublisherSubscriber::Publish(StartStoryAction{0, FixtureChapter("chapter1")});
    // Chapter 1 opens without a switch of mode, so the test sets one. The choice below is logged
    // only in person, and the same mode must come back after the load.
    ChapterSystem::SetCurrentStoryMode(StoryMode::InPerson);
    session.Tap();
    session.Tap();
    const size_t logged = StoryLogSystem::StoryLogList().size();
    session.Choose(1);
    ASSERT_GT(StoryLogSystem::StoryLogList().size(), logged);  // in person: logged
    // The old size is the index of the first new entry; the ASSERT before it makes sure that the
    // entry exists. A choice is logged with no member name.
    EXPECT_EQ(StoryLogSystem::StoryLogList()[logged],
              (LogLine{StoryLogLineType::Choice, {"", "Пригласить в кафе"}}));
    EXPECT_EQ(session.Content(), "С удовольствием.");
    session.Tap();
    EXPECT_EQ(session.Content(), "Пойдём вместе.");
    ChapterSystem::SaveBackgroundState("park");  // what the backgrounds hand over before a save
    // The order matters: the action makes the running story hand over its position, and
    // SaveGameState then writes what was handed over. The other way round, the file would lack the
    // current line.
    PublisherSubscriber::Publish<SaveGameDataAction>();
    SaveSystem::SaveGameState();
  }
  Session session(folder.Path());
  // Both loads come before the resume, because the chapter index and the mode used from here on
  // are read from the loaded state.
  SaveSystem::GameLaunchLoad();
  SaveSystem::OnChapterOpenLoad();
  EXPECT_EQ(ChapterSystem::CurrentStoryMode(), StoryMode::InPerson);
  testing::StoryEventRecorder recorder;
  PublisherSubscriber::Publish(
      ResumeStoryAction{ChapterSystem::CurrentChapterIndex(), FixtureChapter("chapter1")});
  EXPECT_EQ(recorder.EventsStartingWith("Background"), Strings{"Background(park)"});
  EXPECT_EQ(session.Content(), "Пойдём вместе.");
  EXPECT_EQ(session.Speaker(), "Мирела");
  // The value is back at "1" although no choice was made in this session.
  EXPECT_EQ(session.manager->Variables().CurrentStoryVariables().at(0).VariableValue(), "1");

  // These are the same events as in the unbroken run of the first test, so the restored script
  // goes on exactly as if it had never been left.
  recorder.Clear();
  session.Tap(false);
  EXPECT_EQ(recorder.Events(),
            (Strings{"SystemNotification(Relations,Анна запомнит это.)", "Mode(Messenger)",
                     "ShowPanel(115,annaChat,start)", "Continue"}));
}

TEST_F(StoryManagerTest, ResumeReopensThePresentationOfTheSavedMode) {
  Session session(folder.Path());
  PublisherSubscriber::Publish(StartStoryAction{0, FixtureChapter("chapter1")});
  // Saving right after the start gives the chapter a position to resume from. The ASSERT guards
  // that: without it the cases below would test something other than a resume.
  PublisherSubscriber::Publish<SaveGameDataAction>();
  ASSERT_FALSE(ChapterSystem::CurrentChapterState().CurrentStateInChapter.empty());
  // The chat, the post and the cutscene are named in advance, since their tags turn up again in
  // the panels expected below.
  MessengerSystem::SetCurrentActiveChatTag("annaChat");
  BlogSystem::InitializeBlogState("Первый пост");
  CutscenePanelState::SetCutsceneTag("kiss");

  // An empty list of panels means that the mode must open nothing on resume.
  struct Case {
    StoryMode mode;
    Strings panels;
  };
  const std::vector<Case> cases = {
      {StoryMode::Messenger, {"ShowPanel(115,annaChat,start)"}},
      {StoryMode::Blog, {"ShowPanel(170,Первый пост,load)"}},
      {StoryMode::Traveling, {"ShowPanel(122)", "CheckTravel"}},  // no countdown running: re-check
      {StoryMode::Ending, {"ShowPanel(240)"}},
      {StoryMode::Cutscene, {"ShowPanel(220,kiss,)"}},
      {StoryMode::GenericTimer, {}},  // no countdown running
      {StoryMode::InPerson, {}},
  };
  // One session serves all the cases; only the mode changes between them. Each gets a new
  // recorder, so events do not carry over from the case before.
  for (const Case& c : cases) {
    ChapterSystem::SetCurrentStoryMode(c.mode);
    testing::StoryEventRecorder recorder;
    PublisherSubscriber::Publish(ResumeStoryAction{0, FixtureChapter("chapter1")});
    Strings panels = recorder.EventsStartingWith("ShowPanel");
    // The checks are added after the panels, so the order between the two kinds is not tested,
    // only the order within each kind.
    for (const std::string& check : recorder.EventsStartingWith("Check")) panels.push_back(check);
    EXPECT_EQ(panels, c.panels) << ToString(c.mode);
  }
}

TEST_F(StoryManagerTest, RestartingAChapterLeftMidBlockDropsTheOpenBlock) {
  Session session(folder.Path());
  // The command has no closing bracket, so the parser keeps its block open. That state is
  // process-wide and would reach into the next story; the first line shown as usual proves that
  // the start dropped it.
  StoryLinesParser::ParseToStoryLine("$SendMessages(annaChat, anna: chapter1_10");
  engine::ScopedLogCapture log;
  PublisherSubscriber::Publish(StartStoryAction{0, FixtureChapter("chapter1")});
  EXPECT_TRUE(
      log->Contains(engine::LogLevel::Warning, "block of the previous story was still open"));
  EXPECT_EQ(session.Content(), "В парке тихо.");
}

TEST_F(StoryManagerTest, DamagedSavedPositionStartsTheChapterAgain) {
  Session session(folder.Path());
  // The position belongs to the right chapter, 0, but its text is broken JSON. The resume must log
  // the error and then play from the first line.
  ChapterSystem::SetCurrentChapterState({0, "{ not a story state"});
  engine::ScopedLogCapture log;
  PublisherSubscriber::Publish(ResumeStoryAction{0, FixtureChapter("chapter1")});
  EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "the saved position could not be restored"));
  EXPECT_EQ(session.Content(), "В парке тихо.");
}

// A chapter that cannot be played leaves no frozen scene: one line names what broke, and the
// player is back at the chapter selection.
TEST_F(StoryManagerTest, AChapterThatCannotBePlayedGoesBackToTheChapterSelection) {
  // Each case breaks one part of a working chapter and leaves the rest intact, so the error can
  // only come from that part.
  const ChapterContainerPreset good = FixtureChapter("chapter1");
  const std::string script = good.ChapterTextAsset();
  const std::string sheet = good.LocalizationTextAsset();
  struct Case {
    const char* name;
    std::string script;
    std::string sheet;
    const char* said;
  };
  // The runaway story offers the choice "x" and then diverts to "0", its own beginning. Each lap
  // adds a choice but no text, so without the limit of 10000 the search for a first line would not
  // end.
  const std::vector<Case> cases = {
      {"empty script", "", sheet, "the chapter script Chapters/broken is missing or empty"},
      {"truncated script", script.substr(0, script.size() / 2), sheet, "cannot be played"},
      {"not an ink script", R"({"hello": 1})", sheet, "cannot be played"},
      {"no translation sheet", script, "",
       "the translation sheet of Chapters/broken is missing or empty"},
      // A loop that offers one more choice a lap: the first line never comes.
      {"a story that runs away",
       R"({"inkVersion":21,"root":[["ev","str","^x","/str","/ev",{"*":"0.c","flg":4},)"
       R"({"->":"0"},{"c":["^done",null]}],"done",null],"listDefs":{}})",
       sheet, "10000 choices offered at once"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Session session(folder.Path());
    GameStateSystem::SetCurrentState(GameState::Game);
    engine::ScopedLogCapture log;
    PublisherSubscriber::Publish(StartStoryAction{
        0,
        ChapterContainerPreset::FromTexts("broken", c.script, good.ChapterVariables(), c.sheet)});
    EXPECT_FALSE(session.manager->HasStory());
    EXPECT_EQ(GameStateSystem::CurrentState(), GameState::PreGame);
    // Exactly one InkError line per failure: a broken chapter must not report the same trouble
    // again from a later step.
    EXPECT_EQ(log->CountContaining("InkError"), 1u);
    EXPECT_TRUE(log->Contains(engine::LogLevel::Error, c.said));
    EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "back to the chapter selection"));
    ResetSystems();
  }
}

TEST_F(StoryManagerTest, WithoutAStoryNothingHappens) {
  Session session(folder.Path());
  engine::ScopedLogCapture log;
  PublisherSubscriber::Publish<InputWasReleasedAction>();
  // A tap with no story is ordinary and stays silent, whereas a request for the last line, or a
  // start with an empty preset, is logged as an error.
  EXPECT_TRUE(log->Entries().empty());
  PublisherSubscriber::Publish<GetLastLineAction>();
  EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "InkError: story file."));
  PublisherSubscriber::Publish(StartStoryAction{0, ChapterContainerPreset{}});
  EXPECT_FALSE(session.manager->HasStory());
  EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "InkError:"));
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// The author saves the chapter being played: the rebuilt script goes on at the knot the player
// stands in with the variables as they are; a knot taken out sends the player to the nearest one
// before it; a script that does not load leaves the chapter as it was, with one error line.
TEST_F(StoryManagerTest, AChapterBuiltAgainGoesOnWhereThePlayerStands) {
  struct Case {
    const char* script;  // "" for a save the compiler made nothing playable of
    bool intoTheYard;    // the player chose the way into the yard (else stands at the choice)
    const char* shown;
    const char* logged;
  };
  // The same edited script is tried from both places, the yard and the choice in the hall. With
  // reload_cut the yard is gone, so the player lands in the hall; with "" the text on screen must
  // stay as it was.
  const Case cases[] = {
      {"reload_edited", true, "Во дворе, с доверием.", "Reload: reload goes on at knot yard"},
      {"reload_edited", false, "В зале.", "Reload: reload goes on at knot hall"},
      {"reload_cut", true, "В зале.", "Reload: reload goes on at knot hall"},
      {"", true, "Во дворе.", "Reload: the rebuilt script of reload cannot be played"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.script) + (c.intoTheYard ? " in the yard" : " at the choice"));
    Session session(folder.Path());
    PublisherSubscriber::Publish(StartStoryAction{0, ReloadFixture("reload")});
    EXPECT_EQ(session.Content(), "Начало.");
    session.Tap();
    EXPECT_EQ(session.Content(), "В зале.");
    if (c.intoTheYard) {
      session.Choose(0);
      EXPECT_EQ(session.Content(), "Во дворе.");
    }
    // Opened only after the chapter has been played to its place, so the count below covers the
    // reload alone.
    engine::ScopedLogCapture log;
    // An empty script string picks the second preset: same name and sheets, but a JSON text that
    // breaks off after "root". The script is then the only thing wrong with it.
    PublisherSubscriber::Publish(ReloadStoryAction{
        *c.script ? ReloadFixture(c.script)
                  : ChapterContainerPreset::FromTexts("reload", "{\"inkVersion\": 21, \"root\":",
                                                      SourceData("reload_variables.txt"),
                                                      SourceData("reload_localization.txt"))});
    session.Settle();
    EXPECT_EQ(session.Content(), c.shown);
    EXPECT_EQ(log->CountContaining(c.logged), 1u);
    // Holds for the broken script too: a failed reload keeps the running story, while a failed
    // start drops it and goes back to the chapter selection.
    EXPECT_TRUE(session.manager->HasStory());
  }
}

// A reload for a chapter other than the one being played changes nothing.
TEST_F(StoryManagerTest, AReloadOfAnotherChapterIsIgnored) {
  Session session(folder.Path());
  PublisherSubscriber::Publish(StartStoryAction{0, ReloadFixture("reload")});
  session.Tap();
  // ReloadStoryAction carries a preset and no chapter index; this preset is named "chapter2" while
  // "reload" is being played.
  PublisherSubscriber::Publish(ReloadStoryAction{FixtureChapter("chapter2")});
  session.Settle();
  EXPECT_EQ(session.Content(), "В зале.");
  EXPECT_EQ(session.ChoiceTexts(), (Strings{"Во двор"}));
}

// A copy of the driver (a template's instance) keeps every setting the scene gave it; it starts
// with no story of its own.
TEST(StoryManagerCopy, AnInstanceKeepsEverySetting) {
  // A plain TEST without the fixture: no Session is built and no story is played, so the
  // process-wide systems are not set up.
  engine::HeadlessDriver driver;
  engine::Scene& scene = driver.GetScene();
  engine::Node& outside = scene.CreateNode("Outside");
  outside.SetActive(false);  // the copy stays asleep: no callbacks, no subscriptions
  std::unique_ptr<engine::Node> source = engine::Node::CreateTemplate("Driver");
  StoryManager::Settings& set = source->AddComponent<StoryManager>().settings;
  // The two callbacks cannot be compared for equality, so they count their calls instead.
  int offered = 0;
  int taken = 0;
  // The references point at objects outside the template. The copy must therefore hold the very
  // same pointers, and the checks below compare identity. A setting added to
  // StoryManager::Settings needs a line here and one among the checks, or its loss in a copy goes
  // unseen.
  set.textBox = &outside.AddComponent<InPersonTextField>();
  set.autoAdvance = &outside.AddComponent<AutoAdvance>();
  set.skipRead = &outside.AddComponent<SkipRead>();
  set.onChoiceOffered = [&offered] { ++offered; };
  set.onChoiceTaken = [&taken] { ++taken; };
  set.choiceButtonTemplate = &outside;
  set.contentRoot = &outside;
  set.contentLayoutElement = &outside.AddComponent<engine::LayoutElement>();
  set.onBackgroundsToSnapToBottom = {"cafe", "park"};
  set.blocker = &outside;
  set.showInPersonContentTime = 0.7f;
  set.premiumChoiceButtonSprite = engine::PictureRef{"Sprites/premium_choice"};
  set.premiumChoiceTextColor = engine::Color{0.1f, 0.2f, 0.3f, 1.0f};
  set.premiumChoiceColor = engine::Color{0.4f, 0.5f, 0.6f, 1.0f};
  set.initialMinHeight = 40;

  const StoryManager& copy = scene.Instantiate(*source->GetComponent<StoryManager>(), &outside);
  const StoryManager::Settings& got = copy.settings;
  EXPECT_EQ(got.textBox, set.textBox);
  EXPECT_EQ(got.autoAdvance, set.autoAdvance);
  EXPECT_EQ(got.skipRead, set.skipRead);
  EXPECT_EQ(got.choiceButtonTemplate, &outside);
  EXPECT_EQ(got.contentRoot, &outside);
  EXPECT_EQ(got.contentLayoutElement, set.contentLayoutElement);
  EXPECT_EQ(got.onBackgroundsToSnapToBottom, (Strings{"cafe", "park"}));
  EXPECT_EQ(got.blocker, &outside);
  EXPECT_FLOAT_EQ(got.showInPersonContentTime, 0.7f);
  EXPECT_EQ(got.premiumChoiceButtonSprite, set.premiumChoiceButtonSprite);
  EXPECT_EQ(got.premiumChoiceTextColor, set.premiumChoiceTextColor);
  EXPECT_EQ(got.premiumChoiceColor, set.premiumChoiceColor);
  EXPECT_EQ(got.initialMinHeight, 40);
  // Called through the copy, yet the counters of this test rise from 0 to 1, so the callbacks came
  // along with what they capture.
  got.onChoiceOffered();
  got.onChoiceTaken();
  EXPECT_EQ(offered, 1);
  EXPECT_EQ(taken, 1);
  EXPECT_FALSE(copy.HasStory());
}

}  // namespace
}  // namespace game
