#include "platform/render/WaterReflection.h"

#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderList.h"

namespace jm::platform {

WaterReflection::~WaterReflection() { RenderList<WaterReflection>::Remove(this); }

void WaterReflection::AttachToWater(bool attach) {
  // The water surfaces of this object sample the reflection while it runs.
  std::vector<MeshRenderer*> renderers;
  object().GetComponentsInChildren(renderers, true);
  for (MeshRenderer* r : renderers)
    for (const MaterialPtr& m : r->sharedMaterials())
      if (m && m->model == ShadingModel::Water) m->texture = attach ? target_.texture : nullptr;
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

Mat4 WaterReflection::ClippedProjection(const Mat4& projection, const Mat4& mirroredView) const {
  // An oblique near plane (after Lengyel): the kept side is above the water,
  // y > h, and the mirrored eye lies below it.
  const Vec4 plane = glm::transpose(glm::inverse(mirroredView)) * Vec4(0, 1, 0, -PlaneHeight());
  if (plane.w >= 0) return projection;  // the view sits on the far side: leave it unclipped
  Mat4 p = projection;
  const auto sign = [](float v) { return v > 0 ? 1.0f : v < 0 ? -1.0f : 0.0f; };
  const Vec4 q((sign(plane.x) + p[2][0]) / p[0][0], (sign(plane.y) + p[2][1]) / p[1][1], -1, (1 + p[2][2]) / p[3][2]);
  const Vec4 c = plane * (2 / glm::dot(plane, q));
  for (int col = 0; col < 4; ++col) p[col][2] = c[col] - p[col][3];
  return p;
}

}  // namespace jm::platform
