/*
 * Fills one shop card from its record and passes the card's button presses to the ShopManager that
 * GameManager holds. Whether a sale goes through is decided there, and a press does nothing while
 * no manager can be reached.
 */
#include "shop/ItemShop.h"

#include "items/ItemPickUpSO.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shift/GameManager.h"
#include "shift/Helper.h"
#include "shop/ShopManager.h"

namespace jm {

using namespace jm::platform;

namespace {
ShopManager* Shop() { return GameManager::Instance ? GameManager::Instance->shopManager.get() : nullptr; }
}  // namespace

void ItemShop::SetUp() {
  const ItemPickUpSO* so = itemSo.get();
  if (!so) return;
  if (Text* t = itemNameText.get()) t->text = so->nameItem;
  if (Text* t = itemTypeText.get()) t->text = so->itemDescription;
  if (Text* t = itemPriceText.get()) t->text = "Rp" + Helper::TurnToIDRValue(so->priceItem);
  if (Image* i = itemIconImage.get()) i->sprite = so->iconItem;
}

void ItemShop::ButtonBuy() {
  if (ShopManager* shop = Shop()) shop->TryBuyItem(itemSo);
}

void ItemShop::ButtonRefill() {
  // TryRefillWater takes a reference, so a card without a record has to stop here; TryBuyItem
  // takes the pointer and checks it itself.
  if (ShopManager* shop = Shop(); shop && itemSo) shop->TryRefillWater(*itemSo);
}

}  // namespace jm
