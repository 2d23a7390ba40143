#include "platform/render/Mesh.h"

namespace jm::platform {

namespace {
std::uint64_t g_nextUid = 1;
std::vector<std::uint64_t>& Released() {
  static std::vector<std::uint64_t> released;
  return released;
}
}  // namespace

Mesh::Mesh() : Mesh("Mesh") {}
Mesh::Mesh(std::string name) : name_(std::move(name)) { uid_ = g_nextUid++; }
Mesh::~Mesh() {
  if (uid_) Released().push_back(uid_);  // a copy never asked for its uid never reached the GPU
}

std::uint64_t Mesh::TakeUid() const { return uid_ = g_nextUid++; }

void Mesh::Changed() {
  ++version_;
  if (vertices.empty()) {
    min_ = max_ = Vec3(0);
    return;
  }
  min_ = max_ = vertices[0].position;
  for (const MeshVertex& v : vertices) {
    min_ = glm::min(min_, v.position);
    max_ = glm::max(max_, v.position);
  }
}

Submesh Mesh::GetSubmesh(std::size_t i) const {
  if (submeshes.empty()) return {0, static_cast<std::uint32_t>(indices.size())};
  return submeshes[i < submeshes.size() ? i : submeshes.size() - 1];
}

int Mesh::BlendShapeIndex(const std::string& name) const {
  for (std::size_t i = 0; i < blendShapes.size(); ++i)
    if (blendShapes[i].name == name) return static_cast<int>(i);
  return -1;
}

std::vector<std::uint64_t> Mesh::TakeReleased() {
  std::vector<std::uint64_t> out;
  out.swap(Released());
  return out;
}

}  // namespace jm::platform
