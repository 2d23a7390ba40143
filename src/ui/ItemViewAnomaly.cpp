/*
 * Fills one row of the anomaly board and, when the row is cloned, maps its references through the
 * clone map.
 */
#include "ui/ItemViewAnomaly.h"

#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace jm {

void ItemViewAnomaly::SetUp(const std::string& name, NpcType type, const std::string& iconAnomali,
                            const std::string& iconType) {
  // Only stored: the row derives neither icon nor word from the type, so the caller must pass ones
  // that match it.
  anomalyType = type;
  if (platform::Text* t = textNameAnomaly.get()) t->text = name;
  if (platform::Image* i = imageAnomaly.get()) i->sprite = iconAnomali;
  if (platform::Image* i = imageType.get()) i->sprite = iconType;
}

void ItemViewAnomaly::SetTypeWord(const std::string& word) {
  if (platform::Text* t = textType.get()) t->text = word;
}

// Keeps a cloned row on its own texts and images, so that filling it does not write into the row
// it came from.
void ItemViewAnomaly::OnCloned(const platform::CloneMap& map) {
  textNameAnomaly = map.Map(textNameAnomaly.get());
  imageAnomaly = map.Map(imageAnomaly.get());
  imageType = map.Map(imageType.get());
  textType = map.Map(textType.get());
}

}  // namespace jm
