#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <nlohmann/json.hpp>

#include "engine/sprites/sprite_renderer.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/chapters/chapter_system.hpp"
#include "game/core/actions/notification_actions.hpp"
#include "game/core/bus/publisher_subscriber.hpp"
#include "game/localization/string_utilities.hpp"
#include "game/notifications/notification_system_behaviour.hpp"
#include "game/presentation/character_manager_behaviour.hpp"
#include "game/presentation/character_settings.hpp"
#include "game/story/in_person_text_field.hpp"
#include "game/ui/menu_panels.hpp"
#include "tests/scenarios/game_world.hpp"

namespace game::scenarios {
namespace {

// A chapter of the scenario campaign, started from the menu.
void StartFirstChapter(GameWorld& world) {
  world.ToMainMenu();
  ASSERT_TRUE(world.TapWhenReachable(world.scene.chaptersButton.Get()));
  ASSERT_TRUE(world.TapWhenReachable(world.scene.startChapterButton.Get()));
}

const NotificationSystemBehaviour& Banners(GameWorld& world) {
  return *world.driver->GetScene()
              .FindByName("Notification Manager Behaviour")
              ->GetComponent<NotificationSystemBehaviour>();
}

TEST(Banners, WaitWhileTheEndingOrACutsceneFillsTheScreen) {
  GameWorld world(testing::FreshDataDirectory("banners-held"), ScenarioResources());
  StartFirstChapter(world);
  for (StoryMode fullScreen : {StoryMode::Ending, StoryMode::Cutscene}) {
    // A notice that arrives during the presentation waits for its end.
    ChapterSystem::SetCurrentStoryMode(fullScreen);
    PublisherSubscriber::Publish(
        ShowSystemNotificationAction{"announcements", "В субботу выходит колонка"});
    world.driver->StepSeconds(1.0);
    EXPECT_EQ(Banners(world).ShownBanner(), nullptr) << ToString(fullScreen);
    ChapterSystem::SetCurrentStoryMode(StoryMode::InPerson);
    world.driver->Step(2);
    ASSERT_NE(Banners(world).ShownBanner(), nullptr) << ToString(fullScreen);

    // One on screen when the presentation begins is taken back and shown again in full after it.
    ChapterSystem::SetCurrentStoryMode(fullScreen);
    world.driver->Step(2);
    EXPECT_EQ(Banners(world).ShownBanner(), nullptr);
    EXPECT_EQ(Banners(world).NotificationsInOrder().size(), 1u);
    world.driver->StepSeconds(5.0);
    ChapterSystem::SetCurrentStoryMode(StoryMode::InPerson);
    world.driver->Step(2);
    ASSERT_NE(Banners(world).ShownBanner(), nullptr);
    world.driver->StepSeconds(5.0);
    EXPECT_EQ(Banners(world).ShownBanner(), nullptr);
    EXPECT_TRUE(Banners(world).NotificationsInOrder().empty());
  }
}

TEST(InPerson, TheGoOnMarkShowsOnlyOnceALineIsFullyShownAndNoAnswersWait) {
  GameWorld world(testing::FreshDataDirectory("go-on-mark"), ScenarioResources());
  StartFirstChapter(world);
  const StoryManager& driver = *world.scene.storyManager;
  const engine::Node& box = driver.settings.textBox->GetNode();
  const engine::Node& mark = *box.FindRecursive("Continue Mark");
  ASSERT_TRUE(world.driver->StepUntil([&] { return driver.IsAllContentShown(); }, 120));
  world.driver->Step();
  EXPECT_TRUE(mark.ActiveInHierarchy());
  // In the speech box's corner, inside it.
  const engine::Rect speech = engine::NodeRect(*box.FindRecursive("Content Bg"));
  const engine::Rect corner = engine::NodeRect(mark);
  EXPECT_GE(corner.Left(), speech.Left() + speech.width / 2);
  EXPECT_LE(corner.Right(), speech.Right());
  EXPECT_GE(corner.Top(), speech.Top() + speech.height / 2);
  EXPECT_LE(corner.Bottom(), speech.Bottom());

  // While the next line fades in there is nothing to tap on for.
  ASSERT_TRUE(world.Tap(world.scene.inPersonInput.Get(), 1));
  EXPECT_FALSE(driver.IsAllContentShown());
  EXPECT_FALSE(mark.ActiveInHierarchy());
  // Nor while answers wait.
  ASSERT_TRUE(world.TapOnUntil([&] { return !world.Choices().empty(); }));
  ASSERT_TRUE(world.driver->StepUntil([&] { return driver.IsAllContentShown(); }, 120));
  world.driver->Step();
  EXPECT_FALSE(mark.ActiveInHierarchy());
}

// A copy of the scenario resources in which `edit` has changed the JSON record `record`.
std::filesystem::path ResourcesWithRecord(const std::string& record,
                                          const std::function<void(nlohmann::json&)>& edit) {
  const std::filesystem::path copy = testing::FreshDataDirectory("edited-resources");
  std::filesystem::copy(ScenarioResources(), copy, std::filesystem::copy_options::recursive);
  const std::filesystem::path file = copy / (record + ".json");
  nlohmann::json json = nlohmann::json::parse(std::ifstream(file));
  edit(json);
  std::ofstream(file) << json.dump(2);
  return copy;
}

TEST(InPerson, NarrationRestsOnTheBottomEdgeOnlyOnTheListedBackgrounds) {
  GameWorld world(
      testing::FreshDataDirectory("snap-narration"),
      ResourcesWithRecord("Backgrounds/Backgrounds Container", [](nlohmann::json& json) {
        json["onBackgroundsToSnapToBottom"] = {"bg_station"};
      }));
  const StoryManager& driver = *world.scene.storyManager;
  const float bottomEdge = engine::Canvas::ReferenceHeight;
  const auto columnBottom = [&] {
    EXPECT_TRUE(world.driver->StepUntil([&] { return driver.IsAllContentShown(); }, 120));
    world.driver->Step();
    return engine::NodeRect(*driver.settings.contentRoot).Bottom();
  };
  StartFirstChapter(world);

  // The chapter opens on narration, then a speaker's line; each is shown again on the
  // background just set.
  struct Case {
    const char* background;
    bool goOn;
    float bottom;
  };
  const Case cases[] = {
      {"bg_cafe", false, bottomEdge - 40},    // narration on a background not listed
      {"bg_station", false, bottomEdge},      // narration on a listed one
      {"bg_station", true, bottomEdge - 40},  // a speaker's line there
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.background);
    if (row.goOn) {
      columnBottom();
      ASSERT_TRUE(world.Tap(world.scene.inPersonInput.Get(), 1));
    }
    PublisherSubscriber::Publish(SetBackgroundAction{row.background});
    ASSERT_EQ(ChapterSystem::CurrentBackgroundTag(), row.background);
    PublisherSubscriber::Publish<GetLastLineAction>();
    EXPECT_FLOAT_EQ(columnBottom(), row.bottom);
  }
}

// The theme's edge margin and top button size place the scene's buttons, the in-person column
// and the banners together.
TEST(InPerson, TheThemesEdgeSizesMoveTheButtonsTheColumnAndTheBannersTogether) {
  GameWorld world(
      testing::FreshDataDirectory("theme-sizes"),
      ResourcesWithRecord("Settings/Theme", [](nlohmann::json& json) {
        json["sizes"] = {{"edgeMargin", 64}, {"topButtonWidth", 300}, {"topButtonHeight", 120}};
      }));
  StartFirstChapter(world);
  const StoryManager& driver = *world.scene.storyManager;
  ASSERT_TRUE(world.driver->StepUntil([&] { return driver.IsAllContentShown(); }, 120));
  world.driver->Step();
  const auto rectOf = [&](std::string_view name) {
    const engine::Node* node = world.driver->GetScene().FindByName(name);
    EXPECT_NE(node, nullptr) << name;
    return node ? engine::NodeRect(*node) : engine::Rect{};
  };
  const float width = engine::Canvas::ReferenceWidth;
  const float height = engine::Canvas::ReferenceHeight;
  EXPECT_EQ(rectOf("Phone Button"), (engine::Rect{64, 64, 300, 120}));
  EXPECT_EQ(rectOf("HUD Options Button"), (engine::Rect{width - 364, 64, 300, 120}));
  const engine::Rect column = rectOf("Story Column");
  EXPECT_FLOAT_EQ(column.x, 64);
  EXPECT_FLOAT_EQ(column.Right(), width - 64);
  EXPECT_FLOAT_EQ(column.Bottom(), height - 64);
  const engine::Rect banners = rectOf("Notifications Root");
  EXPECT_FLOAT_EQ(banners.x, 64);
  EXPECT_FLOAT_EQ(banners.Right(), width - 64);
  EXPECT_FLOAT_EQ(banners.y, 64 + 120 + 30);  // below the buttons
}

}  // namespace
}  // namespace game::scenarios

