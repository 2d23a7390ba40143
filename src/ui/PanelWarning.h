#pragma once
// The warning board: one row per night event, made from the scheduler's list.
// Asked again, it makes the rows anew instead of adding a second set.
#include <vector>

#include "shift/EventData.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace jm::platform {
class SceneObject;
}

namespace jm {

class ItemViewWarning;

class PanelWarning : public platform::Component {
 public:
  platform::Ref<ItemViewWarning> prefabItemWarning;
  platform::Ref<platform::SceneObject> container;

  void SpawnItemWarning(const std::vector<EventData>& listEvent);
  const std::vector<platform::Ref<ItemViewWarning>>& rows() const { return rows_; }

 private:
  std::vector<platform::Ref<ItemViewWarning>> rows_;
};

}  // namespace jm
