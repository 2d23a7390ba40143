#pragma once
// A stand-in view for looking at the visitors when the scene has no view of
// its own (no player yet, or a bare test scene): on its first frame it steps
// aside if another camera is there; otherwise it shows the scene from behind
// the counter with a lamp over the shoulder. The environment variable
// JM_VIEW_CAMERA (for screenshots) draws it over any other view and picks it: "counter" (the default), "face" (close to
// the face of the visitor of the moment, following it), "grave" (over the
// graveyard's gate), or "x,y,z,yaw,pitch" in metres and degrees.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace jm {

class VisitorLookCamera : public platform::Component {
 public:
  void OnFirstFrame() override;
  void LateTick(float dt) override;

  // Parses a view; false leaves the pose as it was.
  static bool ParseView(const std::string& text, platform::Vec3& position, platform::Vec3& lookAt, bool& follow);

 private:
  bool follow_ = false;
};

}  // namespace jm
