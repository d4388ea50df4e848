// Banners: what each notice shows, one banner at a time for its show time, only in the Game
// state, and the queue stashed when the game is saved or goes to the background.
#include <gtest/gtest.h>

#include "engine/headless/headless_driver.hpp"
#include "engine/log/capture_sink.hpp"
#include "engine/ui/opacity_group.hpp"
#include "game/core/actions/core_actions.hpp"
#include "game/core/save_keys.hpp"
#include "notification_test_world.hpp"

namespace game {
namespace {

using testing::BannerWorld;
using testing::Batch;

struct NoticeCase {
  const char* name;
  std::function<void()> publish;
  const char* shown;
  bool wraps;
};

TEST(NotificationBannerTest, EachNoticeShowsItsWorldSourceAndBody) {
  const std::vector<NoticeCase> cases = {
      {"messages: chat title and the first line only",
       [] {
         PublisherSubscriber::Publish(
             Batch("mirelaChat.anna", {{"anna", "Ты где?"}, {"anna", "Ау!"}}));
       },
       "Телефон|Мессенджер: Анна|Анна: Ты где?", false},
      {"messages in a group chat",
       [] {
         PublisherSubscriber::Publish(Batch("mirelaChat.anna.lev", {{"lev", "Привет всем"}}));
       },
       "Телефон|Мессенджер: Анна и Лев|Лев: Привет всем", false},
      {"relationships",
       [] {
         PublisherSubscriber::Publish(
             ShowSystemNotificationAction{"relationships", "Анна запомнит это."});
       },
       "Мир|Отношения|Анна запомнит это.", true},
      {"warnings",
       [] {
         PublisherSubscriber::Publish(ShowSystemNotificationAction{"warnings", "Осторожно."});
       },
       "Мир|Предупреждение|Осторожно.", true},
      {"messenger call to act",
       [] {
         PublisherSubscriber::Publish(ShowSystemNotificationAction{"messenger", "Напиши Льву."});
       },
       "Мир|Действуй|Напиши Льву.", true},
      {"announcements",
       [] {
         PublisherSubscriber::Publish(
             ShowSystemNotificationAction{"announcements", "Глава открыта."});
       },
       "Мир|Оповещение|Глава открыта.", true},
      {"a type the game does not know",
       [] {
         PublisherSubscriber::Publish(ShowSystemNotificationAction{"weather", "Дождь."});
       },
       "Мир||Дождь.", true},
      {"types compare case by case",
       [] {
         PublisherSubscriber::Publish(ShowSystemNotificationAction{"Warnings", "Тихо."});
       },
       "Мир||Тихо.", true},
      {"a blog comment keeps the name as written",
       [] {
         CommentsForm comment;
         comment.MemberName = "@reader_7";
         comment.CommentText = "Очень жду продолжения";
         PublisherSubscriber::Publish(ShowAddedPublicationCommentAction{comment});
       },
       "Телефон|Блог|@reader_7: Очень жду продолжения", false},
  };
  for (const NoticeCase& c : cases) {
    SCOPED_TRACE(c.name);
    BannerWorld world("notice");
    c.publish();
    world.Driver().Step();
    EXPECT_EQ(world.Shown(), c.shown);
    ASSERT_NE(world.banners->ShownBanner(), nullptr);
    EXPECT_EQ(world.banners->ShownBanner()->settings.contentText->Wrapping(), c.wraps);
  }
}

TEST(NotificationBannerTest, AOneLineBodyTooLongForTheBannerEndsInAnEllipsis) {
  BannerWorld world("long");
  const std::string longLine(400, 'w');
  PublisherSubscriber::Publish(Batch("mirelaChat.anna", {{"anna", "Слушай " + longLine}}));
  world.Driver().Step();
  ASSERT_NE(world.banners->ShownBanner(), nullptr);
  const engine::Label& body = *world.banners->ShownBanner()->settings.contentText;
  EXPECT_EQ(body.Text().rfind("Анна: Слушай w", 0), 0u) << body.Text();
  EXPECT_EQ(body.Text().substr(body.Text().size() - 3), "…");
  EXPECT_LE(body.PreferredWidth(), engine::NodeRect(body.GetNode()).width);

  // A wrapped body is shown whole.
  world.Driver().StepSeconds(2.5);
  PublisherSubscriber::Publish(ShowSystemNotificationAction{"warnings", longLine});
  world.Driver().Step();
  ASSERT_NE(world.banners->ShownBanner(), nullptr);
  EXPECT_EQ(world.banners->ShownBanner()->settings.contentText->Text(), longLine);
}

TEST(NotificationBannerTest, ANoticeWithoutTextAndAnEmptyBatchShowNothing) {
  BannerWorld world("empty");
  PublisherSubscriber::Publish(ShowSystemNotificationAction{"warnings", ""});
  PublisherSubscriber::Publish(Batch("mirelaChat.anna", {}));
  world.Driver().Step();
  EXPECT_EQ(world.Shown(), "");
  EXPECT_TRUE(world.banners->NotificationsInOrder().empty());
  EXPECT_FALSE(world.banners->IsShowingStarted());
}

TEST(NotificationBannerTest, AKindOfBannerTheGameDoesNotKnowIsAnErrorLine) {
  BannerWorld world("kind");
  engine::ScopedLogCapture log;
  PublisherSubscriber::Publish(ShowSystemNotificationAction{"warnings", "Осторожно."});
  EXPECT_FALSE(log->Contains("there is no kind of banner"));
  PublisherSubscriber::Publish(ShowSystemNotificationAction{"warnigns", "Осторожно."});
  EXPECT_TRUE(
      log->Contains(engine::LogLevel::Error, "Notification: there is no kind of banner warnigns"));
}

TEST(NotificationBannerTest, BannersFollowOneAnotherEachForItsShowTime) {
  BannerWorld world("sequence");
  PublisherSubscriber::Publish(Batch("mirelaChat.anna", {{"anna", "Первое"}}));
  PublisherSubscriber::Publish(Batch("mirelaChat.lev", {{"lev", "Второе"}, {"lev", "ещё"}}));
  PublisherSubscriber::Publish(Batch("mirelaChat.anna", {{"anna", "Третье"}}));
  EXPECT_EQ(world.banners->NotificationsInOrder().size(), 3u);

  struct Sample {
    double at;  // seconds since the first notice
    const char* shown;
  };
  const Sample samples[] = {
      {0.125, "Анна: Первое"},
      {2.375, "Анна: Первое"},
      {2.625, "Лев: Второе"},
      {4.875, "Лев: Второе"},
      {5.125, "Анна: Третье"},
      {7.375, "Анна: Третье"},
      {7.625, ""},
      {12.0, ""},
  };
  double now = 0.0;
  for (const Sample& sample : samples) {
    world.Driver().StepSeconds(sample.at - now);
    now = sample.at;
    SCOPED_TRACE(sample.at);
    const std::string shown = world.Shown();
    EXPECT_EQ(shown.empty() ? "" : shown.substr(shown.rfind('|') + 1), sample.shown);
    EXPECT_EQ(world.BannerCount(), std::string(sample.shown).empty() ? 0u : 1u);
  }
  EXPECT_TRUE(world.banners->NotificationsInOrder().empty());
  EXPECT_FALSE(world.banners->IsShowingStarted());

  // The loop starts again for the next notice.
  PublisherSubscriber::Publish(ShowSystemNotificationAction{"warnings", "Снова"});
  world.Driver().Step();
  EXPECT_EQ(world.Shown(), "Мир|Предупреждение|Снова");
}

TEST(NotificationBannerTest, BannersWaitForTheGameStateAndHideOutsideIt) {
  BannerWorld world("menu");
  GameStateSystem::SetCurrentState(GameState::Menu);
  PublisherSubscriber::Publish(ShowSystemNotificationAction{"announcements", "Ждёт игры"});
  world.Driver().StepSeconds(10.0);
  EXPECT_EQ(world.Shown(), "");
  EXPECT_EQ(world.banners->NotificationsInOrder().size(), 1u);

  GameStateSystem::SetCurrentState(GameState::Game);
  world.Driver().Step();
  EXPECT_EQ(world.Shown(), "Мир|Оповещение|Ждёт игры");
  auto* area = world.banners->settings.notificationsRoot->GetComponent<engine::OpacityGroup>();
  ASSERT_NE(area, nullptr);
  EXPECT_EQ(area->Alpha(), 1.0f);

  // Leaving for the chapter-complete screen: the banner is out of sight, then back.
  GameStateSystem::SetCurrentState(GameState::ChapterComplete);
  world.Driver().Step();
  EXPECT_EQ(area->Alpha(), 0.0f);
  EXPECT_FALSE(area->blocksRaycasts);
  GameStateSystem::SetCurrentState(GameState::Game);
  world.Driver().Step();
  EXPECT_EQ(area->Alpha(), 1.0f);
}

TEST(NotificationBannerTest, TheQueueIsStashedOnSaveAndOnLeavingAndKeepsShowingAfterwards) {
  BannerWorld world("stash");
  GameStateSystem::SetCurrentState(GameState::Menu);
  PublisherSubscriber::Publish(ShowSystemNotificationAction{"warnings", "Один"});
  PublisherSubscriber::Publish(ShowSystemNotificationAction{"warnings", "Два"});
  PublisherSubscriber::Publish<SaveGameDataAction>();
  const std::vector<NotificationForm> two = {{"Мир", "Предупреждение", "Один"},
                                             {"Мир", "Предупреждение", "Два"}};
  EXPECT_EQ(NotificationSystem::StashedNotificationsList(), two);

  // Going to the background replaces the stash with the queue as it is then.
  GameStateSystem::SetCurrentState(GameState::Game);
  world.Driver().StepSeconds(3.0);  // "Один" was shown and closed
  PublisherSubscriber::Publish<BecomeOfflineAction>();
  PublisherSubscriber::Publish<BecomeOnlineAction>();
  EXPECT_EQ(NotificationSystem::StashedNotificationsList(), std::vector<NotificationForm>{two[1]});
  EXPECT_EQ(world.Shown(), "Мир|Предупреждение|Два");
  world.Driver().StepSeconds(3.0);
  EXPECT_EQ(world.Shown(), "");

  // An empty queue leaves the stash as it was.
  PublisherSubscriber::Publish<BecomeOfflineAction>();
  EXPECT_EQ(NotificationSystem::StashedNotificationsList(), std::vector<NotificationForm>{two[1]});
  // The stash's own setter leaves a stash that holds banners alone.
  NotificationSystem::SetStashedNotificationsList(two);
  EXPECT_EQ(NotificationSystem::StashedNotificationsList(), std::vector<NotificationForm>{two[1]});
}

TEST(NotificationBannerTest, TheStashIsSavedUnderItsKeyAndTheNextLaunchDeletesIt) {
  const std::vector<NotificationForm> stash = {{"Телефон", "Блог", "@a: Класс"}};
  {
    BannerWorld world("saved");
    NotificationSystem::RegisterSaveParticipant();
    NotificationSystem::SaveCurrentNotificationList(stash);
    SaveSystem::SaveGameState();
    EXPECT_EQ(world.ReadBack().Load<std::vector<NotificationForm>>(
                  SaveKeys::NotificationSaveStashedNotificationsList, {}),
              stash);
  }
  BannerWorld next("saved-next");
  NotificationSystem::RegisterSaveParticipant();
  next.Store().Save(SaveKeys::NotificationSaveStashedNotificationsList, stash);
  next.Store().SaveJson("unrelated", nlohmann::json(1));
  SaveSystem::OnChapterOpenLoad();
  EXPECT_TRUE(NotificationSystem::IsInitialized());
  EXPECT_FALSE(next.ReadBack().Exists(SaveKeys::NotificationSaveStashedNotificationsList));
  EXPECT_TRUE(NotificationSystem::StashedNotificationsList().empty());
  EXPECT_TRUE(NotificationSystem::AreLoadedNotifications());

  // The first resume takes over the (empty) loaded list; later resumes leave the queue alone.
  GameStateSystem::SetCurrentState(GameState::Menu);
  PublisherSubscriber::Publish(ShowSystemNotificationAction{"warnings", "До продолжения"});
  PublisherSubscriber::Publish(ResumeStoryAction{});
  EXPECT_FALSE(NotificationSystem::AreLoadedNotifications());
  EXPECT_TRUE(next.banners->NotificationsInOrder().empty());
  PublisherSubscriber::Publish(ShowSystemNotificationAction{"warnings", "После"});
  PublisherSubscriber::Publish(ResumeStoryAction{});
  GameStateSystem::SetCurrentState(GameState::Game);
  next.Driver().Step();
  EXPECT_EQ(next.Shown(), "Мир|Предупреждение|После");
  EXPECT_EQ(next.BannerCount(), 1u);
}

TEST(NotificationBannerTest, ADamagedStashRecordReadsAsEmptyFields) {
  const auto form =
      nlohmann::json::parse(R"({"SystemName": "Мир", "SubSystemName": 3})").get<NotificationForm>();
  EXPECT_EQ(form, (NotificationForm{"Мир", "", ""}));
  EXPECT_THROW(nlohmann::json(7).get<NotificationForm>(), nlohmann::json::exception);
}

// Copies of the banner system and of a banner (each a template's instance) keep every setting they
// were given, and start with no queue and no banner on screen.
TEST(BannersCopy, AnInstanceKeepsEverySetting) {
  engine::HeadlessDriver driver;
  engine::Scene& scene = driver.GetScene();
  engine::Node& outside = scene.CreateNode("Outside");
  outside.SetActive(false);  // the copies stay asleep
  const auto label = [&](const char* name) {
    return &outside.CreateChild(name).AddComponent<engine::Label>();
  };
  const NotificationObject* bannerTemplate =
      &outside.CreateChild("Banner").AddComponent<NotificationObject>();
  std::unique_ptr<engine::Node> source = engine::Node::CreateTemplate("Banners");
  auto& banners = source->AddComponent<NotificationSystemBehaviour>();
  NotificationSystemBehaviour::Settings& set = banners.settings;
  set.notificationsRoot = &outside.CreateChild("Root");
  set.notificationTemplate = bannerTemplate;
  set.notificationShowTime = 4.0f;
  set.holdBanners = [] { return true; };
  set.currentScreen = [] { return NotificationSystemBehaviour::Screen{{}, 321.0f}; };
  set.bannerTop = 150.0f;
  auto& banner = source->AddComponent<NotificationObject>();
  banner.settings.systemNameText = label("System Name");
  banner.settings.subSystemNameText = label("Sub System Name");
  banner.settings.contentText = label("Content");

  const NotificationSystemBehaviour& copy = scene.Instantiate(banners, &outside);
  const NotificationSystemBehaviour::Settings& got = copy.settings;
  EXPECT_EQ(got.notificationsRoot, set.notificationsRoot);
  EXPECT_EQ(got.notificationTemplate, bannerTemplate);
  EXPECT_EQ(got.notificationShowTime, 4.0f);
  ASSERT_TRUE(got.holdBanners);
  EXPECT_TRUE(got.holdBanners());
  ASSERT_TRUE(got.currentScreen);
  EXPECT_EQ(got.currentScreen().titleBarBottom, 321.0f);
  EXPECT_EQ(got.bannerTop, 150.0f);
  EXPECT_TRUE(copy.NotificationsInOrder().empty());
  EXPECT_EQ(copy.ShownBanner(), nullptr);
  const NotificationObject& bannerCopy = scene.Instantiate(banner, &outside);
  EXPECT_EQ(bannerCopy.settings.systemNameText, banner.settings.systemNameText);
  EXPECT_EQ(bannerCopy.settings.subSystemNameText, banner.settings.subSystemNameText);
  EXPECT_EQ(bannerCopy.settings.contentText, banner.settings.contentText);
  EXPECT_FALSE(bannerCopy.IsClosed());
}

}  // namespace
}  // namespace game
