#pragma once
// The shop panel's content: a header with the category tabs, the player's money
// and the close button, and one card per item on sale (every record with a
// template and a price, and the well's refill). Assigns canvas.panelShop.
#include <memory>
#include <vector>

namespace jm::platform {
class Scene;
}

namespace jm {

class CanvasManager;
class ItemPickUp;
class ItemPickUpSO;

void BuildShopPanel(platform::Scene& scene, CanvasManager& canvas,
                    const std::vector<std::shared_ptr<const ItemPickUpSO>>& records,
                    const std::vector<ItemPickUp*>& templates);

}  // namespace jm
