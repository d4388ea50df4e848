#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/keyboard.hpp"
#include "engine/math/vec2.hpp"
#include "engine/sdl/letterbox.hpp"
#include "engine/sdl/window_placement.hpp"

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace engine::sdl {

// A pointer (mouse button or finger) going down, moving while down, or coming up, in canvas
// coordinates.
struct PointerEvent {
  enum class Kind { Down, Move, Up } Type = Kind::Down;
  Vec2 Position;
  int PointerId = 0;  // mouse: 0; fingers: 1, 2, … while they touch
};

// What a window reports besides pointers.
struct KeyEvent {
  Key Which = Key::Escape;
  bool Down = false;
};

// A turn of the mouse wheel over a canvas point; positive Steps scroll towards the top.
struct WheelEvent {
  Vec2 Position;
  float Steps = 0.0f;
};

struct WindowEvents {
  std::vector<PointerEvent> Pointers;
  std::vector<WheelEvent> Wheels;
  std::vector<KeyEvent> Keys;
  bool QuitRequested = false;
  bool FocusLost = false;
  bool FocusGained = false;
  bool Minimised = false;
  bool Restored = false;
  bool Exposed = false;  // the window must be drawn again (resized, uncovered)
};

// The game's window: portrait with phone proportions, resizable (a resize keeps the
// proportions), the canvas letter-boxed in it; full screen on request.
class Window {
 public:
  // Nullptr with `error` set when no window can be opened (no display, no video driver). The
  // window opens hidden, sized to fit the first display; Place and Show it.
  static std::unique_ptr<Window> Open(const std::string& title, std::string& error);
  // The usable areas of the displays, in screen coordinates.
  static std::vector<WindowPlacement> UsableDisplays();
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  SDL_Renderer* Renderer() const { return renderer_; }
  SDL_Window* Handle() const { return window_; }
  // Maps output pixels; recomputed on every resize.
  const Letterbox& Box() const { return box_; }
  // Translates one SDL event; false when it was not the window's.
  bool Translate(const SDL_Event& event, WindowEvents& out);
  // Reads every waiting event.
  WindowEvents Poll();
  // Waits for an event for at most `milliseconds`; true when one arrived (left in the queue).
  static bool WaitForEvent(int milliseconds);
  void Present();

  // Where the player left it last time, when that still fits a display (RestoredPlacement).
  void Place(const std::optional<WindowPlacement>& remembered);
  void Show();
  void ToggleFullScreen();
  bool IsFullScreen() const;
  // The placement to remember: in full screen or maximised, the window's own before that.
  WindowPlacement WindowedPlacement() const;

 private:
  WindowPlacement Placement() const;
  bool IsMaximised() const;
  void OnResized();
  Window(SDL_Window* window, SDL_Renderer* renderer);
  int FingerSlot(long long fingerId, bool release);
  void RefreshLetterbox();
  PixelPoint WindowToOutput(float x, float y) const;

  SDL_Window* window_;
  SDL_Renderer* renderer_;
  Letterbox box_;
  float outputPerWindowPixel_ = 1.0f;  // high-density displays draw more pixels than the window has
  bool mouseDown_ = false;
  Vec2 lastMouse_{};
  std::vector<long long> fingers_;  // touch ids by slot
  WindowPlacement windowed_;        // the last placement as a window (not full screen)
};

}  // namespace engine::sdl
