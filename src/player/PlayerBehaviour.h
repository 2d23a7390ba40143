/*
 * Each handler works through one Player pointer that this class does not own, so the Player has to
 * outlive it. The numbered Tas handlers fix a slot index for callbacks that pass nothing but the
 * context.
 */
#pragma once
// Carries out the player's input actions: move, interact, throw and the bag slots.
#include "platform/input/InputContext.h"

namespace jm {

class Player;

class PlayerBehaviour {
 public:
  explicit PlayerBehaviour(Player& owner) : player(&owner) {}

  Player* player;

  void Move(const platform::InputContext& ctx);
  void Interact(const platform::InputContext& ctx);
  void Throw(const platform::InputContext& ctx);
  void Tas(const platform::InputContext& ctx, int tasIndex);
  // Slot indices count from 0, so TasI picks slot 0 and TasIX slot 8; Tas ignores an index the bag
  // has no slot for.
  void TasI(const platform::InputContext& ctx) { Tas(ctx, 0); }
  void TasII(const platform::InputContext& ctx) { Tas(ctx, 1); }
  void TasIII(const platform::InputContext& ctx) { Tas(ctx, 2); }
  void TasIV(const platform::InputContext& ctx) { Tas(ctx, 3); }
  void TasV(const platform::InputContext& ctx) { Tas(ctx, 4); }
  void TasVI(const platform::InputContext& ctx) { Tas(ctx, 5); }
  void TasVII(const platform::InputContext& ctx) { Tas(ctx, 6); }
  void TasVIII(const platform::InputContext& ctx) { Tas(ctx, 7); }
  void TasIX(const platform::InputContext& ctx) { Tas(ctx, 8); }
};

}  // namespace jm
