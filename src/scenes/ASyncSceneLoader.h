#pragma once
// Changes scenes behind a loading screen: a random background picture, a
// spinner and a progress bar. It waits a designer-set minimum time, builds the
// new scene step by step (the bar follows that work), holds the new scene back
// until it is built, waits one more second, then lets it take over and raises
// OnSceneFinishLoaded. The one instance lives across scene loads with its screen.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/core/Signal.h"

namespace jm::platform {
class Image;
class SceneObject;
class Slider;
}  // namespace jm::platform

namespace jm {

class ASyncSceneLoader : public platform::Component {
 public:
  static ASyncSceneLoader* instance;
  static platform::Signal<> OnSceneFinishLoaded;

  platform::Ref<platform::SceneObject> loadingScreenCanvas;
  platform::Ref<platform::Image> loadingBackground;
  std::vector<std::string> loadingSprite;  // picture names, at least one
  platform::Ref<platform::Slider> loadingSlider;
  float delayLoading = 1;
  platform::Ref<platform::SceneObject> spinnerLoadingScreen;
  float rotateSpeed = 360;

  void OnCreate() override;
  void OnDestroyed() override;
  void Tick(float dt) override;

  // Starts a change to that scene. An unknown name logs an error and nothing
  // changes; a call while a change is under way is ignored (logged).
  void LoadSceneBtn(const std::string& sceneName);
  bool loading() const { return loading_; }
  float spinAngle() const { return spinAngle_; }

 private:
  platform::Routine Loading(std::string sceneName);
  void Finish();
  platform::Connection change_;  // the settings screen's scene changes
  bool loading_ = false;
  float spinAngle_ = 0;  // degrees turned, clockwise on screen
};

}  // namespace jm
