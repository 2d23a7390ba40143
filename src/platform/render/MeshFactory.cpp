#include "platform/render/MeshFactory.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace jm::platform {

namespace {

constexpr float kPi = 3.14159265358979f;
// Baked occlusion of a box's sides: how dark where it stands on the floor
// and, for one as tall as a wall, where it meets the ceiling; over how many
// metres it fades.
constexpr float kAoFloor = 0.55f, kAoCeiling = 0.75f, kAoBand = 0.35f, kWallHeight = 2.0f;

// A point's UV in metres, projected along the face normal's main axis: faces
// in one plane continue one another's texture, whatever shape they belong to,
// and a texture keeps its size in metres on a large wall and a small box.
Vec2 PlanarUv(const Vec3& p, const Vec3& n) {
  const Vec3 a = glm::abs(n);
  if (a.y >= a.x && a.y >= a.z) return {p.x, p.z};
  if (a.x >= a.z) return {n.x > 0 ? -p.z : p.z, -p.y};
  return {n.z > 0 ? p.x : -p.x, -p.y};
}

// Collects flat-shaded triangles, each turned to face away from `centre`.
class FlatBuilder {
 public:
  explicit FlatBuilder(Vec3 centre = Vec3(0)) : centre_(centre) {}
  void Tri(Vec3 a, Vec3 b, Vec3 c, float aoA = 1, float aoB = 1, float aoC = 1) { Tri({a, b, c}, {aoA, aoB, aoC}, nullptr); }
  // With `uvs`, those UVs instead of the planar ones.
  void Tri(std::array<Vec3, 3> p, std::array<float, 3> ao, const std::array<Vec2, 3>* uvs) {
    Vec3 n = glm::cross(p[1] - p[0], p[2] - p[0]);
    const float len = glm::length(n);
    if (len < 1e-12f) return;  // degenerate (a pole of a sphere)
    n /= len;
    std::array<Vec2, 3> uv = uvs ? *uvs : std::array<Vec2, 3>{};
    if (glm::dot(n, (p[0] + p[1] + p[2]) / 3.0f - centre_) < 0) {
      std::swap(p[1], p[2]);
      std::swap(ao[1], ao[2]);
      std::swap(uv[1], uv[2]);
      n = -n;
    }
    for (int i = 0; i < 3; ++i) {
      indices_.push_back(static_cast<std::uint32_t>(vertices_.size()));
      vertices_.push_back({p[i], n, uvs ? uv[i] : PlanarUv(p[i], n), ao[i]});
    }
  }
  void Quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec4 ao = Vec4(1)) {
    Tri(a, b, c, ao.x, ao.y, ao.z);
    Tri(a, c, d, ao.x, ao.z, ao.w);
  }
  void Finish(Mesh& out) {
    out.vertices() = std::move(vertices_);
    out.indices() = std::move(indices_);
    out.Changed();
  }

 private:
  Vec3 centre_;
  std::vector<MeshVertex> vertices_;
  std::vector<std::uint32_t> indices_;
};

}  // namespace

namespace {
Vec3 OnRing(float radius, float angle, float y) { return {radius * std::cos(angle), y, radius * std::sin(angle)}; }

}  // namespace

namespace {
// A box's side from corner p0 to p1 along the ground and from y0 to y1, in
// bands: darker where it meets the floor and, on a wall, the ceiling.
void BoxSide(FlatBuilder& b, Vec3 p0, Vec3 p1, float y0, float y1, bool darkTop) {
  const float height = y1 - y0;
  const float band = std::min(kAoBand, height * 0.3f);
  std::vector<std::pair<float, float>> rows{{y0, kAoFloor}};  // (y, ao)
  if (height > band * 2.5f) rows.push_back({y0 + band, 1});
  if (darkTop && height > band * 2.5f) rows.push_back({y1 - band, 1});
  rows.push_back({y1, darkTop ? kAoCeiling : 1});
  auto at = [](Vec3 p, float y) { return Vec3(p.x, y, p.z); };
  for (std::size_t i = 0; i + 1 < rows.size(); ++i) {
    const auto [ya, aoA] = rows[i];
    const auto [yb, aoB] = rows[i + 1];
    b.Quad(at(p0, ya), at(p1, ya), at(p1, yb), at(p0, yb), Vec4(aoA, aoA, aoB, aoB));
  }
}
}  // namespace

