#pragma once
// Who holds the pointer and who holds game time still, counted per owner.
//
// Pointer: while any owner is registered the desktop cursor is visible and free,
// clicks go to the interface and the player's actions (move, look, interact,
// throw, bag) are set aside; when the last owner leaves, the mouse is captured
// again. Owners are kept in the order they came, so the latest is "on top".
//
// Freeze: while any owner is registered the time scale is 0; when the last one
// leaves it is 1 again. Closing one frozen panel never thaws another that is
// still open.
#include <functional>
#include <vector>

namespace jm {

class PanelOwners {
 public:
  static void ClaimPointer(const void* owner);
  static void ReleasePointer(const void* owner);
  static bool HoldsPointer(const void* owner);
  // True while any panel needs the pointer: gameplay input is set aside.
  static bool PointerFree() { return !pointerOwners().empty(); }
  // Owners in the order they came (the last is the most recent).
  static const std::vector<const void*>& pointerOwners();

  static void ClaimFreeze(const void* owner);
  static void ReleaseFreeze(const void* owner);
  static bool Frozen() { return !freezeOwners().empty(); }
  static const std::vector<const void*>& freezeOwners();

  // Forgets every owner (a scene ends): the pointer is captured, time runs.
  static void Reset();
};

}  // namespace jm
