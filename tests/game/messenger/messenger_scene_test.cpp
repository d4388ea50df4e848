// The messenger in the real main scene: a chapter's phone scene played from the story's SetChat
// through typed messages and an answer back to the in-person scene, the chat list and preview
// built from the history, and a resume in messenger mode after the game went to the background.
#include <gtest/gtest.h>

#include "engine/device/platform.hpp"
#include "engine/device/test_backends.hpp"
#include "engine/frame/engine.hpp"
#include "engine/headless/headless_driver.hpp"
#include "engine/log/capture_sink.hpp"
#include "engine/save/save_store.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/scene.hpp"
#include "engine/time/manual_clock.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/layout_group.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_view.hpp"
#include "game/core/main_manager.hpp"
#include "game/core/save_keys.hpp"
#include "game/core/save_system.hpp"
#include "game/messenger/active_chat_panel.hpp"
#include "game/messenger/build_messenger_panels.hpp"
#include "game/messenger/chat_data.hpp"
#include "game/messenger/chat_list_panels.hpp"
#include "game/messenger/message_choice_panel.hpp"
#include "game/messenger/message_object.hpp"
#include "game/scene/main_scene.hpp"
#include "game/story/in_person_text_field.hpp"
#include "game/story/story_manager.hpp"
#include "game/ui/menu_button.hpp"
#include "game/ui/scene_slots.hpp"
#include "game/ui/theme.hpp"
#include "game/ui/ui_panel_system.hpp"
#include "messenger_test_support.hpp"
#include "tests/engine/support/layout_faults.hpp"
#include "tests/engine/support/temp_folder.hpp"
#include "tests/game/core/core_test_world.hpp"

namespace game {
namespace {

using Lines = std::vector<StoryLine>;
using Strings = std::vector<std::string>;
const std::string Chat = "mirelaChat.anna";
// Frames of an eighth of a second add up to whole seconds exactly.
constexpr double Frame = 0.125;

// One launch of the game over `folder`, with the messenger's panels in the main scene.
class ChatWorld {
 public:
  explicit ChatWorld(const std::filesystem::path& folder)
      : services(engine::Platform::InstallTest()) {
    testing::ResetStaticSystems();
    MessengerSystem::ResetForTests();
    LocalizationManager::SetResourceTextLoader(nullptr);
    SceneSlots::Clear();
    RegisterMessengerSceneSlots();
    driver = std::make_unique<engine::HeadlessDriver>(Frame);
    store = std::make_unique<engine::SaveStore>(folder);
    GameContext context;
    context.Store = store.get();
    context.DeviceClock = &driver->DeviceClock();
    context.Engine = &driver->GetEngine();
    context.ResourcesRoot = testing::MessengerResources();
    MainManager::StartGame(context, [&](engine::Scene& s) {
      scene = BuildMainScene(s, testing::MessengerResources());
    });
    driver->StepSeconds(2.0);  // past the launch splash
    chat = dynamic_cast<ActiveChatPanel*>(scene.panelSystem->Find(UIPanelType::ActiveChatPanel));
  }
  ~ChatWorld() {
    driver.reset();
    testing::ResetStaticSystems();
    MessengerSystem::ResetForTests();
    SceneSlots::Clear();
  }

  // What the chapter selection does for the first chapter, and what the menu's resume does.
  void StartChapter() {
    GameStateSystem::SetCurrentState(GameState::Game);
    SaveSystem::OnChapterOpenLoad();
    ChapterSystem::OnChapterSelect(0);
  }
  void Resume() {
    SaveSystem::OnChapterOpenLoad();
    ChapterSystem::ResumeChapter();
  }

  bool Visible(UIPanelType type) const {
    const UIPanel* panel = scene.panelSystem->Find(type);
    return panel && panel->IsVisible();
  }
  std::string Line() const {
    const InPersonTextField* box = scene.storyManager->settings.textBox;
    return box && box->contentText ? box->contentText->Text() : "";
  }
  // The shown entries of the open chat, as "sender:text".
  Strings Bubbles() const { return Describe(chat->MessageObjects()); }
  static Strings Describe(const std::vector<engine::Handle<MessageObject>>& objects) {
    Strings texts;
    for (const auto& object : objects)
      if (object)
        texts.push_back(object->MessageData().MemberName + ":" + object->MessageData().MessageText);
    return texts;
  }
  engine::Node& ChatNode(std::string_view name) const {
    return *chat->GetNode().FindRecursive(name);
  }
  bool Shown(std::string_view name) const { return ChatNode(name).ActiveInHierarchy(); }
  std::string Typing() const {
    return Shown("Typing Indicator") ? chat->settings.typingMessageText->Text() : "";
  }
  double Now() { return driver->GetEngine().GetTime().GameTime(); }
  bool TapNode(engine::Node& node) {
    if (!driver->StepUntil([&] { return driver->IsReachable(node); }, 200)) return false;
    const bool clicked = driver->Click(node);
    driver->Step();
    return clicked;
  }