namespace {
void MakeBox(Mesh& out, const Vec3& size) {
  FlatBuilder b;
  const Vec3 h = size * 0.5f;
  // A box as tall as a wall meets a ceiling too; a thin slab (a floor, a
  // shelf) has no corner worth darkening.
  const bool slab = size.y < 0.06f;
  const bool wall = size.y >= kWallHeight;
  const Vec3 corners[4] = {{-h.x, 0, -h.z}, {h.x, 0, -h.z}, {h.x, 0, h.z}, {-h.x, 0, h.z}};
  for (int i = 0; i < 4; ++i) {
    if (slab)
      b.Quad(corners[i] + Vec3(0, -h.y, 0), corners[(i + 1) % 4] + Vec3(0, -h.y, 0),
             corners[(i + 1) % 4] + Vec3(0, h.y, 0), corners[i] + Vec3(0, h.y, 0));
    else
      BoxSide(b, corners[i], corners[(i + 1) % 4], -h.y, h.y, wall);
  }
  b.Quad({-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, -h.y, h.z}, {-h.x, -h.y, h.z});  // -Y
  b.Quad({-h.x, h.y, -h.z}, {h.x, h.y, -h.z}, {h.x, h.y, h.z}, {-h.x, h.y, h.z});      // +Y
  b.Finish(out);
}

void MakePlane(Mesh& out, float width, float depth) {
  FlatBuilder b(Vec3(0, -1, 0));
  const float x = width * 0.5f, z = depth * 0.5f;
  // A picture: one image over the whole plane (a screen, a label).
  const std::array<Vec2, 3> first{Vec2(0, 0), Vec2(1, 0), Vec2(1, 1)}, second{Vec2(0, 0), Vec2(1, 1), Vec2(0, 1)};
  b.Tri({Vec3(-x, 0, -z), Vec3(x, 0, -z), Vec3(x, 0, z)}, {1, 1, 1}, &first);
  b.Tri({Vec3(-x, 0, -z), Vec3(x, 0, z), Vec3(-x, 0, z)}, {1, 1, 1}, &second);
  b.Finish(out);
}

void MakeCylinder(Mesh& out, float radius, float height, int segments) {
  FlatBuilder b;
  const float y0 = -height * 0.5f, y1 = height * 0.5f;
  for (int i = 0; i < segments; ++i) {
    const float a0 = 2 * kPi * i / segments, a1 = 2 * kPi * (i + 1) / segments;
    const Vec3 p0 = OnRing(radius, a0, y0), p1 = OnRing(radius, a1, y0);
    const Vec3 q0 = OnRing(radius, a0, y1), q1 = OnRing(radius, a1, y1);
    b.Quad(p0, p1, q1, q0);
    b.Tri({0, y0, 0}, p0, p1);
    b.Tri({0, y1, 0}, q0, q1);
  }
  b.Finish(out);
}

void MakeSphere(Mesh& out, float radius, int rings, int segments) {
  FlatBuilder b;
  auto at = [&](int ring, int seg) {
    const float lat = kPi * ring / rings - kPi * 0.5f;
    return OnRing(radius * std::cos(lat), 2 * kPi * seg / segments, radius * std::sin(lat));
  };
  for (int r = 0; r < rings; ++r)
    for (int s = 0; s < segments; ++s) {
      const Vec3 a = at(r, s), c = at(r + 1, s + 1);
      b.Tri(a, at(r, s + 1), c);
      b.Tri(a, c, at(r + 1, s));
    }
  b.Finish(out);
}

void MakeCapsule(Mesh& out, float radius, float height, int segments) {
  const int half = segments / 4 + 1;  // rings per cap
  const float body = std::max(0.0f, height - 2 * radius) * 0.5f;
  FlatBuilder b;
  // Rings from the bottom pole to the top pole; the two middle rings bound the body.
  std::vector<std::pair<float, float>> rings;  // (radius, y)
  for (int i = 0; i <= half; ++i) {
    const float lat = -kPi * 0.5f + (kPi * 0.5f) * i / half;
    rings.emplace_back(radius * std::cos(lat), radius * std::sin(lat) - body);
  }
  for (int i = 0; i <= half; ++i) {
    const float lat = (kPi * 0.5f) * i / half;
    rings.emplace_back(radius * std::cos(lat), radius * std::sin(lat) + body);
  }
  for (std::size_t r = 0; r + 1 < rings.size(); ++r)
    for (int s = 0; s < segments; ++s) {
      const float a0 = 2 * kPi * s / segments, a1 = 2 * kPi * (s + 1) / segments;
      const Vec3 p0 = OnRing(rings[r].first, a0, rings[r].second), p1 = OnRing(rings[r].first, a1, rings[r].second);
      const Vec3 q0 = OnRing(rings[r + 1].first, a0, rings[r + 1].second);
      const Vec3 q1 = OnRing(rings[r + 1].first, a1, rings[r + 1].second);
      b.Tri(p0, p1, q1);
      b.Tri(p0, q1, q0);
    }
  b.Finish(out);
}

void MakeWedge(Mesh& out, const Vec3& size) {
  const Vec3 h = size * 0.5f;
  FlatBuilder b(Vec3(0, -h.y * 0.34f, -h.z * 0.34f));
  const Vec3 bl{-h.x, -h.y, -h.z}, br{h.x, -h.y, -h.z}, fl{-h.x, -h.y, h.z}, fr{h.x, -h.y, h.z};
  const Vec3 tl{-h.x, h.y, -h.z}, tr{h.x, h.y, -h.z};
  b.Quad(bl, br, fr, fl);  // bottom
  b.Quad(bl, br, tr, tl);  // back
  b.Quad(tl, tr, fr, fl);  // slope
  b.Tri(bl, tl, fl);
  b.Tri(br, tr, fr);
  b.Finish(out);
}

void MakeMerged(Mesh& out, const std::vector<MeshPart>& parts, bool keepSubmeshes) {
  std::size_t vertexCount = 0, indexCount = 0;
  for (const MeshPart& part : parts) {
    if (!part.mesh) continue;
    vertexCount += part.mesh->vertices().size();
    indexCount += part.mesh->indices().size();
  }
  std::vector<MeshVertex>& vertices = out.vertices();
  std::vector<std::uint32_t>& indices = out.indices();
  vertices.reserve(vertexCount);
  indices.reserve(indexCount);
  if (keepSubmeshes) out.submeshes().reserve(parts.size());
  for (const MeshPart& part : parts) {
    if (!part.mesh) continue;
    const auto base = static_cast<std::uint32_t>(vertices.size());
    const auto first = static_cast<std::uint32_t>(indices.size());
    if (part.transform == Mat4(1.0f)) {  // a part already in place (a layer of a prop)
      for (const MeshVertex& v : part.mesh->vertices()) vertices.push_back({v.position, glm::normalize(v.normal), v.uv, v.ao});
    } else {
      const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(part.transform)));
      for (const MeshVertex& v : part.mesh->vertices())
        vertices.push_back(
            {Vec3(part.transform * Vec4(v.position, 1)), glm::normalize(normalMatrix * v.normal), v.uv, v.ao});
    }
    for (std::uint32_t i : part.mesh->indices()) indices.push_back(base + i);
    if (keepSubmeshes) out.submeshes().push_back({first, static_cast<std::uint32_t>(indices.size()) - first});
  }
  out.Changed();
}

