/*
 * Makes the looks of the items in code, without model or picture files. Meshes are primitives
 * merged by material, so that each material gets one submesh; icons are flat shapes painted on a
 * small square canvas. Look and Icon map a kind's name to a function that builds or draws it, and
 * an unknown kind gets a crate in both. The water bottle's lever is made apart because it deforms,
 * and the scanner's screen textures are made at the end.
 */
#include "content/ItemTemplatesArt.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>

#include "content/IconCanvas.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/Texture.h"

namespace jm {

using namespace jm::platform;

namespace {


// Scale applies first, then rotation, then the move, so a scale works along the part's own axes
// and a tilt never shears it.
Mat4 At(Vec3 p, Vec3 eulerDeg = Vec3(0), Vec3 scale = Vec3(1)) {
  return glm::translate(Mat4(1), p) * glm::mat4_cast(EulerToQuat(eulerDeg)) * glm::scale(Mat4(1), scale);
}

// Parts grouped by material: every group becomes one submesh.
ItemLook Build(const std::vector<std::vector<MeshPart>>& groups, std::vector<MaterialPtr> materials, const char* name) {
  // Two passes: the first fuses the parts of each group into one mesh, the second joins those
  // meshes but keeps them as separate submeshes. Submesh i takes materials[i], so groups and
  // materials must match in number and order.
  std::vector<MeshPart> merged;
  for (const auto& g : groups) merged.push_back({MeshFactory::Merge(g, false, name), Mat4(1)});
  return {MeshFactory::Merge(merged, true, name), std::move(materials)};
}

const Color kDark{0.09f, 0.09f, 0.1f};
const Color kMetal{0.62f, 0.63f, 0.66f};

// Points along +z. Cylinders stand along y, hence the 90 degree turns. The lens spans z = 0.116 to
// 0.122, and the beam in ItemTemplates is placed just past it. The third argument of its colour is
// emission, so the lens looks lit by itself.
ItemLook Senter() {
  return Build({{{MeshFactory::Cylinder(0.022f, 0.16f, 10), At({0, 0, 0}, {90, 0, 0})},
                 {MeshFactory::Box({0.012f, 0.01f, 0.024f}), At({0, 0.024f, -0.01f})}},
                {{MeshFactory::Cylinder(0.032f, 0.045f, 12), At({0, 0, 0.095f}, {90, 0, 0})}},
                {{MeshFactory::Cylinder(0.027f, 0.006f, 12), At({0, 0, 0.119f}, {90, 0, 0})}}},
               {ItemTemplatesArt::Colour("SenterBody", kDark), ItemTemplatesArt::Colour("SenterHead", kMetal),
                ItemTemplatesArt::Colour("SenterLens", {1, 0.9f, 0.65f}, {1, 0.85f, 0.55f})},
               "Senter");
}

ItemLook Thermometer() {
  // The screen faces -z, towards the holder, and stands 3 mm out from the body's back at z =
  // -0.07, so the two surfaces don't flicker against each other. The dark lens at the front shares
  // the screen's group, which saves a submesh.
  return Build({{{MeshFactory::Box({0.045f, 0.05f, 0.14f}), At({0, 0, 0})},
                 {MeshFactory::Cylinder(0.016f, 0.03f, 10), At({0, 0.004f, 0.082f}, {90, 0, 0})}},
                {{MeshFactory::Box({0.036f, 0.095f, 0.045f}), At({0, -0.065f, -0.035f}, {-15, 0, 0})}},
                {{MeshFactory::Box({0.04f, 0.036f, 0.004f}), At({0, 0.004f, -0.071f})},
                 {MeshFactory::Cylinder(0.009f, 0.004f, 8), At({0, 0.004f, 0.098f}, {90, 0, 0})}}},
               {ItemTemplatesArt::Colour("ThermoBody", {0.92f, 0.93f, 0.95f}),
                ItemTemplatesArt::Colour("ThermoGrip", {0.16f, 0.35f, 0.62f}),
                ItemTemplatesArt::Colour("ThermoScreen", {0.02f, 0.05f, 0.04f}, {0.02f, 0.08f, 0.05f})},
               "Termometer");
}

ItemLook Pulse() {
  // The body's back lies at z = -0.013 and the screen's face at -0.015. The text canvas in
  // ItemTemplates is centred on this screen at y = 0.012, so both must move together.
  return Build({{{MeshFactory::Box({0.065f, 0.11f, 0.026f}), At({0, 0, 0})}},
                {{MeshFactory::Box({0.045f, 0.03f, 0.035f}), At({0, 0.066f, 0.004f})},
                 {MeshFactory::Cylinder(0.006f, 0.01f, 8), At({0, -0.04f, -0.014f}, {90, 0, 0})}},
                {{MeshFactory::Box({0.054f, 0.06f, 0.003f}), At({0, 0.012f, -0.0135f})}}},
               {ItemTemplatesArt::Colour("PulseBody", {0.78f, 0.9f, 0.86f}),
                ItemTemplatesArt::Colour("PulseClip", {0.85f, 0.2f, 0.22f}),
                ItemTemplatesArt::Colour("PulseScreen", {0.02f, 0.04f, 0.05f}, {0.01f, 0.05f, 0.04f})},
               "PengukurNadi");
}

ItemLook Water() {
  // The parts overlap a little to leave no gaps: the neck ends at y = 0.096 and the head starts at
  // 0.094. The flat label's face lies at z = -0.037, 1 mm beyond the bottle's radius of 0.036. The
  // lever is missing here on purpose, as WaterHandle supplies it.
  return Build({{{MeshFactory::Cylinder(0.036f, 0.14f, 12), At({0, 0, 0})}},
                {{MeshFactory::Cylinder(0.016f, 0.026f, 10), At({0, 0.083f, 0})},
                 {MeshFactory::Box({0.032f, 0.036f, 0.07f}), At({0, 0.112f, 0.012f})},
                 {MeshFactory::Cylinder(0.006f, 0.022f, 8), At({0, 0.118f, 0.055f}, {90, 0, 0})}},
                {{MeshFactory::Box({0.06f, 0.05f, 0.002f}), At({0, -0.005f, -0.036f})}}},
               {ItemTemplatesArt::Colour("WaterBottle", {0.55f, 0.82f, 0.95f}, {0.04f, 0.1f, 0.14f}),
                ItemTemplatesArt::Colour("WaterHead", {0.95f, 0.95f, 0.95f}),
                ItemTemplatesArt::Colour("WaterLabel", {0.95f, 0.92f, 0.8f})},
               "AirSuci");
}

ItemLook Scanner() {
  // The glowing plate lies on top of the body, from y = 0.022 to 0.025 with the body's top at
  // 0.0225. It carries no text canvas, unlike the thermometer and the pulse meter.
  return Build({{{MeshFactory::Box({0.075f, 0.045f, 0.115f}), At({0, 0, 0})},
                 {MeshFactory::Box({0.04f, 0.03f, 0.06f}), At({0, -0.03f, -0.03f}, {-10, 0, 0})}},
                {{MeshFactory::Cylinder(0.004f, 0.09f, 6), At({0.026f, 0.06f, 0.04f}, {-20, 0, 0})},
                 {MeshFactory::Sphere(0.008f, 4, 6), At({0.026f, 0.102f, 0.055f})},
                 {MeshFactory::Cylinder(0.008f, 0.008f, 8), At({-0.022f, 0.026f, -0.04f})}},
                {{MeshFactory::Box({0.055f, 0.003f, 0.06f}), At({0, 0.0235f, 0.01f})}}},
               {ItemTemplatesArt::Colour("ScannerBody", {0.2f, 0.17f, 0.14f}),
                ItemTemplatesArt::Colour("ScannerBrass", {0.78f, 0.6f, 0.25f}),
                ItemTemplatesArt::Colour("ScannerScreen", {0.15f, 0.7f, 0.4f}, {0.1f, 0.55f, 0.3f})},
               "ScannerSakti");
}

ItemLook Stone() {
  // A coarse sphere, flattened to 72 % of its height and then tilted, so the facets and the uneven
  // axes read as a rough stone.
  return Build({{{MeshFactory::Sphere(0.045f, 4, 6), At({0, 0, 0}, {12, 30, 8}, {1.0f, 0.72f, 0.85f})}}},
               {ItemTemplatesArt::Colour("Batu", {0.45f, 0.44f, 0.42f})}, "Batu");
}

ItemLook Key() {
  return Build({{{MeshFactory::Cylinder(0.02f, 0.006f, 10), At({0, 0, -0.04f}, {90, 0, 0})},
                 {MeshFactory::Box({0.008f, 0.006f, 0.065f}), At({0, 0, 0.005f})},
                 {MeshFactory::Box({0.006f, 0.014f, 0.006f}), At({0, -0.008f, 0.03f})},
                 {MeshFactory::Box({0.006f, 0.01f, 0.006f}), At({0, -0.006f, 0.018f})}}},
               {ItemTemplatesArt::Colour("Kunci", {0.85f, 0.68f, 0.28f})}, "Kunci");
}

ItemLook Crate() {
  return Build({{{MeshFactory::Box(Vec3(0.1f)), Mat4(1)}}}, {ItemTemplatesArt::Colour("Barang", {0.55f, 0.4f, 0.25f})},
               "Barang");
}

// ---- Icons ----------------------------------------------------------------

using Canvas64 = IconCanvas;
// Textures take their size from the canvas, so the pixel buffer moved out of it fits them.
constexpr int kIcon = IconCanvas::kSize;

const Color kInk{0.08f, 0.08f, 0.1f, 1};

// Later shapes go over earlier ones: the two rays come first so that the head and the lens cover
// the point where they meet.
void DrawSenter(Canvas64& c) {
  c.Line({40, 32}, {62, 18}, 3, {1, 0.9f, 0.5f, 0.8f});
  c.Line({40, 32}, {62, 46}, 3, {1, 0.9f, 0.5f, 0.8f});
  c.Rect(6, 25, 30, 39, {0.2f, 0.2f, 0.22f, 1});
  c.Rect(30, 21, 40, 43, {0.7f, 0.7f, 0.74f, 1});
  c.Rect(40, 24, 43, 40, {1, 0.9f, 0.55f, 1});
  c.Rect(14, 22, 20, 25, {0.8f, 0.2f, 0.2f, 1});
}

void DrawThermometer(Canvas64& c) {
  // The grip is drawn first, and the body then hides its upper end.
  c.Line({22, 36}, {16, 58}, 11, {0.16f, 0.35f, 0.62f, 1});
  c.Rect(8, 18, 52, 36, {0.92f, 0.93f, 0.95f, 1});
  c.Rect(52, 23, 58, 31, {0.6f, 0.6f, 0.65f, 1});
  c.Rect(12, 21, 30, 33, kInk);
  c.Ring(44, 14, 3, 5.5f, {1, 0.35f, 0.3f, 1});
}

void DrawPulse(Canvas64& c) {
  c.Rect(14, 6, 50, 58, {0.78f, 0.9f, 0.86f, 1});
  c.Rect(18, 12, 46, 44, kInk);
  const Color g{0.3f, 0.95f, 0.4f, 1};
  // One heartbeat as five strokes, each starting where the last one ended: flat at y = 30, up to
  // 18, down to 40, back to 30. Moving one corner means changing two lines.
  c.Line({19, 30}, {26, 30}, 2.5f, g);
  c.Line({26, 30}, {30, 18}, 2.5f, g);
  c.Line({30, 18}, {35, 40}, 2.5f, g);
  c.Line({35, 40}, {38, 30}, 2.5f, g);
  c.Line({38, 30}, {45, 30}, 2.5f, g);
  c.Circle(32, 51, 3, {0.85f, 0.2f, 0.22f, 1});
}

// y grows downwards, so the head at 6 to 16 sits above the bottle at 24 to 60.
void DrawWater(Canvas64& c) {
  c.Rect(18, 24, 42, 60, {0.55f, 0.82f, 0.95f, 1});
  c.Rect(26, 16, 34, 24, {0.9f, 0.9f, 0.9f, 1});
  c.Rect(22, 6, 44, 16, {0.95f, 0.95f, 0.95f, 1});
  c.Rect(44, 8, 52, 12, {0.7f, 0.7f, 0.7f, 1});
  c.Rect(21, 34, 39, 48, {0.95f, 0.92f, 0.8f, 1});
  c.Circle(57, 20, 2.5f, {0, 1, 1, 1});
  c.Circle(60, 28, 2, {0, 1, 1, 1});
}

void DrawScanner(Canvas64& c) {
  c.Line({44, 22}, {52, 4}, 2.5f, {0.78f, 0.6f, 0.25f, 1});
  c.Circle(52, 4, 3, {0.78f, 0.6f, 0.25f, 1});
  c.Rect(10, 20, 54, 58, {0.2f, 0.17f, 0.14f, 1});
  c.Rect(15, 25, 49, 46, {0.1f, 0.45f, 0.25f, 1});
  c.Ring(32, 46, 8, 10, {0.3f, 1, 0.55f, 1});
  c.Rect(15, 46, 49, 50, {0.2f, 0.17f, 0.14f, 1});
  c.Circle(32, 36, 2.5f, {0.7f, 1, 0.8f, 1});
}

void DrawStone(Canvas64& c) {
  // An ellipse around (32, 36) with half axes 24 and 17: the point (56, 36) gives exactly 1 and is
  // still inside.
  c.Fill([](float x, float y) { return std::pow((x - 32) / 24, 2) + std::pow((y - 36) / 17, 2) <= 1; },
         {0.45f, 0.44f, 0.42f, 1});
  c.Circle(24, 30, 5, {0.6f, 0.59f, 0.56f, 1});
}

void DrawKey(Canvas64& c) {
  const Color gold{0.85f, 0.68f, 0.28f, 1};
  c.Ring(16, 32, 5, 11, gold);
  c.Rect(26, 29, 58, 35, gold);
  c.Rect(46, 35, 50, 44, gold);
  c.Rect(53, 35, 57, 41, gold);
}

void DrawRefill(Canvas64& c) {
  // The sides slope: the half width is 18 at the bottom (y = 58) and 18 - 30 * 0.15 = 13.5 at the
  // top (y = 28).
  c.Fill([](float x, float y) { return y >= 28 && y <= 58 && std::abs(x - 32) <= 18 - (58 - y) * 0.15f; },
         {0.55f, 0.4f, 0.28f, 1});
  c.Ring(32, 28, 14, 16, {0.3f, 0.3f, 0.3f, 1});
  c.Circle(32, 14, 7, {0, 0.85f, 1, 1});
  c.Line({32, 2}, {32, 12}, 7, {0, 0.85f, 1, 1});
}

// Used for any kind without an icon of its own, in the same brown as the crate mesh.
void DrawCrate(Canvas64& c) {
  c.Rect(10, 10, 54, 54, {0.55f, 0.4f, 0.25f, 1});
  c.Line({10, 10}, {54, 54}, 3, {0.35f, 0.25f, 0.15f, 1});
}

}  // namespace

// Makes a new material on every call; the name is only a label, and equal names don't share one.
MaterialPtr ItemTemplatesArt::Colour(const char* name, Color c, Color emission) {
  auto m = std::make_shared<Material>(name);
  m->color = c;
  m->emission = emission;
  return m;
}

// The table holds functions, not finished looks, so a shape is built only when asked for, and anew
// on each call. The crate fallback means the result has a mesh for any kind, which the template
// builder relies on when it reads the bounds.
ItemLook ItemTemplatesArt::Look(const std::string& kind) {
  static const std::map<std::string, ItemLook (*)()> kLooks = {
      {"senter", Senter}, {"thermometer", Thermometer}, {"pulse", Pulse}, {"water", Water},
      {"scanner", Scanner}, {"stone", Stone},           {"key", Key}};
  const auto it = kLooks.find(kind);
  return it == kLooks.end() ? Crate() : it->second();
}

MeshPtr ItemTemplatesArt::WaterHandle() {
  return Mesh::Deferred("AirSuciHandle", [](Mesh& mesh) {
    // The box is shifted down by half its height, which puts its top at the origin. The rotation
    // below therefore pivots at the top of the lever.
    const MeshPtr lever = MeshFactory::Merge({{MeshFactory::Box({0.014f, 0.05f, 0.012f}), At({0, -0.025f, 0})}});
    mesh.vertices() = lever->vertices();
    mesh.indices() = lever->indices();
    // The squeeze swings the lever back about its top.
    BlendShape squeeze{"Squeeze", {}, {}};
    // 0.45 radians is about 26 degrees. A point at the lower end, (0, -0.05, 0), moves by roughly
    // (0, 0.005, -0.022): slightly up and mostly back.
    const glm::mat3 swing = glm::mat3(glm::rotate(Mat4(1), 0.45f, Vec3(1, 0, 0)));
    // Stores offsets from the rest pose, not final positions, one per vertex and in vertex order;
    // the vertices must therefore be in place before this loop. A half squeeze moves points along
    // a straight line, not an arc.
    for (const MeshVertex& v : mesh.vertices()) {
      squeeze.deltaPositions.push_back(swing * v.position - v.position);
      squeeze.deltaNormals.push_back(swing * v.normal - v.normal);
    }
    mesh.blendShapes().push_back(std::move(squeeze));
    // Called after the last edit, so that the mesh takes in the vertices, indices and blend shape
    // together.
    mesh.Changed();
  });
}

namespace {
// The scanner's green wash: dark at the edges, with scan lines.
std::vector<std::uint8_t> VignettePixels(int w, int h) {
  // Four bytes per pixel: red, green, blue and alpha, row by row.
  std::vector<std::uint8_t> px(static_cast<std::size_t>(w * h * 4));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Pixel centres mapped to -1 to 1 on both axes, whatever the picture's proportions.
      const float u = (x + 0.5f) / w * 2 - 1, v = (y + 0.5f) / h * 2 - 1;
      // 0 up to a distance of 0.55 from the centre, rising to 1 at 1.15. The middle of the right
      // edge lies at about 0.89 and gets 0.57; a corner lies at about 1.34 and is clamped to 1.
      const float edge = std::clamp((std::sqrt(u * u * 0.8f + v * v) - 0.55f) / 0.6f, 0.0f, 1.0f);
      const float scan = (y % 4 == 0) ? 0.12f : 0.0f;
      std::uint8_t* p = &px[static_cast<std::size_t>((y * w + x) * 4)];
      p[0] = 10;
      p[1] = static_cast<std::uint8_t>(60 * (1 - edge) + 10);
      p[2] = 30;
      // Alpha is about 0.18 in the centre and 0.98 in a corner. On a scan line the corner would
      // reach 1.10, so the clamp keeps the value within a byte before the cast.
      p[3] = static_cast<std::uint8_t>(std::clamp(0.18f + scan + edge * 0.8f, 0.0f, 1.0f) * 255);
    }
  return px;
}
}  // namespace

