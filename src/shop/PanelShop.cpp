/*
 * Fills the cards once on the first frame, then shows those whose record has the chosen type and
 * hides the others. The chosen category also colours the tabs and decides whether the empty note
 * shows, while the money text is compared with the player's money on each tick.
 */
#include "shop/PanelShop.h"

#include "items/ItemPickUpSO.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shift/GameManager.h"
#include "shift/Helper.h"
#include "shop/ItemShop.h"

namespace jm {

using namespace jm::platform;

namespace {
const Color kTabShown{0.85f, 0.62f, 0.2f, 1};
const Color kTabHidden{0.22f, 0.2f, 0.18f, 1};
}  // namespace

void PanelShop::OnFirstFrame() {
  for (const auto& ref : listItemShop)
    if (ItemShop* card = ref.get()) card->SetUp();
  ChangeCategory(ItemType::Interact);
}

void PanelShop::ChangeCategory(ItemType type) {
  shown_ = type;
  bool any = false;
  for (const auto& ref : listItemShop) {
    ItemShop* card = ref.get();
    if (!card) continue;
    // A card without a record matches no category and stays hidden.
    const bool show = card->itemSo && card->itemSo->typeItem == type;
    card->object().SetActive(show);
    any = any || show;
  }
  // A tab's index is compared with the category's number, so the order of `tabs` has to follow the
  // values of ItemType.
  for (std::size_t i = 0; i < tabs.size(); ++i)
    if (Image* tab = tabs[i].get()) tab->color = static_cast<int>(i) == static_cast<int>(type) ? kTabShown : kTabHidden;
  if (SceneObject* note = emptyNote.get()) note->SetActive(!any);
}

void PanelShop::Tick(float /*dt*/) {
  Text* t = moneyText.get();
  if (!t || !GameManager::Instance) return;
  std::string money = "Rp" + Helper::TurnToIDRValue(GameManager::Instance->MoneyPlayer());
  // Assigned only when the string differs, so an unchanged amount leaves the text alone.
  if (t->text != money) t->text = std::move(money);
}

void PanelShop::ChangeCategory(int index) { ChangeCategory(static_cast<ItemType>(index)); }

}  // namespace jm
