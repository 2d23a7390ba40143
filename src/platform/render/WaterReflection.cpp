#include "platform/render/WaterReflection.h"

#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderList.h"

namespace jm::platform {

WaterReflection::WaterReflection() : texture_(Texture::RenderTarget(0, 0, "WaterReflection")) {}

WaterReflection::WaterReflection(const WaterReflection& o)
    : CloneableComponent<WaterReflection>(o),
      offset(o.offset),
      textureScale(o.textureScale),
      cullingMask(o.cullingMask),
      texture_(Texture::RenderTarget(0, 0, "WaterReflection")) {}

WaterReflection::~WaterReflection() { RenderList<WaterReflection>::Remove(this); }

void WaterReflection::AttachToWater(bool attach) {
  // The water surfaces of this object sample the reflection while it runs.
  std::vector<MeshRenderer*> renderers;
  object().GetComponentsInChildren(renderers, true);
  for (MeshRenderer* r : renderers)
    for (const MaterialPtr& m : r->sharedMaterials())
      if (m && m->model == ShadingModel::Water) m->texture = attach ? texture_ : nullptr;
}

void WaterReflection::OnActivated() {
  RenderList<WaterReflection>::Add(this);
  AttachToWater(true);
}

void WaterReflection::OnDeactivated() {
  RenderList<WaterReflection>::Remove(this);
  AttachToWater(false);
}

float WaterReflection::PlaneHeight() const { return transform().position().y + offset; }

Mat4 WaterReflection::MirroredView(const Camera& camera) const {
  // Reflect the world across y = h, then look with the camera's own view.
  const float h = PlaneHeight();
  const Mat4 mirror = glm::translate(Mat4(1), Vec3(0, h, 0)) * glm::scale(Mat4(1), Vec3(1, -1, 1)) *
                      glm::translate(Mat4(1), Vec3(0, -h, 0));
  return camera.ViewMatrix() * mirror;
}

}  // namespace jm::platform
