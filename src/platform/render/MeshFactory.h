#pragma once
// Low-poly meshes made in code, each deferred (Mesh::Deferred): the recipe is
// kept and the triangles made when the mesh is first drawn or read. Every
// shape is flat shaded (one normal per face), centred on its origin unless
// said otherwise, and wound so that faces point outward. UVs are in metres, projected along each face's main axis, so
// a material's texture keeps its size on any shape (Plane alone maps one
// picture over 0..1). Boxes bake ambient occlusion into their sides: dark where
// they stand on the floor and, as tall as a wall, where they meet the ceiling.
#include <string>
#include <vector>

#include "platform/render/Mesh.h"

namespace jm::platform {

struct MeshPart {
  MeshPtr mesh;
  Mat4 transform{1.0f};
};

class MeshFactory {
 public:
  static MeshPtr Box(const Vec3& size = Vec3(1));
  // Lies in XZ, facing +Y; UVs 0..1 (u along +X, v along +Z).
  static MeshPtr Plane(float width = 1, float depth = 1);
  // Axis along Y.
  static MeshPtr Cylinder(float radius = 0.5f, float height = 1, int segments = 12);
  static MeshPtr Sphere(float radius = 0.5f, int rings = 6, int segments = 10);
  // Axis along Y; height includes both caps.
  static MeshPtr Capsule(float radius = 0.5f, float height = 2, int segments = 10);
  // A ramp: full height at -Z, zero at +Z.
  static MeshPtr Wedge(const Vec3& size = Vec3(1));
  // The parts in one mesh; with keepSubmeshes each part's triangles become
  // their own submesh (one material each), otherwise one submesh.
  static MeshPtr Merge(const std::vector<MeshPart>& parts, bool keepSubmeshes = false, std::string name = "Merged");
  // The well's crank: an axle along X and an arm with a grip. Blend shape 0
  // ("Turn") swings the arm half a turn about the axle.
  static MeshPtr WellHandle();
};

}  // namespace jm::platform
