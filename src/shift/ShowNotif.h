#pragma once
// The simpler notice box of the house fixtures and the ads: no queue, a new
// message replaces the one on screen. Animates in game time. One instance per scene.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace jm::platform {
class LayoutRect;
class Text;
}  // namespace jm::platform

namespace jm {

class ShowNotif : public platform::Component {
 public:
  static ShowNotif* instance;

  float animDuration = 0.25f;
  float widthOffset = 50.0f;
  platform::Ref<platform::LayoutRect> rectTransform;  // taken on creation
  platform::Ref<platform::Text> complainText;         // first text among the children

  void ShowNotikasi(const std::string& complain, float showDuration);
  void HideNotifikasi(float delay);

  void OnCreate() override;
  void OnDestroyed() override;
};

}  // namespace jm
