/*
 * Builds the bag's slots on the first frame and keeps three things in step: the selected index,
 * the slot whose parent object is active, and the player's holdItem. Each slot pairs a button in
 * the bar with a parent under the player's holdPos, and its count is taken from the items hanging
 * there. PickItem and ThrowStacks act on the selected slot, so they change nothing until
 * BuildSlots has run.
 */
#include "player/PlayerInventory.h"

#include <fmt/format.h>

#include "items/ItemPickUp.h"
#include "player/InventoryItem.h"
#include "player/Player.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/OnScreenButton.h"
#include "platform/ui/Text.h"

namespace jm {

using namespace jm::platform;

namespace {
constexpr std::int32_t kMaxSlots = 9;  // one per digit key

// The items that hang under a slot's parent, the held one and those behind it.
std::int32_t ItemsIn(const Inventory& slot) {
  const SceneObject* parent = slot.tasParent.get();
  if (!parent) return 0;
  std::int32_t n = 0;
  // A destroyed child may still be in the list, so it is skipped; a child without ItemPickUp adds
  // 0 as well.
  for (const auto& child : parent->children()) n += !child->IsDestroyed() && child->GetComponent<ItemPickUp>();
  return n;
}

void ShowCount(Inventory& slot) {
  if (InventoryItem* button = slot.inventoryItems.get())
    if (Text* amount = button->amountText.get()) amount->text = fmt::format("{}", slot.stacks);
}
}  // namespace

void PlayerInventory::OnFirstFrame() { BuildSlots(); }

void PlayerInventory::BuildSlots() {
  if (maxInventory > kMaxSlots || maxInventory < 0) {
    Log::Warning("Bag: maxInventory {} is outside 0..{}; {} slots are built", maxInventory, kMaxSlots,
                 maxInventory < 0 ? 0 : kMaxSlots);
    maxInventory = maxInventory < 0 ? 0 : kMaxSlots;
  }
  Player* p = Player::player;
  SceneObject* hold = p ? p->holdPos.get() : nullptr;
  const SceneObject* slotTemplate = inventoryItemPrefabs.get();
  // i counts from 1 for the key and the labels, while the slot's index in inventories is i - 1:
  // key 1 belongs to index 0.
  for (std::int32_t i = 1; i <= maxInventory; ++i) {
    Inventory slot;
    if (slotTemplate) {
      SceneObject& button = scene().Instantiate(*slotTemplate, inventoryHolder.get());
      button.SetActive(true);
      if (auto* item = button.GetComponent<InventoryItem>()) {
        item->BindParts();
        if (OnScreenButton* press = item->onScreenButton.get()) press->controlPath = fmt::format("<Keyboard>/{}", i);
        if (SceneObject* hint = button.FindChild("KeyHint"))
          if (Text* key = hint->GetComponent<Text>()) key->text = fmt::format("{}", i);
        slot.inventoryItems = item;
      }
    }
    SceneObject& parent = scene().CreateObject(fmt::format("Tas Parent {}", i), hold);
    parent.transform().SetLocalPosition(Vec3(0));
    // Square to the view, not to the world: the held and inspection poses are local to
    // this parent, and the view may already face anywhere when the bag is built.
    parent.transform().SetLocalRotation(Quat(1, 0, 0, 0));
    // Starts hidden; TasSelected below activates the parent of the chosen slot alone.
    parent.SetActive(false);
    slot.tasParent = parent;
    // A copy goes into the vector, so the slot has to be filled in before this.
    inventories.push_back(slot);
  }
  // Runs after the loop because HasSlot needs the finished vector; with maxInventory 0 it returns
  // at once.
  TasSelected(selectedInventory);
}

Inventory* PlayerInventory::Selected() {
  if (selectedInventory < 0 || selectedInventory >= static_cast<std::int32_t>(inventories.size())) return nullptr;
  return &inventories[static_cast<std::size_t>(selectedInventory)];
}

bool PlayerInventory::HasSlot(std::int32_t tasIndex) const {
  return tasIndex >= 0 && tasIndex < maxInventory && tasIndex < static_cast<std::int32_t>(inventories.size());
}

void PlayerInventory::TasSelected(std::int32_t tasIndex) {
  if (!HasSlot(tasIndex)) return;
  selectedInventory = tasIndex;
  for (std::size_t i = 0; i < inventories.size(); ++i)
    if (InventoryItem* button = inventories[i].inventoryItems.get())
      if (SceneObject* cover = button->unSelected.get()) cover->SetActive(static_cast<std::int32_t>(i) != tasIndex);
  // The parents all go inactive before one is activated, so the items of two slots are not shown
  // together.
  for (Inventory& slot : inventories)
    if (SceneObject* parent = slot.tasParent.get()) parent->SetActive(false);
  Inventory& selected = *Selected();
  if (SceneObject* parent = selected.tasParent.get()) parent->SetActive(true);
  if (Player* p = Player::player) {
    // An empty slot gives a null holdItem, which is how selecting it empties the hand.
    p->holdItem = selected.items;
    p->RefreshButtons();
  }
}

// Brings the selected slot in line with the hand after a pick-up (true) or once its last item is
// gone (false). With true, holdItem must already be set, since the slot's item and icon are taken
// from it.
void PlayerInventory::PickItem(bool picked) {
  Inventory* s = Selected();
  Player* p = Player::player;
  if (!s || !p) return;
  s->items = picked ? p->holdItem : Ref<ItemPickUp>();
  if (InventoryItem* button = s->inventoryItems.get())
    if (Image* icon = button->iconImage.get()) {
      icon->object().SetActive(picked);
      const ItemPickUp* held = p->holdItem.get();
      icon->sprite = picked && held && held->itemPUSO ? held->itemPUSO->iconItem : std::string();
    }
  // Counted, not stepped: a call with nothing picked up or thrown leaves the
  // count equal to the items in the slot.
  s->stacks = ItemsIn(*s);
  ShowCount(*s);
}

void PlayerInventory::ThrowStacks() {
  Inventory* s = Selected();
  if (!s) return;
  s->stacks = ItemsIn(*s);
  ShowCount(*s);
}

}  // namespace jm
