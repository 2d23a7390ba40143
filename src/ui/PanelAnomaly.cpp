/*
 * Fills the anomaly board from its authored list by cloning the row template under the container.
 * Each entry's type value serves as the index into the icon and word lists.
 */
#include "ui/PanelAnomaly.h"

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "ui/ItemViewAnomaly.h"

namespace jm {

namespace {

// The result refers to the list's own string or to a static empty one, so it outlives the call.
// With three entries, value 2 gives the last and value 3 the empty string.
const std::string& ByType(const std::vector<std::string>& list, NpcType type) {
  static const std::string kNone;
  const auto i = static_cast<std::size_t>(type);
  return i < list.size() ? list[i] : kNone;
}

}  // namespace

void PanelAnomaly::OnFirstFrame() {
  ItemViewAnomaly* prefab = prefabAnomaly.get();
  platform::SceneObject* parent = transformParent.get();
  if (!prefab || !parent) {
    // A board with no entries stays quiet even when its template or container is unset.
    if (!listDataAnomaly.empty()) platform::Log::Warning("PanelAnomaly: no row template or container; the board stays empty");
    return;
  }
  for (const ItemAnomaly& a : listDataAnomaly) {
    if (ByType(typeAnomalySprite, a.anomalyType).empty())
      platform::Log::Warning("PanelAnomaly: no type icon for '{}' ({})", a.anomalyName, ToString(a.anomalyType));
    platform::SceneObject& copy = scene().Instantiate(prefab->object(), parent);
    copy.SetActive(true);
    auto* row = copy.GetComponent<ItemViewAnomaly>();
    row->SetUp(a.anomalyName, a.anomalyType, a.anomalyIcon, ByType(typeAnomalySprite, a.anomalyType));
    row->SetTypeWord(ByType(typeAnomalyWord, a.anomalyType));
    listItemAnomaly.emplace_back(row);
  }
}

}  // namespace jm
