/*
 * Fills one row of the warning board, building the reward text from two amounts, and maps its
 * references when the row is cloned.
 */
#include "ui/ItemViewWarning.h"

#include "platform/ui/Text.h"
#include "shift/Helper.h"

namespace jm {

// Both amounts are expected as positive numbers, since the plus and minus signs are part of the
// text; a penalty passed as -500 would carry a second minus.
std::string ItemViewWarning::RewardText(std::int32_t reward, std::int32_t penalty) {
  return "Hadiah Yang Didapat\nBerhasil: <color=#005900>Rp. +" + Helper::TurnToIDRValue(reward) +
         "</color>\nGagal    : <color=#590000>Rp. -" + Helper::TurnToIDRValue(penalty) + "</color>";
}

void ItemViewWarning::SetUp(const std::string& title, const std::string& desc, std::int32_t reward,
                            std::int32_t penalty) {
  if (platform::Text* t = textTitle.get()) t->text = title;
  if (platform::Text* t = textDescription.get()) t->text = desc;
  if (platform::Text* t = textReward.get()) t->text = RewardText(reward, penalty);
}

// Keeps a cloned row on its own texts, so that SetUp does not write into the row it came from.
void ItemViewWarning::OnCloned(const platform::CloneMap& map) {
  textTitle = map.Map(textTitle.get());
  textDescription = map.Map(textDescription.get());
  textReward = map.Map(textReward.get());
}

}  // namespace jm
