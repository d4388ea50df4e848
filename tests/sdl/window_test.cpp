// The window on SDL's offscreen video driver: what a click on its pixels becomes on the canvas.
#include "engine/sdl/window.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include "engine/sdl/sdl_runtime.hpp"

namespace engine::sdl {
namespace {

SDL_Event MouseButton(Uint32 type, int x, int y) {
  SDL_Event event{};
  event.type = type;
  event.button.button = SDL_BUTTON_LEFT;
  event.button.which = 0;
  event.button.x = x;
  event.button.y = y;
  return event;
}

class WindowTest : public testing::Test {
 protected:
  void SetUp() override {
    // The dummy driver and the software renderer: no graphics libraries in the test process.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
    SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_OVERRIDE);
    runtime = std::make_unique<SdlRuntime>(true);
    if (!runtime->VideoStarted()) GTEST_SKIP() << "no video driver: " << runtime->VideoError();
    std::string error;
    window = Window::Open("test", error);
    if (!window) GTEST_SKIP() << "no window on this driver: " << error;
  }
  void TearDown() override {
    window.reset();
    runtime.reset();
  }

  std::unique_ptr<SdlRuntime> runtime;
  std::unique_ptr<Window> window;
};

TEST_F(WindowTest, MouseClicksLandOnTheLetterBoxedCanvas) {
  struct Case {
    int Width, Height;
    int X, Y;
    Vec2 Canvas;
  };
  const Case cases[] = {
      {540, 960, 270, 480, {540, 960}},  // same proportions, half size
      {540, 960, 0, 0, {0, 0}},
      {1000, 960, 500, 480, {540, 960}},  // wider: bars left and right
      {1000, 960, 230, 0, {0, 0}},
      {540, 1200, 270, 120, {540, 0}},  // taller: bars above and below
  };
  for (const auto& c : cases) {
    SDL_SetWindowSize(window->Handle(), c.Width, c.Height);
    SDL_Event resized{};
    resized.type = SDL_WINDOWEVENT;
    resized.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    WindowEvents events;
    window->Translate(resized, events);
    EXPECT_TRUE(events.Exposed);
    int width = 0, height = 0;
    SDL_GetWindowSize(window->Handle(), &width, &height);
    if (width != c.Width || height != c.Height)
      GTEST_SKIP() << "this driver does not resize windows";

    window->Translate(MouseButton(SDL_MOUSEBUTTONDOWN, c.X, c.Y), events);
    window->Translate(MouseButton(SDL_MOUSEBUTTONUP, c.X, c.Y), events);
    ASSERT_EQ(events.Pointers.size(), 2u);
    EXPECT_EQ(events.Pointers[0].Type, PointerEvent::Kind::Down);
    EXPECT_EQ(events.Pointers[1].Type, PointerEvent::Kind::Up);
    EXPECT_NEAR(events.Pointers[0].Position.x, c.Canvas.x, 1.0f) << c.Width << "x" << c.Height;
    EXPECT_NEAR(events.Pointers[0].Position.y, c.Canvas.y, 1.0f) << c.Width << "x" << c.Height;
  }
}

TEST_F(WindowTest, MovesCountOnlyWhileTheButtonIsDown) {
  SDL_Event move{};
  move.type = SDL_MOUSEMOTION;
  move.motion.x = 10;
  move.motion.y = 10;
  WindowEvents events;
  window->Translate(move, events);
  EXPECT_TRUE(events.Pointers.empty());
  window->Translate(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10), events);
  window->Translate(move, events);
  // Focus lost mid-press: the press ends where it was, nothing stays held.
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  window->Translate(focus, events);
  ASSERT_EQ(events.Pointers.size(), 3u);
  EXPECT_EQ(events.Pointers[1].Type, PointerEvent::Kind::Move);
  EXPECT_EQ(events.Pointers[2].Type, PointerEvent::Kind::Up);
  EXPECT_TRUE(events.FocusLost);

  // The wheel reports where it turned, on the canvas.
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.preciseY = 1.0f;
  wheel.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
  wheel.wheel.mouseX = 10;
  wheel.wheel.mouseY = 10;
  window->Translate(wheel, events);
  ASSERT_EQ(events.Wheels.size(), 1u);
  EXPECT_FLOAT_EQ(events.Wheels[0].Steps, 1.0f);
  EXPECT_NEAR(events.Wheels[0].Position.x, events.Pointers[0].Position.x, 0.01f);
}

SDL_Event KeyPress(Uint32 type, SDL_Keycode key, Uint16 modifiers) {
  SDL_Event event{};
  event.type = type;
  event.key.keysym.sym = key;
  event.key.keysym.mod = modifiers;
  return event;
}

// Ctrl+Z is the undo key; Z alone is nothing, and its release ends the undo key even when Ctrl
// was let go of first.
TEST_F(WindowTest, CtrlZIsTheUndoKey) {
  struct Case {
    Uint32 Type;
    Uint16 Modifiers;
    bool Undo;
    bool Down;
  };
  const Case cases[] = {
      {SDL_KEYDOWN, KMOD_LCTRL, true, true},
      {SDL_KEYDOWN, KMOD_RCTRL, true, true},
      {SDL_KEYDOWN, KMOD_NONE, false, false},
      {SDL_KEYUP, KMOD_NONE, true, false},
  };
  for (const auto& c : cases) {
    WindowEvents events;
    window->Translate(KeyPress(c.Type, SDLK_z, c.Modifiers), events);
    ASSERT_EQ(events.Keys.size(), c.Undo ? 1u : 0u) << c.Modifiers;
    if (c.Undo) {
      EXPECT_EQ(events.Keys[0].Which, Key::Undo);
      EXPECT_EQ(events.Keys[0].Down, c.Down);
    }
  }
}

}  // namespace
}  // namespace engine::sdl
