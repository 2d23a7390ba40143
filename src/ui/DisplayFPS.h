#pragma once
// The frame-rate display, and the game's one frame-rate policy: on its first
// frame it turns vertical sync off and caps the loop at 240 frames a second
// (the loop stays paced). The reading is smoothed over about ten frames of
// real time, starting from the first frame's, and updated while hidden too;
// ShowFPS shows or hides it.
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "settings/SettingsTarget.h"

namespace jm::platform {
class Image;
class Text;
}  // namespace jm::platform

namespace jm {

class DisplayFPS : public platform::Component, public SettingsTarget {
 public:
  static constexpr int kTargetFrameRate = 240;

  platform::Ref<platform::Image> displayFpsBg;
  platform::Ref<platform::Text> fpsText;
  float deltaTime = 0;  // smoothed real frame time, seconds
  float fps = 0;

  void OnFirstFrame() override;
  void Tick(float dt) override;
  void ShowFPS(bool activate);
  void ApplyShowFps(bool show) override { ShowFPS(show); }
};

}  // namespace jm
