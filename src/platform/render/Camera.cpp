/*
 * Lists active cameras in a shared render list, picks the main one from it, and derives view and
 * projection matrices from the transform and lens fields.
 */
#include "platform/render/Camera.h"

#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/render/RenderList.h"

namespace jm::platform {

Camera::~Camera() { RenderList<Camera>::Remove(this); }
void Camera::OnActivated() { RenderList<Camera>::Add(this); }
void Camera::OnDeactivated() { RenderList<Camera>::Remove(this); }

Camera* Camera::Main() {
  Camera* firstScreen = nullptr;
  for (Camera* c : RenderList<Camera>::Items()) {
    if (c->IsDestroyed() || !c->enabled()) continue;
    if (c->isMain) return c;
    // The fallback is the first in list order, whatever its depth.
    if (!c->targetTexture && !firstScreen) firstScreen = c;
  }
  return firstScreen;
}

Mat4 Camera::ViewMatrix() const {
  const Transform& t = transform();
  // Scale is left out, so a scaled object does not distort its view.
  const Mat4 world = glm::translate(Mat4(1), t.position()) * glm::mat4_cast(t.rotation());
  return glm::scale(Mat4(1), Vec3(1, 1, -1)) * glm::inverse(world);
}

Mat4 Camera::ProjectionMatrix(float viewRatio) const {
  const float n = nearClip > 1e-4f ? nearClip : 1e-4f;
  // Keeps f - n above zero for the divisions below.
  const float f = farClip > n * 1.001f ? farClip : n * 1.001f;
  // GL's clip space: view space looks down -Z, depth -1..1.
  const float fov = fieldOfView >= 1 && fieldOfView <= 179 ? fieldOfView : 60.0f;
  const float t = 1.0f / std::tan(glm::radians(fov) * 0.5f);
  Mat4 m(0.0f);
  m[0][0] = t / (viewRatio > 0 ? viewRatio : 1.0f);
  m[1][1] = t;
  // With n = 1 and f = 3 this is -2 and m[3][2] is -3, so z = -1 maps to depth -1 and z = -3 to 1.
  m[2][2] = (f + n) / (n - f);
  m[2][3] = -1;
  m[3][2] = 2 * f * n / (n - f);
  return m;
}

Vec3 Camera::WorldToViewport(const Vec3& world, float viewRatio) const {
  const Vec4 view = ViewMatrix() * Vec4(world, 1);
  const Vec4 clip = ProjectionMatrix(viewRatio) * view;
  // A point in the camera's own plane has w = 0 and cannot be divided.
  if (clip.w == 0) return {0.5f, 0.5f, 0};
  return {clip.x / clip.w * 0.5f + 0.5f, clip.y / clip.w * 0.5f + 0.5f, -view.z};
}

}  // namespace jm::platform
