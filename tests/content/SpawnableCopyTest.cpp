// Every template the night copies (the shop's items, the visitors, the bag's
// slots, the boards' rows) copied by Instantiate: the copy has the template's
// tree and every component its configuration, and no component, the game's or
// the engine's, writes its copy by hand (the compiler copies every field;
// running state is Fresh<>).
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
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
#include "support/CopiedTree.h"
#include "support/GameplayFixture.h"
#include "ui/ItemViewAnomaly.h"
#include "ui/ItemViewWarning.h"
#include "ui/PanelAnomaly.h"
#include "ui/PanelWarning.h"

namespace jm::test {
namespace {

using namespace jm::platform;

// The designer-set fields of the game's spawnable components, original against copy.
void CompareConfiguration(const Component& a, const Component& b) {
  IfBoth<ItemPickUp>(a, b, [](const ItemPickUp& x, const ItemPickUp& y) {
    EXPECT_EQ(x.itemPUSO, y.itemPUSO);
    EXPECT_EQ(x.namaSFXOnCollision, y.namaSFXOnCollision);
    EXPECT_EQ(x.offsetPos, y.offsetPos);
    EXPECT_EQ(x.offsetRot, y.offsetRot);
  });
  IfBoth<ItemPickUpUse>(a, b, [](const ItemPickUpUse& x, const ItemPickUpUse& y) {
    EXPECT_EQ(x.targetPosInteract, y.targetPosInteract);
    EXPECT_EQ(x.targetRotInteract, y.targetRotInteract);
  });
  IfBoth<ItemMeasure>(a, b, [](const ItemMeasure& x, const ItemMeasure& y) {
    EXPECT_EQ(x.colorDefault, y.colorDefault);
    EXPECT_EQ(x.colorGreen, y.colorGreen);
    EXPECT_EQ(x.colorRed, y.colorRed);
  });
  const auto modifiers = [](const auto& x, const auto& y) {
    EXPECT_EQ(x.minModifier, y.minModifier);
    EXPECT_EQ(x.maxModifier, y.maxModifier);
  };
  IfBoth<ItemPulse>(a, b, modifiers);
  IfBoth<ItemTemperature>(a, b, modifiers);
  IfBoth<ItemWater>(a, b, [](const ItemWater& x, const ItemWater& y) { EXPECT_EQ(x.maxCapacity, y.maxCapacity); });
  IfBoth<FlashlightAdjust>(a, b, [](const FlashlightAdjust& x, const FlashlightAdjust& y) {
    EXPECT_EQ(x.updateInterval, y.updateInterval);
  });
  IfBoth<NpcController>(a, b, [](const NpcController& x, const NpcController& y) {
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
  IfBoth<VisitorLookRig>(a, b, [](const VisitorLookRig& x, const VisitorLookRig& y) {
    EXPECT_EQ(x.extras, y.extras);
    EXPECT_EQ(x.followers.size(), y.followers.size());
  });
  IfBoth<ItemViewAnomaly>(a, b, [](const ItemViewAnomaly& x, const ItemViewAnomaly& y) {
    EXPECT_EQ(x.anomalyType, y.anomalyType);
  });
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
    CompareCopiedTree(*t, copy, CompareConfiguration);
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

// Copies written out by hand in `text`: a copy constructor with a body or an
// initialiser list (a list of fields a new field can be missing from), or a
// Clone body of its own instead of CloneableComponent's.
std::vector<std::string> HandWrittenCopies(const std::string& text) {
  static const std::regex copy(
      R"(\b(\w+)\s*\(\s*(const\s+\1|\1\s+const)\s*&\s*\w*\s*\)\s*(noexcept\s*)?(:[^:]|\{))");
  static const std::regex clone(R"(\bClone\s*\(\s*\)\s*const\s*(override|final)\b)");
  std::vector<std::string> found;
  // The patterns run only where one could match (the whole tree is read).
  for (std::size_t open = text.find('('); open != std::string::npos; open = text.find('(', open + 1)) {
    std::size_t start = open;
    while (start > 0 && (std::isalnum(static_cast<unsigned char>(text[start - 1])) || text[start - 1] == '_')) --start;
    const std::string name = text.substr(start, open - start);
    const std::string after = text.substr(open, 64);
    const bool cloneCall = name == "Clone";
    if (name.empty() || (!cloneCall && after.find(name) == std::string::npos)) continue;
    const std::string window = text.substr(start, 256);
    std::smatch m;
    if (std::regex_search(window, m, cloneCall ? clone : copy, std::regex_constants::match_continuous))
      found.push_back(m[0].str());
  }
  return found;
}

TEST(SpawnableCopy, TheCheckFindsCopiesWrittenByHandAndLetsTheCompilersThrough) {
  const struct {
    const char* text;
    bool handWritten;
  } cases[] = {
      {"Box(const Box& o) : Collider(o), size_(o.size_) {}", true},
      {"Box::Box(const Box& o)\n    : size_(o.size_) {}", true},
      {"Box(Box const&) { Reset(); }", true},
      {"Box(const Box&) noexcept {}", true},
      {"std::unique_ptr<Component> Clone() const override { return std::make_unique<Box>(*this); }", true},
      {"Box(const Box&) = default;", false},
      {"Box(const Box&);", false},
      {"Box(const Box&) = delete;", false},
      {"Box(const Vec3& size) : size_(size) {}", false},
      {"class Box : public CloneableComponent<Box, Collider> {};", false},
  };
  for (const auto& c : cases) EXPECT_EQ(!HandWrittenCopies(c.text).empty(), c.handWritten) << c.text;
}

// A component's copy is the compiler's, in the game's folders and the engine's
// alike. Only the pieces that define what a copy starts afresh write theirs:
// Fresh<> itself, signals and connections, and Object (a copy's own slot), with
// CloneableComponent's Clone; and InlineFunction, a holder of callables whose
// copy is the held callable's own.
TEST(SpawnableCopy, NoCopyIsWrittenByHandOutsideTheResetOnCopyPieces) {
  const std::filesystem::path src = std::filesystem::path(JM_SOURCE_DIR) / "src";
  const std::vector<std::string> pieces = {"platform/core/Fresh.h", "platform/core/Signal.h", "platform/core/Object.h",
                                           "platform/core/Component.h", "platform/core/InlineFunction.h"};
  std::vector<std::string> found;
  int files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(src)) {
    const std::string name = entry.path().lexically_relative(src).generic_string();
    const std::string ext = entry.path().extension().string();
    if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
    ++files;
    if (std::find(pieces.begin(), pieces.end(), name) != pieces.end()) continue;
    std::ifstream in(entry.path());
    std::stringstream text;
    text << in.rdbuf();
    for (const std::string& copy : HandWrittenCopies(text.str())) found.push_back(name + ": " + copy);
  }
  EXPECT_GT(files, 300) << "the whole source tree was read";
  EXPECT_TRUE(found.empty()) << ::testing::PrintToString(found);
}

}  // namespace
}  // namespace jm::test
