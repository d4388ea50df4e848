#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/frame/engine.hpp"
#include "engine/headless/headless_driver.hpp"
#include "engine/math/vec2.hpp"
#include "engine/result/result.hpp"
#include "engine/sdl/font_set.hpp"
#include "engine/sdl/frame_pacer.hpp"
#include "engine/sdl/window_placement.hpp"
#include "engine/time/manual_clock.hpp"

namespace engine::sdl {

class Window;
class OffscreenTarget;
class SceneRenderer;
class SdlRuntime;
class MixerOutput;
class MixerAudioBackend;
class TtfTextMeasurer;

struct FrontendSettings {
  bool Window = false;  // a window on the display; otherwise headless (no display needed)
  std::filesystem::path Resources;
  // Where the window keeps rasterised pictures for the next launch's first frame (none when
  // empty).
  std::filesystem::path RasterFolder;
  bool Audio = false;
  // The host calls Frame() on its own beat (a browser's animation frames) and must never be
  // held up: a window's frame then runs at once instead of sleeping until the 60 Hz beat.
  bool HostPaced = false;
  std::string Title = "Parlowen";
};

// The system's clock with time away added on top, so a scripted "away" in a window passes at once.
class ShiftedDeviceClock : public DeviceClock {
 public:
  double Now() const override { return system_.Now() + shift_; }
  void Advance(double seconds) { shift_ += seconds; }

 private:
  SystemDeviceClock system_;
  double shift_ = 0.0;
};

// Runs the engine's frame loop on SDL. In a window: frames on a 60 Hz beat, sleeping in
// between; input turned into pointer events; a frame drawn only when something visible
// changed (or the window needs it). Headless: the engine's headless driver, each frame moving
// game, real and device time by exactly one frame as fast as the processor allows, nothing
// drawn unless a screenshot is asked for. Either way a screenshot is the canvas drawn by the
// software renderer.
class Frontend {
 public:
  // A failure saying why when the window was asked for and cannot open.
  static Result<std::unique_ptr<Frontend>> Create(const FrontendSettings& settings);
  ~Frontend();
  Frontend(const Frontend&) = delete;
  Frontend& operator=(const Frontend&) = delete;

  Engine& GetEngine() { return *engine_; }
  Scene& GetScene() { return engine_->GetScene(); }
  // The headless driver, or nullptr in a window.
  HeadlessDriver* Headless() { return headless_.get(); }
  bool Windowed() const { return window_ != nullptr; }
  static constexpr double FrameSeconds = 1.0 / 60.0;

  // One frame (see above).
  void Frame();
  // Before the first frame: the window where the player left it last time (when that still
  // fits a display), else where it fits the screen. Nothing headless.
  void PlaceWindow(const std::optional<WindowPlacement>& remembered);
  // The window's placement to remember for the next launch (its own, not full screen's).
  std::optional<WindowPlacement> WindowPlacementToKeep() const;

  // The player closed the window, or the game asked to quit.
  bool QuitRequested() const;

  // A tap at a canvas point: press and release, delivered at the next frame.
  void Tap(Vec2 point);
  enum class TapResult { Tapped, NoSuchNode, NotReachable };
  // A tap at the centre of a node found by path ("Root/Panel/Button") or by name, when a tap
  // there reaches it (it is active, on top and a pointer target).
  TapResult TapNode(std::string_view pathOrName);
  // Leaves the game for `seconds` (focus lost and paused, the clocks move on) and comes back.
  void Away(double seconds);
  // The same, the length decided once the game has gone to the background (it may have said
  // then what it waits for).
  void Away(const std::function<double()>& secondsOnceGone);
  // Leaves the game as a player closing it would: focus lost, then paused.
  void Leave();

  // Draws the current frame offscreen into a PNG of the reference canvas, or of the size of a
  // window (the canvas letterboxed and its text drawn at that scale, as the window draws it).
  bool Screenshot(const std::filesystem::path& file, std::string& error);
  bool Screenshot(const std::filesystem::path& file, std::string& error, int width, int height);

  // The clocks to hand to the platform's services.
  std::shared_ptr<const DeviceClock> GetDeviceClock() const;
  const MonotonicClock& GetMonotonicClock() const;
  std::int64_t FramesDrawn() const { return framesDrawn_; }
  // When the first frame was drawn, on the process's steady clock (empty until then).
  std::optional<std::chrono::steady_clock::time_point> FirstDrawTime() const { return firstDraw_; }
  FontSet& Fonts() { return fonts_; }
  MixerOutput* Audio() { return audio_.get(); }
  // Draws into the window now (used after a resize, and by benchmarks).
  void DrawWindow();
  SceneRenderer* OffscreenRenderer();
  SceneRenderer* OffscreenRenderer(int width, int height);

 private:
  Frontend() = default;
  void ReadWindowInput();
  // Frame rate and screen sleep as the game set them.
  void ApplySettings();
  double Now() const;

  FrontendSettings settings_;
  std::unique_ptr<SdlRuntime> runtime_;
  FontSet fonts_;
  std::shared_ptr<TtfTextMeasurer> measurer_;
  std::unique_ptr<HeadlessDriver> headless_;
  std::unique_ptr<SystemMonotonicClock> systemClock_;
  std::shared_ptr<ShiftedDeviceClock> deviceClock_;
  std::unique_ptr<Engine> ownEngine_;
  Engine* engine_ = nullptr;
  std::unique_ptr<Window> window_;
  std::unique_ptr<SceneRenderer> windowRenderer_;
  std::unique_ptr<OffscreenTarget> offscreen_;
  std::unique_ptr<SceneRenderer> offscreenRenderer_;
  std::unique_ptr<MixerOutput> audio_;
  std::unique_ptr<MixerAudioBackend> audioBackend_;
  FramePacer pacer_;
  std::uint64_t drawnVersion_ = 0;
  bool redrawNeeded_ = true;
  bool minimised_ = false;
  bool screenKeptAwake_ = false;
  bool vsyncOn_ = false;
  bool windowShown_ = false;  // the renderer is made without vertical sync
  bool quitRequested_ = false;
  std::int64_t framesDrawn_ = 0;
  std::optional<std::chrono::steady_clock::time_point> firstDraw_;
};

}  // namespace engine::sdl
