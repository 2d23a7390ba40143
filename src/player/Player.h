#pragma once
// The first-person player: the one instance every part of the game reaches.
// It holds the player's references and interaction data, runs the current
// interaction state each frame and receives the input actions.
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
#include "platform/physics/RaycastHit.h"
#include "player/PlayerState.h"

namespace jm::platform {
class Input;
class CharacterController;
class Text;
class SceneObject;
class Button;
class Camera;
}  // namespace jm::platform

namespace jm {

class PlayerInventory;
class SwayAndBobController;
class ItemPickUp;
class Interactor;
class Item;
class PlayerStateManager;
class PlayerBehaviour;
struct Inventory;

class Player : public platform::Component {
 public:
  static Player* player;

  platform::Input* playerInput = nullptr;  // the input service, found on creation
  platform::Ref<platform::CharacterController> charControl;
  platform::Ref<platform::Text> crossHairNamaItem;
  platform::Ref<PlayerInventory> playerInventory;
  platform::Ref<SwayAndBobController> swayNBob;
  platform::Ref<platform::SceneObject> orientation;
  platform::Ref<platform::SceneObject> holdPos;
  platform::Ref<platform::SceneObject> scannerMask;
  platform::Ref<platform::Button> interactButton;
  platform::Ref<platform::Button> throwButton;
  float throwForce = 500;
  float raycastRange = 3;
  std::uint32_t npcLayer = 0;
  std::uint32_t itemLayer = 0;
  platform::Ref<ItemPickUp> holdItem;
  platform::Ref<Interactor> raycastedInteractor;
  platform::Ref<Item> raycastedItem;
  PlayerState playerStateEnum = PlayerState::NotHoldItemState;
  platform::Vec2 touchDist{0, 0};
  bool lookIsMouse = true;  // touchDist came from the mouse, not a finger's drag
  platform::Vec2 joystickValue{0, 0};
  bool joystickReachHandle = false;
  platform::Ref<platform::Camera> mainCam;
  platform::RaycastHit hit;
  bool aimItemPU = false;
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
  // A ray along a camera's view axis (also the throw's aim).
  static std::optional<platform::RaycastHit> ViewRay(const platform::Camera& cam, float range, std::uint32_t mask);

  // The crosshair label shows a name without the "(Clone)" of spawned copies.
  void SetCrosshairName(const std::string& name);
  void SetInteractButton(bool show);
  void SetThrowButton(bool show);
  // Interact and throw buttons as the held item asks: interact for a tool, throw for anything.
  void RefreshButtons();
  bool HoldsTool() const;
  Inventory* SelectedSlot() const;

 private:
  void Bind();
  void Unbind();
  std::vector<platform::Connection> bindings_;  // to the input actions while active
  bool crosshairNamed_ = false;  // the crosshair's label was named (and sized) once
};

}  // namespace jm