  engine::Platform::TestSet services;
  std::unique_ptr<engine::HeadlessDriver> driver;
  std::unique_ptr<engine::SaveStore> store;
  MainScene scene;
  ActiveChatPanel* chat = nullptr;
};

class MessengerSceneTest : public ::testing::Test {
 protected:
  engine::testing::TempFolder folder;
};

TEST_F(MessengerSceneTest, APhoneScenePlaysFromSetChatThroughAnAnswerBackToThePersonScene) {
  ChatWorld world(folder.Path());
  ASSERT_NE(world.chat, nullptr);
  world.StartChapter();
  EXPECT_EQ(world.Line(), "Утро. Телефон вибрирует.");

  // The tap reaches «$SetChat»: the chat opens empty and the story goes on into it.
  ASSERT_TRUE(world.TapNode(*world.scene.inPersonInput));
  EXPECT_TRUE(world.Visible(UIPanelType::ActiveChatPanel));
  EXPECT_EQ(ChapterSystem::CurrentStoryMode(), StoryMode::Messenger);
  EXPECT_EQ(world.chat->ChatName(), Chat);
  EXPECT_EQ(world.chat->settings.chatNameText->Text(), "Анна");
  EXPECT_EQ(world.chat->settings.currentMemberOnlineStatusText->Text(), "Сейчас в сети");
  EXPECT_EQ(world.chat->settings.currentMemberIcon->Picture().path, "Art/anna");

  // A contact's line: the typing indicator for one second, then the bubble, shown once laid out.
  ASSERT_TRUE(world.driver->StepUntil([&] { return !world.Typing().empty(); }, 10));
  EXPECT_EQ(world.Typing(), "Анна печатает...");
  EXPECT_TRUE(world.Bubbles().empty());
  const double typingFrom = world.Now();
  ASSERT_TRUE(world.driver->StepUntil([&] { return !world.Bubbles().empty(); }, 20));
  EXPECT_NEAR(world.Now() - typingFrom, 1.0, Frame + 1e-9);
  EXPECT_EQ(world.Bubbles(), Strings{"anna: Привет! Ты уже в городе?"});
  EXPECT_EQ(world.chat->MessageObjects()[0]->messageContentText->Text(),
            "Привет! Ты уже в городе?");
  EXPECT_EQ(world.chat->MessageObjects()[0]->messageContentText->GetColor().a,
            0.0f);  // hidden until laid out
  world.driver->Step(3);
  EXPECT_GT(world.chat->MessageObjects()[0]->messageContentText->GetColor().a, 0.0f);

  // The narration line is skipped; the line before the choices is typed, then the answers button.
  ASSERT_TRUE(world.driver->StepUntil([&] { return world.Bubbles().size() == 2; }, 40));
  EXPECT_EQ(world.Bubbles()[1],
            "anna: Зайдёшь вечером на чай? Я испекла пирог, и мне очень хочется услышать, "
            "как ты жила все эти семь лет.");
  EXPECT_FALSE(world.Shown("Open Answers Button"));
  world.driver->Step(4);
  EXPECT_TRUE(world.Shown("Open Answers Button"));
  world.driver->Step(2);
  EXPECT_EQ(world.chat->State(), MessengerState::Choice);

  // The answers: the message answered, its sender, one button per choice.
  ASSERT_TRUE(world.TapNode(world.ChatNode("Open Answers Button")));
  MessageChoicePanel& answers = *world.chat->settings.messageChoicePanel;
  ASSERT_TRUE(answers.GetNode().ActiveInHierarchy());
  EXPECT_EQ(answers.nameText->Text(), "Анна");
  EXPECT_EQ(answers.previousMessageText->Text().rfind("Зайдёшь вечером", 0), 0u);
  Strings captions;
  for (const auto& button : answers.ChoiceButtons())
    captions.push_back(button->GetNode().Find("Caption")->GetComponent<engine::Label>()->Text());
  EXPECT_EQ(captions, (Strings{"Конечно, зайду!", "Сегодня не получится"}));

  // The pick: the overlay and the button go, the protagonist's answer comes without typing.
  ASSERT_TRUE(world.TapNode(answers.ChoiceButtons()[0]->GetNode()));
  EXPECT_FALSE(answers.GetNode().ActiveInHierarchy());
  EXPECT_FALSE(world.Shown("Open Answers Button"));
  ASSERT_TRUE(world.driver->StepUntil([&] { return world.Bubbles().size() == 3; }, 5));
  EXPECT_EQ(world.Bubbles()[2], "mirela: Конечно! Буду к семи.");
  EXPECT_EQ(world.Typing(), "");
  EXPECT_EQ(world.scene.storyManager->Variables().CurrentStoryVariables().at(0).VariableValue(),
            "1");

  // The next line, the picture, then «$SetInPerson»: the contact goes offline.
  ASSERT_TRUE(world.driver->StepUntil(
      [&] { return ChapterSystem::CurrentStoryMode() == StoryMode::InPerson; }, 60));
  EXPECT_EQ(world.Bubbles(), (Strings{"anna: Привет! Ты уже в городе?", world.Bubbles()[1],
                                      "mirela: Конечно! Буду к семи.",
                                      "anna: Вот, смотри, какая чашка.", "anna:P_cup"}));
  const MessageObject& picture = *world.chat->MessageObjects()[4];
  EXPECT_FALSE(picture.messageContentText->GetNode().ActiveSelf());
  EXPECT_EQ(picture.messageImage->Picture().path, "Art/cup");
  EXPECT_EQ(world.chat->settings.currentMemberOnlineStatusText->Text(), "Не в сети");
  EXPECT_TRUE(world.Shown("Exit Chat Button"));
  EXPECT_TRUE(world.Shown("Offline Note"));
  EXPECT_TRUE(world.chat->settings.backButton->ActiveInHierarchy());
  EXPECT_EQ(world.Line(), "Мирела убирает телефон.");

  // The chat's data holds every shown line and the divider; live lines leave it read.
  const Lines history = MessengerSystem::GetChatMessages(Chat);
  ASSERT_EQ(history.size(), 6u);
  EXPECT_EQ(history[4], (StoryLine{"anna", "P_cup"}));
  EXPECT_EQ(history[5], ChatEntries::Divider);
  EXPECT_FALSE(MessengerSystem::IsAnyDirtyChat());

  // Leaving the chat; later story lines no longer reach it.
  ASSERT_TRUE(world.TapNode(world.ChatNode("Exit Chat Button")));
  EXPECT_FALSE(world.Visible(UIPanelType::ActiveChatPanel));
  PublisherSubscriber::Publish(PlaceMessageAction{StoryLine{"anna", " поздно"}});
  world.driver->Step(20);
  EXPECT_EQ(MessengerSystem::GetChatMessages(Chat).size(), 6u);

  // Reopened, the chat is rebuilt from its data, the divider included.
  ShowPanelAction reopen;
  reopen.PanelType = UIPanelType::ActiveChatPanel;
  reopen.Data = OpenChatData{Chat, true};
  PublisherSubscriber::Publish(reopen);
  EXPECT_EQ(world.Bubbles().size(), 6u);
  EXPECT_EQ(world.Bubbles().back(), "_:_");
  EXPECT_EQ(world.Line(), "Мирела убирает телефон.");  // the story did not move
}

bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.Right() <= outer.Right() &&
         inner.Bottom() <= outer.Bottom();
}

TEST_F(MessengerSceneTest, BubblesShowTheTimeTheyCameInTheirCornerAndTheDividerIsCaptioned) {
  ChatWorld world(folder.Path());
  world.StartChapter();
  world.driver->DeviceClock().Set(engine::ManualDeviceClock::DefaultStart + 14 * 3600 + 5 * 60);
  PublisherSubscriber::Publish(AddOldMessagesAction{{Chat, {{"anna", " Давно не виделись"}}}});
  ASSERT_TRUE(world.TapNode(*world.scene.inPersonInput));  // «$SetChat»
  ASSERT_TRUE(world.driver->StepUntil([&] { return world.Bubbles().size() == 3; }, 40));
  world.driver->Step(4);
  const auto& shown = world.chat->MessageObjects();

  // The history line came before the story and shows no time.
  EXPECT_FALSE(shown[0]->messageTimeText->GetNode().ActiveSelf());

  // The divider's caption sits in the gap between its two rules.
  const engine::Node& divider = shown[1]->GetNode();
  const engine::Label& caption = *divider.Find("Caption")->GetComponent<engine::Label>();
  EXPECT_EQ(caption.Text(), "позже");
  const engine::Rect captionRect = engine::NodeRect(caption.GetNode());
  EXPECT_TRUE(Inside(captionRect, engine::NodeRect(divider)));
  EXPECT_LE(engine::NodeRect(*divider.Find("Line")).Right(), captionRect.x);
  EXPECT_GE(engine::NodeRect(*divider.Find("Line Right")).x, captionRect.Right());

  // The live line: its time inside the bubble, under the text, in the right-hand corner, and
  // shown with the bubble once laid out.
  const MessageObject& live = *shown[2];
  ASSERT_TRUE(live.messageTimeText->GetNode().ActiveSelf());
  EXPECT_EQ(live.messageTimeText->Text(), "14:05");
  EXPECT_GT(live.messageTimeText->GetColor().a, 0.0f);
  const engine::Rect bubble = engine::NodeRect(*live.GetNode().Find("Bubble"));
  const engine::Rect stamp = engine::NodeRect(live.messageTimeText->GetNode());
  EXPECT_TRUE(Inside(stamp, bubble));
  EXPECT_GE(stamp.y, engine::NodeRect(live.messageContentText->GetNode()).Bottom());
  EXPECT_LT(bubble.Right() - stamp.Right(), 40.0f);
  EXPECT_GE(live.messageTimeText->PreferredWidth(), 1.0f);
  EXPECT_LE(live.messageTimeText->PreferredWidth(), stamp.width + 0.5f);  // not cut
}

TEST_F(MessengerSceneTest, AQuickAnswerIsTheOnlyOneTheseAnswersGive) {
  ChatWorld world(folder.Path());
  world.StartChapter();
  ASSERT_TRUE(world.TapNode(*world.scene.inPersonInput));
  // The answers are tapped the moment they are offered, before the chat settles in its choice.
  ASSERT_TRUE(world.driver->StepUntil([&] { return world.Shown("Open Answers Button"); }, 200));
  engine::ScopedLogCapture log;
  ASSERT_TRUE(world.driver->Click(world.ChatNode("Open Answers Button")));
  MessageChoicePanel& answers = *world.chat->settings.messageChoicePanel;
  ASSERT_EQ(answers.ChoiceButtons().size(), 2u);
  ASSERT_TRUE(world.driver->Click(answers.ChoiceButtons()[0]->GetNode()));
  // A second answer to the same question is not offered, and a tap on it reaches nothing.
  PublisherSubscriber::Publish(MakeMessageChoiceAction{ink::Choice{"Сегодня не получится", {}, 1}});
  world.driver->StepSeconds(0.5);
  EXPECT_FALSE(world.Shown("Open Answers Button"));
  EXPECT_TRUE(world.chat->CurrentChoices().empty());
  ASSERT_TRUE(world.driver->StepUntil(
      [&] { return ChapterSystem::CurrentStoryMode() == StoryMode::InPerson; }, 60));
  EXPECT_EQ(world.Bubbles()[2], "mirela: Конечно! Буду к семи.");
  EXPECT_FALSE(log->Contains(engine::LogLevel::Error, "out of range"));
}

TEST_F(MessengerSceneTest, ALongHistoryOpensAtItsBottomAndOnlyDuzePullsAReaderBackDown) {
  ChatWorld world(folder.Path());
  world.StartChapter();
  std::vector<StoryLine> history;
  for (int i = 0; i < 12; ++i)
    history.push_back({i % 2 ? "mirela" : "anna", " Строка номер " + std::to_string(i)});
  history.push_back(history[3]);  // a repeat moves to the later place
  PublisherSubscriber::Publish(AddOldMessagesAction{{Chat, history}});

  ASSERT_TRUE(world.TapNode(*world.scene.inPersonInput));  // «$SetChat»
  EXPECT_EQ(world.Bubbles().size(), 13u);                  // twelve lines and the divider
  EXPECT_EQ(world.Bubbles()[11], "mirela: Строка номер 3");
  world.driver->Step(4);
  engine::ScrollView& scroll = *world.chat->settings.chatScroll;
  EXPECT_LE(scroll.VerticalNormalizedPosition(), 0.02f);

  // A reader who scrolled up stays where they are while the next message comes in.
  scroll.SetVerticalNormalizedPosition(1.0f);
  ASSERT_TRUE(world.driver->StepUntil([&] { return world.Bubbles().size() == 14; }, 40));
  world.driver->Step(4);
  EXPECT_GE(scroll.VerticalNormalizedPosition(), 0.98f);

  // Messages from Duze always bring the view down to them.
  ASSERT_TRUE(
      world.driver->StepUntil([&] { return world.chat->State() == MessengerState::Choice; }, 100));
  scroll.SetVerticalNormalizedPosition(1.0f);
  PublisherSubscriber::Publish(PlaceMessageAction{StoryLine{"Duze", " Срочно!"}});
  ASSERT_TRUE(
      world.driver->StepUntil([&] { return world.Bubbles().back() == "Duze: Срочно!"; }, 40));
  world.driver->Step(4);
  EXPECT_LE(scroll.VerticalNormalizedPosition(), 0.02f);
}

// Bubbles are reused for other entries of the same kind: one that showed Duze's line and then a
// picture must not go on naming Duze (whose name pulls the view down).
TEST_F(MessengerSceneTest, ABubbleReusedForAPictureNamesNoSender) {
  ChatWorld world(folder.Path());
  world.StartChapter();
  MessageList& list = world.chat->messages;
  const MessageObject* duze = list.Append({StoryLine{"Duze", " Срочно!"}, std::nullopt});
  ASSERT_NE(duze, nullptr);
  EXPECT_EQ(duze->MemberName(), "Duze");
  list.Remove(0);
  const MessageObject* picture = list.Append({StoryLine{"anna", "P_cup"}, std::nullopt});
  ASSERT_EQ(picture, duze) << "the contact's bubble was not reused";
  EXPECT_EQ(picture->MessageData().MessageText, "P_cup");
  EXPECT_EQ(picture->MemberName(), "");
}

TEST_F(MessengerSceneTest, AChatOfAThousandLinesBuildsTheBubblesInViewAndScrollsThroughThemAll) {
  ChatWorld world(folder.Path());
  world.StartChapter();
  std::vector<StoryLine> history;
  for (int i = 0; i < 1000; ++i)
    history.push_back({i % 2 ? "mirela" : "anna", " Строка номер " + std::to_string(i)});
  PublisherSubscriber::Publish(AddOldMessagesAction{{Chat, history}});
  ASSERT_TRUE(world.TapNode(*world.scene.inPersonInput));  // «$SetChat»
  world.driver->Step(4);

  // The newest entries have bubbles, the newest at the bottom of the view; the rest wait.
  const auto& entries = world.chat->messages.Entries();
  ASSERT_GE(entries.size(), 1000u);
  const Strings built = world.Bubbles();
  EXPECT_LT(built.size(), 60u);
  EXPECT_EQ(built.back(), entries.back().Line.MemberName + ":" + entries.back().Line.MessageText);
  const engine::Rect view = engine::NodeRect(world.chat->settings.chatScroll->GetNode());
  const engine::Rect newest = engine::NodeRect(world.chat->MessageObjects().back()->GetNode());
  EXPECT_LE(newest.Bottom(), view.Bottom());
  EXPECT_GT(newest.Bottom(), view.Bottom() - 100);

  // At the top: the first line, in the first place.
  world.chat->settings.chatScroll->SetVerticalNormalizedPosition(1.0f);
  world.driver->Step(2);
  EXPECT_EQ(world.Bubbles().front(), "anna: Строка номер 0");
  const engine::Rect first = engine::NodeRect(world.chat->MessageObjects().front()->GetNode());
  EXPECT_NEAR(first.y, view.y, 40.0f);
  EXPECT_LT(world.Bubbles().size(), 60u);
}

// A renderer draws again only when the scene's visual version moves: a chat that waits for the
// player's answer, with a history in it, must not move it.
TEST_F(MessengerSceneTest, AnOpenChatWhereNothingHappensMarksNoChangeOnScreen) {
  ChatWorld world(folder.Path());
  world.StartChapter();
  std::vector<StoryLine> history;
  for (int i = 0; i < 40; ++i)
    history.push_back({i % 2 ? "mirela" : "anna", " Строка номер " + std::to_string(i)});
  PublisherSubscriber::Publish(AddOldMessagesAction{{Chat, history}});
  ASSERT_TRUE(world.TapNode(*world.scene.inPersonInput));  // «$SetChat»
  ASSERT_TRUE(
      world.driver->StepUntil([&] { return world.chat->State() == MessengerState::Choice; }, 100));
  world.driver->StepSeconds(2.0);  // the answers button's fade and the scroll to the newest entry

  const engine::Engine& engine = world.driver->GetEngine();
  const auto version = engine.VisualVersion();
  world.driver->Step(8);
  EXPECT_EQ(engine.VisualVersion(), version);
}

TEST_F(MessengerSceneTest, AChatNameTooLongForTheHeaderEndsInAnEllipsisBeforeTheMenuButton) {
  ChatWorld world(folder.Path());
  world.StartChapter();
  ShowPanelAction open;
  open.PanelType = UIPanelType::ActiveChatPanel;
  open.Data = OpenChatData{"mirelaChat.annabel", false};
  PublisherSubscriber::Publish(open);
  ASSERT_TRUE(world.Visible(UIPanelType::ActiveChatPanel));
  const std::string shown = world.chat->settings.chatNameText->Text();
  EXPECT_TRUE(shown.starts_with("Аннабель")) << shown;
  EXPECT_TRUE(shown.ends_with("…")) << shown;
  const engine::Rect title = engine::NodeRect(world.chat->settings.chatNameText->GetNode());
  EXPECT_LE(title.x + title.width, MenuButtonRect(Theme::Defaults()).x);

  // The preview's header and the chat list's row cut it the same way.
  open.PanelType = UIPanelType::ChatPreviewPanel;
  PublisherSubscriber::Publish(open);
  auto* preview =
      dynamic_cast<ChatPreviewPanel*>(world.scene.panelSystem->Find(UIPanelType::ChatPreviewPanel));
  ASSERT_NE(preview, nullptr);
  EXPECT_TRUE(preview->settings.chatNameText->Text().ends_with("…"))
      << preview->settings.chatNameText->Text();
  PublisherSubscriber::Publish(
      ShowMessagesAction{{"mirelaChat.annabel", {{"annabel", " Привет"}}}});
  ShowPanelAction list;
  list.PanelType = UIPanelType::MessengerPanel;
  PublisherSubscriber::Publish(list);
  auto* panel =
      dynamic_cast<MessengerPanel*>(world.scene.panelSystem->Find(UIPanelType::MessengerPanel));
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(panel->ChatButtons().size(), 1u);
  EXPECT_TRUE(panel->ChatButtons()[0]->chatNameText->Text().ends_with("…"));
}

TEST_F(MessengerSceneTest, TheChatListShowsEachChatAndTheUnreadOnesOpenAsPreviews) {
  ChatWorld world(folder.Path());
  world.StartChapter();
  PublisherSubscriber::Publish(
      AddOldMessagesAction{{"mirelaChat.lev", {{"lev", " Старая новость"}}}});
  PublisherSubscriber::Publish(
      ShowMessagesAction{{Chat, {{"anna", " Ты где?"}, {"anna", " Ты где?"}, {"mirela", " Иду"}}}});
  PublisherSubscriber::Publish(
      ShowMessagesAction{{"mirelaChat.anna.lev", {{"lev", " Встречаемся у моста"}}}});

  ShowPanelAction list;
  list.PanelType = UIPanelType::MessengerPanel;
  PublisherSubscriber::Publish(list);
  auto* panel =
      dynamic_cast<MessengerPanel*>(world.scene.panelSystem->Find(UIPanelType::MessengerPanel));
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(panel->IsVisible());
  struct Row {
    std::string participants, lastMessage;
    bool marked;
  };
  std::vector<Row> rows;
  for (const auto& entry : panel->ChatButtons())
    rows.push_back(
        {entry->chatNameText->Text(), entry->lastMessageText->Text(), entry->IsMarked()});
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].participants, "Лев");
  EXPECT_EQ(rows[0].lastMessage, "Лев: Старая новость");
  EXPECT_FALSE(rows[0].marked);
  EXPECT_EQ(rows[1].lastMessage, "Мирела: Иду");
  EXPECT_TRUE(rows[1].marked);
  EXPECT_EQ(rows[2].participants, "Анна, Лев");
  EXPECT_TRUE(rows[2].marked);

  // A tap opens the preview, clears the mark and the unread flag; the repeat shows once.
  ASSERT_TRUE(world.TapNode(panel->ChatButtons()[1]->GetNode()));
  EXPECT_TRUE(world.Visible(UIPanelType::ChatPreviewPanel));
  EXPECT_FALSE(MessengerSystem::ChatHoldersDictionary().Find(Chat)->IsDirty);
  EXPECT_TRUE(MessengerSystem::IsAnyDirtyChat());  // the group chat is still unread
  auto* preview =
      dynamic_cast<ChatPreviewPanel*>(world.scene.panelSystem->Find(UIPanelType::ChatPreviewPanel));
  EXPECT_EQ(ChatWorld::Describe(preview->MessageObjects()),
            (Strings{"anna: Ты где?", "mirela: Иду", "_:_"}));
  EXPECT_EQ(preview->settings.chatNameText->Text(), "Анна");

  // Outside messenger mode the phone's messenger button opens the list, in it the open chat.
  engine::Node& buttonNode = preview->GetNode();
  auto& button = buttonNode.AddComponent<MessengerButton>();
  button.ClickOnOpenPanelByTypeButton();
  EXPECT_TRUE(world.Visible(UIPanelType::MessengerPanel));
  PublisherSubscriber::Publish<CloseAllPanels>();
  ASSERT_TRUE(world.TapNode(*world.scene.inPersonInput));  // «$SetChat»
  ASSERT_TRUE(world.Visible(UIPanelType::ActiveChatPanel));
  PublisherSubscriber::Publish(list);
  EXPECT_FALSE(world.Visible(UIPanelType::ActiveChatPanel));
  button.ClickOnOpenPanelByTypeButton();
  EXPECT_TRUE(world.Visible(UIPanelType::ActiveChatPanel));
  EXPECT_EQ(world.chat->ChatName(), Chat);
}

