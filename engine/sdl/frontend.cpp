/*
 * Runs one engine either in an SDL window or through the headless driver; Create decides which,
 * and later calls branch on whether headless_ or window_ is set. engine_ points at the engine in
 * use, owned here for a window and by the driver otherwise. A windowed frame waits for the beat,
 * applies settings, reads input, runs the engine and draws if something visible changed. Headless,
 * a frame is one driver step, and drawing happens only through the offscreen renderer, which is
 * made on first use.
 */
#include "engine/sdl/frontend.hpp"

#include <SDL.h>

#include <cmath>

#include "engine/audio/audio_backend.hpp"
#include "engine/frame/application.hpp"
#include "engine/log/log.hpp"
#include "engine/scene/node.hpp"
#include "engine/sdl/mixer_audio_backend.hpp"
#include "engine/sdl/mixer_output.hpp"
#include "engine/sdl/offscreen_target.hpp"
#include "engine/sdl/scene_renderer.hpp"
#include "engine/sdl/sdl_runtime.hpp"
#include "engine/sdl/ttf_text_measurer.hpp"
#include "engine/sdl/window.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_view.hpp"
#include "engine/ui/text_measurer.hpp"

namespace engine::sdl {

// Usable only once Create has made the driver or the system clock; exactly one of them exists.
const MonotonicClock& Frontend::GetMonotonicClock() const {
  if (headless_) return headless_->RealClock();
  return *systemClock_;
}

// In a window the caller shares ownership and the clock may outlive this object. Headless, the
// pointer owns nothing and is valid only as long as the frontend.
std::shared_ptr<const DeviceClock> Frontend::GetDeviceClock() const {
  if (headless_) {
    // Shared without owning: the driver keeps it.
    return std::shared_ptr<const DeviceClock>(std::shared_ptr<void>(), &headless_->DeviceClock());
  }
  return deviceClock_;
}

// The order matters: the runtime precedes the window, the window its renderer, and the clock the
// engine built on it. An early failure destroys a half-built frontend, so the destructor has to
// cope with members that are still null.
Result<std::unique_ptr<Frontend>> Frontend::Create(const FrontendSettings& settings) {
  std::unique_ptr<Frontend> frontend(new Frontend());
  frontend->settings_ = settings;
  frontend->runtime_ = std::make_unique<SdlRuntime>(settings.Window);
  if (settings.Window) {
    if (!frontend->runtime_->VideoStarted())
      return Fail("no display could be opened (" + frontend->runtime_->VideoError() + ")");
    std::string error;
    frontend->window_ = Window::Open(settings.Title, error);
    if (!frontend->window_) return Fail(error);
  }

  // Layouts measure with the fonts the renderer draws with, headless too, so that a
  // screenshot shows the same lines a window would.
  if (frontend->fonts_.Available()) {
    frontend->measurer_ = std::make_shared<TtfTextMeasurer>(frontend->fonts_);
    SetTextMeasurer(frontend->measurer_);
  }

  if (frontend->window_) {
    frontend->systemClock_ = std::make_unique<SystemMonotonicClock>();
    frontend->deviceClock_ = std::make_shared<ShiftedDeviceClock>();
    frontend->ownEngine_ = std::make_unique<Engine>(*frontend->systemClock_);
    frontend->engine_ = frontend->ownEngine_.get();
    frontend->windowRenderer_ = std::make_unique<SceneRenderer>(
        frontend->window_->Renderer(), frontend->fonts_, settings.Resources, settings.RasterFolder);
    // Pairs with DrawWindow, which asks for another draw while coarse pictures remain.
    frontend->windowRenderer_->Pictures().RasteriseCoarselyInTheFirstFrame();
  } else {
    frontend->headless_ = std::make_unique<HeadlessDriver>(FrameSeconds);
    // Start from today, so that what a headless run saves reads sensibly in a later one.
    frontend->headless_->DeviceClock().Set(SystemDeviceClock().Now());
    frontend->engine_ = &frontend->headless_->GetEngine();
  }
  if (settings.Audio) {
    frontend->audio_ = std::make_unique<MixerOutput>();
    frontend->audioBackend_ =
        std::make_unique<MixerAudioBackend>(*frontend->audio_, settings.Resources);
    SetAudioBackend(frontend->audioBackend_.get());
  }
  // Comes last because Now() needs a clock. The first frame is due at once.
  frontend->pacer_.Start(frontend->Now());
  return frontend;
}

Frontend::~Frontend() {
  // The scene goes before the renderers and fonts its labels were measured with.
  ownEngine_.reset();
  headless_.reset();
  // The measurer refers to fonts_, which is destroyed after this body, so it is unregistered
  // first. runtime_ is declared before fonts_ and therefore outlives it.
  if (measurer_) SetTextMeasurer(nullptr);
  // Each renderer goes before the window or offscreen target whose SDL renderer it draws with.
  windowRenderer_.reset();
  offscreenRenderer_.reset();
  offscreen_.reset();
  window_.reset();
  if (audioBackend_) SetAudioBackend(nullptr);
  audioBackend_.reset();
  audio_.reset();
}

double Frontend::Now() const { return GetMonotonicClock().Seconds(); }

void Frontend::ReadWindowInput() {
  WindowEvents events = window_->Poll();
  for (const PointerEvent& pointer : events.Pointers) {
    const auto kind = pointer.Type == PointerEvent::Kind::Down ? EventSystem::InputKind::Down
                      : pointer.Type == PointerEvent::Kind::Up ? EventSystem::InputKind::Up
                                                               : EventSystem::InputKind::Move;
    engine_->Events().Queue(kind, pointer.Position, pointer.PointerId);
  }
  // Events from one poll are queued in a fixed order: focus lost, paused, resumed, focus gained. A
  // window minimised and restored between two polls thus still gives a pause followed by a resume.
  if (events.FocusLost) engine_->QueueFocusChange(false);
  if (events.Minimised) {
    minimised_ = true;
    engine_->QueuePauseChange(true);
  }
  // Only a restore that follows a minimise resumes the game, so no resume is queued without its
  // pause.
  if (events.Restored && minimised_) {
    minimised_ = false;
    engine_->QueuePauseChange(false);
  }
  if (events.FocusGained) engine_->QueueFocusChange(true);
  if (events.Exposed) redrawNeeded_ = true;
  for (const WheelEvent& wheel : events.Wheels)
    engine_->Events().Wheel(wheel.Position, wheel.Steps);
  for (const KeyEvent& key : events.Keys) {
    // Full screen is the window's own business: the game never hears F11.
    if (key.Which == Key::F11) {
      if (key.Down) window_->ToggleFullScreen();
      continue;
    }
    engine_->Keys().Queue(key.Which, key.Down);
  }
  if (events.QuitRequested) quitRequested_ = true;
}

void Frontend::Frame() {
  if (headless_) {
    headless_->Step();
    return;
  }
  // Sleep until the beat; input that arrives meanwhile is read at once and dispatched by the
  // frame's input step.
  for (double wait = settings_.HostPaced ? 0.0 : pacer_.TimeUntilNextFrame(Now()); wait > 0.0;
       wait = pacer_.TimeUntilNextFrame(Now())) {
    // A null event leaves whatever arrived in SDL's queue for Poll to read. Rounding up matters:
    // 0.4 ms left would truncate to 0 and spin, while ceil waits 1 ms. An early wake does not
    // shorten the frame, as the loop computes the wait again.
    if (SDL_WaitEventTimeout(nullptr, static_cast<int>(std::ceil(wait * 1000.0))))
      ReadWindowInput();
  }
  if (!windowShown_) {
    windowShown_ = true;
    window_->Show();
  }
  pacer_.FrameBegun(Now());
  ApplySettings();
  // Picks up what came since the last wait, and is the only read when the host sets the pace or
  // the frame is already due.
  ReadWindowInput();
  engine_->RunFrameFromClock();
  // While minimised, drawnVersion_ and redrawNeeded_ stay as they are, so a pending change is
  // drawn after the window is restored.
  if (!minimised_ && (redrawNeeded_ || engine_->VisualVersion() != drawnVersion_)) DrawWindow();
  // Sound starts once the first frame is on the screen: loading the mixer and opening the
  // device kept the window empty meanwhile. Tracks asked for before start then.
  if (audio_) audio_->Open();
}

void Frontend::ApplySettings() {
  // A target of 30 gives a beat of 1/30 s; zero or less gives the default 1/60 s.
  const int rate = Application::TargetFrameRate();
  const double frame = rate > 0 ? 1.0 / rate : FrameSeconds;
  // Replacing the pacer discards the beat FrameBegun has just set, so the next frame is due at
  // once and the new rate counts from there.
  if (frame != pacer_.FrameSeconds()) {
    pacer_ = FramePacer(frame);
    pacer_.Start(Now());
  }
  const bool vsync = Application::VSyncCount() > 0;
  // SDL is called only when the setting changes; vsyncOn_ starts false to match how the renderer
  // was made.
  if (window_ && vsync != vsyncOn_) {
    vsyncOn_ = vsync;
    SDL_RenderSetVSync(window_->Renderer(), vsync ? 1 : 0);
  }
  const bool keepAwake = Application::SleepTimeout() == Application::SleepNever;
  if (keepAwake != screenKeptAwake_) {
    screenKeptAwake_ = keepAwake;
    if (keepAwake) {
      SDL_DisableScreenSaver();
    } else {
      SDL_EnableScreenSaver();
    }
  }
}

void Frontend::PlaceWindow(const std::optional<WindowPlacement>& remembered) {
  if (window_) window_->Place(remembered);
}

std::optional<WindowPlacement> Frontend::WindowPlacementToKeep() const {
  if (!window_) return std::nullopt;
  return window_->WindowedPlacement();
}

bool Frontend::QuitRequested() const { return quitRequested_ || Application::QuitRequested(); }

void Frontend::DrawWindow() {
  if (!window_) return;
  // Noted before drawing, so a version bump made during Draw still differs afterwards and leads to
  // another draw.
  drawnVersion_ = engine_->VisualVersion();
  redrawNeeded_ = false;
  windowRenderer_->Draw(GetScene(), window_->Box());
  window_->Present();
  // A picture drawn coarsely in the first frame is drawn sharp in the next.
  if (windowRenderer_->Pictures().HasCoarsePictures()) redrawNeeded_ = true;
  ++framesDrawn_;
  if (!firstDraw_) firstDraw_ = std::chrono::steady_clock::now();
}

SceneRenderer* Frontend::OffscreenRenderer() {
  return OffscreenRenderer(static_cast<int>(CanvasWidth), static_cast<int>(CanvasHeight));
}

// Keeps one target, for the last size asked for. Another size destroys both target and renderer,
// so a pointer returned earlier is valid only until then. After a failed start nothing is kept,
// and the next call tries again.
SceneRenderer* Frontend::OffscreenRenderer(int width, int height) {
  if (!offscreen_ || offscreen_->Width() != width || offscreen_->Height() != height) {
    offscreenRenderer_.reset();
    offscreen_ = std::make_unique<OffscreenTarget>(width, height);
    if (!offscreen_->Valid()) {
      offscreen_.reset();
      return nullptr;
    }
    offscreenRenderer_ =
        std::make_unique<SceneRenderer>(offscreen_->Renderer(), fonts_, settings_.Resources);
  }
  return offscreenRenderer_.get();
}

bool Frontend::Screenshot(const std::filesystem::path& file, std::string& error) {
  return Screenshot(file, error, static_cast<int>(CanvasWidth), static_cast<int>(CanvasHeight));
}

// Draws the scene as it stands, without running a frame first.
bool Frontend::Screenshot(const std::filesystem::path& file, std::string& error, int width,
                          int height) {
  SceneRenderer* renderer = OffscreenRenderer(width, height);
  if (!renderer) {
    error = "the offscreen renderer could not start";
    return false;
  }
  renderer->Draw(GetScene(), Letterbox(static_cast<float>(width), static_cast<float>(height)));
  if (!firstDraw_) firstDraw_ = std::chrono::steady_clock::now();
  // Counted before saving, so a PNG that cannot be written still counts as a drawn frame.
  ++framesDrawn_;
  return offscreen_->SavePng(file, error);
}

void Frontend::Tap(Vec2 point) {
  engine_->Events().Queue(EventSystem::InputKind::Down, point, 0);
  engine_->Events().Queue(EventSystem::InputKind::Up, point, 0);
}

Frontend::TapResult Frontend::TapNode(std::string_view pathOrName) {
  const Node* node = engine_->Events().TapTarget(pathOrName);
  if (!node) return TapResult::NoSuchNode;
  if (!engine_->Events().Reaches(*node)) return TapResult::NotReachable;
  // The point is fixed now but delivered in the next frame; a node that moves in between is not
  // followed.
  Tap(NodeRect(*node).Center());
  return TapResult::Tapped;
}

// The driver is told directly, whereas a window's engine only queues the changes, so a frame has
// to run to deliver them.
void Frontend::Leave() {
  if (headless_) {
    headless_->SetFocus(false);
    headless_->SetPaused(true);
    return;
  }
  engine_->QueueFocusChange(false);
  engine_->QueuePauseChange(true);
  Frame();
}

void Frontend::Away(double seconds) {
  Away([seconds] { return seconds; });
}

void Frontend::Away(const std::function<double()>& secondsOnceGone) {
  Leave();
  // Asked only after Leave has returned, so the callback sees what the game did on losing focus
  // and pausing.
  const double seconds = secondsOnceGone();
  // Headless, real and device time move together; a window's real clock is the system's, so
  // only its device clock can be moved on.
  if (headless_) {
    headless_->AdvanceDeviceClock(seconds);
  } else {
    deviceClock_->Advance(seconds);
  }
  // The reverse of Leave: the pause ends before focus returns. The clock has already moved, so the
  // game sees the full absence when it resumes in this frame.
  engine_->QueuePauseChange(false);
  engine_->QueueFocusChange(true);
  Frame();
}

}  // namespace engine::sdl
