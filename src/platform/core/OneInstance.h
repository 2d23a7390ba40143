#pragma once
// The one-instance rule of the managers: the first one created is the instance
// until it is destroyed; a later duplicate destroys its own scene object.
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"

namespace jm::platform {

struct OneInstance {
  // From OnCreate; false when `self` is a duplicate (its object is on its way out).
  template <class T>
  static bool Claim(T*& instance, T& self) {
    if (instance && instance != &self) {
      self.scene().Destroy(self.object());
      return false;
    }
    instance = &self;
    return true;
  }

  // From OnDestroyed.
  template <class T>
  static void Release(T*& instance, const T& self) {
    if (instance == &self) instance = nullptr;
  }
};

}  // namespace jm::platform
