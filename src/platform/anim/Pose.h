#pragma once
// Local transforms for named parts of a character (a simple skeleton of child
// objects). Setting the same part again overwrites it; entries keep their slots
// between samples so a steady animation allocates nothing.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace jm::platform {

class Pose {
 public:
  struct Part {
    std::string name;
    Vec3 position{0, 0, 0};
    Quat rotation{1, 0, 0, 0};
    bool used = false;
    // The user's own index for this part (an animator's slot for the scene
    // object it moves), kept for as long as the pose lives; -1 until set.
    mutable int slot = -1;
  };

  void Set(std::string_view part, const Vec3& position, const Quat& rotation = Quat(1, 0, 0, 0));
  // Marks every entry unused (before sampling again).
  void Reset();
  const Part* Find(std::string_view part) const;
  const std::vector<Part>& parts() const { return parts_; }
  // This pose blended towards `to` by t (0 this, 1 `to`); parts missing on one side keep the other's.
  void BlendTowards(const Pose& to, float t);

 private:
  std::vector<Part> parts_;
  std::size_t next_ = 0;  // where the next Set looks first: clips set their parts in one order
};

}  // namespace jm::platform
