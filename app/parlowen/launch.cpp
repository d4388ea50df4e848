/*
 * Carries a run from its parsed options to its exit code. PlanLaunch decides about the window and
 * autoplay without touching anything, and Launch writes that decision back into the options before
 * the rest reads them. Launch then sets up the log, the frontend, the platform services, the
 * session and the scene in that order, as the later ones use the earlier. One of the session's
 * four ways to run takes over until the end, after which the window placement is saved and the
 * time of the first frame reported. Mistakes found before the session exists end the run with
 * WrongInput.
 */
#include "app/parlowen/launch.hpp"

#include <chrono>
#include <memory>
#include <optional>
#include <system_error>

#include "app/parlowen/content_watch.hpp"
#include "app/parlowen/gallery.hpp"
#include "app/parlowen/resources_location.hpp"
#include "app/parlowen/script.hpp"
#include "app/parlowen/session.hpp"
#include "app/parlowen/story_actor.hpp"
#include "app/parlowen/story_text.hpp"
#include "app/parlowen/terminal_chooser.hpp"
#include "app/parlowen/transcript_feed.hpp"
#include "engine/device/espeak_speech.hpp"
#include "engine/device/paths.hpp"
#include "engine/device/platform.hpp"
#include "engine/log/file_sink.hpp"
#include "engine/log/log.hpp"
#include "engine/save/save_store.hpp"
#include "engine/sdl/frontend.hpp"
#include "engine/sdl/sdl_runtime.hpp"
#include "game/core/game_services.hpp"
#include "game/core/main_manager.hpp"
#include "game/core/save_keys.hpp"
#include "game/localization/localization_manager.hpp"
#include "game/scene/main_scene.hpp"

namespace parlowen {

namespace {

// Warnings and errors of the engine log also reach the terminal, after the file.
class StandardErrorSink : public engine::LogSink {
 public:
  // Keeps a reference, so the stream has to outlive the sink, which the log holds from then on.
  explicit StandardErrorSink(std::ostream& err) : err_(err) {}
  void Write(const engine::LogEntry& entry) override {
    // Information entries are dropped here; entries of the other levels are printed.
    if (entry.Level == engine::LogLevel::Information) return;
    err_ << "parlowen: " << engine::ToString(entry.Level) << ": " << entry.Text << '\n';
  }

