/*
 * Feeds real SDL events through the SDL queue and checks what comes out at the far end, in the
 * actions, pointers, touches and window state. Each test pushes events first and then runs a
 * frame, in which the window service pumps the queue and the input service turns the result into
 * that frame's state. The fixture keeps plain pointers to the window and the input, both of which
 * live as long as its engine.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "OffscreenWindow.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/window/SdlWindow.h"
#include "platform/window/WindowService.h"
#include "support/LogCapture.h"

using namespace jm::platform;
using jm::test::Frames;
using jm::test::OpenOffscreen;
using jm::test::Sized;

namespace {

struct PumpFixture : ::testing::Test {
  PumpFixture() {
    auto w = OpenOffscreen(Sized(320, 200));
    // Taken before the move, because the service owns the window afterwards and w is empty.
    window = w.get();
    engine.AddService<WindowService>(std::move(w));
    input = &engine.AddService<Input>();  // after the window: it reads what the window pumped
  }
  // SDL_PushEvent returns 1 when the event was queued, 0 when a filter dropped it and a negative
  // number on error. A failed ASSERT leaves this helper only, and the test itself carries on.
  void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
  void Key(SDL_Scancode sc, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = sc;
    Push(e);
  }
  void Window(Uint8 event, int a = 0, int b = 0) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    e.window.data1 = a;
    e.window.data2 = b;
    Push(e);
  }

  // Declared before the engine, so it captures from the engine's construction on and is destroyed
  // after it.
  jm::test::LogCapture log;
  // The cap of 50 frames ends Run even if a quit event goes unnoticed.
  Engine engine{Frames(50)};
  SdlWindow* window = nullptr;
  Input* input = nullptr;
};

}  // namespace

TEST_F(PumpFixture, KeysMouseAndWheelReachTheActionsInTheSameFrame) {
  Key(SDL_SCANCODE_E, true);
  Key(SDL_SCANCODE_3, true);
  SDL_Event m{};
  m.type = SDL_MOUSEBUTTONDOWN;
  m.button.button = SDL_BUTTON_RIGHT;
  m.button.x = 40;
  m.button.y = 30;
  Push(m);
  SDL_Event w{};
  w.type = SDL_MOUSEWHEEL;
  w.wheel.y = 1;
  Push(w);
  engine.RunFrame();
  EXPECT_TRUE(input->GetAction("Interact").WasPressedThisFrame());
  EXPECT_TRUE(input->GetAction("TasIII").WasPressedThisFrame());
  EXPECT_TRUE(input->GetAction("Throw").WasPressedThisFrame());
  EXPECT_EQ(input->GetAction("CycleTas").ReadValue(), 1);
  // The right button arrives as pointer -2, at the pushed position with no flip of y.
  ASSERT_EQ(input->pointerEvents().size(), 1u);
  EXPECT_EQ(input->pointerEvents()[0].pointerId, -2);
  EXPECT_EQ(input->pointerEvents()[0].position, Vec2(40, 30));
}

TEST_F(PumpFixture, InPhonePlayTheLeftButtonIsOneFingerAndTheMouseIsNeverCaptured) {
  window->SetPhoneMode(true, 100);
  window->SetMouseCaptured(true);  // what first-person look asks for
  EXPECT_FALSE(window->mouseCaptured());
  // Press, drag and lift the left button: one finger that goes down, moves and lifts.
  struct Step {
    Uint32 type;
    Sint32 x, y;
    int touches;
  };
  for (const Step& step : {Step{SDL_MOUSEBUTTONDOWN, 200, 150, 1}, Step{SDL_MOUSEMOTION, 230, 140, 1},
                           Step{SDL_MOUSEBUTTONUP, 230, 140, 0}}) {
    SDL_Event e{};
    e.type = step.type;
    if (step.type == SDL_MOUSEMOTION) {
      e.motion.state = SDL_BUTTON_LMASK;
      e.motion.x = step.x, e.motion.y = step.y;
    } else {
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = step.x, e.button.y = step.y;
    }
    Push(e);
    engine.RunFrame();
    // The second frame has no new event, so for the press and the drag it also shows that the
    // finger stays down between events.
    engine.RunFrame();  // a lifted finger is gone the frame after
    ASSERT_EQ(input->touchCount(), step.touches) << step.type;
    if (step.touches) {
      EXPECT_EQ(input->touches()[0].position, Vec2(step.x, step.y)) << step.type;
    }
    for (const auto& p : input->pointerEvents()) EXPECT_NE(p.pointerId, -2) << "no mouse pointer besides the finger";
  }
}

TEST_F(PumpFixture, FocusLossReleasesHeldKeysAndResizeAndQuitAreReported) {
  std::vector<Vec2> sizes;
  window->onResized.Add([&](Vec2 s) { sizes.push_back(s); });
  // No key-up is pushed for W, so the release seen below can come only from the lost focus.
  Key(SDL_SCANCODE_W, true);
  engine.RunFrame();
  ASSERT_TRUE(input->GetAction("Move").IsPressed());
  Window(SDL_WINDOWEVENT_FOCUS_LOST);
  Window(SDL_WINDOWEVENT_SIZE_CHANGED, 0, 0);  // a minimised window's 0x0 is not a size
  Window(SDL_WINDOWEVENT_SIZE_CHANGED, 800, 450);
  engine.RunFrame();
  EXPECT_FALSE(window->focused());
  EXPECT_TRUE(input->GetAction("Move").WasReleasedThisFrame());
  EXPECT_EQ(sizes, std::vector<Vec2>{Vec2(800, 450)});
  EXPECT_EQ(window->size(), Vec2(800, 450));

  SDL_Event q{};
  q.type = SDL_QUIT;
  Push(q);
  EXPECT_EQ(engine.Run(), 0);
  // Two frames ran above, and the quit event is pumped in the third, far short of the cap of 50.
  EXPECT_EQ(engine.clock().frame(), 3u);
  EXPECT_TRUE(log.Contains("[3] info: Window: closed by the user"));
}
