// The house's fixtures in the real "Gameplay" scene: the player walks up to each,
// sees its name under the crosshair and opens its panel with the interact key.
#include <gtest/gtest.h>

#include <string>

#include "items/ItemInteractObject.h"
#include "items/ItemsFixture.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Text.h"
#include "ui/CanvasManager.h"

namespace jm::test {
namespace {

using namespace jm::platform;

class FixturesTest : public ItemsFixture {};

TEST_F(FixturesTest, EachFixtureOpensItsPanelFromWhereThePlayerStandsBeforeIt) {
  struct Case {
    const char* fixture;
    Vec3 stand;  // feet, in front of it
    Ref<SceneObject> CanvasManager::*panel;
  };
  const Case cases[] = {{"Kasur", {3.0f, 0, -7.2f}, &CanvasManager::panelSleep},
                        {"Toko", {3.0f, 0, -1.6f}, &CanvasManager::panelShop},
                        {"Papan Anomali", {-1.0f, 0, -2.5f}, &CanvasManager::panelAnomaly},
                        {"Papan Peringatan", {-1.0f, 0, -1.2f}, &CanvasManager::panelWarning},
                        {"Segera Hadir", {1.4f, 0, -2.6f}, &CanvasManager::panelComingSoon},
                        {"Hadiah Iklan", {2.3f, 0, -2.6f}, &CanvasManager::panelRewardAd}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fixture);
    engine.reset();
    Start({});
    SceneObject* fixture = engine->scene().Find(c.fixture);
    ASSERT_NE(fixture, nullptr);
    ASSERT_NE(fixture->GetComponent<ItemInteractObject>(), nullptr);
    PlacePlayer(c.stand);
    LookAt(fixture->transform().position());
    EXPECT_EQ(player->crossHairNamaItem->text, c.fixture);
    CanvasManager& canvas = *gm().canvasManager;
    // A panel not built yet stands in as the coming-soon panel.
    const Ref<SceneObject>& panel = canvas.*c.panel;
    const std::string opens = panel ? panel->name() : "PanelComingSoon";
    const int before = log.Count("Panel open: " + opens);
    Interact();
    Seconds(0.4);
    EXPECT_EQ(log.Count("Panel open: " + opens), before + 1);
    EXPECT_TRUE(CanvasManager::IsOpen(panel ? panel : canvas.panelComingSoon));
  }
}

}  // namespace
}  // namespace jm::test
