#pragma once
// One of a visitor's own look-part renderers and the part it shows.
#include "npc/NpcSkinMesh.h"
#include "platform/core/Object.h"

namespace jm::platform {
class MeshRenderer;
}

namespace jm {

struct NPCSkinMeshRenderer {
  platform::Ref<platform::MeshRenderer> skinMesh;
  NpcSkinMesh skinType = NpcSkinMesh::Alis;
};

}  // namespace jm
