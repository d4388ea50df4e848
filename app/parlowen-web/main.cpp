// The game in a browser: the same game and scene as the desktop program, drawn by the SDL backend
// into the page's canvas, with the data folder kept in the browser's database. What the player is
// shown goes to the page's console as the same JSON lines as an automatic run's transcript.
#include <emscripten.h>

#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>

#include "app/parlowen/autoplay.hpp"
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

// Every engine log entry goes to the page's console, errors and warnings as errors.
class ConsoleSink : public engine::LogSink {
 public:
  void Write(const engine::LogEntry& entry) override {
    std::cerr << "parlowen: " << engine::ToString(entry.Level) << ": " << entry.Text << '\n';
  }
};

struct WebGame {
  std::unique_ptr<engine::sdl::Frontend> frontend;
  parlowen::Transcript transcript{std::cout};
  parlowen::AutoplayTracker tracker;
  std::optional<parlowen::TranscriptFeed> feed;
  game::MainScene scene;
  std::optional<game::AutoplayPlayer> player;  // asked by automatic players outside the page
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
  web.frontend->Frame();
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

int main() {
  engine::Log::AddSink(std::make_shared<ConsoleSink>());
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
  game::MainManager::StartGame(context, [](engine::Scene& scene) {
    web.scene = game::BuildMainScene(scene, ResourcesFolder);
  });
  // The files the start wrote (a first save, the device id) are kept at once.
  engine::web::BrowserStorage::FlushIfWritten();

  web.player.emplace(web.scene, web.frontend->GetEngine().Events(), 0);

  engine::web::Page::OnVisibility([](bool visible) { VisibilityChanged(web, visible); });
  engine::web::Page::RunFrames([] { Frame(web); });
}
