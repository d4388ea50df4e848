// Banners and marker paths in the real main scene: an incoming batch puts a banner over the
// in-person scene and lights the marks on the phone and messenger buttons; reading the chats
// from the chat list puts them out, and lights them again while another chat is unread.
#include <gtest/gtest.h>

#include "engine/device/platform.hpp"
#include "engine/device/test_backends.hpp"
#include "engine/headless/headless_driver.hpp"
#include "engine/save/save_store.hpp"
#include "engine/scene/node.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/core/actions/notification_actions.hpp"
#include "game/core/actions/ui_actions.hpp"
#include "game/core/main_manager.hpp"
#include "game/core/save_system.hpp"
#include "game/messenger/build_messenger_panels.hpp"
#include "game/messenger/chat_list_panels.hpp"
#include "game/scene/main_scene.hpp"
#include "game/ui/scene_slots.hpp"
#include "game/ui/ui_panel_system.hpp"
#include "notification_test_world.hpp"
#include "tests/engine/support/temp_folder.hpp"
#include "tests/game/messenger/messenger_test_support.hpp"

namespace game {
namespace {

class SceneWorld {
 public:
  explicit SceneWorld(const std::filesystem::path& folder)
      : services(engine::Platform::InstallTest()) {
    testing::ResetStaticSystems();
    MessengerSystem::ResetForTests();
    NotificationSystem::ResetForTests();
    SceneSlots::Clear();
    RegisterMessengerSceneSlots();
    RegisterNotificationSceneSlots();
    driver = std::make_unique<engine::HeadlessDriver>(0.125);
    store = std::make_unique<engine::SaveStore>(folder);
    GameContext context;
    context.Store = store.get();
    context.DeviceClock = &driver->DeviceClock();
    context.Engine = &driver->GetEngine();
    context.ResourcesRoot = testing::MessengerResources();
    MainManager::StartGame(context, [&](engine::Scene& s) {
      scene = BuildMainScene(s, testing::MessengerResources());
    });
    testing::LoadNotificationNames();
    driver->StepSeconds(2.0);  // past the launch splash
    GameStateSystem::SetCurrentState(GameState::Game);
    SaveSystem::OnChapterOpenLoad();
    driver->Step();
    banners = driver->GetScene().FindObjectOfType<NotificationSystemBehaviour>();
  }
  ~SceneWorld() {
    driver.reset();
    testing::ResetStaticSystems();
    MessengerSystem::ResetForTests();
    NotificationSystem::ResetForTests();
    LocalizationManager::SetResourceTextLoader(nullptr);
    SceneSlots::Clear();
  }

  engine::Node& Named(std::string_view path) const { return *driver->GetScene().Find(path); }
  bool Lit(std::string_view mark) const { return Named(mark).ActiveInHierarchy(); }
  bool Tap(engine::Node& node) {
    if (!driver->StepUntil([&] { return driver->IsReachable(node); }, 40)) return false;
    const bool clicked = driver->Click(node);
    driver->Step(2);
    return clicked;
  }
  engine::Node* ChatEntry(const std::string& chatName) const {
    for (ChatButton* entry : driver->GetScene().FindObjectsOfType<ChatButton>())
      if (entry->ChatName() == chatName) return &entry->GetNode();
    return nullptr;
  }

