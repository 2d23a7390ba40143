#pragma once
// The look-part meshes one gender can wear: nine lists, one per part. Entries
// at the same index form a matching outfit; a none entry leaves that part as it is.
#include <array>
#include <utility>
#include <vector>

#include "npc/NpcEnums.h"
#include "npc/NpcSkinMesh.h"
#include "platform/core/Object.h"

namespace jm::platform {
class MeshRenderer;
}

namespace jm {

class SkinMeshNpcSetting {
 public:
  using MeshList = std::vector<platform::Ref<platform::MeshRenderer>>;

  NpcGender npcGender = NpcGender::Man;
  MeshList listSkinAlis, listSkinBaju, listSkinBody, listSkinCelana, listSkinJenggot;
  MeshList listSkinMata, listSkinMulut, listSkinRambut, listSkinSepatu;

  // Every part with its list, in part order Alis ... Sepatu.
  std::array<std::pair<NpcSkinMesh, const MeshList*>, kNpcSkinMeshCount> GetSkinDictionary() const;
  const MeshList& ListFor(NpcSkinMesh part) const;
  MeshList& ListFor(NpcSkinMesh part) {
    return const_cast<MeshList&>(static_cast<const SkinMeshNpcSetting*>(this)->ListFor(part));
  }
};

}  // namespace jm
