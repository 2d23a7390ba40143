#pragma once
// One card of the shop: the record's name, description, price and icon, and the
// buttons bound to buying it or, for the well's refill, to refilling.
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace jm::platform {
class Text;
class Image;
}  // namespace jm::platform

namespace jm {

class ItemPickUpSO;

class ItemShop : public platform::Component {
 public:
  platform::Ref<platform::Text> itemNameText;
  platform::Ref<platform::Text> itemTypeText;  // the description
  platform::Ref<platform::Text> itemPriceText;
  platform::Ref<platform::Image> itemIconImage;
  std::shared_ptr<const ItemPickUpSO> itemSo;

  void SetUp();
  void ButtonBuy();
  void ButtonRefill();
  void ButtonInfo() {}
};

}  // namespace jm
