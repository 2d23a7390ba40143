#pragma once
// Builds the holdable items from their definition records (data/items.json):
// one template per record that names a kind, with its mesh, collider, body,
// outline, held and inspection poses and the tool's own display; the icons are
// registered as interface sprites "icon_<kind>". Also the parts of the well
// and the scanner's view that the tools show.
#include <memory>
#include <string>
#include <vector>

namespace jm::platform {
class Scene;
class SceneObject;
}  // namespace jm::platform

namespace jm {

class ItemPickUp;
class ItemPickUpSO;
class RefillAirSumur;

struct ItemCatalogue {
  std::vector<std::shared_ptr<const ItemPickUpSO>> records;  // every record, in file order
  std::vector<ItemPickUp*> templates;                         // one per record with a kind
};

class ItemTemplates {
 public:
  // Templates go under `parent` (an inactive root, so only their copies take part).
  static ItemCatalogue Build(platform::Scene& scene, platform::SceneObject& parent,
                             const std::string& file = "items.json");
  // The well's trigger volume, splash and text on the well's object.
  static void DressWell(platform::Scene& scene, RefillAirSumur& well);
  // The scanner's full-screen view (inactive), with its reading.
  static platform::SceneObject& BuildScannerMask(platform::Scene& scene);
};

}  // namespace jm
