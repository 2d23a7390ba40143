#include "content/StaticBlock.h"

#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/MeshRenderer.h"

namespace jm {

using namespace jm::platform;

MaterialPtr Paint(const char* name, Color colour, Color glow) {
  auto m = std::make_shared<Material>(name);
  m->color = colour;
  m->emission = glow;
  return m;
}

SceneObject& StaticProp(Scene& scene, SceneObject& parent, const std::string& name, const Vec3& centre, MeshPtr mesh,
                        const MaterialPtr& paint, const Vec3& euler) {
  SceneObject& o = scene.CreateObject(name, &parent);
  o.transform().SetPosition(centre);
  o.transform().SetEulerAngles(euler);
  o.AddComponent<MeshRenderer>(std::move(mesh), paint).SetStatic(true);
  return o;
}

Mat4 PartAt(const Vec3& at, const Vec3& euler, const Vec3& scale) {
  return glm::translate(Mat4(1.0f), at) * glm::mat4_cast(EulerToQuat(euler)) * glm::scale(Mat4(1.0f), scale);
}

SceneObject& StaticBlock(Scene& scene, SceneObject& parent, const std::string& name, const Vec3& centre,
                         const Vec3& size, const MaterialPtr& paint) {
  SceneObject& o = scene.CreateObject(name, &parent);
  o.transform().SetPosition(centre);
  o.AddComponent<BoxCollider>(size);
  o.AddComponent<MeshRenderer>(MeshFactory::Box(size), paint).SetStatic(true);
  return o;
}

}  // namespace jm
