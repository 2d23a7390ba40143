#pragma once
// The on-screen controls (stick, interact and throw buttons) show only in touch
// play: on a phone build, in phone play on the desktop (--phone), or once a
// touch has been seen. A desktop window or
// an offscreen frame shows the keys instead: the number over each bag slot and
// the interact and throw keys while those actions are available. The look area
// stays either way: it is invisible, and it also reads the mouse.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace jm::platform {
class SceneObject;
class Text;
}  // namespace jm::platform

namespace jm {

class TouchControls : public platform::Component {
 public:
  platform::Ref<platform::SceneObject> stick;
  platform::Ref<platform::SceneObject> interactButton;
  platform::Ref<platform::SceneObject> throwButton;
  platform::Ref<platform::Text> keyHints;
  platform::Ref<platform::SceneObject> bar;  // the bag's slots, each with a "KeyHint"

  // A phone build, phone play, or a touch seen in this run.
  bool touchPlay() const;

  void Tick(float dt) override;

 private:
  bool touchSeen_ = false;
};

}  // namespace jm
