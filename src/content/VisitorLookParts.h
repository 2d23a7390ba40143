#pragma once
// The authored variants of the nine look parts, per gender, built as low-poly
// meshes in code: head shapes in five skin tones, eyes, brows, mouths, beards,
// hair and headscarves, shirts and batik, trousers, sarongs and skirts, and
// three kinds of footwear. Each variant is one mesh with one paint per submesh
// (the first paint is the one a tint changes).
//
// A look part also dresses a few limb pieces that hang on other joints (sleeves
// on the arms, trouser legs, the right foot, the skin of arms, legs and feet);
// those are the variant's extras, one per slot, swapped by VisitorLookRig.
#include <array>
#include <vector>

#include "npc/NpcSkinMesh.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace jm {

enum class LookSlot : int {
  SleeveL, SleeveR,    // from the shirt
  ArmSkinL, ArmSkinR,  // from the body (the skin)
  LegSkinL, LegSkinR,
  FootSkinL, FootSkinR,
  TrouserL, TrouserR,  // from the trousers; none under a sarong or skirt
  FootR,               // from the shoes: the look part itself is the left foot
};
inline constexpr int kLookSlotCount = 11;

// The look part whose variant decides a slot's mesh and paint.
NpcSkinMesh LookSlotSource(LookSlot slot);
// The joint a slot's piece hangs on ("ArmL", "LegR", "AnkleR", ...; the left
// foot's joint is the shoe itself, "Sepatu").
const char* LookSlotJoint(LookSlot slot);
const char* LookSlotName(LookSlot slot);

struct LookVariant {
  platform::MeshPtr mesh;  // null: the part wears nothing (a clean-shaven chin)
  std::vector<platform::MaterialPtr> paints;
  std::array<platform::MeshPtr, kLookSlotCount> extras{};  // only the slots this part drives
};

// How many variants a part has; the same for both genders, and no part has
// fewer than the brows (matching outfits draw one index for all nine).
int LookVariantCount(NpcSkinMesh part);
// Variant v (0 .. count - 1) of a part for a gender.
LookVariant BuildLookVariant(NpcSkinMesh part, bool woman, int v);
// The joint a part's own renderer sits on ("Head", "Torso", "Hips", "LegL").
const char* LookPartJoint(NpcSkinMesh part);

}  // namespace jm
