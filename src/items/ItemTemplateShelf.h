#pragma once
// The game manager's item templates (listItemPrefab) behind the shelf the game
// in progress asks: an item of a name is the first template whose definition
// record matches it.
#include "shift/ItemShelf.h"

namespace jm {

class ItemPickUp;

class ItemTemplateShelf : public ItemShelf {
 public:
  bool Knows(const GameManager& gm, const std::string& name) const override;
  platform::SceneObject* PutDown(GameManager& gm, const std::string& name, platform::Vec3 at,
                                 double settleSeconds) const override;

 private:
  static const ItemPickUp* Find(const GameManager& gm, const std::string& name);
};

}  // namespace jm
