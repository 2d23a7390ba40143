#include "ui/DisplayFPS.h"

#include <cmath>
#include <string>

#include "platform/core/Clock.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/window/Window.h"

namespace jm {

void DisplayFPS::OnFirstFrame() {
  if (platform::Window* w = platform::Window::Current()) {
    w->SetVSync(false);
    w->SetTargetFrameRate(kTargetFrameRate);
  }
}

void DisplayFPS::Tick(float /*dt*/) {
  const float frame = platform::Time::unscaledDeltaTime();
  // The first frame seeds the average, so a steady rate reads right at once
  // instead of climbing down from thousands.
  deltaTime = deltaTime > 0 ? deltaTime + (frame - deltaTime) * 0.1f : frame;
  if (!(deltaTime > 0)) return;
  fps = 1.0f / deltaTime;
  // To the nearest whole frame: rounding up would read 61 for 60.01.
  if (platform::Text* t = fpsText.get()) t->text = std::to_string(std::lround(fps)) + " FPS";
}

void DisplayFPS::ShowFPS(bool activate) {
  if (platform::Image* bg = displayFpsBg.get()) bg->SetEnabled(activate);
  if (platform::Text* t = fpsText.get()) t->SetEnabled(activate);
}

}  // namespace jm