std::shared_ptr<Texture> ItemTemplatesArt::Icon(const std::string& kind) {
  static const std::map<std::string, void (*)(Canvas64&)> kIcons = {
      {"senter", DrawSenter}, {"thermometer", DrawThermometer}, {"pulse", DrawPulse}, {"water", DrawWater},
      {"scanner", DrawScanner}, {"stone", DrawStone},          {"key", DrawKey},     {"refill", DrawRefill}};
  const auto it = kIcons.find(kind);
  // A plain function pointer, so the closure below can copy it and run at any later time.
  const auto draw = it == kIcons.end() ? DrawCrate : it->second;
  // Drawn when first shown: a headless run never draws it.
  return Texture::Generate(kIcon, kIcon, [draw] {
    Canvas64 c;
    draw(c);
    // A member of a local isn't moved by a bare return, so the explicit move avoids copying the
    // pixels.
    return std::move(c.px);
  }, "icon_" + kind);
}

std::shared_ptr<Texture> ItemTemplatesArt::ScannerReticle() {
  // Drawn at once, unlike the icons. The ticks reach 10 units in from each border and so cross the
  // ring, whose outer edge is 4 units from the border.
  Canvas64 c;
  const Color g{0.45f, 1, 0.65f, 0.8f};
  c.Ring(32, 32, 26, 28, g);
  c.Rect(31, 0, 33, 10, g);
  c.Rect(31, 54, 33, 64, g);
  c.Rect(0, 31, 10, 33, g);
  c.Rect(54, 31, 64, 33, g);
  return std::make_shared<Texture>(kIcon, kIcon, std::move(c.px), "scanner_reticle");
}

std::shared_ptr<Texture> ItemTemplatesArt::ScannerVignette() {
  // A 16:9 picture, small because it is stretched over the screen: at a height of 1080, each of
  // its rows covers 7.5 pixels, which sets the thickness of the scan lines.
  constexpr int w = 256, h = 144;
  return Texture::Generate(w, h, [] { return VignettePixels(w, h); }, "scanner_vignette");
}

}  // namespace jm