namespace game::scenarios {
namespace {

// Who stands on the stage of the demo campaign's scene.
std::vector<const CharacterSettings*> OnStage(GameWorld& world) {
  std::vector<const CharacterSettings*> placed;
  const auto* stage = world.driver->GetScene()
                          .FindByName("Character Manager Behaviour")
                          ->GetComponent<CharacterManagerBehaviour>();
  for (const CharacterSlot& slot : stage->settings.characterSlots)
    if (const CharacterSettings* character = slot.GetCharacterSettings())
      placed.push_back(character);
  return placed;
}

TEST(InPersonStage, CharactersEndUnderTheSpeechBoxAndTheSpeakerStandsOut) {
  GameWorld world(testing::FreshDataDirectory("stage-cut"), DemoResources());
  StartFirstChapter(world);
  const InPersonTextField* box = world.scene.storyManager->settings.textBox;
  ASSERT_NE(box, nullptr);
  // On to a line spoken by one of two or more characters on the stage.
  const auto speakerOnStage = [&] {
    const auto placed = OnStage(world);
    if (placed.size() < 2 || world.Line().empty() || !box->characterNameText) return false;
    const std::string speaker = box->characterNameText->Text();
    return std::any_of(placed.begin(), placed.end(),
                       [&](const CharacterSettings* c) { return c->CharacterName() == speaker; });
  };
  // Played on as a player would (the chat on the way included), the first answer each time.
  const auto first = [](StoryMode, const std::vector<std::string>&) { return 0; };
  for (int frame = 0; frame < 20000 && !speakerOnStage(); ++frame) {
    const AutoplayPlayer::Step step = world.player->Next(first);
    if (step.tap)
      ASSERT_TRUE(world.driver->Click(*step.tap));
    else
      world.driver->Step();
  }
  ASSERT_TRUE(speakerOnStage());
  world.driver->StepSeconds(1.0);

  const engine::Rect speech = engine::NodeRect(box->GetNode());
  int speakers = 0;
  for (const CharacterSettings* character : OnStage(world)) {
    SCOPED_TRACE(character->CharacterTag());
    // The picture's lower edge is hidden by the speech box, not cut off in mid-air above it.
    const engine::Rect body = character->bodySpriteRenderer->WorldRect();
    const float bottom = std::max(body.y, body.y + body.height);
    EXPECT_GT(bottom, speech.y + 20.0f);
    if (!character->IsListening()) {
      ++speakers;
      EXPECT_EQ(character->CharacterName(), box->characterNameText->Text());
    }
  }
  EXPECT_EQ(speakers, 1);
}

// Mirela's name tab is on the left, everyone else's on the right: each speaker stands on the side
// of the tab, Mirela left of the others and the others right of her, through the first dozen lines
// spoken with two or more on the stage.
TEST(InPersonStage, EachSpeakerStandsOnTheSideOfTheirNameTab) {
  GameWorld world(testing::FreshDataDirectory("stage-sides"), DemoResources());
  StartFirstChapter(world);
  const InPersonTextField* box = world.scene.storyManager->settings.textBox;
  ASSERT_NE(box, nullptr);
  const auto first = [](StoryMode, const std::vector<std::string>&) { return 0; };
  const auto centre = [](const CharacterSettings* c) {
    return c->bodySpriteRenderer->WorldRect().Center().x;
  };
  std::string checkedLine;
  int checked = 0;
  for (int frame = 0; frame < 40000 && checked < 12; ++frame) {
    const AutoplayPlayer::Step step = world.player->Next(first);
    if (step.tap)
      ASSERT_TRUE(world.driver->Click(*step.tap));
    else
      world.driver->Step();
    const auto placed = OnStage(world);
    const engine::Node& tab = *box->characterNameHolder;
    if (placed.size() < 2 || world.Line().empty() || world.Line() == checkedLine ||
        !tab.ActiveInHierarchy() || !world.scene.storyManager->IsAllContentShown())
      continue;
    checkedLine = world.Line();
    world.driver->Step();  // the tab's side is laid out
    const std::string speaker = box->characterNameText->Text();
    const bool tabOnTheLeft = engine::NodeRect(tab).Center().x < engine::Canvas::ReferenceWidth / 2;
    const CharacterSettings* speaking = nullptr;
    for (const CharacterSettings* c : placed)
      if (c->CharacterName() == speaker) speaking = c;
    if (!speaking) continue;
    SCOPED_TRACE(speaker + ": " + checkedLine);
    ++checked;
    for (const CharacterSettings* other : placed) {
      if (other == speaking) continue;
      if (tabOnTheLeft) {
        EXPECT_LT(centre(speaking), centre(other)) << other->CharacterTag();
      } else if (text::Contains(other->CharacterTag(), "mirela")) {
        EXPECT_GT(centre(speaking), centre(other));
      }
    }
  }
  EXPECT_EQ(checked, 12);
}

}  // namespace
}  // namespace game::scenarios

