// The visitors' looks in the built "Gameplay" scene: the authored variants of
// every part per gender, tints that stay on their visitor, and the limb pieces
// that follow the look parts.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "content/VisitorLookParts.h"
#include "content/VisitorLookRig.h"
#include "npc/VisitFixture.h"
#include "platform/anim/Animator.h"
#include "platform/nav/NavAgent.h"
#include "platform/render/MeshRenderer.h"
#include "shift/GameEventManager.h"

using namespace jm;
using namespace jm::platform;

namespace {

struct Need {
  NpcSkinMesh part;
  int variants;  // at least, per gender
};
// Shirts or batik, trousers or sarongs, hair (and headscarves), shoes, faces.
constexpr Need kNeeds[] = {{NpcSkinMesh::Baju, 4}, {NpcSkinMesh::Celana, 4}, {NpcSkinMesh::Rambut, 4},
                           {NpcSkinMesh::Sepatu, 3}, {NpcSkinMesh::Mata, 3},   {NpcSkinMesh::Alis, 3},
                           {NpcSkinMesh::Mulut, 3},  {NpcSkinMesh::Body, 3},   {NpcSkinMesh::Jenggot, 1}};

bool SameColor(const Color& a, const Color& b) { return a == b; }

}  // namespace

class VisitorLooks : public test::VisitFixture {};

TEST_F(VisitorLooks, EveryGenderHasItsVariantsOfAllNineParts) {
  Start();
  ASSERT_EQ(npcs().listSkinSetting.size(), 2u);
  for (const SkinMeshNpcSetting& looks : npcs().listSkinSetting) {
    const bool woman = looks.npcGender == NpcGender::Woman;
    const std::size_t brows = looks.listSkinAlis.size();
    for (const Need& need : kNeeds) {
      const auto& list = looks.ListFor(need.part);
      SCOPED_TRACE(testing::Message() << (woman ? "woman " : "man ") << static_cast<int>(need.part));
      EXPECT_GE(list.size(), static_cast<std::size_t>(need.variants));
      EXPECT_GE(list.size(), brows) << "a matching outfit draws one index for every part";
      std::set<const Mesh*> meshes;
      std::set<std::tuple<float, float, float>> colors;
      int worn = 0;
      for (const auto& r : list) {
        ASSERT_TRUE(r) << "every entry is a renderer";
        if (!r->mesh()) continue;
        ++worn;
        meshes.insert(r->mesh().get());
        const Color c = r->sharedMaterial()->color;
        colors.insert({c.r, c.g, c.b});
      }
      EXPECT_EQ(meshes.size(), static_cast<std::size_t>(worn)) << "each variant is its own mesh";
      if (need.part == NpcSkinMesh::Jenggot) {
        EXPECT_EQ(worn, woman ? 0 : static_cast<int>(list.size()) - 1) << "women never wear beards";
      } else {
        EXPECT_EQ(worn, static_cast<int>(list.size()));
      }
      if (need.part == NpcSkinMesh::Baju || need.part == NpcSkinMesh::Celana || need.part == NpcSkinMesh::Body) {
        EXPECT_EQ(colors.size(), list.size()) << "colours vary with the variant";
      }
    }
  }
  // Both templates carry all nine parts and the eye and skin renderers.
  for (SceneObject* t : {npcs().npcSpawner->npcManPrefab.get(), npcs().npcSpawner->npcWomanPrefab.get()}) {
    ASSERT_NE(t, nullptr);
    const auto* npc = t->GetComponent<NpcController>();
    std::set<NpcSkinMesh> parts;
    for (const NPCSkinMeshRenderer& p : npc->listSkinMesh) parts.insert(p.skinType);
    EXPECT_EQ(parts.size(), static_cast<std::size_t>(kNpcSkinMeshCount));
    EXPECT_TRUE(npc->mataRend && npc->skinRend && npc->anim && npc->agent);
  }
}

