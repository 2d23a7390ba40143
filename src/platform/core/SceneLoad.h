#pragma once
// A scene change in progress (Engine::LoadSceneAsync). The old scene goes at
// the end of the frame that asked; then each frame builds one step of the new
// scene, and the services prepare it (the navigation mesh builds beside the
// main loop). Progress runs from 0 to 0.9 over that work and holds at 0.9
// until allowSceneActivation is on; the new scene then takes over at the end
// of that frame (its creation hooks run) and progress is 1.
#include <string>

namespace jm::platform {

class SceneLoad {
 public:
  explicit SceneLoad(std::string name) : sceneName_(std::move(name)) {}

  const std::string& sceneName() const { return sceneName_; }
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  bool allowSceneActivation = true;

 private:
  friend class Engine;
  std::string sceneName_;
  float progress_ = 0;
  bool done_ = false;
};

}  // namespace jm::platform