namespace game::scenarios {
namespace {

TEST(MenuAndPhone, TheKeyArtTopsTheMenuAndAShutAppSaysWhy) {
  GameWorld world(testing::FreshDataDirectory("menu-phone"), DemoResources());
  world.ToMainMenu();
  engine::Scene& scene = world.driver->GetScene();
  // The town across the top, every button below it.
  const engine::Node* art = scene.FindByName("Key Art");
  ASSERT_NE(art, nullptr);
  ASSERT_TRUE(art->ActiveInHierarchy());
  EXPECT_FALSE(art->GetComponent<engine::Image>()->Picture().Empty());
  const engine::Rect top = engine::NodeRect(*art);
  for (const char* name :
       {"Resume Button", "Chapters Button", "Options Button", "Credits Button"}) {
    const engine::Node* button = scene.FindByName(name);
    ASSERT_NE(button, nullptr) << name;
    EXPECT_GE(engine::NodeRect(*button).y, top.Bottom()) << name;
  }

  // Before anyone writes, the phone's messenger is shut and says so under its icon.
  ASSERT_TRUE(world.TapWhenReachable(world.scene.chaptersButton.Get()));
  ASSERT_TRUE(world.TapWhenReachable(world.scene.startChapterButton.Get()));
  ASSERT_TRUE(world.TapWhenReachable(scene.FindByName("Phone Button")));
  const engine::Node* note = scene.FindByName("Messenger Button Shut Note");
  ASSERT_NE(note, nullptr);
  EXPECT_TRUE(note->ActiveInHierarchy());
  EXPECT_EQ(note->GetComponent<engine::Label>()->Text(), "Пока никто не писал");
  const engine::Rect icon = engine::NodeRect(*scene.FindByName("Messenger Button"));
  EXPECT_GE(engine::NodeRect(*note).y, icon.Bottom());
  world.driver->Step(2);
  EXPECT_EQ(scene.FindByName("Phone Clock")->GetComponent<engine::Label>()->Text(),
            PhoneClock::ClockText(world.driver->DeviceClock().Now()));
}

// Left of right in the chat's header: the back button, the contact's picture, the name; the
// online mark before its words. None covers the next.
TEST(MenuAndPhone, TheChatHeaderKeepsItsPartsApart) {
  GameWorld world(testing::FreshDataDirectory("chat-header"), DemoResources());
  const auto first = [](StoryMode, const std::vector<std::string>&) { return 0; };
  for (int frame = 0; frame < 20000 && !world.IsVisible(UIPanelType::ActiveChatPanel); ++frame) {
    const AutoplayPlayer::Step step = world.player->Next(first);
    if (step.tap)
      ASSERT_TRUE(world.driver->Click(*step.tap));
    else
      world.driver->Step();
  }
  ASSERT_TRUE(world.IsVisible(UIPanelType::ActiveChatPanel));
  world.driver->Step(2);
  const engine::Node& chat =
      *world.scene.panelSystem->Find(UIPanelType::ActiveChatPanel)->GetNode().Find("Header");
  const auto rect = [&](const char* name) { return engine::NodeRect(*chat.FindRecursive(name)); };
  const engine::Rect header = engine::NodeRect(chat);
  const char* order[] = {"Back Button", "Member Icon", "Chat Name"};
  for (size_t i = 0; i + 1 < std::size(order); ++i)
    EXPECT_LE(rect(order[i]).Right(), rect(order[i + 1]).Left()) << order[i];
  EXPECT_LE(rect("Online Mark").Right(), rect("Status").Left());
  EXPECT_LE(rect("Chat Name").Left(), rect("Online Mark").Left());
  for (const char* name : {"Back Button", "Member Icon", "Chat Name", "Status"}) {
    EXPECT_GE(rect(name).Top(), header.Top()) << name;
    EXPECT_LE(rect(name).Bottom(), header.Bottom()) << name;
  }
}

TEST(MenuAndPhone, ThePhoneClockReadsTheDevicesHoursAndMinutes) {
  const double midnight = 63'902'822'400.0;  // a day's start in the device clock's seconds
  EXPECT_EQ(PhoneClock::ClockText(midnight), "00:00");
  EXPECT_EQ(PhoneClock::ClockText(midnight + 16 * 3600 + 45 * 60 + 59.9), "16:45");
  EXPECT_EQ(PhoneClock::ClockText(midnight + 23 * 3600 + 59 * 60), "23:59");
  EXPECT_EQ(PhoneClock::ClockText(midnight + 24 * 3600), "00:00");
}

}  // namespace
}  // namespace game::scenarios
