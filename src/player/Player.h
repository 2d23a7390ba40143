#pragma once
// The first-person player: the one instance every part of the game reaches.
// It holds the player's references and interaction data, runs the current
// interaction state each frame and receives the input actions. It is the hand
// the items know (ItemHolder): the held item, the view and the masks are there.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Signal.h"
#include "platform/input/InputContext.h"
#include "items/ItemHolder.h"
#include "platform/physics/RaycastHit.h"
#include "player/PlayerState.h"

namespace jm::platform {
class Input;
class CharacterController;
class Text;
class SceneObject;
class Button;
}  // namespace jm::platform

namespace jm {

class PlayerInventory;
class SwayAndBobController;
class Interactor;
class Item;
class PlayerStateManager;
class PlayerBehaviour;
struct Inventory;

class Player : public ItemHolder {
 public:
  static Player* player;

  platform::Input* playerInput = nullptr;  // the input service, found on creation
  platform::Ref<platform::CharacterController> charControl;
  platform::Ref<platform::Text> crossHairNamaItem;
  platform::Ref<PlayerInventory> playerInventory;
  platform::Ref<SwayAndBobController> swayNBob;
  platform::Ref<platform::SceneObject> orientation;
  platform::Ref<platform::Button> interactButton;
  platform::Ref<platform::Button> throwButton;
  platform::Ref<Interactor> raycastedInteractor;
  platform::Ref<Item> raycastedItem;
  PlayerState playerStateEnum = PlayerState::NotHoldItemState;
  platform::Vec2 touchDist{0, 0};
  bool lookIsMouse = true;  // touchDist came from the mouse, not a finger's drag
  platform::Vec2 joystickValue{0, 0};
  bool joystickReachHandle = false;
  std::unique_ptr<PlayerStateManager> stateManager;
  std::unique_ptr<PlayerBehaviour> playerBehaviour;

  Player();
  ~Player() override;

  void OnCreate() override;
  void OnFirstFrame() override;
  void Tick(float dt) override;
  void OnActivated() override;
  void OnDeactivated() override;
  void OnDestroyed() override;

  // The input actions.
  void Move(const platform::InputContext& ctx);
  void Interact(const platform::InputContext& ctx);
  void Throw(const platform::InputContext& ctx);
  void Tas(const platform::InputContext& ctx, int index);
  void CycleTas(const platform::InputContext& ctx);
  void TasI(const platform::InputContext& ctx);
  void TasII(const platform::InputContext& ctx);
  void TasIII(const platform::InputContext& ctx);
  void TasIV(const platform::InputContext& ctx);
  void TasV(const platform::InputContext& ctx);
  void TasVI(const platform::InputContext& ctx);
  void TasVII(const platform::InputContext& ctx);
  void TasVIII(const platform::InputContext& ctx);
  void TasIX(const platform::InputContext& ctx);

  // The interaction ray through the centre of the view; the result is kept in `hit`.
  std::optional<platform::RaycastHit> PerformRaycast(std::uint32_t mask);

  // The crosshair label shows a name without the "(Clone)" of spawned copies.
  void SetCrosshairName(const std::string& name);
  void SetInteractButton(bool show);
  void SetThrowButton(bool show);
  // Interact and throw buttons as the held item asks: interact for a tool, throw for anything.
  void RefreshButtons();
  bool HoldsTool() const;
  Inventory* SelectedSlot() const;

  // What the held items ask of the hand (ItemHolder).
  std::optional<Slot> SelectedItemSlot() const override;
  void EnableSwayBob(bool enable) override;
  void ReleaseHeld() override;

 private:
  void Bind();
  void Unbind();
  std::vector<platform::Connection> bindings_;  // to the input actions while active
  bool crosshairNamed_ = false;  // the crosshair's label was named (and sized) once
};

}  // namespace jm
