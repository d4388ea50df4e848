#include "engine/sdl/window.hpp"

#include <SDL.h>

#include <algorithm>
#include <optional>

namespace engine::sdl {

std::unique_ptr<Window> Window::Open(const std::string& title, std::string& error) {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
    error = "the video subsystem is not running";
    return nullptr;
  }
  // Nine by sixteen, as tall as most desktop screens allow.
  int height = 960;
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 200) {
    height = std::min(height, usable.h - 80);
  }
  const int width = height * 9 / 16;
  SDL_Window* window =
      SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                       SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) {
    error = SDL_GetError();
    return nullptr;
  }
  SDL_SetWindowMinimumSize(window, 180, 320);
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) {
    error = SDL_GetError();
    SDL_DestroyWindow(window);
    return nullptr;
  }
  return std::unique_ptr<Window>(new Window(window, renderer));
}

Window::Window(SDL_Window* window, SDL_Renderer* renderer) : window_(window), renderer_(renderer) {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  RefreshLetterbox();
}

Window::~Window() {
  SDL_DestroyRenderer(renderer_);
  SDL_DestroyWindow(window_);
}

void Window::RefreshLetterbox() {
  int outputWidth = 0, outputHeight = 0, windowWidth = 0, windowHeight = 0;
  SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight);
  SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
  box_ = Letterbox(static_cast<float>(outputWidth), static_cast<float>(outputHeight));
  outputPerWindowPixel_ =
      windowWidth > 0 ? static_cast<float>(outputWidth) / static_cast<float>(windowWidth) : 1.0f;
}

PixelPoint Window::WindowToOutput(float x, float y) const {
  return {x * outputPerWindowPixel_, y * outputPerWindowPixel_};
}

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
      if (event.key.repeat) return true;
      std::optional<Key> key;
      switch (event.key.keysym.sym) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:  // a phone's back key
          key = Key::Escape;
          break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
          key = Key::Return;
          break;
        case SDLK_SPACE:
          key = Key::Space;
          break;
        case SDLK_BACKSPACE:
          key = Key::Backspace;
          break;
        case SDLK_LEFT:
          key = Key::Left;
          break;
        case SDLK_RIGHT:
          key = Key::Right;
          break;
        case SDLK_UP:
          key = Key::Up;
          break;
        case SDLK_DOWN:
          key = Key::Down;
          break;
        default:
          break;
      }
      if (key) out.Keys.push_back({*key, event.type == SDL_KEYDOWN});
      return true;
    }
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
        return true;
      mouseDown_ = true;
      SDL_CaptureMouse(SDL_TRUE);
      lastMouse_ = toCanvas(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
      out.Pointers.push_back({PointerEvent::Kind::Down, lastMouse_, 0});
      return true;
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) return true;
      lastMouse_ = toCanvas(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
      out.Pointers.push_back({PointerEvent::Kind::Move, lastMouse_, 0});
      return true;
    case SDL_MOUSEBUTTONUP:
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
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
          RefreshLetterbox();
          out.Exposed = true;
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
  if (milliseconds <= 0) return SDL_PollEvent(nullptr) != 0;
  return SDL_WaitEventTimeout(nullptr, milliseconds) != 0;
}

void Window::Present() { SDL_RenderPresent(renderer_); }

}  // namespace engine::sdl