// A tint is written to the visitor's own material copies: its eyes and skin
// (and the skin of its hands) change, nobody else's, and the authored look stays.
TEST_F(VisitorLooks, ATintChangesOnlyThatVisitorsEyesAndSkin) {
  Start(99);
  NpcController* a = npcs().BringVisitor();
  NpcController* b = npcs().BringVisitor();
  ASSERT_TRUE(a && b && a != b);
  // Dress both in the same variants so any shared material would show.
  const SkinMeshNpcSetting& looks = npcs().listSkinSetting[0];
  for (NpcController* n : {a, b}) {
    n->AssignSkin(NpcSkinMesh::Mata, looks.listSkinMata[1].get());
    n->AssignSkin(NpcSkinMesh::Body, looks.listSkinBody[2].get());
  }
  Frames(1);
  npcs().npcCurrent = a;
  a->npcData.npcType = NpcType::Possesed;
  const Color eyesBefore = b->mataRend->material().color, skinBefore = b->skinRend->material().color;
  const Color authoredEyes = looks.listSkinMata[1]->sharedMaterial()->color;
  const Color authoredSkin = looks.listSkinBody[2]->sharedMaterial()->color;
  for (int i = 0; i < 200 && SameColor(a->mataRend->material().color, eyesBefore); ++i) a->GantiWarnaMata();
  for (int i = 0; i < 200 && SameColor(a->skinRend->material().color, skinBefore); ++i) a->GantiWarnaKulit();
  Frames(1);

  const Color eyes = a->mataRend->material().color, skin = a->skinRend->material().color;
  EXPECT_FALSE(SameColor(eyes, eyesBefore));
  EXPECT_EQ(eyes.r, 1.0f);
  EXPECT_FALSE(SameColor(skin, skinBefore));
  EXPECT_TRUE(SameColor(b->mataRend->material().color, eyesBefore));
  EXPECT_TRUE(SameColor(b->skinRend->material().color, skinBefore));
  EXPECT_TRUE(SameColor(looks.listSkinMata[1]->sharedMaterial()->color, authoredEyes));
  EXPECT_TRUE(SameColor(looks.listSkinBody[2]->sharedMaterial()->color, authoredSkin));
  // The hands wear the skin they hang from.
  for (NpcController* n : {a, b}) {
    const auto* rig = n->object().GetComponent<VisitorLookRig>();
    ASSERT_NE(rig, nullptr);
    for (const auto& f : rig->followers)
      if (f.slot == LookSlot::ArmSkinL) {
        EXPECT_TRUE(SameColor(f.piece->sharedMaterial()->color, n->skinRend->material().color));
      }
  }
}

// Dressing again and again (longer and shorter paint lists, each after a tint)
// always wears the variant's authored paints, on copies of the visitor's own.
TEST_F(VisitorLooks, EachDressingWearsTheAuthoredPaintsOnTheVisitorsOwnCopies) {
  Start(7);
  NpcController* a = npcs().BringVisitor();
  NpcController* b = npcs().BringVisitor();
  ASSERT_TRUE(a && b && a != b);
  SkinMeshNpcSetting& looks = npcs().listSkinSetting[a->npcData.npcGender == NpcGender::Man ? 0 : 1];
  auto partOf = [](NpcController& n, NpcSkinMesh part) {
    for (const auto& p : n.listSkinMesh)
      if (p.skinType == part) return p.skinMesh.get();
    return static_cast<MeshRenderer*>(nullptr);
  };
  bool sawOtherCounts = false;
  for (int p = 0; p < kNpcSkinMeshCount; ++p) {
    const auto part = static_cast<NpcSkinMesh>(p);
    auto& list = looks.ListFor(part);
    MeshRenderer* mine = partOf(*a, part);
    ASSERT_NE(mine, nullptr);
    // Forward and back, so each variant follows one with another paint count.
    std::vector<std::size_t> order;
    for (std::size_t v = 0; v < list.size(); ++v) order.push_back(v);
    for (std::size_t v = list.size(); v-- > 0;) order.push_back(v);
    for (std::size_t v : order) {
      MeshRenderer& authored = *list[v];
      b->AssignSkin(part, &authored);
      a->AssignSkin(part, &authored);
      SCOPED_TRACE(testing::Message() << "part " << p << " variant " << v);
      const auto& worn = mine->sharedMaterials();
      ASSERT_EQ(worn.size(), authored.sharedMaterials().size());
      sawOtherCounts = sawOtherCounts || worn.size() != list[order.front()]->sharedMaterials().size();
      EXPECT_EQ(mine->mesh(), authored.mesh());
      for (std::size_t i = 0; i < worn.size(); ++i) {
        const MaterialPtr& from = authored.sharedMaterials()[i];
        ASSERT_TRUE(worn[i] && from);
        EXPECT_NE(worn[i], from) << "a copy, not the look itself";
        EXPECT_NE(worn[i], partOf(*b, part)->sharedMaterials()[i]) << "not the other visitor's";
        EXPECT_EQ(worn[i]->color, from->color) << "no tint left from before";
        EXPECT_EQ(worn[i]->texture, from->texture);
        EXPECT_EQ(worn[i]->roughness, from->roughness);
      }
      // A tint before the next dressing stays on this visitor alone.
      if (!worn.empty()) {
        const Color authoredColor = authored.sharedMaterials()[0]->color;
        mine->material().color = Color(1, 0.2f, 0.2f, 1);
        EXPECT_EQ(mine->sharedMaterials()[0], worn[0]) << "a tint writes the copy worn";
        EXPECT_EQ(authored.sharedMaterials()[0]->color, authoredColor);
        EXPECT_EQ(partOf(*b, part)->sharedMaterials()[0]->color, authoredColor);
      }
    }
  }
  EXPECT_TRUE(sawOtherCounts) << "some part's variants differ in paint count";
}

