#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/frame/engine.hpp"
#include "engine/math/vec2.hpp"
#include "engine/sdl/font_set.hpp"
#include "engine/sdl/frame_pacer.hpp"
#include "engine/time/manual_clock.hpp"

namespace engine::sdl {

class Window;
class OffscreenTarget;
class SceneRenderer;
class SdlRuntime;
class MixerOutput;
class TtfTextMeasurer;

struct FrontendSettings {
  bool Window = false;  // a window on the display; otherwise headless (no display needed)
  std::filesystem::path Resources;
  bool Audio = false;
  std::string Title = "Parlowen";
};

// A device clock that reads another clock plus a shift: lets "time away" pass at once.
class ShiftedDeviceClock : public DeviceClock {
 public:
  explicit ShiftedDeviceClock(const DeviceClock& base) : base_(base) {}
  double Now() const override { return base_.Now() + shift_; }
  void Advance(double seconds) { shift_ += seconds; }

 private:
  const DeviceClock& base_;
  double shift_ = 0.0;
};

// Runs the engine's frame loop on SDL. In a window: frames on a 60 Hz beat, sleeping in
// between; input turned into pointer events; a frame drawn only when something visible
// changed (or the window needs it). Headless: each frame moves game time by exactly one
// frame as fast as the processor allows, and nothing is drawn unless a screenshot is asked
// for. Either way a screenshot is the canvas drawn by the software renderer.
class Frontend {
 public:
  // Nullptr with `error` set when the window was asked for and cannot open.
  static std::unique_ptr<Frontend> Create(const FrontendSettings& settings, std::string& error);
  ~Frontend();
  Frontend(const Frontend&) = delete;
  Frontend& operator=(const Frontend&) = delete;

  Engine& GetEngine() { return *engine_; }
  Scene& GetScene() { return engine_->GetScene(); }
  bool Windowed() const { return window_ != nullptr; }
  static constexpr double FrameSeconds = 1.0 / 60.0;

  // One frame (see above).
  void Frame();
  // The player closed the window (or pressed the back key).
  bool QuitRequested() const { return quitRequested_; }

  // A tap at a canvas point: press and release, delivered at the next frame.
  void Tap(Vec2 point);
  // Leaves the game for `seconds` (focus lost and paused, the clocks move on) and comes back.
  void Away(double seconds);
  // Leaves the game as a player closing it would: focus lost, then paused.
  void Leave();

  // Draws the current frame offscreen into a PNG of the reference canvas.
  bool Screenshot(const std::filesystem::path& file, std::string& error);

  const DeviceClock& GetDeviceClock() const { return *deviceClock_; }
  std::int64_t FramesDrawn() const { return framesDrawn_; }
  // Seconds on the monotonic clock from Create to the first drawn frame (negative until then).
  double FirstDrawSeconds() const { return firstDraw_; }
  FontSet& Fonts() { return fonts_; }
  MixerOutput* Audio() { return audio_.get(); }
  // Draws into the window now (used after a resize, and by benchmarks).
  void DrawWindow();
  SceneRenderer* OffscreenRenderer();

 private:
  Frontend() = default;
  void ReadWindowInput();
  double Now() const;

  FrontendSettings settings_;
  std::unique_ptr<SdlRuntime> runtime_;
  FontSet fonts_;
  std::shared_ptr<TtfTextMeasurer> measurer_;
  ManualMonotonicClock manualClock_;
  std::unique_ptr<SystemMonotonicClock> systemClock_;
  std::unique_ptr<SystemDeviceClock> systemDeviceClock_;
  std::unique_ptr<ShiftedDeviceClock> deviceClock_;
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<Window> window_;
  std::unique_ptr<SceneRenderer> windowRenderer_;
  std::unique_ptr<OffscreenTarget> offscreen_;
  std::unique_ptr<SceneRenderer> offscreenRenderer_;
  std::unique_ptr<MixerOutput> audio_;
  FramePacer pacer_;
  std::uint64_t drawnVersion_ = 0;
  bool redrawNeeded_ = true;
  bool minimised_ = false;
  bool quitRequested_ = false;
  std::int64_t framesDrawn_ = 0;
  double created_ = 0.0;
  double firstDraw_ = -1.0;
};

}  // namespace engine::sdl
