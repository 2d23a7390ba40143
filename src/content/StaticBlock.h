#pragma once
// A solid box of the authored world: drawn, collided with, and part of the
// walkable world (the navmesh is built from static colliders).
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFactory.h"

namespace jm::platform {
class Scene;
class SceneObject;
}  // namespace jm::platform

namespace jm {

// A plain paint of the authored world, glowing when `glow` is not black.
platform::MaterialPtr Paint(const char* name, platform::Color colour, platform::Color glow = platform::Color::Black());

// Drawn only (no collider): the small dressing a player walks past, static so it
// is batched with everything else of its material.
platform::SceneObject& StaticProp(platform::Scene& scene, platform::SceneObject& parent, const std::string& name,
                                  const platform::Vec3& centre, platform::MeshPtr mesh,
                                  const platform::MaterialPtr& paint, const platform::Vec3& euler = platform::Vec3(0));

// A prop of several materials: the shapes of each layer merged into one mesh of
// one submesh per layer, static; at `at`, turned by `yaw` degrees.
using PropLayers = std::vector<std::pair<std::vector<platform::MeshPart>, platform::MaterialPtr>>;
platform::SceneObject& StaticLayeredProp(platform::Scene& scene, platform::SceneObject& parent, const std::string& name,
                                         const platform::Vec3& at, float yaw, const PropLayers& layers);

// A part of a merged prop mesh: placed at `at`, turned by `euler` (degrees), scaled by `scale`.
platform::Mat4 PartAt(const platform::Vec3& at, const platform::Vec3& euler = platform::Vec3(0),
                      const platform::Vec3& scale = platform::Vec3(1));

// Ground and flat dressing on it shade nothing: left out of the shadow maps,
// where they would cost a draw each for no shadow.
platform::SceneObject& CastsNoShadow(platform::SceneObject& o);
// The same, once the world is built, for every static renderer under `root`
// that shades nothing the moon could show: made only of glowing surfaces,
// water, floors and flat ground, or standing under one of the `ceilings`
// (static blocks), where the ceiling's own shadow already lies. Only a
// ceiling and the walls at its edge keep the moon out of a room.
void LeaveShadelessOutOfShadows(platform::SceneObject& root, const std::vector<const platform::SceneObject*>& ceilings);

platform::SceneObject& StaticBlock(platform::Scene& scene, platform::SceneObject& parent, const std::string& name,
                                   const platform::Vec3& centre, const platform::Vec3& size,
                                   const platform::MaterialPtr& paint);

}  // namespace jm
