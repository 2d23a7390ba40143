#pragma once
// The shop panel: its cards, of which one category shows at a time. The tabs
// of the authored panel pass their number as the category.
#include <vector>

#include "items/ItemType.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace jm::platform {
class Image;
class SceneObject;
class Text;
}  // namespace jm::platform

namespace jm {

class ItemShop;

class PanelShop : public platform::Component {
 public:
  std::vector<platform::Ref<ItemShop>> listItemShop;  // a missing card is skipped
  // The category tabs, in category order: the shown one is lit.
  std::vector<platform::Ref<platform::Image>> tabs;
  // Shown while the shown category has no card.
  platform::Ref<platform::SceneObject> emptyNote;
  // The player's money while the shop is open (the panel covers the one on screen).
  platform::Ref<platform::Text> moneyText;

  void OnFirstFrame() override;
  void Tick(float dt) override;
  void ChangeCategory(ItemType type);
  void ChangeCategory(int index);
  ItemType shownCategory() const { return shown_; }

 private:
  ItemType shown_ = ItemType::Interact;
};

}  // namespace jm
