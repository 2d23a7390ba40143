/*
 * Connects the player to the input actions, its interaction state and what it holds. OnCreate
 * claims the static pointer and builds the behaviour and the state manager, OnFirstFrame enters
 * the empty-handed state, and Tick runs the current one. Bind connects the actions on activation
 * and Unbind drops them; the handlers pass them on to PlayerBehaviour, and all but Move are
 * ignored while a panel has the pointer. The label, buttons, bag and sway are reached through
 * references that may be empty, in which case that step is skipped.
 */
#include "player/Player.h"

#include <algorithm>
#include <string_view>

#include "items/ItemPickUp.h"
#include "items/ItemPickUpUse.h"
#include "platform/core/OneInstance.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/window/Window.h"
#include "player/Inventory.h"
#include "player/PlayerBehaviour.h"
#include "player/PlayerInventory.h"
#include "player/PlayerStateManager.h"
#include "player/SwayAndBobController.h"
#include "shift/Helper.h"
#include "ui/AutoSizePrefferedText.h"
#include "ui/PanelOwners.h"

namespace jm {

using namespace jm::platform;

Player* Player::player = nullptr;

Player::Player() = default;
// Gives both claims back even when OnDestroyed did not run.
Player::~Player() {
  OneInstance::Release(player, *this);
  ReleaseHolder();
}

void Player::OnCreate() {
  // A refused claim ends here, so stateManager and playerBehaviour stay null on that player.
  if (!OneInstance::Claim(player, *this)) return;
  ClaimHolder();
  mainCam = Camera::Main();
  playerInput = Input::Current();
  playerBehaviour = std::make_unique<PlayerBehaviour>(*this);
  stateManager = std::make_unique<PlayerStateManager>(*this);
}

void Player::OnFirstFrame() {
  stateManager->SwitchState(stateManager->notHoldingItemState);
  // On desktop the mouse turns the view; open panels take it back while they need the pointer.
  if (Window* window = Window::Current()) window->SetMouseCaptured(true);
}

void Player::Tick(float /*dt*/) {
  if (stateManager) stateManager->UpdateState();
}

void Player::OnActivated() { Bind(); }
void Player::OnDeactivated() { Unbind(); }

void Player::OnDestroyed() {
  Unbind();
  // Tested before the release below, while player can still equal this; another instance must not
  // free the mouse.
  if (Window* window = Window::Current(); window && player == this) window->SetMouseCaptured(false);
  OneInstance::Release(player, *this);
  ReleaseHolder();
}

void Player::Bind() {
  Input* input = Input::Current();
  // A second activation without an Unbind between must not connect the handlers twice, or each key
  // press would act twice.
  if (!input || !bindings_.empty()) return;
  playerInput = input;
  using Handler = void (Player::*)(const InputContext&);
  auto bind = [&](std::string_view name, Handler fn, bool everyPhase) {
    InputAction* a = input->FindAction(name);
    // An action the input service does not know is skipped and the rest are still bound.
    if (!a) return;
    const auto call = [this, fn](const InputContext& c) { (this->*fn)(c); };
    bindings_.push_back(Listen(a->onStarted, call));
    if (everyPhase) {
      bindings_.push_back(Listen(a->onPerformed, call));
      bindings_.push_back(Listen(a->onCancelled, call));
    }
  };
  bind("Move", &Player::Move, true);
  bind("Interact", &Player::Interact, false);
  bind("Throw", &Player::Throw, false);
  // Paired with kNames by index, so both must keep the same order: entry 2 is TasIII, which
  // selects slot index 2.
  constexpr Handler kTas[] = {&Player::TasI,  &Player::TasII,  &Player::TasIII,  &Player::TasIV, &Player::TasV,
                              &Player::TasVI, &Player::TasVII, &Player::TasVIII, &Player::TasIX};
  constexpr const char* kNames[] = {"TasI", "TasII", "TasIII", "TasIV", "TasV", "TasVI", "TasVII", "TasVIII", "TasIX"};
  for (int i = 0; i < 9; ++i) bind(kNames[i], kTas[i], false);
  bind("CycleTas", &Player::CycleTas, true);
}

// The actions belong to the input service; a connection to one that is gone does nothing.
void Player::Unbind() { bindings_.clear(); }

void Player::Move(const InputContext& ctx) { playerBehaviour->Move(ctx); }
// While a panel holds the pointer a click or key belongs to the interface.
void Player::Interact(const InputContext& ctx) {
  if (!PanelOwners::PointerFree()) playerBehaviour->Interact(ctx);
}
void Player::Throw(const InputContext& ctx) {
  if (!PanelOwners::PointerFree()) playerBehaviour->Throw(ctx);
}
void Player::Tas(const InputContext& ctx, int index) {
  if (!PanelOwners::PointerFree()) playerBehaviour->Tas(ctx, index);
}
// The wheel steps through the bag's slots, wrapping around: down to the next, up to the previous.
void Player::CycleTas(const InputContext& ctx) {
  // Performed comes with every new notch value (started comes with the first as well).
  if (PanelOwners::PointerFree() || !ctx.performed() || ctx.ReadValue() == 0) return;
  const PlayerInventory* bag = playerInventory.get();
  // The smaller of the two limits, so the index picked below stays inside inventories. No bag
  // counts as 0 slots.
  const int count = bag ? std::min<int>(bag->maxInventory, static_cast<int>(bag->inventories.size())) : 0;
  if (count < 2) return;
  const int step = ctx.ReadValue() < 0 ? 1 : -1;
  InputContext pick = ctx;
  // The digit keys reach Tas from onStarted only, so the copied context is marked the same way.
  pick.phase = platform::InputPhase::Started;
  // Adding count keeps the index from going negative: with 5 slots, up from 0 gives (-1 % 5 + 5) %
  // 5 = 4, and down from 4 gives 0.
  playerBehaviour->Tas(pick, ((bag->selectedInventory + step) % count + count) % count);
}
void Player::TasI(const InputContext& ctx) { Tas(ctx, 0); }
void Player::TasII(const InputContext& ctx) { Tas(ctx, 1); }
void Player::TasIII(const InputContext& ctx) { Tas(ctx, 2); }
void Player::TasIV(const InputContext& ctx) { Tas(ctx, 3); }
void Player::TasV(const InputContext& ctx) { Tas(ctx, 4); }
void Player::TasVI(const InputContext& ctx) { Tas(ctx, 5); }
void Player::TasVII(const InputContext& ctx) { Tas(ctx, 6); }
void Player::TasVIII(const InputContext& ctx) { Tas(ctx, 7); }
void Player::TasIX(const InputContext& ctx) { Tas(ctx, 8); }

std::optional<RaycastHit> Player::PerformRaycast(std::uint32_t mask) {
  // Looked up again whenever the reference is empty, for example when there was no main camera yet
  // at creation.
  if (!mainCam) mainCam = Camera::Main();
  const Camera* cam = mainCam.get();
  if (!cam) return std::nullopt;
  auto result = ViewRay(*cam, raycastRange, mask);
  // A miss leaves the earlier hit in place, so go by the return value to know whether this ray
  // struck something.
  if (result) hit = *result;
  return result;
}

void Player::SetCrosshairName(const std::string& name) {
  Text* label = crossHairNamaItem.get();
  if (!label) return;
  // Called every frame with what the view rests on: a name already shown
  // (and its box sized for it) needs nothing.
  const std::string shown = AutoSizePrefferedText::WithoutClone(name);
  // The first call passes even if the text already matches, so that the box is sized once.
  if (crosshairNamed_ && label->text == shown) return;
  crosshairNamed_ = true;
  // The label's box follows the name when it has an auto-sizer above it.
  for (platform::SceneObject* o = &label->object(); o; o = o->parent())
    if (auto* fit = o->GetComponent<AutoSizePrefferedText>(); fit && fit->prefferedText.get() == label) {
      // Only a sizer tied to this very label counts; the search starts at the label's own object
      // and passes over others on the way up.
      fit->ChangeText(name);
      return;
    }
  label->text = shown;
}

void Player::SetInteractButton(bool show) {
  if (Button* b = interactButton.get()) Helper::SetButton(*b, show);
}

void Player::SetThrowButton(bool show) {
  if (Button* b = throwButton.get()) Helper::SetButton(*b, show);
}

// An empty hand gives false too, because the cast of a null pointer is null.
bool Player::HoldsTool() const { return dynamic_cast<const ItemPickUpUse*>(holdItem.get()) != nullptr; }

void Player::RefreshButtons() {
  SetInteractButton(HoldsTool());
  SetThrowButton(static_cast<bool>(holdItem));
}

Inventory* Player::SelectedSlot() const {
  PlayerInventory* bag = playerInventory.get();
  return bag ? bag->Selected() : nullptr;
}

std::optional<ItemHolder::Slot> Player::SelectedItemSlot() const {
  const Inventory* slot = SelectedSlot();
  if (!slot) return std::nullopt;
  // A selected slot with stacks at 0 still gives a Slot; only a missing bag or selection gives
  // none.
  return Slot{slot->tasParent.get(), slot->stacks};
}

void Player::EnableSwayBob(bool enable) {
  if (SwayAndBobController* s = swayNBob.get()) s->EnableSwayBob(enable);
}

// The hand is emptied first, so the bag and the new state already find holdItem empty. The buttons
// are switched off last, whatever the state change did to them.
void Player::ReleaseHeld() {
  holdItem.reset();
  if (PlayerInventory* bag = playerInventory.get()) bag->PickItem(false);
  if (stateManager) stateManager->SwitchState(stateManager->notHoldingItemState);
  SetInteractButton(false);
  SetThrowButton(false);
}

}  // namespace jm
