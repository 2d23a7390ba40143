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

SceneObject& StaticBlock(Scene& scene, SceneObject& parent, const std::string& name, const Vec3& centre,
                         const Vec3& size, const MaterialPtr& paint) {
  SceneObject& o = scene.CreateObject(name, &parent);
  o.transform().SetPosition(centre);
  o.AddComponent<BoxCollider>(size);
  o.AddComponent<MeshRenderer>(MeshFactory::Box(size), paint).SetStatic(true);
  return o;
}

}  // namespace jm
