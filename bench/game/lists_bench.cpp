// Frames of the long lists on the real panels of the main scene: the open chat, the story log
// and a post's comments with 10, 1,000 and 10,000 entries. One frame (Engine::RunFrame through the
// headless driver) per iteration; the world is built once per process, as the game builds it.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/device/platform.hpp"
#include "engine/device/test_backends.hpp"
#include "engine/headless/headless_driver.hpp"
#include "engine/save/save_store.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/scroll_view.hpp"
#include "game/blog/blog_panel_data.hpp"
#include "game/blog/blog_system.hpp"
#include "game/blog/publication_data.hpp"
#include "game/blog/publication_preview_panel.hpp"
#include "game/core/actions/messenger_actions.hpp"
#include "game/core/actions/ui_actions.hpp"
#include "game/core/bus/publisher_subscriber.hpp"
#include "game/core/game_services.hpp"
#include "game/core/game_state_system.hpp"
#include "game/core/main_manager.hpp"
#include "game/core/types/open_chat_data.hpp"
#include "game/messenger/active_chat_panel.hpp"
#include "game/messenger/chat_data.hpp"
#include "game/messenger/messenger_system.hpp"
#include "game/scene/main_scene.hpp"
#include "game/storylog/story_log_system.hpp"
#include "game/ui/ui_panel.hpp"
#include "game/ui/ui_panel_system.hpp"

namespace {

constexpr double Frame = 1.0 / 60.0;

// A fresh folder under the system's temporary folder, removed with its contents when the process
// ends.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "parlowen-lists-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
      std::perror("lists_bench: no scratch folder for the game's data");
      std::exit(1);
    }
    path_ = pattern;
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// The game's main scene over a data folder of its own, started as the game starts it.
class GameWorld {
 public:
  static GameWorld& Get() {
    // The world is kept to the end of the process (the game's systems are process-wide); its
    // folder, made first, goes at exit.
    static ScratchFolder folder;
    static GameWorld* world = new GameWorld(folder.Path());
    return *world;
  }

  engine::HeadlessDriver& Driver() { return *driver_; }
  game::UIPanel* Panel(game::UIPanelType type) const { return scene_.panelSystem->Find(type); }

  void Show(game::UIPanelType type, std::any data = {}) {
    game::ShowPanelAction show;
    show.PanelType = type;
    show.Data = std::move(data);
    game::PublisherSubscriber::Publish(show);
  }
  void Hide(game::UIPanelType type) {
    game::PublisherSubscriber::Publish(game::HidePanelAction{type});
    driver_->Step(30);
  }

 private:
  explicit GameWorld(const std::filesystem::path& data)
      : services_(engine::Platform::InstallTest()), data_(data) {
    driver_ = std::make_unique<engine::HeadlessDriver>(Frame);
    store_ = std::make_unique<engine::SaveStore>(data_);
    game::GameContext context;
    context.Store = store_.get();
    context.DeviceClock = &driver_->DeviceClock();
    context.Engine = &driver_->GetEngine();
    context.ResourcesRoot = PARLOWEN_BENCH_RESOURCES;
    game::MainManager::StartGame(context, [&](engine::Scene& scene) {
      scene_ = game::BuildMainScene(scene, PARLOWEN_BENCH_RESOURCES);
    });
    driver_->StepSeconds(2.0);  // past the launch splash
    game::GameStateSystem::SetCurrentState(game::GameState::Game);
    game::MessengerSystem::Initialize();
    driver_->Step();
  }

  engine::Platform::TestSet services_;
  std::filesystem::path data_;
  std::unique_ptr<engine::HeadlessDriver> driver_;
  std::unique_ptr<engine::SaveStore> store_;
  game::MainScene scene_;
};

std::string NumberedText(int i) {
  // Lines of a few lengths, so that bubbles wrap to one, two or three lines.
  static const char* const texts[] = {
      " Привет!", " Ты уже в городе? Я жду на площади у фонтана.",
      " Зайдёшь вечером на чай? Я испекла пирог, и мне очень хочется услышать, как ты жила все "
      "эти семь лет."};
  return texts[i % 3] + std::string(" #") + std::to_string(i);
}

