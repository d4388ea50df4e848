/*
 * Opens the game's window and turns SDL events into canvas input. Poll drains the queue through
 * Translate, which converts positions from window units to output pixels and then through the
 * letterbox to the canvas. Those conversions rest on box_ and outputPerWindowPixel_, so
 * RefreshLetterbox has to run after a change of size. windowed_ remembers the last ordinary
 * placement, which serves both as the reference for keeping proportions and as the placement to
 * save.
 */
#include "engine/sdl/window.hpp"

#include <SDL.h>

#include <algorithm>
#include <optional>

#include "engine/sdl/key_map.hpp"

namespace engine::sdl {

std::unique_ptr<Window> Window::Open(const std::string& title, std::string& error) {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
    error = "the video subsystem is not running";
    return nullptr;
  }
  // With nothing remembered, this yields a placement fitted to the first usable display.
  const WindowPlacement first = RestoredPlacement(std::nullopt, UsableDisplays());
  // Hidden until the frontend has placed it where the player left it last time.
  SDL_Window* window =
      SDL_CreateWindow(title.c_str(), first.X, first.Y, first.Width, first.Height,
                       SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
  if (!window) {
    error = SDL_GetError();
    return nullptr;
  }
  SDL_SetWindowMinimumSize(window, 180, 320);
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
  // Software rendering is the fallback where no accelerated renderer can be made.
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) {
    // The message is copied before the window is destroyed, since later SDL calls may replace it.
    error = SDL_GetError();
    SDL_DestroyWindow(window);
    return nullptr;
  }
  return std::unique_ptr<Window>(new Window(window, renderer));
}

// Takes ownership of both handles. windowed_ is filled at once so that the first resize has an
// earlier size to compare with.
Window::Window(SDL_Window* window, SDL_Renderer* renderer) : window_(window), renderer_(renderer) {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  RefreshLetterbox();
  windowed_ = Placement();
}

// Displays whose bounds cannot be read or are empty are left out. If SDL reports an error instead
// of a count, the loop does not run and the list is empty.
std::vector<WindowPlacement> Window::UsableDisplays() {
  std::vector<WindowPlacement> displays;
  const int count = SDL_GetNumVideoDisplays();
  for (int i = 0; i < count; ++i) {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(i, &usable) == 0 && usable.w > 0 && usable.h > 0)
      displays.push_back({usable.x, usable.y, usable.w, usable.h});
  }
  return displays;
}

// Measured in window units, which on a high-density display differ from the renderer's output
// pixels.
WindowPlacement Window::Placement() const {
  WindowPlacement placement;
  SDL_GetWindowPosition(window_, &placement.X, &placement.Y);
  SDL_GetWindowSize(window_, &placement.Width, &placement.Height);
  return placement;
}

