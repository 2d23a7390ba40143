#pragma once
// Draws a mesh with one material per submesh, on its scene object's layer.
// The mesh can be swapped at run time (a visitor's look parts). sharedMaterial
// is the asset, material() the object's own copy (made on first use, so a tint
// changes only this object). Static renderers are merged by material into
// batches: they must not move once the scene is built.
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Scene.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderList.h"

namespace jm::platform {

class MeshRenderer : public CloneableComponent<MeshRenderer>, public ClonedHook, public RenderListed {
 public:
  MeshRenderer() = default;
  MeshRenderer(MeshPtr mesh, MaterialPtr material);
  ~MeshRenderer() override;

  const MeshPtr& mesh() const { return mesh_; }
  void SetMesh(MeshPtr mesh);

  const MaterialPtr& sharedMaterial() const;
  const std::vector<MaterialPtr>& sharedMaterials() const { return materials_; }
  void SetSharedMaterial(MaterialPtr material);
  void SetSharedMaterials(const std::vector<MaterialPtr>& materials);
  // This object's own copy of the first material (made once, then reused).
  Material& material();
  // Own copies of every material.
  const std::vector<MaterialPtr>& materials();
  // Own copies of these materials: the copies it already owns take the new
  // settings in place, so dressing it again and again makes none anew.
  void SetOwnCopiesOf(const std::vector<MaterialPtr>& materials);
  // Room for a list of `count` materials made now rather than when a longer
  // list first comes; with ownCopies, that many own copies too. A copy of this
  // renderer makes the same room for itself.
  void KeepRoomFor(std::size_t count, bool ownCopies);

  bool isStatic() const { return static_; }
  void SetStatic(bool s);
  bool castShadows = true;

  // Blend-shape weights run 0..100 (percent of the target shape).
  void SetBlendShapeWeight(int index, float weight);
  float GetBlendShapeWeight(int index) const;
  // The mesh to draw: the blended copy when a weight is set, else mesh().
  const MeshPtr& DrawnMesh();

  // Bumps when a static renderer is added, removed or changed (batches rebuild).
  static std::uint64_t StaticGeneration();

  void OnActivated() override;
  void OnDeactivated() override;
  // The materials the original had made its own are the copy's own too (tints kept).
  void OnCloned(const CloneMap& map) override;

 private:
  void StaticChanged() const;
  MeshPtr mesh_;
  std::vector<MaterialPtr> materials_;
  std::vector<bool> owned_;  // materials_[i] is this object's copy
  std::vector<MaterialPtr> spareCopies_;  // own copies not in the list now
  std::size_t room_ = 0;
  bool roomForCopies_ = false;
  std::vector<float> weights_;
  // The blended mesh it draws: a copy blends its own.
  Fresh<MeshPtr> blended_;
  Fresh<std::uint32_t> blendedVersion_ = 0;
  Fresh<bool> blendDirty_ = false;
  bool static_ = false;
};

}  // namespace jm::platform