// A chat of `count` entries: the contact and the protagonist in turn, a divider now and then.
std::string FillChat(int count) {
  const std::string name = "mirelaChat.bench" + std::to_string(count);
  game::ChatData record;
  record.ChapterIndex = 0;
  for (int i = 0; i < count; ++i) {
    // A minute apart, so that every bubble has its time stamp.
    const double arrivedAt = 60.0 * i;
    if (i % 25 == 24)
      record.MessagesData.push_back({game::ChatEntries::Divider, arrivedAt});
    else
      record.MessagesData.push_back({{i % 2 ? "mirela" : "anna", NumberedText(i)}, arrivedAt});
  }
  game::ChatHoldersMap chats;
  game::ChatHolderData holder;
  holder.ChatDataList.push_back(std::move(record));
  chats.GetOrAdd(name) = std::move(holder);
  game::MessengerSystem::SetChatHoldersDictionary(std::move(chats));
  return name;
}

void OpenChat(GameWorld& world, const std::string& chat) {
  world.Show(game::UIPanelType::ActiveChatPanel, game::OpenChatData{chat, false});
}

// The open chat when nothing happens in it.
void BM_ChatIdleFrame(benchmark::State& state) {
  GameWorld& world = GameWorld::Get();
  OpenChat(world, FillChat(static_cast<int>(state.range(0))));
  world.Driver().Step(30);
  for (auto _ : state) world.Driver().Step();
  world.Hide(game::UIPanelType::ActiveChatPanel);
}
BENCHMARK(BM_ChatIdleFrame)->Arg(10)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// A frame of the open chat in which only colours change (the typing indicator's dots, a bubble
// fading in): drawn again, nothing laid out again.
void BM_ChatColourFrame(benchmark::State& state) {
  GameWorld& world = GameWorld::Get();
  OpenChat(world, FillChat(static_cast<int>(state.range(0))));
  world.Driver().Step(30);
  auto* chat =
      dynamic_cast<game::ActiveChatPanel*>(world.Panel(game::UIPanelType::ActiveChatPanel));
  if (!chat || !chat->settings.chatNameText) {
    state.SkipWithError("the chat did not open");
    return;
  }
  engine::Label& name = *chat->settings.chatNameText;
  const engine::Color shown = name.GetColor();
  int turn = 0;
  for (auto _ : state) {
    name.SetColor(shown.WithAlpha(turn++ % 2 ? 1.0f : 0.5f));
    world.Driver().Step();
  }
  name.SetColor(shown);
  world.Hide(game::UIPanelType::ActiveChatPanel);
}
BENCHMARK(BM_ChatColourFrame)->Arg(10)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The frame that opens the chat with its history.
void BM_ChatOpen(benchmark::State& state) {
  GameWorld& world = GameWorld::Get();
  const std::string chat = FillChat(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    OpenChat(world, chat);
    world.Driver().Step();
    state.PauseTiming();
    world.Hide(game::UIPanelType::ActiveChatPanel);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ChatOpen)->Arg(10)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The open chat scrolled upwards from its newest entry, 40 units a frame (a steady flick).
void BM_ChatScrollFrame(benchmark::State& state) {
  GameWorld& world = GameWorld::Get();
  OpenChat(world, FillChat(static_cast<int>(state.range(0))));
  world.Driver().Step(30);
  auto* chat =
      dynamic_cast<game::ActiveChatPanel*>(world.Panel(game::UIPanelType::ActiveChatPanel));
  if (!chat || !chat->settings.chatScroll) {
    state.SkipWithError("the chat did not open");
    return;
  }
  for (auto _ : state) {
    chat->settings.chatScroll->SetVelocity({0.0f, 40.0f / static_cast<float>(Frame)});
    world.Driver().Step();
  }
  world.Hide(game::UIPanelType::ActiveChatPanel);
}
BENCHMARK(BM_ChatScrollFrame)->Arg(10)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// A new entry placed in the open chat (a picture from the contact, placed at once) and the frame
// after it. The chat goes back to its size every few entries, outside the timing.
void BM_ChatAppend(benchmark::State& state) {
  GameWorld& world = GameWorld::Get();
  const int count = static_cast<int>(state.range(0));
  const std::string chat = FillChat(count);
  OpenChat(world, chat);
  world.Driver().Step(30);
  int placed = 0;
  for (auto _ : state) {
    game::PublisherSubscriber::Publish(game::PlaceChatImageAction{chat, "anna", "cup_photo"});
    world.Driver().Step();
    if (++placed % 20 == 0) {
      state.PauseTiming();
      world.Hide(game::UIPanelType::ActiveChatPanel);
      FillChat(count);
      OpenChat(world, chat);
      world.Driver().Step(30);
      state.ResumeTiming();
    }
  }
  world.Hide(game::UIPanelType::ActiveChatPanel);
}
BENCHMARK(BM_ChatAppend)->Arg(10)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The story log panel open on `count` lines when nothing happens.
void BM_StoryLogIdleFrame(benchmark::State& state) {
  GameWorld& world = GameWorld::Get();
  const int count = static_cast<int>(state.range(0));
  game::StoryLogSystem::ClearStoryLog();
  std::vector<game::LogLine> lines;
  for (int i = 0; i < count; ++i) {
    game::LogLine line;
    line.LineType = i % 7 == 6 ? game::StoryLogLineType::Choice : game::StoryLogLineType::Line;
    line.MessageForm = {i % 3 ? "anna" : "", NumberedText(i)};
    lines.push_back(std::move(line));
  }
  game::StoryLogSystem::SetStoryLogList(lines);
  game::StoryLogSystem::LoadStoryLog();
  world.Show(game::UIPanelType::StoryLogPanel);
  world.Driver().Step(60);  // past the fade-in
  for (auto _ : state) world.Driver().Step();
  world.Hide(game::UIPanelType::StoryLogPanel);
  game::StoryLogSystem::ClearStoryLog();
}
BENCHMARK(BM_StoryLogIdleFrame)->Arg(10)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// Three published posts with 10, 1,000 and 10,000 comments (every fifth with a reply); the blog
// takes its list of posts once.
std::string PostWithComments(int count) {
  static const bool published = [] {
    std::vector<game::PublicationData> posts;
    for (int size : {10, 1000, 10000}) {
      game::PublicationData post;
      post.PublicationName = "Пост " + std::to_string(size);
      post.PublicationContentText = {"Первая строка поста.", "Вторая строка поста."};
      for (int i = 0; i < size; ++i) {
        game::CommentsForm comment{post.PublicationName, "@reader" + std::to_string(i % 40), i % 6,
                                   NumberedText(i)};
        if (i % 5 == 4)
          comment.ChildComments.push_back({post.PublicationName, "@mirela", 0, " Спасибо!"});
        post.PostedCommentsList.push_back(std::move(comment));
      }
      posts.push_back(std::move(post));
    }
    game::BlogSystem::SetPublicationsList(posts);
    return true;
  }();
  (void)published;
  return "Пост " + std::to_string(count);
}

// A published post open on its comments when nothing happens.
void BM_CommentsIdleFrame(benchmark::State& state) {
  GameWorld& world = GameWorld::Get();
  const int count = static_cast<int>(state.range(0));
  const std::string name = PostWithComments(count);
  world.Show(game::UIPanelType::PublicationPreviewPanel, game::OpenPostPreviewPanelData{name});
  world.Driver().Step(30);
  const auto* panel = dynamic_cast<const game::PublicationPreviewPanel*>(
      world.Panel(game::UIPanelType::PublicationPreviewPanel));
  if (!panel || !panel->IsVisible() || panel->Comments().size() != static_cast<size_t>(count)) {
    state.SkipWithError("the post did not open with its comments");
    return;
  }
  for (auto _ : state) world.Driver().Step();
  world.Hide(game::UIPanelType::PublicationPreviewPanel);
}
BENCHMARK(BM_CommentsIdleFrame)->Arg(10)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
