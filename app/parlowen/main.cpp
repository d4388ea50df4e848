#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <iostream>
#include <memory>
#include <optional>
#include <system_error>

#include "app/parlowen/gallery.hpp"
#include "app/parlowen/options.hpp"
#include "app/parlowen/script.hpp"
#include "app/parlowen/session.hpp"
#ifdef PARLOWEN_HAS_GAME
#include "app/parlowen/game_autoplay_actor.hpp"
#include "app/parlowen/transcript_feed.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/core/game_services.hpp"
#include "game/core/main_manager.hpp"
#include "game/scene/autoplay_player.hpp"
#include "game/scene/main_scene.hpp"
#endif
#include "engine/device/paths.hpp"
#include "engine/device/platform.hpp"
#include "engine/log/file_sink.hpp"
#include "engine/log/log.hpp"
#include "engine/sdl/frontend.hpp"
#include "engine/sdl/sdl_runtime.hpp"

namespace {

// The resources built beside the program: <prefix>/bin/parlowen and <prefix>/Resources.
std::filesystem::path DefaultResources() {
  std::error_code error;
  const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return {};
  const auto candidate = program.parent_path().parent_path() / "Resources";
  return std::filesystem::is_directory(candidate, error) ? candidate : std::filesystem::path{};
}

// Warnings and errors of the engine log also reach the terminal, after the file.
class StandardErrorSink : public engine::LogSink {
 public:
  void Write(const engine::LogEntry& entry) override {
    if (entry.Level == engine::LogLevel::Information) return;
    std::cerr << "parlowen: " << engine::ToString(entry.Level) << ": " << entry.Text << '\n';
  }
};

void InstallLog(const parlowen::Options& options) {
  const std::filesystem::path folder =
      options.DataDirectory.empty() ? engine::DefaultLogDirectory() : options.DataDirectory / "logs";
  auto file = std::make_shared<engine::FileSink>(folder / "parlowen.log");
  if (file->IsOpen()) engine::Log::AddSink(file);
  engine::Log::AddSink(std::make_shared<StandardErrorSink>());
}

#ifdef PARLOWEN_HAS_GAME
// The scene's own automatic player walks the menus and plays the chapters: it names the tap,
// the actor delivers it and keeps the run's books (answers taken, waits moving on, the end).
class MenuAndStoryActor : public parlowen::AutoplayActor {
 public:
  MenuAndStoryActor(const game::MainScene& scene, engine::sdl::Frontend& frontend, parlowen::AutoplayTracker& tracker)
      : player_(scene, frontend.GetEngine().Events()), tracker_(tracker) {}

  void Act(engine::sdl::Frontend& frontend, parlowen::ChoicePolicy& policy, parlowen::Transcript& transcript) override {
    const game::AutoplayPlayer::Step step = player_.Next([&policy](size_t count) { return policy.Pick(count); });
    waitShown_ = step.waitShown;
    // A countdown on the screen that moves is a wait, not a stuck game.
    if (step.waitMoved) tracker_.OnProgress(frontend.GetEngine().GetTime().GameTime());
    if (step.campaignOver) tracker_.OnEnding();
    if (step.chosen >= 0) {
      // The chat's and the blog's offers reach the transcript with the story's record.
      if (step.choiceMode == game::StoryMode::InPerson)
        transcript.Choices(game::ToString(game::StoryMode::InPerson), step.choices);
      transcript.Choose(step.chosen);
    }
    if (step.tap) frontend.Tap(engine::NodeRect(*step.tap).Center());
  }

  // A journey, a generic timer or a queued post counting down on the screen (not once it is over).
  bool WaitShown() const { return waitShown_; }

 private:
  game::AutoplayPlayer player_;
  parlowen::AutoplayTracker& tracker_;
  bool waitShown_ = false;
};
#endif

}  // namespace

