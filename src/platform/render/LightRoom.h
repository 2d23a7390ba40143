#pragma once
// A room that keeps its lamps' light in: a box at `center` from its object
// (axis-aligned, from wall line to wall line); the boxes on one scene object
// make one room (an L-shaped one of two). A light marked `staysInRoom`
// that hangs inside the box lights only what lies inside it, to the pixel, so
// a lamp never shines through a wall into the next room; one that hangs
// outside every room lights only what lies outside them. Each drawn thing is
// then passed the few lamps of its own rooms. Unless `sunReaches`, what lies
// wholly inside a room is not lit by the sun (the moon at night): the roof
// would shadow it anyway, and the shadow lookups are saved.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/RenderList.h"

namespace jm::platform {

class LightRoom : public CloneableComponent<LightRoom>, public RenderListed {
 public:
  LightRoom() = default;
  LightRoom(Vec3 boxCenter, Vec3 boxSize) : center(boxCenter), size(boxSize) {}
  ~LightRoom() override;

  Vec3 center{0};  // from the object's position
  Vec3 size{1};
  bool sunReaches = false;

  Vec3 Min() const;
  Vec3 Max() const;
  void OnActivated() override;
  void OnDeactivated() override;
};

}  // namespace jm::platform
