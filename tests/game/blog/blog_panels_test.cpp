/*
 * Drives the blog's writer, feed and post view through a headless game and checks what each of
 * them shows, stores and hides. BlogScene builds the panels and a story manager on one canvas;
 * tests then publish actions or click buttons, run frames, and compare the widgets with the
 * publications kept by BlogSystem. That state, the story mode and the parser's blocks are reached
 * through static calls, so a scene has to be fully built before a story starts. Frames matter as
 * well: paragraphs, layout and countdowns move only as the driver steps.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_view.hpp"
#include "game/blog/blog_button.hpp"
#include "game/blog/blog_panel.hpp"
#include "game/blog/build_blog_panels.hpp"
#include "game/blog/publication_choice_panel.hpp"
#include "game/blog/publication_preview_panel.hpp"
#include "game/blog/publication_write_panel.hpp"
#include "game/blog/tmp_color_manipulation.hpp"
#include "game/core/save_keys.hpp"
#include "game/core/types/chapter_container_preset.hpp"
#include "game/localization/interface_texts.hpp"
#include "game/story/story_lines_parser.hpp"
#include "game/story/story_manager.hpp"
#include "game/ui/choice_button.hpp"
#include "game/ui/theme.hpp"
#include "game/ui/ui_builder.hpp"
#include "game/ui/ui_panel_system.hpp"
#include "tests/game/blog/blog_test_world.hpp"
#include "tests/game/story/story_scene_builder.hpp"

namespace game {
namespace {

using Strings = std::vector<std::string>;

// Binary mode keeps the bytes and line ends as they are on disk. A path that cannot be opened
// gives an empty string, not an error.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Only the variables file is optional and checked for; the story and localization files are
// expected to exist, since a missing one would silently read as empty text.
ChapterContainerPreset BlogChapter(const std::string& name = "blog_post") {
  const std::string folder = std::string(PARLOWEN_TEST_DATA) + "/blog/";
  const std::string variables = folder + name + "_variables.txt";
  return ChapterContainerPreset::FromTexts(
      name, ReadFile(folder + name + ".json"),
      std::filesystem::exists(variables) ? ReadFile(variables) : std::string(),
      ReadFile(folder + name + "_localization.txt"));
}

// A game with the story driver, the panel system and the blog's three panels on a canvas.
class BlogScene {
 public:
  // The builder is given the theme, so theme has to stay declared before ui: members are
  // initialised in the order of their declaration, not in the order of this list.
  explicit BlogScene(const std::filesystem::path& folder)
      : world(folder), theme(Theme::Defaults()), ui(theme) {
    testing::LoadBlogSheets();
    // The parser's blocks are static and outlast a scene, so they are reset here and again in the
    // destructor to keep one test's story out of the next.
    StoryLinesParser::ResetBlocks();
    world.OpenChapter();
    engine::Scene& scene = world.Scene();
    canvas = &testing::BuildCanvas(scene);
    engine::EnsureRectTransform(*canvas).SetSizeDelta({1080, 1920});
    PanelSlotContext slot{scene, *canvas, ui};
    // These casts are unchecked: each builder must really return the panel type named here.
    writer = &static_cast<PublicationWritePanel&>(BuildPublicationWritePanel(slot));
    feed = &static_cast<BlogPanel&>(BuildBlogPanel(slot));
    view = &static_cast<PublicationPreviewPanel&>(BuildPublicationPreviewPanel(slot));
    // The types are set before the panel system receives the panels, because ShowPanelAction names
    // a panel by its type.
    writer->panelType = UIPanelType::PublicationWritePanel;
    feed->panelType = UIPanelType::BlogPanel;
    view->panelType = UIPanelType::PublicationPreviewPanel;
    engine::Node& managers = scene.CreateNode("Managers");
    managers.CreateChild("Panels").AddComponent<UIPanelSystem>(
        std::vector<UIPanel*>{writer, feed, view});

    // The scene object owns this template through buttonTemplate; the story manager's settings get
    // only a raw pointer to it.
    buttonTemplate = testing::BuildChoiceButtonTemplate();
    engine::Node& column = testing::UiChild(*canvas, "Column");
    column.AddComponent<engine::VerticalLayout>();
    manager = &managers.CreateChild("Story Manager").AddComponent<StoryManager>();
    manager->settings.textBox = &testing::BuildTextBox(column);
    manager->settings.contentRoot = &column;
    manager->settings.contentLayoutElement = &column.AddComponent<engine::LayoutElement>();
    manager->settings.choiceButtonTemplate = buttonTemplate.get();
    // One frame runs with every component in place before the state turns to Game, so tests begin
    // with a scene that has already been stepped.
    world.Driver().Step();
    GameStateSystem::SetCurrentState(GameState::Game);
  }
  ~BlogScene() { StoryLinesParser::ResetBlocks(); }

  // Runs frames until the writer offers its phrases.
  void SettleWriter() {
    // The limit is 3600 frames. A fatal assertion leaves only this helper, so after a timeout the
    // calling test still runs on.
    ASSERT_TRUE(world.Driver().StepUntil([this] { return writer->openChoicesButton->ActiveSelf(); },
                                         60 * 60));
  }
  // Takes the text of every loaded block whether or not it is active, so a match here does not
  // prove that a paragraph has faded in.
  Strings Paragraphs() const {
    Strings texts;
    for (TMPColorManipulation* block : writer->LoadedPostContent())
      texts.push_back(block->text->Text());
    return texts;
  }
  // Reads the loaded buttons directly; the phrase panel need not be open for this.
  Strings Phrases() const {
    Strings texts;
    for (ChoiceButton* button : writer->postChoicePanel->LoadedChoices())
      texts.push_back(button->choiceText->Text());
    return texts;
  }
  // Presses the buttons as a player would: the phrase panel has to be opened first, and the index
  // is checked against the phrases loaded at that moment, before it is used.
  void Pick(size_t index) {
    ASSERT_TRUE(world.Driver().Click(*writer->openChoicesButton));
    ASSERT_LT(index, writer->postChoicePanel->LoadedChoices().size());
    ASSERT_TRUE(world.Driver().Click(writer->postChoicePanel->LoadedChoices()[index]->GetNode()));
  }

  testing::BlogTestWorld world;
  Theme theme;
  UiBuilder ui;
  // The raw pointers here are filled in by the constructor and refer to nodes and components of
  // the scene inside world; only buttonTemplate owns what it points to.
  engine::Node* canvas = nullptr;
  PublicationWritePanel* writer = nullptr;
  BlogPanel* feed = nullptr;
  PublicationPreviewPanel* view = nullptr;
  std::unique_ptr<engine::Node> buttonTemplate;
  StoryManager* manager = nullptr;
};

class BlogPanelsTest : public ::testing::Test {
 protected:
  // The framework makes a new fixture for each test, so each one starts with its own scene and a
  // fresh data directory.
  BlogScene game{testing::FreshDataDirectory("blog-panels")};
};

TEST_F(BlogPanelsTest, APostIsWrittenByPickingPhrasesAndGoesOutWithItsComments) {
  PublisherSubscriber::Publish(StartStoryAction{0, BlogChapter()});
  // Starting this chapter is enough to enter blog mode; the test never sets the mode itself.
  EXPECT_EQ(ChapterSystem::CurrentStoryMode(), StoryMode::Blog);
  ASSERT_TRUE(game.writer->IsVisible());
  EXPECT_EQ(game.writer->postNameText->Text(), "Лица на мосту");
  game.SettleWriter();
  EXPECT_EQ(game.Paragraphs(), Strings{"    Я вернулась в город в среду."});
  // The stored post holds the same strings as the screen, including the four leading spaces of
  // each paragraph.
  EXPECT_EQ(BlogSystem::CurrentPublication().PublicationContentText, game.Paragraphs());

  game.Pick(1);
  EXPECT_EQ(game.Phrases().size(), 2u);
  // The first paragraph stays on screen as it is; the others fade in after it.
  TMPColorManipulation* first = game.writer->LoadedPostContent().at(0);
  game.SettleWriter();
  EXPECT_EQ(game.Paragraphs(),
            (Strings{"    Я вернулась в город в среду.", "    Город встретил меня дождём.",
                     "    Приходите на выставку."}));
  // Comparing addresses shows that the block itself was kept; equal text would also pass if it had
  // been rebuilt.
  EXPECT_EQ(game.writer->LoadedPostContent().at(0), first);
  EXPECT_EQ(BlogSystem::CurrentPublication().PublicationContentText, game.Paragraphs());
  // The pick was saved as the question, then the story's clear put the default back.
  EXPECT_EQ(game.world.Store().Load(SaveKeys::BlogSavePublicationChoicePanelLastQuestionText, ""),
            game.writer->postChoicePanel->DefaultQuestion());

  // Publishing queues the post with its comments; the feed shows it counting down.
  game.Pick(0);
  // Two frames are enough for the writer to give way to the feed, long before the countdown ends.
  game.world.Driver().Step(2);
  EXPECT_TRUE(game.feed->IsVisible());
  EXPECT_FALSE(game.writer->IsVisible());
  const PublicationData& queued = BlogSystem::CurrentPublicationInQueue();
  EXPECT_EQ(queued.PublicationName, "Лица на мосту");
  EXPECT_EQ(queued.PublicationContentText.size(), 3u);
  EXPECT_EQ(queued.CommentsInQueueList.size(), 2u);  // the reply is nested
  ASSERT_EQ(game.feed->PublicationButtons().size(), 1u);
  PublicationButton& entry = *game.feed->PublicationButtons()[0];
  EXPECT_TRUE(entry.publishingRemainTimerObject->ActiveSelf());
  EXPECT_FALSE(game.feed->backButton->ActiveSelf());
  // The mode is already back to InPerson while the post is still queued, yet the story's next line
  // must not appear before the post is out.
  EXPECT_EQ(ChapterSystem::CurrentStoryMode(), StoryMode::InPerson);
  EXPECT_NE(game.manager->settings.textBox->contentText->Text(),
            "Пост ушёл в очередь.");  // the story waits

  // Time passes; the post goes out, the story goes on and the comments follow.
  game.world.Driver().StepSeconds(61);
  ASSERT_EQ(BlogSystem::PublicationsList().size(), 1u);
  EXPECT_TRUE(game.feed->backButton->ActiveSelf());
  EXPECT_EQ(game.manager->settings.textBox->contentText->Text(), "Пост ушёл в очередь.");
  // Two pauses of at most 24 seconds, each with a frame on top, fit into these 50 seconds. The
  // count is 2 because the reply travels inside its parent comment.
  game.world.Driver().StepSeconds(50);
  EXPECT_EQ(BlogSystem::PublicationsList()[0].PostedCommentsList.size(), 2u);
}

TEST_F(BlogPanelsTest, TheFeedCountsDownAndOpensNothingUntilThePostIsOut) {
  BlogSystem::SetPublicationsList(
      {PublicationData("Первый", 0, {"Строка один"}, 0, 0, {}, {}, false, true),
       PublicationData("Второй", 0, {}, 0, 0, {}, {}, false, false)});
  // With 90 seconds remaining the label has to read 00:01:30.
  BlogSystem::ReplaceCurrentPublicationInQueue(
      PublicationData("В очереди", 0, {"a"}, 90, 90, {}, {}, false, false));
  PublisherSubscriber::Publish(ShowPanelAction{UIPanelType::BlogPanel});
  const auto& buttons = game.feed->PublicationButtons();
  ASSERT_EQ(buttons.size(), 3u);
  // The queued post is listed ahead of the published ones, which therefore stand at indexes 1 and
  // 2.
  EXPECT_EQ(buttons[0]->PublicationName(), "В очереди");
  // The same words before the countdown's first step as after it.
  EXPECT_EQ(buttons[0]->publishingRemainTime->Text(), "Осталось: 00:01:30");
  // The mark follows the last constructor argument, which is true for the first published post and
  // false for the second.
  EXPECT_TRUE(buttons[1]->IsMarked());
  EXPECT_FALSE(buttons[2]->IsMarked());
  // A post without paragraphs has to give an empty preview line, not fail on the missing first
  // one.
  EXPECT_EQ(buttons[2]->lineOfPostText->Text(), "");

  BlogSystem::Behaviour()->StartPublicationTimer();
  // Starting the timer takes a step at once, so 00:01:30 becomes 00:01:29 without a frame being
  // run. Searching with rfind from position 0 is a prefix test, so text after the seconds does not
  // matter.
  EXPECT_EQ(buttons[0]->publishingRemainTime->Text().rfind("Осталось: 00:01:29", 0), 0u);
  // This post is already published, but while another one waits in the queue a click on it must
  // open nothing either.
  buttons[1]->OnClick();
  EXPECT_FALSE(game.view->IsVisible());

  buttons[0]->OnPublishNow();
  ASSERT_EQ(BlogSystem::PublicationsList().size(), 3u);
  // The button is fetched again after publishing: index 0 belonged to the queued post and now
  // belongs to the oldest published one.
  PublicationButton* opened = game.feed->PublicationButtons().at(0);
  EXPECT_EQ(opened->PublicationName(), "Первый");
  opened->OnClick();
  EXPECT_TRUE(game.view->IsVisible());
  // Opening the post is what clears its dirty flag, which was set when the list was built.
  EXPECT_FALSE(BlogSystem::PublicationsList()[0].IsDirty);
}

TEST_F(BlogPanelsTest, TheFeedPassesOverCommandLinesOfTheBlogEpisode) {
  ChapterSystem::SetCurrentStoryMode(StoryMode::Blog);
  PublisherSubscriber::Publish(ShowPanelAction{UIPanelType::BlogPanel});
  // The recorder is created after the feed is shown, so that opening does not appear among its
  // events.
  testing::BlogEvents events;
  PublisherSubscriber::Publish(PlaceBlogTextContentAction{""});
  PublisherSubscriber::Publish(PlaceBlogTextContentAction{"Текст"});
  ChapterSystem::SetCurrentStoryMode(StoryMode::InPerson);
  PublisherSubscriber::Publish(PlaceBlogTextContentAction{""});
  // Three messages may lead to one Continue only: an empty text is passed over in blog mode, while
  // real text, or an empty one outside that mode, is left alone by the feed.
  EXPECT_EQ(events.Events(), Strings{"Continue"});
}

TEST_F(BlogPanelsTest, ThePostViewNestsRepliesAndAddsCommentsLive) {
  // The thread is built from the inside out, since each form takes its replies when it is made.
  // The third field rises with the nesting: 0, 1, 2.
  CommentsForm innermost{"Пост", "@c", 2, "Третий", {}};
  CommentsForm reply{"Пост", "@b", 1, "Второй", {innermost}};
  BlogSystem::SetPublicationsList(
      {PublicationData("Пост", 0, {"Строка один", "Строка два"}, 0, 0,
                       {CommentsForm{"Пост", "@d", 0, "Новый", {}}},
                       {CommentsForm{"Пост", "@a", 0, "Первый", {reply}}}, false, false),
       PublicationData("Другой", 0, {"x"}, 0, 0, {CommentsForm{"Другой", "@e", 0, "Чужой", {}}}, {},
                       false, false)});
  PublisherSubscriber::Publish(
      ShowPanelAction{UIPanelType::PublicationPreviewPanel, OpenPostPreviewPanelData{"Пост"}});
  game.world.Driver().Step();
  // Paragraphs are joined with a blank line between them.
  EXPECT_EQ(game.view->postText->Text(), "Строка один\n\nСтрока два");
  ASSERT_EQ(game.view->LoadedComments().size(), 1u);
  CommentPanel& top = *game.view->LoadedComments()[0];
  ASSERT_EQ(top.Replies().size(), 1u);
  CommentPanel& second = *top.Replies()[0];
  ASSERT_EQ(second.Replies().size(), 1u);
  CommentPanel& third = *second.Replies()[0];
  EXPECT_EQ(third.commentText->Text(), "Третий");
  // Each level of replies is 0.93 times as wide as its parent: a top comment of 100 units gives a
  // reply of 93 and a reply to it of 86.49.
  const float outer = top.commentTextHolder->GetComponent<engine::LayoutElement>()->preferredWidth;
  EXPECT_FLOAT_EQ(third.commentTextHolder->GetComponent<engine::LayoutElement>()->preferredWidth,
                  outer * 0.93f * 0.93f);

  BlogSystem::PublishCommentFromQueue();  // the new comment of this post
  BlogSystem::PublishCommentFromQueue();  // one of another post
  // One comment was there already and one joined it. The other post's comment must not show up
  // here, or the count would be 3.
  ASSERT_EQ(game.view->LoadedComments().size(), 2u);
  EXPECT_EQ(game.view->LoadedComments()[1]->memberNameText->Text(), "@d");

  PublisherSubscriber::Publish(
      ShowPanelAction{UIPanelType::PublicationPreviewPanel, OpenPostPreviewPanelData{"Нет"}});
  // A title that matches no post has to empty the view; the previous post's text and comments must
  // not remain under it.
  EXPECT_TRUE(game.view->LoadedComments().empty());
  EXPECT_EQ(game.view->postText->Text(), "");
}

TEST_F(BlogPanelsTest, WhileThePhrasesAreOpenThePostEndsAboveThem) {
  PublisherSubscriber::Publish(StartStoryAction{0, BlogChapter()});
  game.SettleWriter();
  const engine::Node& view = game.writer->postScroll->GetNode();
  // The edges are taken before the phrases open, so the later checks can tell that the bottom edge
  // alone moves and then returns.
  const float top = engine::NodeRect(view).Top();
  const float fullBottom = engine::NodeRect(view).Bottom();
  ASSERT_TRUE(game.world.Driver().Click(*game.writer->openChoicesButton));
  game.world.Driver().Step(2);
  ASSERT_TRUE(game.writer->postChoicePanel->GetNode().ActiveSelf());
  const engine::Rect phrases = engine::NodeRect(game.writer->postChoicePanel->GetNode());
  EXPECT_FLOAT_EQ(engine::NodeRect(view).Top(), top);
  // Heights grow downwards, so a bottom edge no greater than the phrases' top means that the two
  // do not overlap. The half unit absorbs rounding in the layout.
  EXPECT_LE(engine::NodeRect(view).Bottom(), phrases.Top() + 0.5f);
  // The post's last line stands at the view's bottom, over the phrases.
  EXPECT_NEAR(game.writer->postScroll->VerticalNormalizedPosition(), 0.0f, 0.01f);
  game.writer->postChoicePanel->Show(false);
  game.world.Driver().Step(2);
  EXPECT_FLOAT_EQ(engine::NodeRect(view).Bottom(), fullBottom);
}

TEST_F(BlogPanelsTest, APostWithoutCommentsSaysReadersAreComingUntilTheFirstArrives) {
  // The only comment sits in the queue and the posted list is empty, which is the state the hint
  // is meant for.
  BlogSystem::SetPublicationsList({PublicationData(
      "Тихий", 0, {"x"}, 0, 0, {CommentsForm{"Тихий", "@e", 0, "Первый", {}}}, {}, false, false)});
  PublisherSubscriber::Publish(
      ShowPanelAction{UIPanelType::PublicationPreviewPanel, OpenPostPreviewPanelData{"Тихий"}});
  game.world.Driver().Step();
  ASSERT_NE(game.view->noCommentsHint, nullptr);
  // ActiveInHierarchy also requires the parents to be active, so the hint is really shown;
  // afterwards it is enough that its own flag is off.
  EXPECT_TRUE(game.view->noCommentsHint->ActiveInHierarchy());
  BlogSystem::PublishCommentFromQueue();
  game.world.Driver().Step();
  EXPECT_EQ(game.view->Comments().size(), 1u);
  EXPECT_FALSE(game.view->noCommentsHint->ActiveSelf());
}

TEST_F(BlogPanelsTest, APostOpensAtItsTitleEvenAfterTheViewWasScrolledDown) {
  // Forty long lines make the post taller than the view; without an overflow the scroll position
  // would prove nothing.
  std::vector<std::string> lines(40, "Длинная строка поста, которая занимает место на экране.");
  BlogSystem::SetPublicationsList(
      {PublicationData("Длинный", 0, lines, 0, 0, {}, {}, false, false)});
  // The first visit ends scrolled to the bottom, so the second one proves that opening resets the
  // position. In this scale 1 is the top and 0 the bottom.
  for (int visit = 0; visit < 2; ++visit) {
    PublisherSubscriber::Publish(
        ShowPanelAction{UIPanelType::PublicationPreviewPanel, OpenPostPreviewPanelData{"Длинный"}});
    game.world.Driver().Step(2);
    ASSERT_NE(game.view->postScroll, nullptr);
    EXPECT_EQ(game.view->postScroll->VerticalNormalizedPosition(), 1.0f) << visit;
    // The title stands inside the view, below its top edge, not under the header.
    const engine::Rect view = engine::NodeRect(game.view->postScroll->GetNode());
    EXPECT_GE(engine::NodeRect(game.view->postNameText->GetNode()).y, view.y) << visit;
    game.view->postScroll->SetVerticalNormalizedPosition(0.0f);
  }
}

TEST_F(BlogPanelsTest, ThePhonesBlogButtonReopensTheWriterInBlogMode) {
  engine::Node& node = testing::UiChild(*game.canvas, "Blog Button");
  node.AddComponent<engine::Button>();
  auto& button = node.AddComponent<BlogButton>();
  game.world.Driver().Step();
  BlogSystem::SetPublicationsList({PublicationData("Пост", 0, {"x"}, 0, 0, {}, {}, false, false)});
  ChapterSystem::SetCurrentStoryMode(StoryMode::InPerson);
  // The same handler is called twice with nothing but the story mode changed in between, so the
  // mode alone decides between the feed and the writer.
  button.ClickOnOpenPanelByTypeButton();
  EXPECT_TRUE(game.feed->IsVisible());
  ChapterSystem::SetCurrentStoryMode(StoryMode::Blog);
  button.ClickOnOpenPanelByTypeButton();
  EXPECT_TRUE(game.writer->IsVisible());
  EXPECT_FALSE(game.feed->IsVisible());
}

TEST_F(BlogPanelsTest, AResumedGameShowsTheSavedPostAtOnce) {
  ChapterSystem::SetCurrentStoryMode(StoryMode::Blog);
  BlogSystem::ReplaceCurrentPublication(
      PublicationData("Пост", 0, {"    Один", "    Два"}, 0, 0, {}, {}, false, false));
  PublisherSubscriber::Publish(
      ShowPanelAction{UIPanelType::PublicationWritePanel, ShowPublicationWriteData{"Пост", true}});
  // No frame is run after the panel is shown, so paragraphs that still had to fade in would fail
  // the check below.
  EXPECT_EQ(game.Paragraphs(), (Strings{"    Один", "    Два"}));
  for (TMPColorManipulation* block : game.writer->LoadedPostContent())
    EXPECT_TRUE(block->GetNode().ActiveSelf());
  // The data directory is fresh and holds no saved question, so the default one is expected.
  EXPECT_EQ(game.writer->postChoicePanel->choicePanelInformationText->Text(),
            game.writer->postChoicePanel->DefaultQuestion());
}

// The writer's question follows the phrases by the words their author wrote, so an English
// player sees it change as a Russian one does.
TEST(BlogQuestion, FollowsThePhrasesByTheirAuthoredWordsInEnglish) {
  struct Case {
    size_t pick;
    const char* question;  // the interface text key, or the picked phrase itself
  };
  const Case cases[] = {
      {1, "blogWhatNext"},  // "Back to the text" puts the question back
      {2, "Add a photo"},   // any other phrase becomes the question
      {0, "Boost the post in the feed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.question);
    // Each case gets a new scene and a fresh directory, so that a question saved by the case
    // before cannot be restored here.
    BlogScene game{testing::FreshDataDirectory("blog-question")};
    // The language is switched after the scene has loaded its sheets and before the chapter
    // starts.
    LocalizationManager::SetSelectedLanguage(LanguageType::Eng);
    PublicationChoicePanel& panel = *game.writer->postChoicePanel;
    PublisherSubscriber::Publish(StartStoryAction{0, BlogChapter("blog_question")});
    game.SettleWriter();
    ASSERT_TRUE(game.world.Driver().Click(*game.writer->openChoicesButton));
    EXPECT_EQ(game.Phrases(),
              (Strings{"Boost the post in the feed", "Back to the text", "Add a photo"}));
    // The first check ties the label to its text key, and the next one pins the English wording,
    // so a wrong lookup on both sides cannot pass unnoticed.
    EXPECT_EQ(panel.choicePanelInformationText->Text(), InterfaceTexts::Get("blogHowToPublish"));
    EXPECT_EQ(InterfaceTexts::Get("blogHowToPublish"), "How to publish it?");

    ASSERT_TRUE(game.world.Driver().Click(panel.LoadedChoices()[c.pick]->GetNode()));
    game.world.Driver().Step(2);
    // The story's next choice point refills the phrases without a clear: the question stays.
    EXPECT_EQ(game.Phrases(), Strings{"Publish"});
    // An expectation beginning with lower-case "blog" is a text key and is looked up; anything
    // else, such as "Add a photo", is the phrase itself.
    const std::string expected = std::string_view(c.question).starts_with("blog")
                                     ? InterfaceTexts::Get(c.question)
                                     : std::string(c.question);
    EXPECT_EQ(panel.choicePanelInformationText->Text(), expected);
    // The stored question has to match the one on screen, including when it was put back to a
    // default text.
    EXPECT_EQ(game.world.Store().Load(SaveKeys::BlogSavePublicationChoicePanelLastQuestionText, ""),
              expected);
  }
}

}  // namespace
}  // namespace game
