#pragma once
// Merges static mesh renderers by material, layer and ground cell into
// world-space meshes, so a built room costs a handful of draw calls. Rebuilt when a static
// renderer appears, goes, or changes mesh or material.
#include <cstdint>
#include <vector>

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace jm::platform {

class MeshRenderer;

struct StaticBatch {
  MeshPtr mesh;
  MaterialPtr material;
  int layer = 0;
  bool castShadows = true;
};

class StaticBatcher {
 public:
  static constexpr float kCellSize = 16;  // metres: the house, the yard, the graveyard apart
  // Rebuilds when needed; returns the batches.
  const std::vector<StaticBatch>& Update(const std::vector<MeshRenderer*>& renderers);
  const std::vector<StaticBatch>& batches() const { return batches_; }
  void Clear();

 private:
  void Rebuild(const std::vector<MeshRenderer*>& renderers);
  std::vector<StaticBatch> batches_;
  std::uint64_t generation_ = 0;
};

}  // namespace jm::platform