 private:
  std::ostream& err_;
};

// Adds the file sink first and the terminal sink second. With a data directory the log goes to its
// logs folder, otherwise to the engine's default one.
void InstallLog(const Options& options, std::ostream& err) {
  const std::filesystem::path folder = options.DataDirectory.empty()
                                           ? engine::DefaultLogDirectory()
                                           : options.DataDirectory / "logs";
  auto file = std::make_shared<engine::FileSink>(folder / "parlowen.log");
  // A log file that cannot be opened does not stop the run: its sink is not added and the reason
  // is printed to err.
  if (file->IsOpen())
    engine::Log::AddSink(file);
  else
    err << "parlowen: the log is not kept: " << file->Problem() << '\n';
  engine::Log::AddSink(std::make_shared<StandardErrorSink>(err));
}

// At least one chapter preset (Chapters/*.json) under the resources.
bool HasChapters(const std::filesystem::path& resources) {
  // The error_code forms are used so that a missing or unreadable folder gives false instead of an
  // exception.
  std::error_code error;
  for (std::filesystem::directory_iterator it(resources / "Chapters", error), end;
       !error && it != end; it.increment(error))
    if (it->path().extension() == ".json") return true;
  return false;
}

// The game on the frontend's scene, listened to by the transcript and played by the actor
// when the run is automatic.
struct GameOnScreen {
  // The optional parts are filled by Launch and BuildScene as the options ask. Members are
  // destroyed in reverse order, so the actor goes first. Lambdas made in BuildScene and the
  // pointer given to the session refer into this struct, so it must stay where it is while the
  // session runs.
  std::optional<TerminalChooser> person;
  std::optional<GalleryAssets> galleryAssets;
  std::optional<TranscriptFeed> feed;
  game::MainScene mainScene;
  std::optional<StoryActor> actor;
};

void BuildScene(GameOnScreen& game, engine::sdl::Frontend& frontend, const Options& options,
                Session& session, bool listened) {
  // Listening before the game starts, so that the transcript has its very first events.
  if (listened)
    game.feed.emplace(session.GetTranscript(), session.Tracker(), frontend.GetEngine().GetTime());
  if (options.Gallery) {
    // Kept in the struct, not in a local, because the pictures' folder is removed when the assets
    // are destroyed.
    game.galleryAssets.emplace();
    BuildGallery(frontend.GetScene(), *game.galleryAssets);
    // The gallery gets no game and no actor, so the rest of the set-up is skipped.
    return;
  }
  game::GameContext context;
  context.Engine = &frontend.GetEngine();
  context.ResourcesRoot = options.Resources;
  context.Seed = options.Seed;
  // The callback fills game.mainScene, which the actor below is made from, so the game has to be
  // started before the actor.
  game::MainManager::StartGame(context, [&](engine::Scene& scene) {
    game.mainScene = game::BuildMainScene(scene, options.Resources);
    // Chosen after the scene is built; without a language in the options the selection is left
    // alone.
    if (options.Language) game::LocalizationManager::SetSelectedLanguage(*options.Language);
  });
  StoryActor::Ask ask;
  // Left empty when no person plays at the terminal; otherwise the actor's questions go to the
  // chooser.
  if (game.person) ask = [&game](size_t count) { return game.person->Ask(count); };
  game.actor.emplace(game.mainScene, frontend, session.Tracker(), std::move(ask));
  session.SetActor(&*game.actor);
  if (game.feed) {
    // Away while a countdown runs on the screen; once it is over the player takes it on.
    session.SetWaitProbe({[&game] { return game.actor->WaitShown(); },
                          [&game] { return game.feed->TakeNotifiedWait(); }});
  }
}

// Terminal play gets the story text with the writer's second argument true. Otherwise --json or a
// piped output gives JSON lines: `parlowen --autoplay | cat` prints JSON, while the same run on a
// terminal prints text.
std::unique_ptr<TranscriptWriter> TranscriptFor(const Options& options, std::ostream& out,
                                                bool outIsTerminal) {
  if (options.Terminal) return StoryTextWriter(out, true);
  if (options.Json || !outIsTerminal) return JsonLinesWriter(out);
  return StoryTextWriter(out, false);
}

}  // namespace

// Works from its arguments alone. A screenshot by itself, with a display, gives Window false and
// Autoplay false and passes both fallbacks below, so Launch ends up in RunScreenshot. With
// --autoplay added, the run counts as scripted and keeps its window.
LaunchPlan PlanLaunch(const Options& options, bool displayConfigured) {
  LaunchPlan plan;
  // A person at the terminal plays without a window.
  if (options.Terminal) return plan;
  plan.Autoplay = options.Autoplay;
  const bool scripted = !options.Script.empty() || options.Autoplay;
  // A screenshot on its own is drawn offscreen: no window needed.
  plan.Window = !options.Headless && (scripted || options.Screenshot.empty());
  if (plan.Window && !displayConfigured) {
    plan.Window = false;
    // A plain `parlowen` with no display lands here. Autoplay becomes true, so the later fallback
    // does not apply and this note is kept.
    if (!scripted && options.Screenshot.empty() && !options.Gallery) {
      plan.Autoplay = true;
      plan.Note = "no display found: playing headless with --autoplay";
    }
  }
  if (!plan.Window && !plan.Autoplay && options.Script.empty() && options.Screenshot.empty()) {
    // Headless with nothing to do would never end: play.
    plan.Autoplay = true;
    plan.Note = "headless: playing with --autoplay";
  }
  return plan;
}

// The options come by value because defaults and the plan are written into them along the way.
ExitCode Launch(Options options, std::istream& in, std::ostream& out, bool outIsTerminal,
                std::ostream& err) {
  // Taken before any work, so the time reported at the end includes loading the script and setting
  // up.
  const auto started = std::chrono::steady_clock::now();
  std::vector<ScriptStep> steps;
  if (!options.Script.empty()) {
    try {
      // Read before a log, window or scene exists, so a mistake in the script ends the run with
      // nothing to undo.
      steps = LoadScript(options.Script);
    } catch (const ScriptError& error) {
      err << "parlowen: " << error.what() << '\n';
      return ExitCode::WrongInput;
    }
  }
  // Filled in before the chapter check and the frontend settings, which both use it.
  if (options.Resources.empty()) options.Resources = ResourcesBesideThisProgram();
  const LaunchPlan plan = PlanLaunch(options, engine::sdl::DisplayConfigured());
  if (!plan.Note.empty()) err << "parlowen: " << plan.Note << '\n';
  if (!options.Gallery && !HasChapters(options.Resources)) {
    err << "parlowen: there are no chapters in " << (options.Resources / "Chapters").string()
        << ": build the content (scripts/play does) or give --resources DIR; --gallery shows the "
           "widgets without it\n";
    return ExitCode::WrongInput;
  }
  // The session and the branches below read the option, not the plan, so a fallback to autoplay
  // has to be written back.
  options.Autoplay = plan.Autoplay;

  InstallLog(options, err);
  engine::sdl::FrontendSettings settings;
  settings.Window = plan.Window;
  settings.Resources = options.Resources;
  settings.RasterFolder = (options.DataDirectory.empty() ? engine::DefaultCacheDirectory()
                                                         : options.DataDirectory / "cache") /
                          "pictures";
  // Sound goes with the window: headless runs leave it off.
  settings.Audio = plan.Window;
  auto created = engine::sdl::Frontend::Create(settings);
  if (!created) {
    err << "parlowen: cannot open a window: " << created.Error()
        << "\nparlowen: use --headless to run without one\n";
    return ExitCode::WrongInput;
  }
  std::unique_ptr<engine::sdl::Frontend> frontend = *std::move(created);
  // The clocks come from the frontend, so it is created first; the save store read below is taken
  // from the platform, so this comes before it.
  engine::Platform::InstallDesktop(
      options.DataDirectory.empty() ? engine::DefaultDataDirectory() : options.DataDirectory,
      frontend->GetMonotonicClock());
  engine::Platform::SetClock(frontend->GetDeviceClock());
  engine::Platform::SetVoice(std::make_shared<engine::EspeakSpeech>());

  Session session(*frontend, options, TranscriptFor(options, out, outIsTerminal), err);
  // The game's own back key closes panels and asks before quitting; the gallery has none.
  session.SetQuitOnBack(options.Gallery);
  engine::SaveStore& settingsStore = engine::Platform::Save();
  frontend->PlaceWindow(engine::sdl::PlacementFromText(
      settingsStore.Load<std::string>(game::SaveKeys::WindowSaveWindowPlacement, "")));
  GameOnScreen game;
  if (options.Terminal) game.person.emplace(in, out);
  // The transcript listens to automatic, terminal and scripted runs; an interactive or screenshot
  // run gets no feed.
  BuildScene(game, *frontend, options, session,
             options.Autoplay || options.Terminal || !options.Script.empty());

  std::unique_ptr<ContentWatch> watch;
  if (options.Watch && !options.Gallery) {
    // An author's save builds the content again; the chapter being played goes on in the rebuilt
    // files, and a build that fails says so in the log and on a banner while the chapter goes on.
    watch = ContentWatch::ForThisBuild(
        [resources = options.Resources] { ContentWatch::ReloadChapterBeingPlayed(resources); },
        ContentWatch::ShowBuildProblem);
    // The lambda holds watch by reference, so watch has to stay in scope for as long as the
    // session runs frames.
    session.SetEachFrame([&watch] { watch->Poll(); });
  }

  ExitCode code = ExitCode::Done;
  // The order matters: a script wins over the rest. With no script, no autoplay and no terminal, a
  // missing window can mean just a screenshot, because PlanLaunch turns other idle headless runs
  // into autoplay.
  if (!options.Script.empty()) {
    code = session.RunScript(steps);
  } else if (options.Autoplay || options.Terminal) {
    code = session.RunAutoplay();
  } else if (!plan.Window) {
    code = session.RunScreenshot();
  } else {
    code = session.RunInteractive();
  }
  // Without a placement to keep, the one saved earlier is left as it was.
  if (const auto placement = frontend->WindowPlacementToKeep())
    settingsStore.Save(game::SaveKeys::WindowSaveWindowPlacement, engine::sdl::ToText(*placement));
  // Empty when no frame was drawn, and then no timing is printed.
  if (const auto firstDraw = frontend->FirstDrawTime()) {
    const auto elapsed =
        std::chrono::duration_cast<std::chrono::milliseconds>(*firstDraw - started).count();
    err << "parlowen: first frame drawn " << elapsed << " ms after start, "
        << frontend->FramesDrawn() << " frames drawn\n";
  }
  return code;
}

}  // namespace parlowen
