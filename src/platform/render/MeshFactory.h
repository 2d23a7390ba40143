#pragma once
// Low-poly meshes made in code. Every shape is flat shaded (one normal per
// face), centred on its origin unless said otherwise, and wound so that faces
// point outward.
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
  // Lies in XZ, facing +Y.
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
