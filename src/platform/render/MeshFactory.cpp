#include "platform/render/MeshFactory.h"

#include <cmath>

namespace jm::platform {

namespace {

constexpr float kPi = 3.14159265358979f;

// Collects flat-shaded triangles, each turned to face away from `centre`.
class FlatBuilder {
 public:
  explicit FlatBuilder(Vec3 centre = Vec3(0)) : centre_(centre) {}
  void Tri(Vec3 a, Vec3 b, Vec3 c, Vec2 ua = {0, 0}, Vec2 ub = {1, 0}, Vec2 uc = {1, 1}) {
    Vec3 n = glm::cross(b - a, c - a);
    const float len = glm::length(n);
    if (len < 1e-12f) return;  // degenerate (a pole of a sphere)
    n /= len;
    if (glm::dot(n, (a + b + c) / 3.0f - centre_) < 0) {
      std::swap(b, c);
      std::swap(ub, uc);
      n = -n;
    }
    for (auto [p, uv] : {std::pair{a, ua}, std::pair{b, ub}, std::pair{c, uc}}) {
      indices_.push_back(static_cast<std::uint32_t>(vertices_.size()));
      vertices_.push_back({p, n, uv});
    }
  }
  void Quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
    Tri(a, b, c, {0, 0}, {1, 0}, {1, 1});
    Tri(a, c, d, {0, 0}, {1, 1}, {0, 1});
  }
  MeshPtr Finish(std::string name) {
    auto out = std::make_shared<Mesh>(std::move(name));
    out->vertices = std::move(vertices_);
    out->indices = std::move(indices_);
    out->Changed();
    return out;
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

MeshPtr MeshFactory::Box(const Vec3& size) {
  FlatBuilder b;
  const Vec3 h = size * 0.5f;
  Vec3 c[8];
  for (int i = 0; i < 8; ++i) c[i] = {(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z};
  b.Quad(c[0], c[1], c[3], c[2]);  // -Z
  b.Quad(c[4], c[5], c[7], c[6]);  // +Z
  b.Quad(c[0], c[4], c[6], c[2]);  // -X
  b.Quad(c[1], c[5], c[7], c[3]);  // +X
  b.Quad(c[0], c[1], c[5], c[4]);  // -Y
  b.Quad(c[2], c[3], c[7], c[6]);  // +Y
  return b.Finish("Box");
}

MeshPtr MeshFactory::Plane(float width, float depth) {
  FlatBuilder b(Vec3(0, -1, 0));
  const float x = width * 0.5f, z = depth * 0.5f;
  b.Quad({-x, 0, -z}, {x, 0, -z}, {x, 0, z}, {-x, 0, z});
  return b.Finish("Plane");
}

MeshPtr MeshFactory::Cylinder(float radius, float height, int segments) {
  if (segments < 3) segments = 3;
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
  return b.Finish("Cylinder");
}

MeshPtr MeshFactory::Sphere(float radius, int rings, int segments) {
  if (rings < 2) rings = 2;
  if (segments < 3) segments = 3;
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
  return b.Finish("Sphere");
}

MeshPtr MeshFactory::Capsule(float radius, float height, int segments) {
  if (segments < 3) segments = 3;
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
  return b.Finish("Capsule");
}

MeshPtr MeshFactory::Wedge(const Vec3& size) {
  const Vec3 h = size * 0.5f;
  FlatBuilder b(Vec3(0, -h.y * 0.34f, -h.z * 0.34f));
  const Vec3 bl{-h.x, -h.y, -h.z}, br{h.x, -h.y, -h.z}, fl{-h.x, -h.y, h.z}, fr{h.x, -h.y, h.z};
  const Vec3 tl{-h.x, h.y, -h.z}, tr{h.x, h.y, -h.z};
  b.Quad(bl, br, fr, fl);  // bottom
  b.Quad(bl, br, tr, tl);  // back
  b.Quad(tl, tr, fr, fl);  // slope
  b.Tri(bl, tl, fl);
  b.Tri(br, tr, fr);
  return b.Finish("Wedge");
}

MeshPtr MeshFactory::Merge(const std::vector<MeshPart>& parts, bool keepSubmeshes, std::string name) {
  auto out = std::make_shared<Mesh>(std::move(name));
  for (const MeshPart& part : parts) {
    if (!part.mesh) continue;
    const auto base = static_cast<std::uint32_t>(out->vertices.size());
    const auto first = static_cast<std::uint32_t>(out->indices.size());
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(part.transform)));
    for (const MeshVertex& v : part.mesh->vertices)
      out->vertices.push_back({Vec3(part.transform * Vec4(v.position, 1)), glm::normalize(normalMatrix * v.normal), v.uv});
    for (std::uint32_t i : part.mesh->indices) out->indices.push_back(base + i);
    if (keepSubmeshes)
      out->submeshes.push_back({first, static_cast<std::uint32_t>(out->indices.size()) - first});
  }
  out->Changed();
  return out;
}

MeshPtr MeshFactory::WellHandle() {
  const Mat4 axle = glm::rotate(Mat4(1), kPi * 0.5f, Vec3(0, 0, 1));
  const Mat4 arm = glm::translate(Mat4(1), Vec3(0.35f, 0.15f, 0));
  const Mat4 grip = glm::translate(Mat4(1), Vec3(0.42f, 0.3f, 0)) * axle;
  MeshPtr axleMesh = Cylinder(0.04f, 0.7f, 8);
  const std::size_t axleVertices = axleMesh->vertices.size();
  auto mesh = Merge({{axleMesh, axle},
                     {Box(Vec3(0.05f, 0.34f, 0.05f)), arm},
                     {Cylinder(0.03f, 0.16f, 8), grip}},
                    false, "WellHandle");
  // The arm and grip (every vertex off the axle) swing half a turn about X.
  BlendShape turn{"Turn", {}, {}};
  const glm::mat3 half = glm::mat3(glm::rotate(Mat4(1), kPi, Vec3(1, 0, 0)));
  for (std::size_t i = 0; i < mesh->vertices.size(); ++i) {
    const MeshVertex& v = mesh->vertices[i];
    const bool onArm = i >= axleVertices;
    turn.deltaPositions.push_back(onArm ? half * v.position - v.position : Vec3(0));
    turn.deltaNormals.push_back(onArm ? half * v.normal - v.normal : Vec3(0));
  }
  mesh->blendShapes.push_back(std::move(turn));
  mesh->Changed();
  return mesh;
}

}  // namespace jm::platform
