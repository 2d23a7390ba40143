// Ten thousand seeded visitor set-ups through the real pool, dressing and tints:
// types, genders, outfits and tints come in the shares the game promises.
#include <gtest/gtest.h>

#include <array>
#include <map>

#include "VisitFixture.h"
#include "platform/render/MeshRenderer.h"

using namespace jm;
using namespace jm::platform;

namespace {

constexpr int kVisits = 10000;

// The index of the look variant a part renderer wears, or -1 for none known.
int VariantOf(const MeshRenderer& part, const SkinMeshNpcSetting::MeshList& list) {
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i] && list[i]->mesh() == part.mesh()) return static_cast<int>(i);
  return -1;
}

bool Tinted(const Color& c) { return c.r == 1.0f && c.g == c.b && c.g < 1.0f; }

struct Tally {
  int visits = 0, eyes = 0, skin = 0;
};

}  // namespace

class VisitorDraw : public test::VisitFixture {};

TEST_F(VisitorDraw, TypesGendersOutfitsAndTintsComeInTheStatedShares) {
  Start(424242);
  std::map<NpcType, Tally> byType;
  std::array<int, 2> genders{};
  int matched = 0;
  std::map<int, int> baju;  // shirt variant -> count, over visits that were not matched outfits
  int unmatched = 0;
  float ghostEyeLow = 1, ghostEyeHigh = 0;
  for (int i = 0; i < kVisits; ++i) {
    NpcController* npc = npcs().BringVisitor();
    ASSERT_NE(npc, nullptr);
    const NpcData& d = npc->npcData;
    Tally& t = byType[d.npcType];
    ++t.visits;
    ++genders[static_cast<std::size_t>(d.npcGender)];
    const Color eyes = npc->mataRend->material().color;
    t.eyes += Tinted(eyes);
    t.skin += Tinted(npc->skinRend->material().color);
    if (d.npcType == NpcType::Ghost && Tinted(eyes)) {
      ghostEyeLow = std::min(ghostEyeLow, 1 - eyes.g);
      ghostEyeHigh = std::max(ghostEyeHigh, 1 - eyes.g);
    }

    // A matched outfit wears one index in every part. The beard is left out: its
    // "none" variants keep whatever beard the pooled visitor wore before.
    const SkinMeshNpcSetting& looks = npcs().listSkinSetting[d.npcGender == NpcGender::Man ? 0 : 1];
    std::map<int, int> indices;
    for (const NPCSkinMeshRenderer& part : npc->listSkinMesh) {
      if (part.skinType == NpcSkinMesh::Jenggot) continue;
      const int v = VariantOf(*part.skinMesh, looks.ListFor(part.skinType));
      if (v >= 0) ++indices[v];
    }
    const bool isMatched = indices.size() == 1;
    matched += isMatched;
    if (!isMatched) {
      ++unmatched;
      for (const NPCSkinMeshRenderer& part : npc->listSkinMesh)
        if (part.skinType == NpcSkinMesh::Baju) ++baju[VariantOf(*part.skinMesh, looks.ListFor(NpcSkinMesh::Baju))];
    }
    npc->HideNpc();
  }

  for (auto& [type, t] : byType) {
    EXPECT_NEAR(t.visits / double(kVisits), 0.25, 0.02) << ToString(type);
    const bool haunted = type == NpcType::Ghost || type == NpcType::Possesed;
    // About one haunted visitor in five shows each tint; nobody else ever does.
    EXPECT_NEAR(t.eyes / double(t.visits), haunted ? 0.2 : 0.0, 0.03) << ToString(type);
    EXPECT_NEAR(t.skin / double(t.visits), haunted ? 0.2 : 0.0, 0.03) << ToString(type);
  }
  EXPECT_NEAR(genders[0] / double(kVisits), 0.5, 0.02);
  EXPECT_NEAR(matched / double(kVisits), 0.25, 0.02) << "about a quarter wear a matching outfit";
  const double shirtShare = 1.0 / double(npcs().listSkinSetting[0].listSkinBaju.size());  // same count for both
  for (const auto& [variant, count] : baju) EXPECT_NEAR(count / double(unmatched), shirtShare, 0.03) << variant;
  // A ghost's eye tint is the stronger one: saturation 0.5 to 0.8.
  EXPECT_GE(ghostEyeLow, 0.5f - 1e-4f);
  EXPECT_LE(ghostEyeHigh, 0.8f + 1e-4f);
  EXPECT_LT(ghostEyeLow, 0.55f);
  EXPECT_GT(ghostEyeHigh, 0.75f);
  // A pooled visitor is reused: ten thousand visits need only a couple of copies.
  EXPECT_LE(npcs().npcSpawner->listNpcInHierarchy.size(), 3u);
}
