#pragma once
// What a raised tool is pointed at: the ray from the centre of the view, the
// player's own range and item mask, its result kept in the player's hit.
namespace jm {

class NpcController;
class Player;

class ToolTarget {
 public:
  // The visitor under the crosshair (a collider tagged "Npc" within range), or null.
  static NpcController* NpcUnderCrosshair(Player& player);
};

}  // namespace jm