// Each row of the list: the picture, then the name and the preview, then the unread mark in a
// column of its own that no text reaches, however long the preview; the newest chat on top.
TEST_F(MessengerSceneTest, TheChatListKeepsTheUnreadMarkInItsOwnColumnAndTheNewestChatOnTop) {
  ChatWorld world(folder.Path());
  world.StartChapter();
  PublisherSubscriber::Publish(
      ShowMessagesAction{{"mirelaChat.lev", {{"lev", " Встречаемся у моста"}}}});
  PublisherSubscriber::Publish(ShowMessagesAction{
      {Chat,
       {{"anna",
         " Приходи в галерею Чугунного моста, там открылась выставка, и все наши уже "
         "там, только тебя и ждём"}}}});
  ShowPanelAction list;
  list.PanelType = UIPanelType::MessengerPanel;
  PublisherSubscriber::Publish(list);
  world.driver->Step(2);
  auto* panel =
      dynamic_cast<MessengerPanel*>(world.scene.panelSystem->Find(UIPanelType::MessengerPanel));
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(panel->ChatButtons().size(), 2u);
  EXPECT_EQ(engine::testing::LayoutFaults(panel->GetNode()), Strings{});
  const ChatButton* newest = nullptr;
  for (const auto& entry : panel->ChatButtons()) {
    SCOPED_TRACE(entry->chatNameText->Text());
    ASSERT_TRUE(entry->IsMarked());
    const engine::Rect mark = engine::NodeRect(*entry->settings.markerObject);
    EXPECT_TRUE(engine::testing::Covers(engine::NodeRect(entry->GetNode()), mark));
    for (const engine::Label* text : {entry->chatNameText, entry->lastMessageText})
      EXPECT_LE(engine::NodeRect(text->GetNode()).Right(), mark.Left());
    if (!newest ||
        engine::NodeRect(entry->GetNode()).Top() < engine::NodeRect(newest->GetNode()).Top())
      newest = entry.Get();
  }
  EXPECT_EQ(newest->chatNameText->Text(), "Анна");
  EXPECT_EQ(newest->lastMessageText->Text().substr(newest->lastMessageText->Text().size() - 3),
            "…");
}

