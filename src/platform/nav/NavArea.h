#pragma once
// A box of the ground with its own rule for the navigation mesh, taken in when
// the mesh is built: Blocked, nothing walks there and the mesh goes round it
// (a grave, whose low mound the mesh would otherwise take for a step up);
// Gate, walkers pass only while it is open (a locked door). Opening or shutting
// a gate changes the paths at once; moving or resizing a box needs a new build.
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace jm::platform {

// A box as the mesh build takes it: world corners and the area it gives.
struct NavMark {
  Vec3 min{0}, max{0};
  std::uint8_t area = 0;  // 0: blocked; else a gate's own area
};

class NavArea : public CloneableComponent<NavArea> {
 public:
  enum class Kind : std::uint8_t { Blocked, Gate };
  NavArea() = default;
  NavArea(Kind kind, const Vec3& size, bool open = true) : kind_(kind), size_(size), open_(open) {}

  Kind kind() const { return kind_; }
  // World extent, centred on the object's position (axis aligned).
  const Vec3& size() const { return size_; }
  bool isOpen() const { return kind_ == Kind::Gate && open_; }
  // A gate's paths open or shut from now on; a blocked box never opens.
  void SetOpen(bool open);

  NavMark Mark() const;
  // The area the last mesh build gave this gate (0: none yet, or not a gate).
  std::uint8_t area() const { return area_; }
  void SetArea(std::uint8_t area) { area_ = area; }

 private:
  Kind kind_ = Kind::Blocked;
  Vec3 size_{1, 1, 1};
  bool open_ = true;
  Fresh<std::uint8_t> area_ = 0;
};

}  // namespace jm::platform
