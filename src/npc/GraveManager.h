#pragma once
// The graves of the graveyard, where the night events take place.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace jm::platform {
class SceneObject;
}

namespace jm {

class GraveManager : public platform::CloneableComponent<GraveManager> {
 public:
  std::vector<platform::Ref<platform::SceneObject>> listGrave;  // one point per grave

  // A uniformly drawn grave; none (logged once) when the list is empty.
  platform::SceneObject* GetRandomGrave();

 private:
  bool warnedEmpty_ = false;
};

}  // namespace jm
