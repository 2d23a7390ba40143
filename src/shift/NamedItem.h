#pragma once
// An item of the owned-item list as the parts below the items see one lying
// in the world: the name it is listed under (its definition record's; empty
// without one) and the scene object it is. The holdable items are such
// (items/ItemPickUp); the grave ritual knows a thrown stone by it.
#include <string>

namespace jm::platform {
class SceneObject;
}

namespace jm {

class NamedItem {
 public:
  virtual ~NamedItem() = default;
  virtual const std::string& ListedName() const = 0;
  virtual platform::SceneObject& ItemObject() const = 0;
};

}  // namespace jm
