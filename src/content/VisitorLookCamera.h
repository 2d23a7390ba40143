#pragma once
// A stand-in view for looking at the scene when it has no view of its own (no
// player yet, or a bare test scene): on its first frame it steps aside if
// another camera is there; otherwise it shows the scene from behind the counter
// with a lamp over the shoulder. Asked for by `--camera` (or, when the flag is
// not given, the environment variable JM_VIEW_CAMERA), it draws over any other
// view from the view asked for: "x,y,z,yaw,pitch" in metres and degrees (yaw 0
// looks along +z, 90 along +x; pitch up is negative), or a named view (see
// kNamedViews), "face" following the visitor of the moment. A trailing
// ",senter" carries the flashlight's beam with the view.
#include <optional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace jm {

struct ViewPose {
  platform::Vec3 position{0};
  platform::Vec3 lookAt{0, 0, 1};
  bool follow = false;   // close to the face of the visitor of the moment
  bool senter = false;   // with the flashlight's beam
};

struct NamedView {
  const char* name;
  const char* pose;  // "x,y,z,yaw,pitch[,senter]"
};

class VisitorLookCamera : public platform::Component {
 public:
  // The views the screenshots are taken from (tools/screenshots.sh).
  static const NamedView kNamedViews[];
  static const std::size_t kNamedViewCount;
  // The view asked for on the command line; unset: JM_VIEW_CAMERA, else none.
  static std::optional<std::string> requestedView;

  void OnFirstFrame() override;
  void LateTick(float dt) override;

  // Parses a view; false leaves the pose as it was.
  static bool ParseView(const std::string& text, ViewPose& pose);
  // "counter, face, ..." for usage lines.
  static std::string ViewNames();

 private:
  void CarryFlashlight();
  bool follow_ = false;
};

}  // namespace jm
