#pragma once
// The dimmed background with a spinner that covers the screen while a
// full-screen ad loads. One instance, kept across scene loads.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace jm::platform {
class Image;
class SceneObject;
}  // namespace jm::platform

namespace jm {

class AdBackgroundPanel : public platform::Component {
 public:
  static AdBackgroundPanel* instance;

  // The spinner; its parent holds it and is shown and hidden with it.
  platform::Ref<platform::SceneObject> spinnerLoadingScreen;
  // The background image that dims the screen.
  platform::Ref<platform::Image> adBackgroundPanel;

  void OpenPanel();
  void ClosePanel();
  // True from OpenPanel to ClosePanel.
  bool isOpen() const { return open_; }

  void OnCreate() override;
  void OnDestroyed() override;
  // The spinner image sweeps with its turn (interface images are drawn unrotated).
  void LateTick(float dt) override;

 private:
  bool open_ = false;
};

}  // namespace jm
