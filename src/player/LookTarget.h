#pragma once
// Finds what the crosshair is on: the interactor of a hit collider (on its
// object or the nearest ancestor) and the item beside it. Only what is under
// the crosshair stays outlined: moving straight from one object onto another
// switches the first one's highlight off at once.
namespace jm::platform {
class Collider;
}

namespace jm {

class Player;

class LookTarget {
 public:
  static void Aim(Player& player, platform::Collider& collider);
};

}  // namespace jm
