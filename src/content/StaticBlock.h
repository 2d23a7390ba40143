#pragma once
// A solid box of the authored world: drawn, collided with, and part of the
// walkable world (the navmesh is built from static colliders).
#include <string>

#include "platform/core/Math.h"
#include "platform/render/Material.h"

namespace jm::platform {
class Scene;
class SceneObject;
}  // namespace jm::platform

namespace jm {

// A plain paint of the authored world, glowing when `glow` is not black.
platform::MaterialPtr Paint(const char* name, platform::Color colour, platform::Color glow = platform::Color::Black());

platform::SceneObject& StaticBlock(platform::Scene& scene, platform::SceneObject& parent, const std::string& name,
                                   const platform::Vec3& centre, const platform::Vec3& size,
                                   const platform::MaterialPtr& paint);

}  // namespace jm
