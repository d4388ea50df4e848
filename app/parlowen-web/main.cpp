// The game in a browser: the same game and scene as the desktop program, drawn by the SDL backend
// into the page's canvas, with the data folder kept in the browser's database. What the player is
// shown goes to the page's console as the same JSON lines as an automatic run's transcript.
// Opened with ?autoplay (or ?autoplay=cycle, ?autoplay=random:7) the page plays by itself with
// that choice of answers, as --autoplay does on the desktop, and ends its transcript when the
// campaign is over; ?seed=N repeats the game's randomness as --seed does.
#include <emscripten.h>

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <string_view>

#include "app/parlowen-web/back_gesture.hpp"
#include "app/parlowen/autoplay.hpp"
#include "app/parlowen/story_actor.hpp"
#include "app/parlowen/transcript.hpp"
#include "app/parlowen/transcript_feed.hpp"
#include "engine/frame/application.hpp"
#include "engine/frame/engine.hpp"
#include "engine/log/log.hpp"
#include "engine/sdl/frame_pacer.hpp"
#include "engine/sdl/frontend.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/web/browser_storage.hpp"
#include "engine/web/page.hpp"
#include "engine/web/web_platform.hpp"
#include "game/core/game_services.hpp"
#include "game/core/main_manager.hpp"
#include "game/scene/autoplay_player.hpp"
#include "game/scene/main_scene.hpp"
#include "nlohmann/json.hpp"

namespace {

// Where the page's files put things (see the link options in CMakeLists.txt and storage.js).
constexpr const char* ResourcesFolder = "/Resources";
constexpr const char* FontsFolder = "/fonts";
constexpr const char* DataFolder = "/data";

// Every engine log entry goes to the page's console: information as the console's log (the
// page's output), warnings and errors as its warnings (the page's error output).
class ConsoleSink : public engine::LogSink {
 public:
  void Write(const engine::LogEntry& entry) override {
    std::ostream& console = entry.Level == engine::LogLevel::Information ? std::cout : std::cerr;
    console << "parlowen: " << engine::ToString(entry.Level) << ": " << entry.Text << '\n';
  }
};

struct WebGame {
  std::unique_ptr<engine::sdl::Frontend> frontend;
  parlowen::Transcript transcript{std::cout};
  parlowen::AutoplayTracker tracker;
  std::optional<parlowen::TranscriptFeed> feed;
  game::MainScene scene;
  std::optional<game::AutoplayPlayer> player;  // asked by automatic players outside the page
  std::optional<parlowen::StoryActor> actor;   // the page playing by itself
  parlowen::ChoicePolicy policy;
  engine::sdl::FramePacer pacer;
  bool firstFrameTold = false;
  bool hidden = false;
};

// The browser may call more often than the game's frame rate (a 120 Hz screen): those calls wait.
void Frame(WebGame& web) {
  if (web.hidden) return;
  const double rate =
      engine::Application::TargetFrameRate() > 0 ? engine::Application::TargetFrameRate() : 60;
  const double now = web.frontend->GetMonotonicClock().Seconds();
  if (web.pacer.FrameSeconds() != 1.0 / rate) {
    web.pacer = engine::sdl::FramePacer(1.0 / rate);
    web.pacer.Start(now);
  }
  // Half a beat early still counts: the browser's own beat wobbles around the game's.
  if (web.pacer.TimeUntilNextFrame(now) > web.pacer.FrameSeconds() / 2) return;
  web.pacer.FrameBegun(now);
  const bool playing = web.actor && !web.transcript.Ended();
  if (playing) web.actor->Act(*web.frontend, web.policy, web.transcript);
  web.frontend->Frame();
  if (playing && web.tracker.Check(web.frontend->GetEngine().GetTime().GameTime()))
    web.transcript.End(parlowen::ToString(*web.tracker.Reason()));
  engine::web::BrowserStorage::FlushIfWritten();
  if (!web.firstFrameTold && web.frontend->FramesDrawn() > 0) {
    web.firstFrameTold = true;
    engine::web::Page::FirstFrameDrawn();
  }
}

// Hidden: the game goes to the background as on a phone (it saves then) and the files are copied
// to the browser's database at once, for the page may be closing. Shown: it comes back.
void VisibilityChanged(WebGame& web, bool visible) {
  if (visible == !web.hidden) return;
  web.hidden = !visible;
  engine::Engine& engine = web.frontend->GetEngine();
  if (visible) {
    engine.QueuePauseChange(false);
    engine.QueueFocusChange(true);
    return;
  }
  web.frontend->Leave();
  engine::web::BrowserStorage::FlushNow();
}

WebGame web;

// The page's arguments (page.js passes them from its address): --autoplay POLICY, --seed N.
// Arguments it does not understand are said once and left out.
struct PageArguments {
  std::optional<parlowen::ChoicePolicy> autoplay;
  std::optional<std::uint32_t> seed;
};

PageArguments ReadArguments(int argc, char** argv) {
  PageArguments arguments;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string_view name = argv[i];
    const std::string_view value = argv[i + 1];
    if (name == "--autoplay") {
      arguments.autoplay = parlowen::ChoicePolicy::Parse(value);
      if (arguments.autoplay) continue;
    } else if (name == "--seed") {
      std::uint32_t seed = 0;
      const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), seed);
      if (error == std::errc() && end == value.data() + value.size()) {
        arguments.seed = seed;
        continue;
      }
    }
    std::cerr << "parlowen: error: the page's " << name << " " << value
              << " is not understood and is left out (autoplay takes first, cycle or "
                 "random:SEED; seed a whole number)\n";
  }
  return arguments;
}

}  // namespace

