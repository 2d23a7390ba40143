#pragma once
// What a raised tool is pointed at: the ray from the centre of the view, the
// holder's own range and item mask, its result kept in the holder's hit.
namespace jm {

class NpcController;
class ItemHolder;

class ToolTarget {
 public:
  // The visitor under the crosshair (a collider tagged "Npc" within range), or null.
  static NpcController* NpcUnderCrosshair(ItemHolder& player);
};

}  // namespace jm
