// Every template the night copies (the shop's items, the visitors, the bag's
// slots, the boards' rows) copied by Instantiate: the copy has the template's
// tree and every component its configuration, and no game component writes its
// copy by hand (the compiler copies every field; running state is Fresh<>).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

#include "content/VisitorLookRig.h"
#include "items/FlashlightAdjust.h"
#include "items/ItemMeasure.h"
#include "items/ItemPickUpUse.h"
#include "items/ItemPulse.h"
#include "items/ItemTemperature.h"
#include "items/ItemWater.h"
#include "npc/NpcController.h"
#include "npc/NpcManager.h"
#include "npc/NpcSpawner.h"
#include "platform/anim/Animator.h"
#include "platform/nav/NavAgent.h"
#include "player/PlayerInventory.h"
#include "support/GameplayFixture.h"
#include "ui/ItemViewAnomaly.h"
#include "ui/ItemViewWarning.h"
#include "ui/PanelAnomaly.h"
#include "ui/PanelWarning.h"

namespace jm::test {
namespace {

using namespace jm::platform;

// The designer-set fields of the game's spawnable components, original against copy.
template <typename T>
bool Check(const Component& a, const Component& b, const std::function<void(const T&, const T&)>& same) {
  const auto* x = dynamic_cast<const T*>(&a);
  if (!x) return false;
  same(*x, *dynamic_cast<const T*>(&b));
  return true;
}

void CompareConfiguration(const Component& a, const Component& b, const std::string& where) {
  SCOPED_TRACE(where);
  Check<ItemPickUp>(a, b, [](const ItemPickUp& x, const ItemPickUp& y) {
    EXPECT_EQ(x.itemPUSO, y.itemPUSO);
    EXPECT_EQ(x.namaSFXOnCollision, y.namaSFXOnCollision);
    EXPECT_EQ(x.offsetPos, y.offsetPos);
    EXPECT_EQ(x.offsetRot, y.offsetRot);
  });
  Check<ItemPickUpUse>(a, b, [](const ItemPickUpUse& x, const ItemPickUpUse& y) {
    EXPECT_EQ(x.targetPosInteract, y.targetPosInteract);
    EXPECT_EQ(x.targetRotInteract, y.targetRotInteract);
  });
  Check<ItemMeasure>(a, b, [](const ItemMeasure& x, const ItemMeasure& y) {
    EXPECT_EQ(x.colorDefault, y.colorDefault);
    EXPECT_EQ(x.colorGreen, y.colorGreen);
    EXPECT_EQ(x.colorRed, y.colorRed);
  });
  const auto modifiers = [](const auto& x, const auto& y) {
    EXPECT_EQ(x.minModifier, y.minModifier);
    EXPECT_EQ(x.maxModifier, y.maxModifier);
  };
  Check<ItemPulse>(a, b, modifiers);
  Check<ItemTemperature>(a, b, modifiers);
  Check<ItemWater>(a, b, [](const ItemWater& x, const ItemWater& y) { EXPECT_EQ(x.maxCapacity, y.maxCapacity); });
  Check<FlashlightAdjust>(a, b, [](const FlashlightAdjust& x, const FlashlightAdjust& y) {
    EXPECT_EQ(x.updateInterval, y.updateInterval);
  });
  Check<NpcController>(a, b, [](const NpcController& x, const NpcController& y) {
    EXPECT_EQ(x.npcData.manName, y.npcData.manName);
    EXPECT_EQ(x.npcData.womanName, y.npcData.womanName);
    EXPECT_EQ(x.npcData.npcGender, y.npcData.npcGender);
    EXPECT_EQ(x.npcData.minPicth, y.npcData.minPicth);
    EXPECT_EQ(x.npcData.maxPicth, y.npcData.maxPicth);
    EXPECT_EQ(x.amountPaymentInK, y.amountPaymentInK);
    EXPECT_EQ(x.amountCompensationInK, y.amountCompensationInK);
    EXPECT_EQ(x.isMainMenu, y.isMainMenu);
    EXPECT_EQ(x.listSkinMesh.size(), y.listSkinMesh.size());
  });
  Check<VisitorLookRig>(a, b, [](const VisitorLookRig& x, const VisitorLookRig& y) {
    EXPECT_EQ(x.extras, y.extras);
    EXPECT_EQ(x.followers.size(), y.followers.size());
  });
  Check<ItemViewAnomaly>(a, b, [](const ItemViewAnomaly& x, const ItemViewAnomaly& y) {
    EXPECT_EQ(x.anomalyType, y.anomalyType);
  });
}

// The same tree: names, flags, transforms, and the same components in the same order.
void CompareTrees(const SceneObject& a, const SceneObject& b, const std::string& path) {
  SCOPED_TRACE(path);
  EXPECT_EQ(a.tag(), b.tag());
  EXPECT_EQ(a.layer(), b.layer());
  EXPECT_EQ(a.activeSelf(), b.activeSelf());
  EXPECT_EQ(a.transform().localPosition(), b.transform().localPosition());
  EXPECT_EQ(a.transform().localRotation(), b.transform().localRotation());
  EXPECT_EQ(a.transform().localScale(), b.transform().localScale());
  ASSERT_EQ(a.components().size(), b.components().size());
  for (std::size_t i = 0; i < a.components().size(); ++i) {
    const Component& x = *a.components()[i];
    const Component& y = *b.components()[i];
    ASSERT_EQ(typeid(x), typeid(y));
    EXPECT_EQ(x.enabled(), y.enabled());
    CompareConfiguration(x, y, path + " " + typeid(x).name());
  }
  ASSERT_EQ(a.children().size(), b.children().size());
  for (std::size_t i = 0; i < a.children().size(); ++i) {
    EXPECT_EQ(a.children()[i]->name(), b.children()[i]->name());
    CompareTrees(*a.children()[i], *b.children()[i], path + "/" + a.children()[i]->name());
  }
}

class SpawnableCopyTest : public GameplayFixture {
 protected:
  SpawnableCopyTest() : GameplayFixture("spawnable") {}
};

TEST_F(SpawnableCopyTest, EveryTemplateCopiesWithItsTreeAndConfiguration) {
  NewEngine(1);
  ASSERT_TRUE(LoadGameplay());
  Frames(1);
  Scene& scene = engine->scene();
  std::vector<const SceneObject*> templates;
  for (const Ref<ItemPickUp>& t : gm().listItemPrefab) templates.push_back(&t->object());
  const NpcSpawner* spawner = NpcManager::Instance->npcSpawner.get();
  ASSERT_NE(spawner, nullptr);
  templates.push_back(spawner->npcManPrefab.get());
  templates.push_back(spawner->npcWomanPrefab.get());
  templates.push_back(scene.FindComponent<PlayerInventory>(true)->inventoryItemPrefabs.get());
  templates.push_back(&scene.FindComponent<PanelAnomaly>(true)->prefabAnomaly->object());
  templates.push_back(&scene.FindComponent<PanelWarning>(true)->prefabItemWarning->object());
  ASSERT_GE(templates.size(), 10u);

  for (const SceneObject* t : templates) {
    ASSERT_NE(t, nullptr);
    const SceneObject& copy = scene.Instantiate(*t, t->parent());
    EXPECT_EQ(copy.name(), t->name() + "(Clone)");
    CompareTrees(*t, copy, t->name());
  }
  EXPECT_FALSE(log.Contains("cannot be copied")) << "every component of a template has a Clone";

  // The copies' own references point into their own trees, not the templates'.
  NpcController* visitor = spawner->npcManPrefab->GetComponent<NpcController>();
  const SceneObject& man = scene.Instantiate(visitor->object(), Vec3(0), Quat(1, 0, 0, 0));
  const NpcController* copied = man.GetComponent<NpcController>();
  ASSERT_TRUE(copied->agent && copied->anim);
  EXPECT_EQ(&copied->agent->object(), &man);
  EXPECT_TRUE(copied->anim->object().IsDescendantOf(man) || &copied->anim->object() == &man);
}

// A component's copy is the compiler's: a constructor from `const X&` written
// out in a game folder would be a list of fields a new field can be missing from.
TEST(SpawnableCopy, NoGameComponentWritesItsCopyConstructorByHand) {
  const std::filesystem::path src = std::filesystem::path(JM_SOURCE_DIR) / "src";
  const std::regex handWritten(R"(\b(\w+)\s*\(\s*const\s+\1\s*&\s*\w*\s*\)\s*(:|\{|;))");
  std::vector<std::string> found;
  for (const char* folder : {"shift", "npc", "player", "items", "dialog", "events", "shop", "ui", "settings", "scenes",
                             "content"})
    for (const auto& entry : std::filesystem::recursive_directory_iterator(src / folder)) {
      std::ifstream in(entry.path());
      std::stringstream text;
      text << in.rdbuf();
      const std::string body = text.str();
      for (auto it = std::sregex_iterator(body.begin(), body.end(), handWritten); it != std::sregex_iterator(); ++it)
        found.push_back(entry.path().lexically_relative(src).string() + ": " + (*it)[0].str());
    }
  EXPECT_TRUE(found.empty()) << ::testing::PrintToString(found);
}

}  // namespace
}  // namespace jm::test
