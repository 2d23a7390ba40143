#include "platform/render/StaticBatcher.h"

#include <cmath>
#include <map>
#include <tuple>

#include "platform/core/SceneObject.h"
#include "platform/render/MeshRenderer.h"

namespace jm::platform {

const std::vector<StaticBatch>& StaticBatcher::Update(const std::vector<MeshRenderer*>& renderers) {
  if (generation_ != MeshRenderer::StaticGeneration()) {
    Rebuild(renderers);
    generation_ = MeshRenderer::StaticGeneration();
  }
  return batches_;
}

void StaticBatcher::Clear() {
  batches_.clear();
  generation_ = 0;
}

void StaticBatcher::Rebuild(const std::vector<MeshRenderer*>& renderers) {
  // Also by ground cell, so a batch stays small enough to be culled, sorted
  // near to far and lit by just the lights around it.
  using Key = std::tuple<std::uint64_t, int, bool, int, int>;
  std::map<Key, std::size_t> index;
  batches_.clear();
  for (MeshRenderer* r : renderers) {
    if (!r->isStatic() || r->IsDestroyed() || !r->mesh()) continue;
    const Mesh& mesh = *r->mesh();
    const Mat4 model = r->transform().WorldMatrix();
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
    const Vec3 centre(model * Vec4(mesh.boundsCenter(), 1));
    for (std::size_t s = 0; s < mesh.SubmeshCount(); ++s) {
      const auto& mats = r->sharedMaterials();
      const MaterialPtr& mat = mats.empty() ? nullptr : mats[std::min(s, mats.size() - 1)];
      if (!mat) continue;
      const Key key{mat->uid(), r->object().layer(), r->castShadows, static_cast<int>(std::floor(centre.x / kCellSize)),
                    static_cast<int>(std::floor(centre.z / kCellSize))};
      auto [it, added] = index.emplace(key, batches_.size());
      if (added)
        batches_.push_back({std::make_shared<Mesh>("StaticBatch " + mat->name()), mat, r->object().layer(),
                            r->castShadows});
      Mesh& out = *batches_[it->second].mesh;
      const Submesh range = mesh.GetSubmesh(s);
      for (std::uint32_t i = range.firstIndex; i < range.firstIndex + range.indexCount; ++i) {
        const MeshVertex& v = mesh.vertices[mesh.indices[i]];
        out.indices.push_back(static_cast<std::uint32_t>(out.vertices.size()));
        out.vertices.push_back({Vec3(model * Vec4(v.position, 1)), glm::normalize(normalMatrix * v.normal), v.uv, v.ao});
      }
    }
  }
  for (StaticBatch& b : batches_) b.mesh->Changed();
}

}  // namespace jm::platform
