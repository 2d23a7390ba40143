/*
 * Rebuilds the warning board's rows from a list of events, cloning the template once per event in
 * list order. The row references are kept so that the next call can remove what this one made.
 */
#include "ui/PanelWarning.h"

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "ui/ItemViewWarning.h"

namespace jm {

void PanelWarning::SpawnItemWarning(const std::vector<EventData>& listEvent) {
  ItemViewWarning* prefab = prefabItemWarning.get();
  platform::SceneObject* parent = container.get();
  // Checked before the old rows are touched, so a call that fails here leaves them in place.
  if (!prefab || !parent) {
    platform::Log::Warning("PanelWarning: no row template or container; the board stays empty");
    return;
  }
  for (const auto& row : rows_)
    if (ItemViewWarning* r = row.get()) {
      r->object().SetActive(false);  // gone from the layout now, destroyed at the frame's end
      scene().Destroy(r->object());
    }
  // Drops the old references, so rows() lists the new set alone; an empty event list leaves none.
  rows_.clear();
  for (const EventData& e : listEvent) {
    platform::SceneObject& copy = scene().Instantiate(prefab->object(), parent);
    copy.SetActive(true);
    auto* row = copy.GetComponent<ItemViewWarning>();
    row->SetUp(e.title, e.description, e.reward, e.penalty);
    rows_.emplace_back(row);
  }
}

}  // namespace jm
