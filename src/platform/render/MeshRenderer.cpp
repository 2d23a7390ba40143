/*
 * Holds a mesh, its materials and its blend weights for one object, and keeps that object in the
 * render list while active. Material ownership spans three members: materials_ is the list in use,
 * owned_ flags the slots holding a private copy, and spareCopies_ parks private copies that no
 * slot uses. owned_ may be shorter than materials_, so it is resized or length-checked before
 * indexing. Changes to static renderers bump one counter shared by all renderers. Weights take
 * effect in DrawnMesh, which blends only when asked.
 */
#include "platform/render/MeshRenderer.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/render/RenderList.h"

namespace jm::platform {

namespace {
std::uint64_t g_staticGeneration = 1;
}

MeshRenderer::MeshRenderer(MeshPtr mesh, MaterialPtr material) : mesh_(std::move(mesh)) {
  if (material) materials_.push_back(std::move(material));
}

MeshRenderer::~MeshRenderer() { RenderList<MeshRenderer>::Remove(this); }

void MeshRenderer::StaticChanged() const {
  if (static_) ++g_staticGeneration;
}
std::uint64_t MeshRenderer::StaticGeneration() { return g_staticGeneration; }

void MeshRenderer::SetMesh(MeshPtr mesh) {
  mesh_ = std::move(mesh);
  blendDirty_ = true;
  StaticChanged();
}

const MaterialPtr& MeshRenderer::sharedMaterial() const {
  // The getter returns a reference, so the empty case needs a null pointer that outlives the call.
  static const MaterialPtr none;
  return materials_.empty() ? none : materials_[0];
}

void MeshRenderer::SetSharedMaterial(MaterialPtr material) {
  if (materials_.empty())
    materials_.push_back(std::move(material));
  else
    materials_[0] = std::move(material);
  // The slot now holds a shared asset; with the flag left set, material() would hand out the asset
  // itself for tinting.
  if (!owned_.empty()) owned_[0] = false;
  StaticChanged();
}

void MeshRenderer::SetSharedMaterials(const std::vector<MaterialPtr>& materials) {
  materials_ = materials;  // in place: a list as long as the last needs no new room
  owned_.clear();
  StaticChanged();
}

Material& MeshRenderer::material() {
  if (materials_.empty()) materials_.push_back(std::make_shared<Material>());
  // Going through materials() makes own copies of every slot, not just the first.
  return *this->materials()[0];
}

const std::vector<MaterialPtr>& MeshRenderer::materials() {
  owned_.resize(materials_.size(), false);
  for (std::size_t i = 0; i < materials_.size(); ++i) {
    // Slots already owned are skipped, so repeated calls return the same copies and add the name
    // suffix once.
    if (owned_[i] || !materials_[i]) continue;
    materials_[i] = std::make_shared<Material>(*materials_[i]);
    materials_[i]->SetName(materials_[i]->name() + " (Instance)");
    owned_[i] = true;
    StaticChanged();
  }
  return materials_;
}

void MeshRenderer::SetOwnCopiesOf(const std::vector<MaterialPtr>& materials) {
  owned_.resize(materials_.size(), false);
  // Copies past the new list's end wait for a longer list later.
  for (std::size_t i = materials_.size(); i-- > materials.size();) {
    // With four owned slots and a new list of two, slots 3 and 2 are parked here before the resize
    // would destroy them.
    if (owned_[i] && materials_[i]) spareCopies_.push_back(std::move(materials_[i]));
  }
  materials_.resize(materials.size());
  owned_.resize(materials.size(), false);
  for (std::size_t i = 0; i < materials.size(); ++i) {
    const MaterialPtr& from = materials[i];
    if (!from) {
      if (owned_[i] && materials_[i]) spareCopies_.push_back(std::move(materials_[i]));
      materials_[i] = nullptr;
      owned_[i] = false;
      continue;
    }
    if (!owned_[i] || !materials_[i]) {
      // A new Material is made only when no spare is left; it already matches its source, so
      // CopyLook is skipped.
      if (spareCopies_.empty()) {
        materials_[i] = std::make_shared<Material>(*from);
        owned_[i] = true;
        continue;
      }
      materials_[i] = std::move(spareCopies_.back());
      spareCopies_.pop_back();
      owned_[i] = true;
    }
    // By now the slot is owned, so this overwrites a private copy and never a shared asset.
    materials_[i]->CopyLook(*from);
  }
  StaticChanged();
}

void MeshRenderer::KeepRoomFor(std::size_t count, bool ownCopies) {
  // Room only grows: a later call with a smaller count keeps the larger one.
  room_ = std::max(room_, count);
  roomForCopies_ = roomForCopies_ || ownCopies;
  materials_.reserve(room_);
  owned_.reserve(room_);
  if (!roomForCopies_) return;
  spareCopies_.reserve(room_);
  std::size_t copies = spareCopies_.size();
  // Copies in use count towards the room: with room for 4, one spare and two owned slots, a single
  // new copy is made.
  for (std::size_t i = 0; i < owned_.size() && i < materials_.size(); ++i) copies += owned_[i] && materials_[i];
  for (; copies < room_; ++copies) spareCopies_.push_back(std::make_shared<Material>());
}

void MeshRenderer::OnCloned(const CloneMap&) {
  spareCopies_.clear();  // the original's: a copy makes its own
  // The clone starts out pointing at the original's private materials; without this, a tint on one
  // would show on both.
  for (std::size_t i = 0; i < owned_.size() && i < materials_.size(); ++i)
    if (owned_[i] && materials_[i]) materials_[i] = std::make_shared<Material>(*materials_[i]);
  if (room_) KeepRoomFor(room_, roomForCopies_);
}

void MeshRenderer::SetStatic(bool s) {
  if (s == static_) return;
  static_ = s;
  // StaticChanged would miss a switch to non-static, since static_ is already false by now.
  ++g_staticGeneration;
}

void MeshRenderer::SetBlendShapeWeight(int index, float weight) {
  if (index < 0 || !mesh_ || index >= static_cast<int>(mesh_->blendShapes().size())) {
    Log::Warning("Renderer of '{}': no blend shape {} to weight", object().name(), index);
    return;
  }
  // Weights grow on demand: setting index 2 first leaves 0 and 1 at zero.
  if (weights_.size() <= static_cast<std::size_t>(index)) weights_.resize(index + 1, 0.0f);
  if (weights_[index] == weight) return;
  weights_[index] = weight;
  blendDirty_ = true;
}

float MeshRenderer::GetBlendShapeWeight(int index) const {
  return index >= 0 && static_cast<std::size_t>(index) < weights_.size() ? weights_[index] : 0.0f;
}

const MeshPtr& MeshRenderer::DrawnMesh() {
  bool any = false;
  for (float w : weights_) any = any || w != 0;
  // With all weights at zero the source mesh is drawn, and the blended copy stays for later.
  if (!any || !mesh_) return mesh_;
  if (!blendDirty_ && blended_ && blendedVersion_ == mesh_->version()) return blended_;
  // A mere weight change reuses the existing copy and rewrites its vertices.
  if (!blended_ || blendedVersion_ != mesh_->version()) blended_ = std::make_shared<Mesh>(*mesh_);
  blended_->blendShapes().clear();
  const std::vector<MeshVertex>& source = mesh_->vertices();
  const std::vector<BlendShape>& shapes = mesh_->blendShapes();
  std::vector<MeshVertex>& blended = blended_->vertices();
  for (std::size_t v = 0; v < source.size(); ++v) {
    // Each blend starts from the source vertex, so repeated weight changes don't accumulate.
    MeshVertex out = source[v];
    for (std::size_t s = 0; s < weights_.size() && s < shapes.size(); ++s) {
      const BlendShape& shape = shapes[s];
      const float w = weights_[s] / 100.0f;
      if (v < shape.deltaPositions.size()) out.position += shape.deltaPositions[v] * w;
      if (v < shape.deltaNormals.size()) out.normal += shape.deltaNormals[v] * w;
    }
    // Deltas can cancel a normal: a half turn at weight 50 gives n + (-2n) * 0.5 = 0. The source
    // normal then stands in, avoiding a division by zero.
    const float len = glm::length(out.normal);
    out.normal = len > 1e-6f ? out.normal / len : source[v].normal;
    blended[v] = out;
  }
  blended_->Changed();
  blendedVersion_ = mesh_->version();
  blendDirty_ = false;
  return blended_;
}

void MeshRenderer::OnActivated() {
  RenderList<MeshRenderer>::Add(this);
  StaticChanged();
}

void MeshRenderer::OnDeactivated() {
  RenderList<MeshRenderer>::Remove(this);
  StaticChanged();
}

}  // namespace jm::platform