int main(int argc, char** argv) {
  const auto started = std::chrono::steady_clock::now();
  auto parsed = parlowen::ParseCommandLine(argc, argv, std::cout, std::cerr);
  if (!parsed.Run) return parsed.ExitCode;
  parlowen::Options& options = *parsed.Run;

  std::vector<parlowen::ScriptStep> steps;
  if (!options.Script.empty()) {
    try {
      steps = parlowen::LoadScript(options.Script);
    } catch (const parlowen::ScriptError& error) {
      std::cerr << "parlowen: " << error.what() << '\n';
      return 2;
    }
  }
  if (options.Resources.empty()) options.Resources = DefaultResources();

  bool scripted = !options.Script.empty() || options.Autoplay;
  // A screenshot on its own is drawn offscreen: no window needed.
  bool window = !options.Headless && (scripted || options.Screenshot.empty());
  if (window && !engine::sdl::DisplayConfigured()) {
    window = false;
    if (!scripted && options.Screenshot.empty() && !options.Gallery) {
      options.Autoplay = scripted = true;
      std::cerr << "parlowen: no display found: playing headless with --autoplay\n";
    }
  }
  if (!window && !options.Autoplay && options.Script.empty() && options.Screenshot.empty()) {
    // Headless with nothing to do would never end: play.
    options.Autoplay = scripted = true;
    std::cerr << "parlowen: headless: playing with --autoplay\n";
  }

  InstallLog(options);
  engine::sdl::FrontendSettings settings;
  settings.Window = window;
  settings.Resources = options.Resources;
  settings.Audio = window;
  std::string error;
  auto frontend = engine::sdl::Frontend::Create(settings, error);
  if (!frontend) {
    std::cerr << "parlowen: cannot open a window: " << error << "\nparlowen: use --headless to run without one\n";
    return 2;
  }

  engine::Platform::InstallDesktop(
      options.DataDirectory.empty() ? engine::DefaultDataDirectory() : options.DataDirectory,
      frontend->GetMonotonicClock());
  engine::Platform::SetClock(frontend->GetDeviceClock());

  parlowen::Session session(*frontend, options, std::cout, std::cerr);
  session.SetQuitOnBack(true);
#ifdef PARLOWEN_HAS_GAME
  // Listening before the game starts, so that the transcript has its very first events.
  std::optional<parlowen::TranscriptFeed> feed;
  if (scripted) {
    feed.emplace(session.GetTranscript(), session.Tracker(), frontend->GetEngine().GetTime());
  }
#endif

  bool gameBuilt = false;
  std::optional<parlowen::GalleryAssets> galleryAssets;
  if (options.Gallery) {
    galleryAssets.emplace();
    parlowen::BuildGallery(frontend->GetScene(), *galleryAssets);
  } else {
#ifdef PARLOWEN_HAS_GAME
    std::error_code missing;
    gameBuilt = std::filesystem::is_directory(options.Resources / "Chapters", missing);
#endif
    if (!gameBuilt) parlowen::BuildPlaceholder(frontend->GetScene(), options.Resources);
  }
#ifdef PARLOWEN_HAS_GAME
  game::MainScene mainScene;
  if (gameBuilt) {
    game::GameContext context;
    context.Engine = &frontend->GetEngine();
    context.ResourcesRoot = options.Resources;
    game::MainManager::StartGame(context, [&](engine::Scene& scene) {
      mainScene = game::BuildMainScene(scene, options.Resources);
    });
  }
#endif

#ifdef PARLOWEN_HAS_GAME
  parlowen::GameAutoplayActor actor;
  std::optional<MenuAndStoryActor> gameActor;
  if (gameBuilt) gameActor.emplace(mainScene, *frontend, session.Tracker());
  if (scripted) session.SetActor(gameActor ? static_cast<parlowen::AutoplayActor*>(&*gameActor) : &actor);
  if (feed && gameActor) {
    // Away while a countdown runs on the screen; once it is over the player takes it on.
    session.SetWaitProbe({[&gameActor] { return gameActor->WaitShown(); }, [&feed] { return feed->TakeNotifiedWait(); }});
  }
#endif
  int code = 0;
  if (!options.Script.empty()) {
    code = session.RunScript(steps);
  } else if (options.Autoplay) {
    code = session.RunAutoplay();
  } else if (!window) {
    code = session.RunScreenshot();
  } else {
    code = session.RunInteractive();
  }
  if (const auto firstDraw = frontend->FirstDrawTime()) {
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(*firstDraw - started).count();
    std::cerr << "parlowen: first frame drawn " << elapsed << " ms after start, " << frontend->FramesDrawn()
              << " frames drawn\n";
  }
  return code;
}