TEST_F(MessengerSceneTest, AChatLeftInMessengerModeResumesInFreshSystemsAtItsChoices) {
  {
    ChatWorld world(folder.Path());
    world.StartChapter();
    ASSERT_TRUE(world.TapNode(*world.scene.inPersonInput));
    ASSERT_TRUE(world.driver->StepUntil(
        [&] { return world.chat->State() == MessengerState::Choice; }, 100));
    world.driver->LeaveAndReturn(5.0);
    ASSERT_TRUE(world.store->Exists(SaveKeys::MessengerSaveChatsList));
    EXPECT_EQ(world.store->Load<std::string>(SaveKeys::MessengerSaveCurrentActiveChatName, ""),
              Chat);
  }
  ChatWorld world(folder.Path());
  EXPECT_EQ(ChapterSystem::CurrentStoryMode(), StoryMode::Messenger);
  ASSERT_TRUE(ChapterSystem::IsSaveExists());
  world.Resume();
  EXPECT_EQ(MessengerSystem::CurrentActiveChatTag(), Chat);
  ASSERT_TRUE(world.Visible(UIPanelType::ActiveChatPanel));
  EXPECT_EQ(world.Bubbles().size(), 2u);
  ASSERT_TRUE(world.driver->StepUntil([&] { return world.Shown("Open Answers Button"); }, 10));
  EXPECT_EQ(world.Typing(), "");  // the message before the choices is not typed again
  ASSERT_TRUE(world.TapNode(world.ChatNode("Open Answers Button")));
  ASSERT_TRUE(
      world.TapNode(world.chat->settings.messageChoicePanel->ChoiceButtons()[1]->GetNode()));
  ASSERT_TRUE(world.driver->StepUntil(
      [&] { return ChapterSystem::CurrentStoryMode() == StoryMode::InPerson; }, 60));
  EXPECT_EQ(world.Bubbles()[2], "mirela: Прости, сегодня никак.");
  EXPECT_EQ(MessengerSystem::GetChatMessages(Chat).size(), 6u);
}

