/*
 * Checks the panels around the story: options and language, the Back key, the phone with its
 * messenger and blog, and a full run by the autoplay player. The tests tap named nodes of a
 * GameWorld and compare the list of visible panels, the captions, or the colours and places of
 * parts. Where reaching a state through the story would take long, they publish an action or fill
 * MessengerSystem or BlogSystem directly. Some of what they read is static and outlives a world,
 * such as the quit request, so a test that sets it also clears it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/frame/application.hpp"
#include "engine/log/capture_sink.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/opacity_group.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/analytics/analytics_system.hpp"
#include "game/blog/blog_panel.hpp"
#include "game/chapters/chapter_system.hpp"
#include "game/core/actions/blog_actions.hpp"
#include "game/core/actions/messenger_actions.hpp"
#include "game/core/bus/publisher_subscriber.hpp"
#include "game/core/game_state_system.hpp"
#include "game/core/save_keys.hpp"
#include "game/ui/back_key.hpp"
#include "game/ui/menu_panels.hpp"
#include "tests/scenarios/game_world.hpp"

namespace game::scenarios {
namespace {

using Names = std::vector<std::string>;

// Searches the whole scene and may return null for an unknown name. Some names, such as the marks
// on the phone's buttons, occur more than once; those are looked up with Find on the button they
// belong to.
engine::Node* Named(GameWorld& world, std::string_view name) {
  return world.driver->GetScene().FindByName(name);
}

TEST(Options, TogglesAreSavedAndTheLinksOpenTheSettingsAddresses) {
  const auto data = testing::FreshDataDirectory("options");
  {
    GameWorld world(data, DemoResources());
    world.ToMainMenu();
    engine::ScopedLogCapture log;
    ASSERT_TRUE(world.TapWhenReachable(Named(world, "Options Button")));
    // From the menu there is no story to leave.
    EXPECT_FALSE(Named(world, "Exit To Menu Button")->ActiveSelf());
    EXPECT_TRUE(log->Contains("Source:MainMenu;"));
    EXPECT_TRUE(Named(world, "Sound On")->ActiveSelf());
    EXPECT_FALSE(Named(world, "Sound Off")->ActiveSelf());
    // On and off are two nodes of which one is shown, and tapping the shown one swaps them. Sound
    // is tapped three times, on to off, back to on, and to off again, so both directions are tried
    // and the value to be saved differs from the one at the start.
    ASSERT_TRUE(world.TapWhenReachable(Named(world, "Sound On")));
    EXPECT_FALSE(Named(world, "Sound On")->ActiveSelf());
    EXPECT_TRUE(Named(world, "Sound Off")->ActiveSelf());
    ASSERT_TRUE(world.TapWhenReachable(Named(world, "Sound Off")));
    EXPECT_TRUE(Named(world, "Sound On")->ActiveSelf());
    ASSERT_TRUE(world.TapWhenReachable(Named(world, "Sound On")));
    ASSERT_TRUE(world.TapWhenReachable(Named(world, "Notifications On")));
    EXPECT_TRUE(Named(world, "Notifications Off")->ActiveSelf());

    ASSERT_TRUE(world.TapWhenReachable(Named(world, "VK Button")));
    ASSERT_TRUE(world.TapWhenReachable(Named(world, "Telegram Button")));
    // Compares the whole list, so each tap must have opened exactly one address, in the order of
    // the taps.
    EXPECT_EQ(world.services.browser.opened, (Names{"https://example.invalid/vk-page",
                                                    "https://example.invalid/telegram-channel"}));
    ASSERT_TRUE(world.TapWhenReachable(Named(world, "Options Close Button")));
    EXPECT_FALSE(world.IsVisible(UIPanelType::MenuOptionsPanel));
    // The settings reach the store at the latest when the player leaves.
    world.driver->LeaveAndReturn(1);
    // The fallback is true, the opposite of what is expected, so a setting that was never written
    // fails the test just as a wrong one does.
    EXPECT_FALSE(world.store->Load<bool>(SaveKeys::SoundSaveIsSoundEnabled, true));
    EXPECT_FALSE(
        world.store->Load<bool>(SaveKeys::PushNotificationsSavePushNotificationState, true));
  }
  // The next launch shows the settings as they were left.
  GameWorld world(data, DemoResources());
  world.ToMainMenu();
  ASSERT_TRUE(world.TapWhenReachable(Named(world, "Options Button")));
  // Reads the shown state of the panel in a new world, which proves that the stored values are
  // applied at launch and not merely written.
  EXPECT_TRUE(Named(world, "Sound Off")->ActiveSelf());
  EXPECT_TRUE(Named(world, "Notifications Off")->ActiveSelf());
}

// The scenario tree with the studio's Facebook page not set up yet.
std::filesystem::path ResourcesWithoutFacebook() {
  // The settings are edited in a copy, because the scenario tree is shared by the other tests. The
  // copy is recursive since the file to change lies in a subfolder.
  const auto root = testing::FreshDataDirectory("no-facebook") / "Resources";
  std::filesystem::copy(ScenarioResources(), root, std::filesystem::copy_options::recursive);
  const auto file = root / "Settings" / "Social Settings.json";
  // The input stream is a temporary and closes at the end of this statement, before the same file
  // is opened for writing below.
  auto settings = nlohmann::json::parse(std::ifstream(file));
  // The key stays and its value becomes empty; this is the case in which the panel must show the
  // placeholder instead of opening the browser.
  settings["facebookUrl"] = "";
  // This stream is a temporary too: it is flushed and closed at the semicolon, so the file is
  // complete before a world loads it.
  std::ofstream(file) << settings.dump();
  return root;
}

TEST(Options, APageWithNoAddressShowsAPlaceholderAndThePlayerReadsACodeNotTheDeviceId) {
  GameWorld world(testing::FreshDataDirectory("options-placeholder"), ResourcesWithoutFacebook());
  world.ToMainMenu();
  ASSERT_TRUE(world.TapWhenReachable(Named(world, "Options Button")));
  const std::string id = Named(world, "Player Id Text")->GetComponent<engine::Label>()->Text();
  // The expected text is built with the panel's own function from the current id, so the test does
  // not depend on which id this run was given. The next check makes sure that the raw id appears
  // nowhere in the text.
  EXPECT_EQ(id, "ID:" + OptionsPanel::PlayerIdCode(AnalyticsSystem::Pid()));
  EXPECT_EQ(id.find(AnalyticsSystem::Pid()), std::string::npos);

  // The node is looked up once and its active flag read again after each tap, to follow the
  // placeholder from hidden to shown and back.
  const engine::Node* placeholder = Named(world, "Social Placeholder");
  EXPECT_FALSE(placeholder->ActiveSelf());
  ASSERT_TRUE(world.TapWhenReachable(Named(world, "Facebook Button")));
  EXPECT_TRUE(world.services.browser.opened.empty());
  ASSERT_TRUE(placeholder->ActiveSelf());
  // Its text and its button lie on its card, on the screen.
  const engine::Rect card = engine::NodeRect(*placeholder->Find("Card"));
  // The parts are measured after the placeholder has been opened. The name is added to the failure
  // message, since both passes share one check.
  for (const char* part : {"Text", "Social Placeholder Close Button"}) {
    const engine::Rect rect = engine::NodeRect(*placeholder->FindRecursive(part));
    EXPECT_TRUE(rect.Left() >= card.Left() && rect.Right() <= card.Right() &&
                rect.Top() >= card.Top() && rect.Bottom() <= card.Bottom())
        << part;
  }
  // The card's own top and bottom are held against the canvas height, because parts lying inside
  // the card say nothing about whether the card lies on the screen.
  EXPECT_GE(card.Top(), 0.0f);
  EXPECT_LE(card.Bottom(), engine::Canvas::ReferenceHeight);
  ASSERT_TRUE(
      world.TapWhenReachable(placeholder->FindRecursive("Social Placeholder Close Button")));
  EXPECT_FALSE(placeholder->ActiveSelf());
  // A page that is set up still opens in the browser.
  ASSERT_TRUE(world.TapWhenReachable(Named(world, "Twitter Button")));
  EXPECT_EQ(world.services.browser.opened, Names{"https://example.invalid/twitter-page"});
  EXPECT_FALSE(placeholder->ActiveSelf());
}

// Nine characters with a dash at index 4 make two groups of four. The same id must give the same
// code twice, and the other id differs in its last character alone, so a code made from just the
// beginning of the id would fail.
TEST(Options, ThePlayerIdCodeIsShortAndStable) {
  const std::string code = OptionsPanel::PlayerIdCode("3f2a91c0-5d4e-4b7a-9c1e-0a1b2c3d4e5f");
  EXPECT_EQ(code.size(), 9u);
  EXPECT_EQ(code[4], '-');
  EXPECT_EQ(code, OptionsPanel::PlayerIdCode("3f2a91c0-5d4e-4b7a-9c1e-0a1b2c3d4e5f"));
  EXPECT_NE(code, OptionsPanel::PlayerIdCode("3f2a91c0-5d4e-4b7a-9c1e-0a1b2c3d4e5e"));
}

std::string CaptionOf(GameWorld& world, std::string_view button) {
  const engine::Node* node = Named(world, button);
  const engine::Node* caption = node ? node->FindRecursive("Caption") : nullptr;
  const auto* label = caption ? caption->GetComponent<engine::Label>() : nullptr;
  return label ? label->Text() : "(no caption)";
}

// One letter is enough for true, so a true result does not mean that the whole text is Russian,
// while false means that none of these letters occurs. "Ну" is found by its first byte, as Н is
// 0xD0 0x9D. An empty text gives false, so callers that expect false should first make sure there
// is a text.
bool HasCyrillic(std::string_view text) {
  // Cyrillic letters are two bytes in UTF-8, led by 0xD0 or 0xD1.
  return text.find('\xD0') != std::string_view::npos || text.find('\xD1') != std::string_view::npos;
}

// The first world changes from Russian to English while the panel is open; the second starts from
// the stored choice and then goes back to Russian from within a chapter. Captions of several
// panels are read, as each of them has to follow the change.
TEST(Options, TheLanguageSwitchesEveryTextAtOnceAndTheNextLaunchKeepsIt) {
  const auto data = testing::FreshDataDirectory("options-language");
  {
    GameWorld world(data, DemoResources());
    world.ToMainMenu();
    EXPECT_EQ(CaptionOf(world, "Options Button"), "Настройки");
    ASSERT_TRUE(world.TapWhenReachable(Named(world, "Options Button")));
    EXPECT_EQ(CaptionOf(world, "Language Button"), "Русский");
    ASSERT_TRUE(world.TapWhenReachable(Named(world, "Language Button")));
    // The open panel and the menu beneath it speak English at once.
    EXPECT_EQ(CaptionOf(world, "Language Button"), "English");
    EXPECT_EQ(CaptionOf(world, "Options Close Button"), "Close");
    EXPECT_EQ(CaptionOf(world, "Options Button"), "Settings");
    // English is stored as 1 and Russian as 0. The fallback of -1 is neither, so the check also
    // proves that the choice was written, here right after the tap and without leaving the game.
    EXPECT_EQ(world.store->Load<int>(SaveKeys::LanguageSaveChosenLanguage, -1), 1);
    ASSERT_TRUE(world.TapWhenReachable(Named(world, "Options Close Button")));
  }
  GameWorld world(data, DemoResources());
  world.ToMainMenu();
  EXPECT_EQ(CaptionOf(world, "Chapters Button"), "Chapters");
  ASSERT_TRUE(world.TapWhenReachable(world.scene.chaptersButton.Get()));
  EXPECT_EQ(CaptionOf(world, "Start Chapter Button"), "Start");
  ASSERT_TRUE(world.TapWhenReachable(world.scene.startChapterButton.Get()));
  // Waits for a line that is not empty, because an empty one would pass the check for Cyrillic
  // without proving anything.
  ASSERT_TRUE(world.TapOnUntil([&] { return !world.Line().empty(); }));
  EXPECT_FALSE(HasCyrillic(world.Line())) << world.Line();
  // Back to Russian from the game: the shown texts follow.
  ASSERT_TRUE(world.TapWhenReachable(Named(world, "HUD Options Button")));
  ASSERT_TRUE(world.TapWhenReachable(Named(world, "Language Button")));
  EXPECT_EQ(CaptionOf(world, "HUD Options Button"), "Меню");
  EXPECT_EQ(world.store->Load<int>(SaveKeys::LanguageSaveChosenLanguage, -1), 0);
}

// Changes the language in the middle of a chapter, with a line and then with answers on the
// screen. These were put there before the change, so they must be translated in place and not just
// the next time something is shown.
TEST(Options, TheLineAndTheAnswersOnTheScreenSwitchLanguageWithTheRest) {
  GameWorld world(testing::FreshDataDirectory("options-language-in-play"), DemoResources());
  world.ToMainMenu();
  ASSERT_TRUE(world.TapWhenReachable(world.scene.chaptersButton.Get()));
  ASSERT_TRUE(world.TapWhenReachable(world.scene.startChapterButton.Get()));
  // Mirela's first words, with her name on the tab, then the chestnut seller's two answers.
  ASSERT_TRUE(world.TapOnUntil([&] { return world.Line().rfind("Ну здравствуй", 0) == 0; }));
  // Goes through the options panel as a player would and closes it again, so that the story can be
  // tapped afterwards. A failed ASSERT returns from this lambda and not from the test. Each call
  // flips the language, so the three calls below give English, Russian and English.
  const auto switchLanguage = [&] {
    ASSERT_TRUE(world.TapWhenReachable(Named(world, "HUD Options Button")));
    ASSERT_TRUE(world.TapWhenReachable(Named(world, "Language Button")));
    ASSERT_TRUE(world.TapWhenReachable(Named(world, "Options Close Button")));
    world.driver->Step(2);
  };
  switchLanguage();
  EXPECT_FALSE(HasCyrillic(world.Line())) << world.Line();
  // The name on the tab is held apart from the line, so it is checked on its own.
  EXPECT_EQ(world.scene.storyManager->settings.textBox->characterNameText->Text(), "Mirela");
  ASSERT_TRUE(world.TapOnUntil([&] { return !world.Choices().empty(); }));
  switchLanguage();  // back to Russian
  EXPECT_TRUE(HasCyrillic(world.Line())) << world.Line();
  for (const std::string& choice : world.Choices()) EXPECT_TRUE(HasCyrillic(choice)) << choice;
  switchLanguage();
  // Checks all the answers again after the third change: texts that had already been switched once
  // must switch again.
  for (const std::string& choice : world.Choices()) EXPECT_FALSE(HasCyrillic(choice)) << choice;
  // An answer taken after the change goes on as before.
  ASSERT_TRUE(world.Choose(0));
  // The reply to the answer must come in English too, so the story goes on in the chosen language
  // after a change made while it waited for a choice.
  EXPECT_FALSE(HasCyrillic(world.Line())) << world.Line();
}

TEST(BackKey, ClosesTheTopPanelOpensTheMenuInPlayAndQuitsOnlyWhenTheQuestionIsAnswered) {
  GameWorld world(testing::FreshDataDirectory("back-key"), ScenarioResources());
  world.ToMainMenu();
  // The key is followed by two frames, so that the panels have reacted before the visible ones are
  // read.
  const auto back = [&] {
    world.driver->PressKey(engine::Key::Escape);
    world.driver->Step(2);
  };
  ASSERT_TRUE(world.TapWhenReachable(Named(world, "Options Button")));
  back();
  EXPECT_FALSE(world.IsVisible(UIPanelType::MenuOptionsPanel));
  // One press does one thing: it has closed the panel and must not also have gone on to the
  // question that the same key raises on the bare menu.
  EXPECT_FALSE(world.scene.backKey->IsAskingToQuit());
  // On the main menu the key asks; "no" and the key again both keep the game running.
  back();
  ASSERT_TRUE(world.scene.backKey->IsAskingToQuit());
  ASSERT_TRUE(world.TapWhenReachable(Named(world, "Quit No Button")));
  EXPECT_FALSE(world.scene.backKey->IsAskingToQuit());
  // The first press opens the question and the second withdraws it, so after both nothing is asked
  // and no quit has been requested.
  back();
  back();
  EXPECT_FALSE(world.scene.backKey->IsAskingToQuit());
  EXPECT_FALSE(engine::Application::QuitRequested());

  // In play: the phone closes, then the menu opens, and closes again.
  ASSERT_TRUE(world.TapWhenReachable(world.scene.chaptersButton.Get()));
  ASSERT_TRUE(world.TapWhenReachable(world.scene.startChapterButton.Get()));
  ASSERT_TRUE(world.TapWhenReachable(Named(world, "Phone Button")));
  back();
  EXPECT_EQ(world.Visible(), (Names{"HUDScreen"}));
  back();
  EXPECT_EQ(world.Visible(), (Names{"HUDScreen", "MenuOptionsPanel"}));
  back();
  EXPECT_EQ(world.Visible(), (Names{"HUDScreen"}));
  EXPECT_FALSE(engine::Application::QuitRequested());

  // "Yes" asks the frame loop's owner to quit; it leaves as closing the window does.
  ASSERT_TRUE(world.TapWhenReachable(Named(world, "HUD Options Button")));
  // The question belongs to the main menu. In play the key would open the options instead, so the
  // test leaves the chapter first.
  ASSERT_TRUE(world.TapWhenReachable(Named(world, "Exit To Menu Button")));
  back();
  ASSERT_TRUE(world.TapWhenReachable(Named(world, "Quit Yes Button")));
  EXPECT_TRUE(engine::Application::QuitRequested());
  // The request is static and would outlive this world; left set, it would make the checks of a
  // later test in the same process see a quit that nobody asked for.
  engine::Application::ClearQuitRequest();
}

TEST(BackKey, GoesWhereThePanelsOwnBackButtonGoes) {
  GameWorld world(testing::FreshDataDirectory("back-key-own-way"), ScenarioResources());
  world.ToMainMenu();
  ASSERT_TRUE(world.TapWhenReachable(world.scene.chaptersButton.Get()));
  ASSERT_TRUE(world.TapWhenReachable(world.scene.startChapterButton.Get()));
  // Without a chat the messenger's button cannot be pressed, so a message is sent first to make
  // that way through the phone open.
  PublisherSubscriber::Publish(
      ShowMessagesAction{{"mirelaChat.taya", {StoryLine{"taya", "Привет"}}}});
  const auto back = [&] {
    world.driver->PressKey(engine::Key::Escape);
    world.driver->Step(2);
  };
  // The story log and the chat list go back to the phone they were opened from, as their
  // "back" buttons do; the phone itself closes.
  ASSERT_TRUE(world.TapWhenReachable(Named(world, "Phone Button")));
  ASSERT_TRUE(world.TapWhenReachable(Named(world, "Log Button")));
  back();
  // The key must lead back to the phone. If it simply closed the log, the list would hold the HUD
  // alone, which is what the press on the phone itself gives further down.
  EXPECT_EQ(world.Visible(), (Names{"HUDScreen", "McPhonePanel"}));
  ASSERT_TRUE(world.TapWhenReachable(Named(world, "Messenger Button")));
  ASSERT_EQ(world.Visible(), (Names{"HUDScreen", "MessengerPanel"}));
  back();
  EXPECT_EQ(world.Visible(), (Names{"HUDScreen", "McPhonePanel"}));
  back();
  EXPECT_EQ(world.Visible(), (Names{"HUDScreen"}));

  // A post read from the blog's feed goes back to the feed, by its button or by the key.
  BlogSystem::SetPublicationsList(
      {PublicationData("Первый", 0, {"Строка один"}, 0, 0, {}, {}, false, false)});
  // Runs the same way twice, first with the panel's button and then with the key, and expects the
  // same panels from both. The message tells which of the two went wrong.
  for (const bool byKey : {false, true}) {
    PublisherSubscriber::Publish(ShowPanelAction{UIPanelType::BlogPanel});
    world.driver->Step(2);
    ASSERT_TRUE(world.TapWhenReachable(Named(world, "Publication Button")));
    ASSERT_EQ(world.Visible(), (Names{"HUDScreen", "PublicationPreviewPanel"}));
    if (byKey)
      back();
    else
      ASSERT_TRUE(world.TapWhenReachable(Named(world, "Post Back Button")));
    EXPECT_EQ(world.Visible(), (Names{"HUDScreen", "BlogPanel"})) << (byKey ? "key" : "button");
  }
}

// On the main menu the key asks whether to quit, but at the end of a chapter there is still a menu
// to go back to. The test starts from the completion panel and expects the state, the visible
// panels and the progress that the panel's own button would leave.
TEST(BackKey, AtTheEndOfAChapterGoesBackToTheMainMenuRatherThanAskingToQuit) {
  GameWorld world(testing::FreshDataDirectory("back-key-chapter-end"), ScenarioResources());
  world.ToMainMenu();
  ASSERT_TRUE(world.PlayFirstChapterToItsEnd());
  ASSERT_EQ(GameStateSystem::CurrentState(), GameState::ChapterComplete);
  // The way back from the end of a chapter (or an ending) is its own "main menu" button's.
  world.driver->PressKey(engine::Key::Escape);
  world.driver->Step(2);
  EXPECT_FALSE(world.scene.backKey->IsAskingToQuit());
  EXPECT_EQ(GameStateSystem::CurrentState(), GameState::Menu);
  EXPECT_EQ(world.Visible(), (Names{"MainMenuScreen"}));
  // The progress stays: the next chapter is open in the chapter selection.
  ASSERT_TRUE(world.TapWhenReachable(world.scene.chaptersButton.Get()));
  // Going back must not undo what finishing the chapter opened: index 1 is the second chapter.
  EXPECT_EQ(ChapterSystem::LastOpenedChapterIndex(), 1);
}

TEST(BackKey, LeavesTheBlogFeedOpenWhileAPostCountsDownAndTheStoryWaitsForIt) {
  GameWorld world(testing::FreshDataDirectory("back-key-queued-post"), ScenarioResources());
  world.ToMainMenu();
  ASSERT_TRUE(world.TapWhenReachable(world.scene.chaptersButton.Get()));
  ASSERT_TRUE(world.TapWhenReachable(world.scene.startChapterButton.Get()));
  const auto back = [&] {
    world.driver->PressKey(engine::Key::Escape);
    world.driver->Step(2);
  };
  // Puts a post with a countdown still to run into the queue before the feed is opened, so that
  // the feed opens in its waiting state, without a back button.
  BlogSystem::ReplaceCurrentPublicationInQueue(
      PublicationData("В очереди", 0, {"Строка"}, 90, 90, {}, {}, false, false));
  PublisherSubscriber::Publish(ShowPanelAction{UIPanelType::BlogPanel});
  world.driver->Step(2);
  ASSERT_EQ(world.Visible(), (Names{"HUDScreen", "BlogPanel"}));
  // Find is asked for the panel registered as BlogPanel, and the cast gives access to its back
  // button. The pointer is used again below, after the post has come out, to see the button
  // appear.
  const auto* feed =
      static_cast<const BlogPanel*>(world.scene.panelSystem->Find(UIPanelType::BlogPanel));
  // This is the condition the test rests on: with the button shown, the key would be right to
  // close the feed, and the checks below would mean something else.
  ASSERT_FALSE(feed->backButton->ActiveSelf());

  // The feed has no way back while the post counts down: the key opens the menu over it.
  back();
  // The feed must still be listed beneath the options. Closing it here would take the player away
  // from a post that the story is waiting for.
  EXPECT_EQ(world.Visible(), (Names{"HUDScreen", "BlogPanel", "MenuOptionsPanel"}));
  back();
  EXPECT_EQ(world.Visible(), (Names{"HUDScreen", "BlogPanel"}));

  // Once the post is out the feed shows its back button, and the key closes it.
  PublisherSubscriber::Publish<PublishQueuedPublicationNowAction>();
  // The post was released by an action instead of waiting for the countdown to run out. The feed
  // gets two frames to show its back button before it is read.
  world.driver->Step(2);
  ASSERT_TRUE(feed->backButton->ActiveSelf());
  back();
  EXPECT_EQ(world.Visible(), (Names{"HUDScreen"}));
}

TEST(Phone, OpensOverTheSceneWithTheMessengerAndBlogWaitingAndTheLogOpen) {
  GameWorld world(testing::FreshDataDirectory("phone"), ScenarioResources());
  world.ToMainMenu();
  ASSERT_TRUE(world.TapWhenReachable(world.scene.chaptersButton.Get()));
  ASSERT_TRUE(world.TapWhenReachable(world.scene.startChapterButton.Get()));
  ASSERT_TRUE(world.TapWhenReachable(Named(world, "Phone Button")));
  EXPECT_EQ(world.Visible(), (Names{"HUDScreen", "McPhonePanel"}));
  const engine::Node* messenger = Named(world, "Messenger Button");
  // A new game has no chats, so the app is shown but cannot be opened: the button takes no press
  // and its group is dimmed to 0.4.
  EXPECT_FALSE(messenger->GetComponent<engine::Button>()->Interactable());
  EXPECT_FLOAT_EQ(messenger->GetComponent<engine::OpacityGroup>()->Alpha(), 0.4f);
  ASSERT_TRUE(world.TapWhenReachable(Named(world, "Log Button")));
  // The log takes the phone's place above the HUD instead of lying on top of it, so the phone is
  // not in the list.
  EXPECT_EQ(world.Visible(), (Names{"HUDScreen", "StoryLogPanel"}));
}

// The ratio of the lighter colour's relative luminance to the darker's, each plus 0.05: 1 for
// the same colour, 21 for black on white; a mark needs 3 to be seen on what lies beneath it.
float ContrastRatio(const engine::Color& a, const engine::Color& b) {
  // Channels run from 0 to 1 and are made linear before they are weighted; the weights add up to
  // 1, so white gives 1 and black 0. A grey of 0.5 becomes about 0.214, which against black makes
  // 0.264 / 0.05, or about 5.3. Alpha plays no part.
  const auto luminance = [](const engine::Color& c) {
    const auto linear = [](float v) {
      return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
    };
    return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
  };
  const float la = luminance(a), lb = luminance(b);
  // Taking the larger and the smaller value makes the order of the arguments irrelevant, and the
  // 0.05 keeps the divisor above zero for black.
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

// The colour a part is drawn on: the first opaque fill of the part or of a parent.
engine::Color BackdropOf(const engine::Node& node) {
  // Starts at the part itself and climbs to the root. A fill with an alpha of 0.5 or less is
  // passed over and not blended, so a button filled at 0.3 takes the colour of the panel behind
  // it. Black stands for the case that nothing on the way is filled.
  for (const engine::Node* at = &node; at; at = at->Parent())
    if (const auto* fill = at->GetComponent<engine::Image>(); fill && fill->GetColor().a > 0.5f)
      return fill->GetColor();
  return engine::Color::Black();
}

TEST(Phone, TheMarksOfANewMessageAndANewCommentStandOutOnTheButtonsTheyLight) {
  GameWorld world(testing::FreshDataDirectory("phone-mark-colours"), ScenarioResources());
  world.ToMainMenu();
  ASSERT_TRUE(world.TapWhenReachable(world.scene.chaptersButton.Get()));
  ASSERT_TRUE(world.TapWhenReachable(world.scene.startChapterButton.Get()));
  // The phone button carries the marks of both apps, and each app's button carries its own, which
  // makes four pairs to check. The marks are found through their button, because the names repeat.
  const std::pair<const char*, const char*> marks[] = {{"Phone Button", "Chat Mark"},
                                                       {"Phone Button", "Blog Mark"},
                                                       {"Messenger Button", "Chat Mark"},
                                                       {"Blog Button", "Blog Mark"}};
  for (const auto& [button, mark] : marks) {
    // The colours are read without a message or a comment having come in, so neither mark has to
    // be lit for this. The backdrop is taken from the button and not from the mark, since the mark
    // is a label drawn on it.
    const engine::Node* node = Named(world, button)->Find(mark);
    ASSERT_NE(node, nullptr) << mark << " on " << button;
    const auto* dot = node->GetComponent<engine::Label>();
    ASSERT_NE(dot, nullptr) << mark << " on " << button;
    EXPECT_GE(ContrastRatio(dot->GetColor(), BackdropOf(*Named(world, button))), 3.0f)
        << mark << " on " << button;
  }
}

TEST(Phone, AnAppsMarkSitsOnTheCornerOfItsIconNotBetweenTwoApps) {
  GameWorld world(testing::FreshDataDirectory("phone-mark-places"), ScenarioResources());
  world.ToMainMenu();
  ASSERT_TRUE(world.TapWhenReachable(world.scene.chaptersButton.Get()));
  ASSERT_TRUE(world.TapWhenReachable(world.scene.startChapterButton.Get()));
  ASSERT_TRUE(world.TapWhenReachable(Named(world, "Phone Button")));
  // Measures from the middle of the mark to the top right corner of the icon and allows less than
  // 30. With the corner at (200, 100) and the mark's middle at (210, 108), the distances 10 and 8
  // give about 12.8, which passes.
  for (const auto& [app, mark] :
       {std::pair{"Messenger Button", "Chat Mark"}, std::pair{"Blog Button", "Blog Mark"}}) {
    const engine::Node* icon = Named(world, app)->Find("Icon");
    const engine::Node* dot = Named(world, app)->Find(mark);
    ASSERT_TRUE(icon && dot) << app;
    const engine::Rect iconRect = engine::NodeRect(*icon), dotRect = engine::NodeRect(*dot);
    const float dx = dotRect.x + dotRect.width / 2 - iconRect.Right();
    const float dy = dotRect.y + dotRect.height / 2 - iconRect.Top();
    EXPECT_LT(std::hypot(dx, dy), 30.0f) << mark << " on " << app;
  }
}

// MessengerSystem is reached without an instance, so its chats could survive the world that filled
// them. The two worlds use different directories, which rules out the save as the way a chat gets
// across.
TEST(Phone, AGameStartedAfterAnotherInTheSameProcessKnowsNothingOfItsChats) {
  {
    GameWorld earlier(testing::FreshDataDirectory("phone-earlier"), ScenarioResources());
    MessengerSystem::UpdateChatList("taya", StoryLine{"taya", "Привет"});
    // If the first game had no chat, the check at the end would pass without testing anything.
    ASSERT_FALSE(MessengerSystem::ChatHoldersDictionary().Empty());
  }
  GameWorld world(testing::FreshDataDirectory("phone-later"), ScenarioResources());
  world.ToMainMenu();
  ASSERT_TRUE(world.TapWhenReachable(world.scene.chaptersButton.Get()));
  ASSERT_TRUE(world.TapWhenReachable(world.scene.startChapterButton.Get()));
  ASSERT_TRUE(world.TapWhenReachable(Named(world, "Phone Button")));
  // A button that takes no press is how the phone shows that there are no chats, the same sign a
  // first game gives.
  EXPECT_FALSE(Named(world, "Messenger Button")->GetComponent<engine::Button>()->Interactable());
}

TEST(Phone, AnUnreadChatLightsItsMarksAgainWhenTheNextLaunchResumes) {
  const auto data = testing::FreshDataDirectory("phone-marks");
  // Takes the world as an argument, as the test reads the mark in two different worlds.
  const auto chatMark = [](GameWorld& world) {
    return Named(world, "Phone Button")->Find("Chat Mark");
  };
  {
    GameWorld world(data, ScenarioResources());
    world.ToMainMenu();
    ASSERT_TRUE(world.TapWhenReachable(world.scene.chaptersButton.Get()));
    ASSERT_TRUE(world.TapWhenReachable(world.scene.startChapterButton.Get()));
    // The message is published as an action, so it passes through the same handling that lights
    // the mark, and is not written straight into the chat list.
    PublisherSubscriber::Publish(
        ShowMessagesAction{{"mirelaChat.taya", {StoryLine{"taya", "Привет"}}}});
    world.driver->Step();
    ASSERT_TRUE(chatMark(world)->ActiveSelf());
    // Leaving is what gets the unread chat into the save before this world ends; the next one has
    // nothing else to light the marks from.
    world.driver->LeaveAndReturn(1);
  }
  GameWorld world(data, ScenarioResources());
  world.ToMainMenu();
  ASSERT_TRUE(world.TapWhenReachable(world.scene.resumeButton.Get()));
  world.driver->Step(2);
  EXPECT_TRUE(chatMark(world)->ActiveSelf());
  // The app's own mark is read while the phone is still closed: resuming has to set both, without
  // waiting for the phone to be opened. The blog's mark stays off, as nothing new came in there.
  EXPECT_TRUE(Named(world, "Messenger Button")->Find("Chat Mark")->ActiveSelf());
  EXPECT_FALSE(Named(world, "Phone Button")->Find("Blog Mark")->ActiveSelf());
}

TEST(Autoplay, WalksTheMenusAndPlaysEveryChapterThroughTaps) {
  GameWorld world(testing::FreshDataDirectory("autoplay"), ScenarioResources());
  bool over = false;
  int picks = 0;
  std::vector<std::string> lines;
  // The limit turns a player that is stuck into a failure at the check of over, instead of a test
  // that never ends.
  for (int frame = 0; frame < 20000 && !over; ++frame) {
    const AutoplayPlayer::Step step =
        world.player->Next([&](StoryMode, const std::vector<std::string>& choices) {
          // The remainder keeps the answer within the number offered, and the counter makes it
          // change from one question to the next: 0 % 2 takes the first answer in chapter 1, and 1
          // % 2 the second in chapter 2.
          return picks++ % static_cast<int>(choices.size());
        });
    over = step.campaignOver;
    // The player either names a point to tap or has nothing to do yet. In the second case a frame
    // is stepped, as the game needs time to pass before there is something to tap.
    if (step.tap)
      ASSERT_TRUE(world.driver->Click(*step.tap));
    else
      world.driver->Step();
    // Keeps a line when it differs from the one kept last, since the same text stays on the screen
    // for many frames. The check for an empty list comes before back(), which must not be called
    // on one.
    if (!world.Line().empty() && (lines.empty() || lines.back() != world.Line()))
      lines.push_back(world.Line());
  }
  ASSERT_TRUE(over);
  // One question in each of the two chapters. More would mean that a chapter was played twice,
  // fewer that a question was passed by.
  EXPECT_EQ(picks, 2);
  EXPECT_EQ(GameStateSystem::CurrentState(), GameState::ChapterComplete);
  // The first answer in chapter 1 (the hug), the second in chapter 2.
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Спасибо, что обняла вчера. Мне было нужно."),
            lines.end());
  // The last line kept is the end of the second chapter, so the player stopped there and not on
  // its way through the menus.
  EXPECT_EQ(lines.back(), "Так закончился второй день.");
}

}  // namespace
}  // namespace game::scenarios
