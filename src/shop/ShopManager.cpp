/*
 * Sells items and well refills. A sale first rules out what cannot be delivered, then takes the
 * money, and hands over the goods last, so a refused sale costs nothing. Both kinds pay through
 * TryCheckMoney and end in Bought, which tells the player.
 */
#include "shop/ShopManager.h"

#include "items/ItemPickUp.h"
#include "items/ItemPickUpSO.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "shift/CoreManager.h"
#include "shift/GameManager.h"
#include "shift/WaterStock.h"

namespace jm {

using namespace jm::platform;

namespace {
// Without a CoreManager the notice goes to the log instead of the screen.
void Notice(const std::string& text) {
  if (CoreManager* core = CoreManager::Instance) core->ShowNotif(text, ShopManager::kNoticeSeconds);
  else Log::Info("Notice: {}", text);
}

// Compares records by address, as the spawn loop in TryBuyItem does, so a record that passes here
// finds at least one template there.
bool HasTemplate(const GameManager& gm, const ItemPickUpSO* so) {
  for (const auto& ref : gm.listItemPrefab)
    if (const ItemPickUp* t = ref.get(); t && t->itemPUSO.get() == so) return true;
  return false;
}
}  // namespace

// True means the price is already booked, so a caller must make this its last check and not charge
// again. Having exactly the price is enough.
bool ShopManager::TryCheckMoney(std::int32_t priceItem) {
  GameManager* gm = GameManager::Instance;
  if (!gm) return false;
  if (gm->MoneyPlayer() >= priceItem) {
    gm->AddCost(1, priceItem);
    return true;
  }
  Notice(kNoMoney);
  return false;
}

bool ShopManager::TryBuyItem(const std::shared_ptr<const ItemPickUpSO>& itemSo) {
  GameManager* gm = GameManager::Instance;
  if (!gm || !itemSo) return false;
  if (!HasTemplate(*gm, itemSo.get())) {
    Log::Warning("Shop: '{}' has no item to hand over, so it is not sold", itemSo->nameItem);
    return false;
  }
  if (!TryCheckMoney(itemSo->priceItem)) return false;
  const SceneObject* spawn = positionSpawn.get();
  // Without a spawn point the goods appear at the origin.
  const Vec3 at = spawn ? spawn->transform().position() : Vec3(0);
  // The loop does not stop at the first match: a record held by two templates spawns two objects
  // for one price.
  for (const auto& ref : gm->listItemPrefab)
    if (const ItemPickUp* t = ref.get(); t && t->itemPUSO == itemSo) {
      scene().Instantiate(t->object(), at, Quat(1, 0, 0, 0));
      Log::Info("Item '{}' created at ({:.2f}, {:.2f}, {:.2f})", itemSo->nameItem, at.x, at.y, at.z);
    }
  // Added once per purchase, however many templates spawned; buying the same item again lists its
  // name again.
  gm->listItemOwned.push_back(itemSo->nameItem);
  Bought(*itemSo);
  return true;
}

bool ShopManager::TryRefillWater(const ItemPickUpSO& itemSo) {
  GameManager* gm = GameManager::Instance;
  WaterStock* well = gm ? gm->waterManager.get() : nullptr;
  if (!well) {
    Log::Warning("Shop: there is no well to refill");
    return false;
  }
  // With a capacity of 20, a stock of 19 is refilled at the full price and a stock of 20 is
  // refused.
  if (well->currentAirSumur >= well->maxAirSumur) {
    Notice(kWellFull);
    return false;
  }
  if (!TryCheckMoney(itemSo.priceItem)) return false;
  well->SetWater(well->maxAirSumur);
  Bought(itemSo);
  return true;
}

void ShopManager::Bought(const ItemPickUpSO& itemSo) {
  Notice("<color=green>" + itemSo.nameItem + "</color> Berhasil Dibeli.");
}

}  // namespace jm
