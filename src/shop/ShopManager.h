#pragma once
// The shop's till: takes the price from the player when the player has it,
// spawns what was bought where the shop puts its goods and lists it as owned,
// and sells refills of the well. Reached through GameManager's shopManager.
#include <cstdint>
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace jm::platform {
class SceneObject;
}

namespace jm {

class ItemPickUpSO;

class ShopManager : public platform::Component {
 public:
  static constexpr const char* kNoMoney = "Uang Kamu Tidak Cukup!";
  static constexpr const char* kWellFull = "Air Sumur Masih Penuh!";
  static constexpr float kNoticeSeconds = 1;

  platform::Ref<platform::SceneObject> positionSpawn;  // where bought items appear

  // Books the price as a shop expense when the player has it; else the notice.
  bool TryCheckMoney(std::int32_t priceItem);
  // One item of the record: paid, spawned from every template of it, listed as owned.
  // A record no template holds is not for sale: refused before any money moves.
  bool TryBuyItem(const std::shared_ptr<const ItemPickUpSO>& itemSo);
  // Fills the well at the record's price; a full well is not charged for.
  bool TryRefillWater(const ItemPickUpSO& itemSo);

 private:
  static void Bought(const ItemPickUpSO& itemSo);
};

}  // namespace jm
