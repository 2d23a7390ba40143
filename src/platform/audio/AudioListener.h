#pragma once
// The ears of the scene, normally on the camera: 3D sources are heard from its
// position and turned with its orientation. The most recently activated
// listener that is still active is the one used.
#include "platform/core/Component.h"

namespace jm::platform {

class AudioListener : public CloneableComponent<AudioListener> {
 public:
  void OnActivated() override;
};

}  // namespace jm::platform
