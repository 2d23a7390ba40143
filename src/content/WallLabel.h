#pragma once
// Keeps a world label on a wall from showing through walls: its canvas is drawn
// over the scene, so it is switched off while the camera is behind it or
// something solid stands between them.
#include "platform/core/Component.h"

namespace jm {

class WallLabel : public platform::Component {
 public:
  // Labels that turn to the camera have no back.
  bool twoSided = false;
  // Farther than this it is not worth a ray: too small to read.
  float maxDistance = 25;

  void LateTick(float dt) override;
};

}  // namespace jm