// The desktop flag includes the plain full screen bit, so this is true for either kind of full
// screen.
bool Window::IsFullScreen() const {
  return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

bool Window::IsMaximised() const {
  return (SDL_GetWindowFlags(window_) & SDL_WINDOW_MAXIMIZED) != 0;
}

void Window::Place(const std::optional<WindowPlacement>& remembered) {
  const WindowPlacement placement = RestoredPlacement(remembered, UsableDisplays());
  SDL_SetWindowSize(window_, placement.Width, placement.Height);
  SDL_SetWindowPosition(window_, placement.X, placement.Y);
  // Read back from the window rather than copied, because the window system may not grant exactly
  // what was asked.
  windowed_ = Placement();
  RefreshLetterbox();
}

void Window::Show() { SDL_ShowWindow(window_); }

void Window::ToggleFullScreen() {
  const bool full = IsFullScreen();
  // Saved before the switch, as afterwards the window would report its full screen bounds.
  if (!full) windowed_ = Placement();
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  RefreshLetterbox();
}

void Window::OnResized() {
  // Full screen and a maximised window fill what they are given; the letterbox keeps the
  // canvas's proportions there.
  if (IsFullScreen() || IsMaximised()) return;
  const WindowPlacement now = Placement();
  // windowed_ still holds the size before this resize, which lets KeepAspect tell which side was
  // changed more. It is updated only after the correction.
  const WindowPlacement kept = KeepAspect(windowed_, now);
  if (kept.Width != now.Width || kept.Height != now.Height)
    SDL_SetWindowSize(window_, kept.Width, kept.Height);
  windowed_ = Placement();
}

// An ordinary window is asked directly; otherwise windowed_ holds the placement from before it
// filled the screen.
WindowPlacement Window::WindowedPlacement() const {
  if (!IsFullScreen() && !IsMaximised()) return Placement();
  return windowed_;
}

// The renderer draws into the window, so it goes first.
Window::~Window() {
  SDL_DestroyRenderer(renderer_);
  SDL_DestroyWindow(window_);
}

void Window::RefreshLetterbox() {
  int outputWidth = 0, outputHeight = 0, windowWidth = 0, windowHeight = 0;
  SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight);
  SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
  box_ = Letterbox(static_cast<float>(outputWidth), static_cast<float>(outputHeight));
  // An output 1440 wide in a window 720 wide gives 2. A window without width gives 1, which avoids
  // dividing by zero.
  outputPerWindowPixel_ =
      windowWidth > 0 ? static_cast<float>(outputWidth) / static_cast<float>(windowWidth) : 1.0f;
}

// The one factor, taken from the widths, serves both axes.
PixelPoint Window::WindowToOutput(float x, float y) const {
  return {x * outputPerWindowPixel_, y * outputPerWindowPixel_};
}