// Copies of the open chat and of the chat preview (each a template's instance) keep every setting
// they were given and their messages' templates, and show no entry of the original.
TEST(ChatPanelsCopy, AnInstanceKeepsEverySetting) {
  engine::HeadlessDriver driver;
  engine::Scene& scene = driver.GetScene();
  engine::Node& outside = scene.CreateNode("Outside");
  outside.SetActive(false);  // the copies stay asleep
  const auto node = [&](const char* name) { return &outside.CreateChild(name); };
  const auto label = [&](const char* name) { return &node(name)->AddComponent<engine::Label>(); };
  const MessageObject* divider = &node("Divider")->AddComponent<MessageObject>();
  std::unique_ptr<engine::Node> source = engine::Node::CreateTemplate("Chats");
  auto& chat = source->AddComponent<ActiveChatPanel>();
  ActiveChatPanel::Settings& set = chat.settings;
  set.backButton = node("Back");
  set.chatNameText = label("Name");
  set.currentMemberIcon = &node("Icon")->AddComponent<engine::Image>();
  set.currentMemberOnlineStatusText = label("Status");
  set.currentMemberOnlineStatus = node("Online");
  set.currentMemberOfflineStatus = node("Offline");
  set.chatScroll = &node("Scroll")->AddComponent<engine::ScrollView>();
  set.messagesRootVerticalLayout = &node("Column")->AddComponent<engine::VerticalLayout>();
  set.activeOpenChoicePanelButtonObject = node("Answers");
  set.openChoicePanelButton = &node("Answers Button")->AddComponent<engine::Button>();
  set.messageChoicePanel = &node("Choices")->AddComponent<MessageChoicePanel>();
  set.memberIsOfflineTextObject = node("Offline Note");
  set.exitChatButtonObject = node("Exit");
  set.typingAnimation = node("Typing");
  set.typingMessageText = label("Typing Text");
  chat.messages.settings.dividerTemplate = divider;
  chat.messages.Assign({ChatMessage{StoryLine{"anna", "Привет"}, std::nullopt}});
  auto& preview = source->AddComponent<ChatPreviewPanel>();
  preview.settings.chatScroll = set.chatScroll;
  preview.settings.chatNameText = set.chatNameText;
  preview.settings.currentMemberIcon = set.currentMemberIcon;
  preview.messages.settings.dividerTemplate = divider;

  const ActiveChatPanel& chatCopy = scene.Instantiate(chat, &outside);
  const ActiveChatPanel::Settings& got = chatCopy.settings;
  EXPECT_EQ(got.backButton, set.backButton);
  EXPECT_EQ(got.chatNameText, set.chatNameText);
  EXPECT_EQ(got.currentMemberIcon, set.currentMemberIcon);
  EXPECT_EQ(got.currentMemberOnlineStatusText, set.currentMemberOnlineStatusText);
  EXPECT_EQ(got.currentMemberOnlineStatus, set.currentMemberOnlineStatus);
  EXPECT_EQ(got.currentMemberOfflineStatus, set.currentMemberOfflineStatus);
  EXPECT_EQ(got.chatScroll, set.chatScroll);
  EXPECT_EQ(got.messagesRootVerticalLayout, set.messagesRootVerticalLayout);
  EXPECT_EQ(got.activeOpenChoicePanelButtonObject, set.activeOpenChoicePanelButtonObject);
  EXPECT_EQ(got.openChoicePanelButton, set.openChoicePanelButton);
  EXPECT_EQ(got.messageChoicePanel, set.messageChoicePanel);
  EXPECT_EQ(got.memberIsOfflineTextObject, set.memberIsOfflineTextObject);
  EXPECT_EQ(got.exitChatButtonObject, set.exitChatButtonObject);
  EXPECT_EQ(got.typingAnimation, set.typingAnimation);
  EXPECT_EQ(got.typingMessageText, set.typingMessageText);
  EXPECT_EQ(chatCopy.messages.settings.dividerTemplate, divider);
  EXPECT_TRUE(chatCopy.messages.Entries().empty());
  const ChatPreviewPanel& previewCopy = scene.Instantiate(preview, &outside);
  EXPECT_EQ(previewCopy.settings.chatScroll, set.chatScroll);
  EXPECT_EQ(previewCopy.settings.chatNameText, set.chatNameText);
  EXPECT_EQ(previewCopy.settings.currentMemberIcon, set.currentMemberIcon);
  EXPECT_EQ(previewCopy.messages.settings.dividerTemplate, divider);
}

}  // namespace
}  // namespace game
