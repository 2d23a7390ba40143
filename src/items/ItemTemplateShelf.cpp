/*
 * Looks up item templates by name and places copies of them in the scene. Knows and PutDown share
 * the same linear search, so a name that Knows accepts is one PutDown can copy.
 */
#include "items/ItemTemplateShelf.h"

#include "items/ItemPickUp.h"
#include "items/ItemPickUpSO.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "shift/GameManager.h"

namespace jm {

using namespace jm::platform;

const ItemPickUp* ItemTemplateShelf::Find(const GameManager& gm, const std::string& name) {
  for (const auto& ref : gm.listItemPrefab) {
    const ItemPickUp* tmpl = ref.get();
    // Empty references and templates without a record are skipped.
    if (tmpl && tmpl->itemPUSO && tmpl->itemPUSO->Matches(name)) return tmpl;
  }
  return nullptr;
}

bool ItemTemplateShelf::Knows(const GameManager& gm, const std::string& name) const {
  return Find(gm, name) != nullptr;
}

SceneObject* ItemTemplateShelf::PutDown(GameManager& gm, const std::string& name, Vec3 at,
                                        double settleSeconds) const {
  const ItemPickUp* tmpl = Find(gm, name);
  // An unknown name creates nothing and returns null.
  if (!tmpl) return nullptr;
  SceneObject& copy = gm.scene().Instantiate(tmpl->object(), at, Quat(1, 0, 0, 0));
  if (auto* item = copy.GetComponent<ItemPickUp>()) item->SettleQuietly(settleSeconds);
  return &copy;
}

}  // namespace jm