// Appends to `out` without clearing it, so several events can gather in one WindowEvents.
// Recognised event types return true even when they are ignored, such as a right click.
bool Window::Translate(const SDL_Event& event, WindowEvents& out) {
  const auto toCanvas = [this](float x, float y) {
    const PixelPoint canvas = box_.ToCanvas(WindowToOutput(x, y));
    return Vec2{canvas.X, canvas.Y};
  };
  switch (event.type) {
    case SDL_QUIT:
      out.QuitRequested = true;
      return true;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // Auto-repeat is dropped, so holding a key gives a single press.
      if (event.key.repeat) return true;
      std::optional<Key> key = KeyFromSdl(event.key.keysym.sym);
      // Ctrl+Z: pressed with Ctrl; released however the Ctrl key was let go of first.
      if (event.key.keysym.sym == SDLK_z &&
          (event.type == SDL_KEYUP || (event.key.keysym.mod & KMOD_CTRL)))
        key = Key::Undo;
      if (key) out.Keys.push_back({*key, event.type == SDL_KEYDOWN});
      return true;
    }
    case SDL_MOUSEBUTTONDOWN:
      // SDL also reports touches as mouse events. Those are skipped here because the finger events
      // below already cover them, and a touch would otherwise count twice.
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
        return true;
      mouseDown_ = true;
      // Capturing keeps motion and the release coming when the pointer is dragged out of the
      // window.
      SDL_CaptureMouse(SDL_TRUE);
      lastMouse_ = toCanvas(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
      out.Pointers.push_back({PointerEvent::Kind::Down, lastMouse_, 0});
      return true;
    case SDL_MOUSEMOTION:
      // Motion without a press is ignored, so hovering produces no pointer events.
      if (event.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) return true;
      lastMouse_ = toCanvas(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
      out.Pointers.push_back({PointerEvent::Kind::Move, lastMouse_, 0});
      return true;
    case SDL_MOUSEBUTTONUP:
      // A release without a recorded press is ignored, for instance when losing focus has already
      // sent the Up.
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT ||
          !mouseDown_)
        return true;
      mouseDown_ = false;
      SDL_CaptureMouse(SDL_FALSE);
      lastMouse_ = toCanvas(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
      out.Pointers.push_back({PointerEvent::Kind::Up, lastMouse_, 0});
      return true;
    case SDL_MOUSEWHEEL: {
      if (event.wheel.which == SDL_TOUCH_MOUSEID) return true;
      // A flipped ("natural") wheel reports the opposite sign, which is undone here so that the
      // direction has one meaning.
      const float steps =
          event.wheel.preciseY * (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f);
      out.Wheels.push_back(
          {toCanvas(static_cast<float>(event.wheel.mouseX), static_cast<float>(event.wheel.mouseY)),
           steps});
      return true;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      int width = 0, height = 0;
      SDL_GetWindowSize(window_, &width, &height);
      // Finger positions run from 0 to 1 across the window, so 0.5 in a window 720 wide becomes
      // 360 before the usual conversion.
      const Vec2 at = toCanvas(event.tfinger.x * static_cast<float>(width),
                               event.tfinger.y * static_cast<float>(height));
      const auto kind = event.type == SDL_FINGERDOWN ? PointerEvent::Kind::Down
                        : event.type == SDL_FINGERUP ? PointerEvent::Kind::Up
                                                     : PointerEvent::Kind::Move;
      const int slot = FingerSlot(static_cast<long long>(event.tfinger.fingerId),
                                  kind == PointerEvent::Kind::Up);
      out.Pointers.push_back({kind, at, slot});
      return true;
    }
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_RESIZED:  // the player's own resize
          // This may change the size again, so the letterbox is worked out after it.
          OnResized();
          RefreshLetterbox();
          out.Exposed = true;
          break;
        // Also sent when the program itself sets the size, as OnResized does; no proportions are
        // corrected here.
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          RefreshLetterbox();
          out.Exposed = true;
          break;
        case SDL_WINDOWEVENT_MOVED:
          // Moves caused by filling the screen must not overwrite the placement to return to.
          if (!IsFullScreen() && !IsMaximised()) windowed_ = Placement();
          break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
          out.Exposed = true;
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          out.FocusLost = true;
          // A press cannot end while the window is away: release it where it last was.
          if (mouseDown_) {
            mouseDown_ = false;
            SDL_CaptureMouse(SDL_FALSE);
            out.Pointers.push_back({PointerEvent::Kind::Up, lastMouse_, 0});
          }
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          out.FocusGained = true;
          break;
        case SDL_WINDOWEVENT_MINIMIZED:
          out.Minimised = true;
          break;
        case SDL_WINDOWEVENT_RESTORED:
          out.Restored = true;
          out.Exposed = true;
          break;
        default:
          break;
      }
      return true;
    default:
      return false;
  }
}

// Gives a touch a small stable number, with -1 marking a free slot. Fingers 7 and 9 get 1 and 2;
// once 7 lifts, a new finger 4 gets 1 while 9 keeps 2. Numbers start at 1 because 0 is the mouse.
int Window::FingerSlot(long long fingerId, bool release) {
  auto found = std::find(fingers_.begin(), fingers_.end(), fingerId);
  if (found == fingers_.end()) {
    found = std::find(fingers_.begin(), fingers_.end(), -1);
    if (found == fingers_.end()) {
      fingers_.push_back(fingerId);
      found = fingers_.end() - 1;
    } else {
      *found = fingerId;
    }
  }
  const int slot = static_cast<int>(found - fingers_.begin()) + 1;
  // Freed only after the slot was computed, so the Up event carries the same number as its Down.
  if (release) *found = -1;
  return slot;
}

WindowEvents Window::Poll() {
  WindowEvents events;
  SDL_Event event;
  while (SDL_PollEvent(&event)) Translate(event, events);
  return events;
}

bool Window::WaitForEvent(int milliseconds) {
  // Passing null only checks for a waiting event and leaves it in the queue for Poll.
  if (milliseconds <= 0) return SDL_PollEvent(nullptr) != 0;
  return SDL_WaitEventTimeout(nullptr, milliseconds) != 0;
}

void Window::Present() { SDL_RenderPresent(renderer_); }

}  // namespace engine::sdl