// Limb pieces change with the look part that drives them: trouser legs go under
// a sarong, sleeves take the shirt's paint.
TEST_F(VisitorLooks, LimbPiecesFollowTheirLookPart) {
  Start(5);
  NpcController* npc = npcs().BringVisitor();
  ASSERT_NE(npc, nullptr);
  const SkinMeshNpcSetting& looks = npcs().listSkinSetting[npc->npcData.npcGender == NpcGender::Man ? 0 : 1];
  auto* rig = npc->object().GetComponent<VisitorLookRig>();
  auto piece = [&](LookSlot slot) {
    for (const auto& f : rig->followers)
      if (f.slot == slot) return f.piece.get();
    return static_cast<MeshRenderer*>(nullptr);
  };
  int withLegs = 0, withoutLegs = 0;
  for (std::size_t v = 0; v < looks.listSkinCelana.size(); ++v) {
    npc->AssignSkin(NpcSkinMesh::Celana, looks.listSkinCelana[v].get());
    npc->AssignSkin(NpcSkinMesh::Baju, looks.listSkinBaju[v].get());
    Frames(1);
    const bool legs = piece(LookSlot::TrouserL)->mesh() != nullptr;
    (legs ? withLegs : withoutLegs)++;
    EXPECT_EQ(piece(LookSlot::TrouserR)->mesh() != nullptr, legs);
    EXPECT_NE(piece(LookSlot::SleeveL)->mesh(), nullptr);
    EXPECT_EQ(piece(LookSlot::SleeveL)->sharedMaterial()->color, looks.listSkinBaju[v]->sharedMaterial()->color);
  }
  EXPECT_GT(withLegs, 0) << "trousers";
  EXPECT_GT(withoutLegs, 0) << "a sarong or a skirt";
}

// The arm hangs from the shoulder into the chest's side, not beside it: in
// every shirt of both genders and through the walk's swing, the sleeve and the
// arm's skin at shoulder height sink into the chest.
TEST_F(VisitorLooks, ArmsSinkIntoTheChestInEveryShirtAsTheVisitorWalks) {
  Start(5);
  std::map<NpcGender, NpcController*> walkers;
  for (int i = 0; i < 12 && walkers.size() < 2; ++i) {
    NpcController* npc = npcs().BringVisitor();
    ASSERT_NE(npc, nullptr);
    npc->SetTarget(npcs().positionWaiting.get(), NpcState::Start);
    walkers.emplace(npc->npcData.npcGender, npc);
  }
  ASSERT_EQ(walkers.size(), 2u) << "a man and a woman";
  Frames(30);  // both into their stride
  for (auto& [gender, npc] : walkers) {
    const SkinMeshNpcSetting& looks = npcs().listSkinSetting[gender == NpcGender::Man ? 0 : 1];
    const auto* rig = npc->object().GetComponent<VisitorLookRig>();
    const MeshRenderer* shirt = nullptr;
    for (const auto& [r, part] : npc->listSkinMesh)
      if (part == NpcSkinMesh::Baju) shirt = r.get();
    ASSERT_TRUE(rig && shirt);
    // The x range at the shoulder (torso-space height 0.3 to 0.5) of a piece, left side only.
    auto sideAtShoulder = [&](const MeshRenderer& r, bool inner) {
      float x = inner ? 1e9f : -1e9f;
      const Mat4 m = glm::inverse(shirt->object().parent()->transform().WorldMatrix()) * r.transform().WorldMatrix();
      for (const MeshVertex& v : r.mesh()->vertices()) {
        const Vec3 p = Vec3(m * glm::vec4(v.position, 1));
        if (p.y < 0.3f || p.y > 0.5f || p.x <= 0) continue;
        x = inner ? std::min(x, p.x) : std::max(x, p.x);
      }
      return x;
    };
    for (std::size_t v = 0; v < looks.listSkinBaju.size(); ++v) {
      npc->AssignSkin(NpcSkinMesh::Baju, looks.listSkinBaju[v].get());
      for (int f = 0; f < 60; f += 5) {
        Frames(5);
        const float chest = sideAtShoulder(*shirt, false);
        for (const auto& follower : rig->followers) {
          if (follower.slot != LookSlot::SleeveL && follower.slot != LookSlot::ArmSkinL) continue;
          ASSERT_TRUE(follower.piece && follower.piece->mesh());
          EXPECT_LT(sideAtShoulder(*follower.piece, true), chest - 0.01f)
              << (gender == NpcGender::Man ? "man" : "woman") << " shirt " << v << " piece " << LookSlotName(follower.slot)
              << " frame " << f;
        }
      }
    }
  }
}