void MakeWellHandle(Mesh& out);

}  // namespace

// Every shape is deferred: the recipe is a few numbers (or the parts of a
// merge), the triangles are made when the mesh is first drawn or read.
MeshPtr MeshFactory::Box(const Vec3& size) {
  return Mesh::Deferred("Box", [size](Mesh& m) { MakeBox(m, size); });
}

MeshPtr MeshFactory::Plane(float width, float depth) {
  return Mesh::Deferred("Plane", [width, depth](Mesh& m) { MakePlane(m, width, depth); });
}

MeshPtr MeshFactory::Cylinder(float radius, float height, int segments) {
  segments = std::max(segments, 3);
  return Mesh::Deferred("Cylinder", [=](Mesh& m) { MakeCylinder(m, radius, height, segments); });
}

MeshPtr MeshFactory::Sphere(float radius, int rings, int segments) {
  rings = std::max(rings, 2);
  segments = std::max(segments, 3);
  return Mesh::Deferred("Sphere", [=](Mesh& m) { MakeSphere(m, radius, rings, segments); });
}

MeshPtr MeshFactory::Capsule(float radius, float height, int segments) {
  segments = std::max(segments, 3);
  return Mesh::Deferred("Capsule", [=](Mesh& m) { MakeCapsule(m, radius, height, segments); });
}

MeshPtr MeshFactory::Wedge(const Vec3& size) {
  return Mesh::Deferred("Wedge", [size](Mesh& m) { MakeWedge(m, size); });
}

MeshPtr MeshFactory::Merge(const std::vector<MeshPart>& parts, bool keepSubmeshes, std::string name) {
  return Mesh::Deferred(std::move(name), [parts, keepSubmeshes](Mesh& m) { MakeMerged(m, parts, keepSubmeshes); });
}

MeshPtr MeshFactory::WellHandle() { return Mesh::Deferred("WellHandle", MakeWellHandle); }

namespace {
void MakeWellHandle(Mesh& mesh) {
  const Mat4 axle = glm::rotate(Mat4(1), kPi * 0.5f, Vec3(0, 0, 1));
  const Mat4 arm = glm::translate(Mat4(1), Vec3(0.35f, 0.15f, 0));
  const Mat4 grip = glm::translate(Mat4(1), Vec3(0.42f, 0.3f, 0)) * axle;
  MeshPtr axleMesh = MeshFactory::Cylinder(0.04f, 0.7f, 8);
  const std::size_t axleVertices = axleMesh->vertices().size();
  MakeMerged(mesh,
             {{axleMesh, axle},
              {MeshFactory::Box(Vec3(0.05f, 0.34f, 0.05f)), arm},
              {MeshFactory::Cylinder(0.03f, 0.16f, 8), grip}},
             false);
  // The arm and grip (every vertex off the axle) swing half a turn about X.
  BlendShape turn{"Turn", {}, {}};
  const glm::mat3 half = glm::mat3(glm::rotate(Mat4(1), kPi, Vec3(1, 0, 0)));
  const std::vector<MeshVertex>& vertices = mesh.vertices();
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    const MeshVertex& v = vertices[i];
    const bool onArm = i >= axleVertices;
    turn.deltaPositions.push_back(onArm ? half * v.position - v.position : Vec3(0));
    turn.deltaNormals.push_back(onArm ? half * v.normal - v.normal : Vec3(0));
  }
  mesh.blendShapes().push_back(std::move(turn));
  mesh.Changed();
}
}  // namespace

}  // namespace jm::platform
