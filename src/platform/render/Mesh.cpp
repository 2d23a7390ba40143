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

std::shared_ptr<Mesh> Mesh::Deferred(std::string name, std::function<void(Mesh&)> make) {
  auto mesh = std::make_shared<Mesh>(std::move(name));
  mesh->make_ = std::move(make);
  return mesh;
}

void Mesh::Make() {
  // Taken out first: the recipe reads this mesh's arrays through the accessors,
  // and the parts it holds are let go once it has run.
  const std::function<void(Mesh&)> make = std::move(make_);
  make_ = nullptr;
  make(*this);
}

void Mesh::Changed() {
  Made();
  ++version_;
  if (vertices_.empty()) {
    min_ = max_ = Vec3(0);
    return;
  }
  min_ = max_ = vertices_[0].position;
  for (const MeshVertex& v : vertices_) {
    min_ = glm::min(min_, v.position);
    max_ = glm::max(max_, v.position);
  }
}

Submesh Mesh::GetSubmesh(std::size_t i) const {
  const Mesh& m = Made();
  if (m.submeshes_.empty()) return {0, static_cast<std::uint32_t>(m.indices_.size())};
  return m.submeshes_[i < m.submeshes_.size() ? i : m.submeshes_.size() - 1];
}

int Mesh::BlendShapeIndex(const std::string& name) const {
  const std::vector<BlendShape>& shapes = blendShapes();
  for (std::size_t i = 0; i < shapes.size(); ++i)
    if (shapes[i].name == name) return static_cast<int>(i);
  return -1;
}

std::vector<std::uint64_t> Mesh::TakeReleased() {
  std::vector<std::uint64_t> out;
  out.swap(Released());
  return out;
}

}  // namespace jm::platform