// For an automatic player driving the page from outside (the browser test taps like a person):
// what a player would tap next, the centre on the 1080x1920 canvas and the answers offered, as
// JSON; {} while nothing is to be tapped. Answers: always the first.
extern "C" EMSCRIPTEN_KEEPALIVE const char* parlowen_page_next_tap() {
  static std::string answer;
  nlohmann::json step = nlohmann::json::object();
  if (web.player) {
    const game::AutoplayPlayer::Step next =
        web.player->Next([](game::StoryMode, const std::vector<std::string>&) { return 0; });
    if (next.tap) {
      const engine::Vec2 centre = engine::NodeRect(*next.tap).Center();
      step = {{"x", centre.x}, {"y", centre.y}, {"node", next.tap->Name()}, {"menu", next.menu}};
      if (next.chosen >= 0) step["choices"] = next.choices;
    }
    if (next.campaignOver) step["campaignOver"] = true;
  }
  answer = step.dump();
  return answer.c_str();
}

// The browser's back (page.js, on popstate): 1 when the game took it as its own back.
extern "C" EMSCRIPTEN_KEEPALIVE int parlowen_page_back() {
  if (!web.player) return 0;
  engine::Node* back = parlowen::web::FindBackControl(web.frontend->GetScene(), *web.player);
  if (!back) return 0;
  web.frontend->Tap(engine::NodeRect(*back).Center());
  return 1;
}

int main(int argc, char** argv) {
  engine::Log::AddSink(std::make_shared<ConsoleSink>());
  const PageArguments arguments = ReadArguments(argc, argv);
  ::setenv("PARLOWEN_FONT_DIR", FontsFolder, 1);
  // The page's sound is the browser's: there is no sound server or card to look for.
  ::setenv("SDL_AUDIODRIVER", "emscripten", 0);

  engine::sdl::FrontendSettings settings;
  settings.Window = true;
  settings.Audio = true;
  settings.HostPaced = true;
  settings.Resources = ResourcesFolder;
  auto created = engine::sdl::Frontend::Create(settings);
  if (!created) {
    std::cerr << "parlowen: error: the page cannot draw: " << created.Error() << '\n';
    return 1;
  }
  web.frontend = *std::move(created);
  engine::web::InstallWebPlatform(DataFolder, web.frontend->GetMonotonicClock(),
                                  web.frontend->GetDeviceClock());

  web.feed.emplace(web.transcript, web.tracker, web.frontend->GetEngine().GetTime());
  game::GameContext context;
  context.Engine = &web.frontend->GetEngine();
  context.ResourcesRoot = ResourcesFolder;
  context.Seed = arguments.seed;
  game::MainManager::StartGame(context, [](engine::Scene& scene) {
    web.scene = game::BuildMainScene(scene, ResourcesFolder);
  });
  // The files the start wrote (a first save, the device id) are kept at once.
  engine::web::BrowserStorage::FlushIfWritten();

  web.player.emplace(web.scene, web.frontend->GetEngine().Events(), 0);
  if (arguments.autoplay) {
    web.policy = *arguments.autoplay;
    web.actor.emplace(web.scene, *web.frontend, web.tracker);
  }

  engine::web::Page::OnVisibility([](bool visible) { VisibilityChanged(web, visible); });
  engine::web::Page::RunFrames([] { Frame(web); });
}
