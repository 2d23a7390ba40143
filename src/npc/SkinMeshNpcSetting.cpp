/*
 * Pairs each look part with its mesh list, so that dressing code can loop over parts instead of
 * naming nine fields.
 */
#include "npc/SkinMeshNpcSetting.h"

namespace jm {

const SkinMeshNpcSetting::MeshList& SkinMeshNpcSetting::ListFor(NpcSkinMesh part) const {
  switch (part) {
    case NpcSkinMesh::Alis: return listSkinAlis;
    case NpcSkinMesh::Baju: return listSkinBaju;
    case NpcSkinMesh::Body: return listSkinBody;
    case NpcSkinMesh::Celana: return listSkinCelana;
    case NpcSkinMesh::Jenggot: return listSkinJenggot;
    case NpcSkinMesh::Mata: return listSkinMata;
    case NpcSkinMesh::Mulut: return listSkinMulut;
    case NpcSkinMesh::Rambut: return listSkinRambut;
    // Shoes share the final return, so a value outside the enumeration also gets a valid
    // reference.
    case NpcSkinMesh::Sepatu: break;
  }
  return listSkinSepatu;
}

// The pointers lead into this object's own lists, so the result must not outlive it.
std::array<std::pair<NpcSkinMesh, const SkinMeshNpcSetting::MeshList*>, kNpcSkinMeshCount>
SkinMeshNpcSetting::GetSkinDictionary() const {
  std::array<std::pair<NpcSkinMesh, const MeshList*>, kNpcSkinMeshCount> parts{};
  for (int i = 0; i < kNpcSkinMeshCount; ++i) {
    const NpcSkinMesh part = kAllNpcSkinMesh[static_cast<std::size_t>(i)];
    parts[static_cast<std::size_t>(i)] = {part, &ListFor(part)};
  }
  return parts;
}

}  // namespace jm