  engine::Platform::TestSet services;
  std::unique_ptr<engine::HeadlessDriver> driver;
  std::unique_ptr<engine::SaveStore> store;
  MainScene scene;
  NotificationSystemBehaviour* banners = nullptr;
};

constexpr const char* HudChatMark = "UI/HUD Screen/Phone Button/Chat Mark";
constexpr const char* HudBlogMark = "UI/HUD Screen/Phone Button/Blog Mark";
constexpr const char* PhoneChatMark = "UI/Mc Phone Panel/Phone/Messenger Button/Chat Mark";

TEST(NotificationsSceneTest, IncomingMessagesShowABannerAndLeadThroughThePhoneToTheChat) {
  engine::testing::TempFolder folder;
  SceneWorld world(folder.Path());
  ASSERT_NE(world.banners, nullptr);
  EXPECT_FALSE(world.Lit(HudChatMark));

  PublisherSubscriber::Publish(testing::Batch("mirelaChat.anna", {{"anna", "Ты где?"}}));
  PublisherSubscriber::Publish(testing::Batch("mirelaChat.lev", {{"lev", "Пирог остыл"}}));
  world.driver->Step();
  // The banner sits over the scene, under the HUD's buttons and clear of the speech box.
  NotificationObject* banner = world.banners->ShownBanner();
  ASSERT_NE(banner, nullptr);
  EXPECT_EQ(banner->settings.contentText->Text(), "Анна: Ты где?");
  const engine::Rect area = engine::NodeRect(banner->GetNode());
  EXPECT_GE(area.y, engine::NodeRect(world.Named("UI/HUD Screen/Phone Button")).y +
                        engine::NodeRect(world.Named("UI/HUD Screen/Phone Button")).height);
  EXPECT_LT(area.y + area.height, 960.0f);
  EXPECT_TRUE(world.banners->ShownBanner()->GetNode().ActiveInHierarchy());
  EXPECT_TRUE(world.Lit(HudChatMark));
  EXPECT_FALSE(world.Lit(HudBlogMark));

  // The way to the chats: phone, messenger, then each chat. The banners of the scene go with it
  // (the one on screen and the one waiting behind it); the marks lead on.
  ASSERT_TRUE(world.Tap(world.Named("UI/HUD Screen/Phone Button")));
  EXPECT_TRUE(world.Lit(PhoneChatMark));
  EXPECT_EQ(world.banners->ShownBanner(), nullptr);
  EXPECT_TRUE(world.banners->NotificationsInOrder().empty());
  ASSERT_TRUE(world.Tap(world.Named("UI/Mc Phone Panel/Phone/Messenger Button")));
  engine::Node* anna = world.ChatEntry("mirelaChat.anna");
  ASSERT_NE(anna, nullptr);
  ASSERT_TRUE(world.Tap(*anna));
  EXPECT_TRUE(world.Lit(HudChatMark)) << "another chat is still unread";
  EXPECT_TRUE(MessengerSystem::IsAnyDirtyChat());

  // The other chat read as its entry reads it.
  MessengerSystem::SetChatNotDirty("mirelaChat.lev");
  PublisherSubscriber::Publish(HideMarkerPathAction{SystemsTag::Chat});
  EXPECT_FALSE(world.Lit(HudChatMark));
  EXPECT_FALSE(world.Named(PhoneChatMark).ActiveSelf());
}

void Show(UIPanelType type) {
  ShowPanelAction show;
  show.PanelType = type;
  PublisherSubscriber::Publish(show);
}

void Notice(const char* text) {
  PublisherSubscriber::Publish(ShowSystemNotificationAction{"announcements", text});
}

TEST(NotificationsSceneTest, ABannerGoesWithTheScreenItIsShownOnAndKeepsBelowItsTitleBar) {
  engine::testing::TempFolder folder;
  SceneWorld world(folder.Path());
  const auto shownText = [&]() -> std::string {
    const NotificationObject* banner = world.banners->ShownBanner();
    return banner ? banner->settings.contentText->Text() : "";
  };
  const auto bannerTop = [&] {
    return engine::NodeRect(world.banners->ShownBanner()->GetNode()).y;
  };

  Notice("Над городом гроза");
  Notice("Тая рада, что ты вернулась");
  world.driver->Step(2);
  ASSERT_EQ(shownText(), "Над городом гроза");

  // The phone opens: the banners of the in-person scene go at once, long before their time, the
  // one waiting too.
  Show(UIPanelType::McPhonePanel);
  world.driver->Step(2);
  EXPECT_EQ(shownText(), "");
  EXPECT_TRUE(world.banners->NotificationsInOrder().empty());

  // Raised on the phone, a banner keeps below the phone's title and stays its time there.
  Notice("Тая в сети");
  world.driver->Step(2);
  ASSERT_EQ(shownText(), "Тая в сети");
  EXPECT_GE(bannerTop(), engine::NodeRect(world.Named("UI/Mc Phone Panel/Phone/Title")).Bottom());
  world.driver->StepSeconds(world.banners->settings.notificationShowTime + 0.25);
  EXPECT_EQ(shownText(), "");

  // Raised in the step that opens the chat list (as a story line and the next command are), it
  // is shown on the chat list, below its header.
  Notice("Двенадцать новых сообщений");
  Show(UIPanelType::MessengerPanel);
  world.driver->Step(3);
  ASSERT_EQ(shownText(), "Двенадцать новых сообщений");
  EXPECT_GE(bannerTop(), engine::NodeRect(world.Named("UI/Messenger Panel/Header")).Bottom());

  // Back to the scene: the banner goes; the next one sits under the HUD's buttons again.
  PublisherSubscriber::Publish(HidePanelAction{UIPanelType::MessengerPanel});
  world.driver->Step(2);
  EXPECT_EQ(shownText(), "");
  Notice("Снова дома");
  world.driver->Step(2);
  ASSERT_EQ(shownText(), "Снова дома");
  EXPECT_LT(bannerTop(), engine::NodeRect(world.Named("UI/Messenger Panel/Header")).Bottom());
  EXPECT_GE(bannerTop(), engine::NodeRect(world.Named("UI/HUD Screen/Phone Button")).Bottom());
}

}  // namespace
}  // namespace game
