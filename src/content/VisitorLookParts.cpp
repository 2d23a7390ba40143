/*
 * Models the visitors' heads, faces, hair and clothes from boxes, cylinders and spheres.
 * BuildLookVariant picks a builder by part; the builder gathers pieces in a Sculpt, group by
 * group, and returns one mesh, a material per group and, for some parts, extra meshes for the
 * limbs. The LookSlot functions then say which part fills an extra and which joint it hangs from,
 * while LookPartJoint gives the joint for the main mesh. Builders index their tables straight by
 * variant number, so the counts in LookVariantCount have to match the tables.
 */
#include "content/VisitorLookParts.h"

#include <cassert>
#include <memory>
#include <string>

#include <fmt/format.h>

#include "platform/render/MeshFactory.h"

namespace jm {

using namespace jm::platform;

namespace {

// A variant in the making: pieces in up to three paint groups.
class Sculpt {
 public:
  explicit Sculpt(std::string name) : name_(std::move(name)) {}

  // Scale acts first, in the piece's own axes, then roll about Z, pitch about X, yaw about Y, and
  // last the move to its place.
  Sculpt& Add(int group, const MeshPtr& mesh, const Vec3& at, const Vec3& scale = Vec3(1),
              const Vec3& turnDegrees = Vec3(0)) {
    // Groups grow on demand, so they may be filled in any order: the peci variant puts hair in
    // group 1 before anything is in group 0.
    if (groups_.size() <= static_cast<std::size_t>(group)) groups_.resize(static_cast<std::size_t>(group) + 1);
    Mat4 m = glm::translate(Mat4(1), at);
    m = m * glm::mat4_cast(glm::angleAxis(glm::radians(turnDegrees.y), Vec3(0, 1, 0)) *
                           glm::angleAxis(glm::radians(turnDegrees.x), Vec3(1, 0, 0)) *
                           glm::angleAxis(glm::radians(turnDegrees.z), Vec3(0, 0, 1)));
    groups_[static_cast<std::size_t>(group)].push_back({mesh, glm::scale(m, scale)});
    return *this;
  }
  // A piece on each side: at (x, y, z) and (-x, y, z), the roll mirrored.
  Sculpt& Pair(int group, const MeshPtr& mesh, const Vec3& at, const Vec3& scale = Vec3(1), float roll = 0) {
    // The same mesh is used on both sides without being mirrored, so it has to be symmetric left
    // to right.
    Add(group, mesh, at, scale, {0, 0, roll});
    return Add(group, mesh, {-at.x, at.y, at.z}, scale, {0, 0, -roll});
  }
  // Colouring a group does not create it. Builders may paint group 1 even when a variant puts
  // nothing there, as a plain shirt does; Paints then makes no material for it.
  Sculpt& Paint(int group, Color c) {
    if (paints_.size() <= static_cast<std::size_t>(group)) paints_.resize(static_cast<std::size_t>(group) + 1);
    paints_[static_cast<std::size_t>(group)] = c;
    return *this;
  }
  // The inner merge folds each group into one part and the outer one joins the parts in group
  // order, the same order as Paints.
  MeshPtr Mesh() const {
    std::vector<MeshPart> parts;
    for (const auto& g : groups_) parts.push_back({MeshFactory::Merge(g), Mat4(1)});
    return MeshFactory::Merge(parts, true, name_);
  }
  std::vector<MaterialPtr> Paints() const {
    std::vector<MaterialPtr> out;
    // One material per group, named by the sculpt and the group: ManBody2 with group 1 gives
    // ManBody21.
    for (std::size_t i = 0; i < groups_.size(); ++i) {
      auto m = std::make_shared<Material>(fmt::format("{}{}", name_, i));
      m->color = i < paints_.size() ? paints_[i] : Color(0.5f, 0.5f, 0.5f);
      out.push_back(std::move(m));
    }
    return out;
  }

 private:
  std::string name_;
  std::vector<std::vector<MeshPart>> groups_;
  std::vector<Color> paints_;
};

MeshPtr Box(float x, float y, float z) { return MeshFactory::Box({x, y, z}); }

// ---- Palettes --------------------------------------------------------------

const Color kSkin[] = {{0.86f, 0.68f, 0.52f}, {0.76f, 0.56f, 0.4f}, {0.66f, 0.47f, 0.33f},
                       {0.55f, 0.38f, 0.26f}, {0.81f, 0.62f, 0.46f}};
// Indexed by the variant of the part being built, so a man's brows and beard pick the same entry
// when their variant numbers agree.
const Color kHair[] = {{0.05f, 0.04f, 0.04f}, {0.11f, 0.07f, 0.05f}, {0.06f, 0.05f, 0.05f},
                       {0.42f, 0.41f, 0.39f}, {0.14f, 0.09f, 0.06f}};
const Color kIris[] = {{0.2f, 0.12f, 0.07f}, {0.06f, 0.05f, 0.05f}, {0.3f, 0.19f, 0.1f}, {0.12f, 0.08f, 0.06f}};
const Color kSclera{0.93f, 0.91f, 0.86f};
const Color kMouthInside{0.18f, 0.06f, 0.06f};

// ---- Head parts (in the head joint: the neck's base at the origin) ---------

constexpr float kFace = 0.104f;  // depth of the face's front

LookVariant Body(bool woman, int v) {
  static const Vec3 kHead[] = {{0.95f, 1.08f, 1}, {1, 1, 1}, {0.92f, 1.12f, 0.98f}, {1.02f, 1.02f, 1.04f},
                               {0.97f, 1.05f, 1}};
  Sculpt s(fmt::format("{}Body{}", woman ? "Woman" : "Man", v));
  const float slim = woman ? 0.94f : 1.0f;
  s.Add(0, MeshFactory::Cylinder(woman ? 0.045f : 0.052f, 0.14f, 8), {0, 0.05f, 0});
  s.Add(0, MeshFactory::Sphere(0.11f, 7, 10), {0, 0.19f, 0.005f}, kHead[v] * Vec3(slim, 1, slim));
  s.Add(0, Box(0.026f, 0.045f, 0.03f), {0, 0.172f, kFace + 0.004f}, Vec3(1), {-12, 0, 0});  // nose
  // The ears follow the head's width: the narrowest man's head, scaled by 0.92, puts them at 0.104
  // * 0.92 = 0.096, where they still touch the skull.
  s.Pair(0, Box(0.02f, 0.045f, 0.03f), {0.104f * kHead[v].x * slim, 0.19f, 0});            // ears
  // This dark patch belongs to the head, so it stays put while the talk clip moves the lips, which
  // have a joint of their own.
  s.Add(1, Box(0.042f, 0.016f, 0.01f), {0, 0.121f, kFace - 0.004f});                       // inside the mouth
  s.Paint(0, kSkin[v]).Paint(1, kMouthInside);
  LookVariant out{s.Mesh(), s.Paints(), {}};
  // The skin of the limbs is the same for every head.
  const float arm = woman ? 0.07f : 0.08f;
  // Only the meshes of these limb sculpts are used, so they get no paint. LookSlotSource ties them
  // to Body, whose first paint is the skin tone.
  Sculpt armSkin("ArmSkin");
  // The arm runs from 0.02 to 0.52 below the shoulder and the hand takes over there, down to 0.62.
  armSkin.Add(0, Box(arm, 0.5f, arm + 0.005f), {0, -0.27f, 0}).Add(0, Box(arm - 0.005f, 0.1f, 0.045f), {0, -0.57f, 0.005f});
  Sculpt legSkin("LegSkin");
  legSkin.Add(0, Box(0.1f * slim, 0.84f, 0.11f), {0, -0.42f, 0});
  Sculpt footSkin("FootSkin");
  footSkin.Add(0, Box(0.082f, 0.045f, 0.2f), {0, -0.012f, 0.045f});
  const auto set = [&](LookSlot slot, const MeshPtr& m) { out.extras[static_cast<std::size_t>(slot)] = m; };
  const MeshPtr a = armSkin.Mesh(), l = legSkin.Mesh(), f = footSkin.Mesh();
  set(LookSlot::ArmSkinL, a), set(LookSlot::ArmSkinR, a), set(LookSlot::LegSkinL, l), set(LookSlot::LegSkinR, l);
  set(LookSlot::FootSkinL, f), set(LookSlot::FootSkinR, f);
  return out;
}

LookVariant Mata(bool woman, int v) {
  struct Shape {
    float x, w, h, roll;
  };
  static const Shape kShapes[] = {{0.04f, 0.03f, 0.016f, 0}, {0.041f, 0.033f, 0.011f, 0},
                                  {0.045f, 0.028f, 0.02f, 0}, {0.04f, 0.032f, 0.014f, 8}};
  const Shape e = kShapes[v];
  Sculpt s(fmt::format("{}Mata{}", woman ? "Woman" : "Man", v));
  s.Pair(0, Box(e.w, e.h, 0.012f), {e.x, 0.2f, kFace}, Vec3(1), e.roll);
  // The iris is no taller than the eye: 0.011 for the narrow second shape, 0.015 for the tall
  // third. It sits 0.003 further out than the white, so the two front faces do not coincide.
  s.Pair(1, Box(0.014f, std::min(e.h, 0.015f), 0.012f), {e.x - 0.002f, 0.2f, kFace + 0.003f});
  // The lash line lies on the eye's upper edge and belongs to group 1, so it takes the iris
  // colour.
  if (woman) s.Pair(1, Box(e.w + 0.006f, 0.004f, 0.012f), {e.x, 0.2f + e.h / 2, kFace + 0.002f}, Vec3(1), e.roll);
  s.Paint(0, kSclera).Paint(1, kIris[v]);
  return {s.Mesh(), s.Paints(), {}};
}

LookVariant Alis(bool woman, int v) {
  struct Shape {
    float w, h, roll, y;
  };
  static const Shape kShapes[] = {{0.042f, 0.009f, 0, 0.228f}, {0.046f, 0.014f, 4, 0.226f},
                                  {0.044f, 0.011f, -10, 0.229f}, {0.038f, 0.008f, 12, 0.231f}};
  Shape b = kShapes[v];
  if (woman) b.h *= 0.7f;
  Sculpt s(fmt::format("{}Alis{}", woman ? "Woman" : "Man", v));
  // A positive roll lifts the outer end.
  s.Pair(0, Box(b.w, b.h, 0.012f), {0.042f, b.y, kFace + 0.001f}, Vec3(1), b.roll);
  s.Paint(0, kHair[v]);
  return {s.Mesh(), s.Paints(), {}};
}

// In the mouth's own joint, which the talk clip moves.
LookVariant Mulut(bool woman, int v) {
  static const float kWidth[] = {0.05f, 0.044f, 0.056f, 0.048f};
  Sculpt s(fmt::format("{}Mulut{}", woman ? "Woman" : "Man", v));
  const float w = kWidth[v];
  s.Add(0, Box(w, v == 2 ? 0.014f : 0.011f, 0.014f), {0, 0, 0});
  // The corners sit at the lips' ends, 0.024 from the middle, and their roll lifts the outer ends.
  if (v == 3) s.Pair(0, Box(0.012f, 0.008f, 0.014f), {w / 2, 0.003f, 0}, Vec3(1), 25);  // a smile
  if (woman) s.Add(0, Box(w * 0.8f, 0.007f, 0.014f), {0, 0.008f, -0.001f});          // the upper lip
  s.Paint(0, woman ? Color(0.66f, 0.3f, 0.3f) : Color(0.52f, 0.3f, 0.27f));
  return {s.Mesh(), s.Paints(), {}};
}

LookVariant Jenggot(bool woman, int v) {
  // The empty variant has no mesh and no paints, which users of a variant have to allow for; women
  // get it for all four numbers.
  if (woman || v == 0) return {};  // clean-shaven
  Sculpt s(fmt::format("ManJenggot{}", v));
  s.Add(0, Box(0.064f, 0.013f, 0.014f), {0, 0.146f, kFace + 0.004f});  // moustache
  // Each number adds to the one before: 1 is a moustache, 2 adds the chin, 3 the jaw and cheeks.
  if (v >= 2) s.Add(0, Box(0.042f, 0.04f, 0.03f), {0, 0.085f, 0.088f});
  if (v == 3) {  // a short full beard along the jaw
    s.Add(0, Box(0.15f, 0.035f, 0.09f), {0, 0.082f, 0.05f});
    s.Pair(0, Box(0.025f, 0.08f, 0.07f), {0.088f, 0.12f, 0.03f});
  }
  s.Paint(0, kHair[v]);
  return {s.Mesh(), s.Paints(), {}};
}

// The top of the head: a flattened cap over the crown.
void Cap(Sculpt& s, int group, float back = 0) {
  // The top reaches 0.245 + 0.12 * 0.78 = 0.339, above the tallest head at 0.313, and the front
  // stops at 0.097, behind the face's 0.104.
  s.Add(group, MeshFactory::Sphere(0.12f, 6, 10), {0, 0.245f, -0.025f - back}, {1, 0.78f, 1.02f});
}

LookVariant RambutMan(int v) {
  Sculpt s(fmt::format("ManRambut{}", v));
  switch (v) {
    case 0: Cap(s, 0); break;
    case 1: Cap(s, 0), s.Add(0, Box(0.09f, 0.04f, 0.19f), {0.03f, 0.315f, 0.0f}, Vec3(1), {0, 0, -10}); break;
    case 2:  // a peci over short hair
      Cap(s, 1, 0.01f);
      s.Add(0, MeshFactory::Cylinder(0.118f, 0.085f, 12), {0, 0.285f, -0.008f}, {1, 1, 1.1f});
      break;
    // Squashed to end at 0.265, below the lowest crown at 0.30, so the top of the head stays bare.
    case 3: s.Add(0, MeshFactory::Sphere(0.118f, 6, 10), {0, 0.2f, -0.035f}, {1.03f, 0.55f, 1.0f}); break;  // balding
    default: Cap(s, 0), s.Add(0, Box(0.2f, 0.12f, 0.06f), {0, 0.2f, -0.09f}); break;
  }
  s.Paint(0, v == 2 ? Color(0.06f, 0.06f, 0.07f) : kHair[v]).Paint(1, kHair[0]);
  return {s.Mesh(), s.Paints(), {}};
}

// A headscarf: crown, cheeks, back, chin band and a drape over the shoulders,
// leaving the face open.
void Headscarf(Sculpt& s, bool longDrape) {
  s.Add(0, MeshFactory::Sphere(0.126f, 7, 12), {0, 0.245f, -0.03f}, {1.04f, 0.82f, 1.04f});
  s.Pair(0, Box(0.035f, 0.2f, 0.17f), {0.107f, 0.165f, -0.02f});
  s.Add(0, Box(0.21f, 0.25f, 0.07f), {0, 0.14f, -0.085f});
  s.Add(0, Box(0.2f, 0.05f, 0.15f), {0, 0.06f, 0.02f});
  s.Add(0, MeshFactory::Cylinder(0.13f, 0.07f, 12), {0, 0.03f, -0.01f}, {1, 1, 0.9f});
  s.Add(0, MeshFactory::Cylinder(longDrape ? 0.23f : 0.2f, longDrape ? 0.16f : 0.09f, 12),
        {0, longDrape ? -0.05f : -0.02f, -0.01f}, {1, 1, 0.8f});
}

LookVariant RambutWoman(int v) {
  static const Color kScarf[] = {{0.86f, 0.8f, 0.68f}, {0.2f, 0.24f, 0.38f}, {0.62f, 0.4f, 0.44f}};
  Sculpt s(fmt::format("WomanRambut{}", v));
  switch (v) {
    case 0: Cap(s, 0), s.Add(0, Box(0.2f, 0.32f, 0.06f), {0, 0.12f, -0.09f}); break;
    case 1: Cap(s, 0), s.Add(0, MeshFactory::Sphere(0.06f, 5, 8), {0, 0.27f, -0.125f}); break;
    case 2:
    case 3:
    case 4: Headscarf(s, v == 4); break;
  }
  s.Paint(0, v >= 2 ? kScarf[v - 2] : kHair[v]);
  return {s.Mesh(), s.Paints(), {}};
}

// ---- Clothes ---------------------------------------------------------------

struct Shirt {
  Color cloth, accent;
  bool longSleeves;
  int pattern;  // 0 plain, 1 batik diamonds, 2 buttons, 3 checks, 4 collar, 5 pocket, 6 dots, 7 open front
  float hem;    // how far below the hips it reaches
};

const Shirt kManShirts[] = {
    {{0.6f, 0.22f, 0.18f}, {0.4f, 0.14f, 0.12f}, false, 0, 0.0f},
    {{0.45f, 0.28f, 0.12f}, {0.16f, 0.1f, 0.05f}, true, 1, 0.05f},
    {{0.88f, 0.86f, 0.78f}, {0.25f, 0.22f, 0.2f}, true, 2, 0.12f},
    {{0.2f, 0.3f, 0.5f}, {0.48f, 0.54f, 0.7f}, true, 3, 0.03f},
    {{0.25f, 0.4f, 0.28f}, {0.18f, 0.3f, 0.2f}, false, 4, 0.0f},
    {{0.55f, 0.55f, 0.52f}, {0.45f, 0.45f, 0.42f}, false, 5, 0.0f},
};
const Shirt kWomanShirts[] = {
    {{0.7f, 0.45f, 0.5f}, {0.9f, 0.82f, 0.75f}, true, 4, 0.12f},   // kebaya
    {{0.55f, 0.35f, 0.15f}, {0.2f, 0.12f, 0.06f}, true, 1, 0.08f},  // batik blouse
    {{0.35f, 0.45f, 0.38f}, {0.28f, 0.36f, 0.3f}, true, 0, 0.28f},  // tunic
    {{0.45f, 0.22f, 0.28f}, {0.85f, 0.82f, 0.75f}, true, 7, 0.1f},  // cardigan over a blouse
    {{0.3f, 0.45f, 0.6f}, {0.9f, 0.85f, 0.6f}, false, 6, 0.2f},     // house dress
    {{0.75f, 0.6f, 0.25f}, {0.6f, 0.46f, 0.18f}, true, 0, 0.05f},
};

// The front argument is how far forward the flat pieces lie. At 0.112 a 0.01 thick piece ends at
// 0.117, just proud of the chest's 0.115.
void ShirtPattern(Sculpt& s, const Shirt& c, float front) {
  switch (c.pattern) {
    case 1:  // batik: rows of small diamonds, front and back
      // Odd rows shift by half a column: row 0 has x = -0.11, 0, 0.11 and row 1 has -0.055, 0.055,
      // 0.165.
      for (int row = 0; row < 4; ++row)
        for (int col = -1; col <= 1; ++col)
          for (float side : {1.0f, -1.0f})
            s.Add(1, Box(0.045f, 0.045f, 0.01f), {0.11f * col + (row % 2) * 0.055f, 0.08f + 0.13f * row, side * front},
                  Vec3(1), {0, 0, 45});
      break;
    case 2:  // buttons down the placket and a collar stand
      for (int i = 0; i < 5; ++i) s.Add(1, Box(0.018f, 0.018f, 0.01f), {0, 0.05f + 0.1f * i, front});
      s.Add(0, MeshFactory::Cylinder(0.075f, 0.04f, 10), {0, 0.575f, 0.0f});
      break;
    case 3:  // checks
      // The bands are deeper than the body, so one box shows at front and back. The upright strips
      // are 0.002 deeper still, which keeps their faces off the bands' faces.
      for (int i = 0; i < 4; ++i) s.Add(1, Box(0.41f, 0.025f, 2 * front + 0.01f), {0, 0.07f + 0.13f * i, 0});
      for (int i = -1; i <= 1; ++i) s.Add(1, Box(0.025f, 0.56f, 2 * front + 0.012f), {0.12f * i, 0.27f, 0});
      break;
    case 4:  // a folded collar
      s.Pair(1, Box(0.09f, 0.03f, 0.1f), {0.05f, 0.56f, 0.06f}, Vec3(1), 20);
      break;
    case 5: s.Add(1, Box(0.09f, 0.09f, 0.01f), {0.1f, 0.36f, front}); break;
    case 6:
      for (int i = 0; i < 9; ++i)
        s.Add(1, Box(0.03f, 0.03f, 0.01f), {-0.12f + 0.12f * (i % 3), 0.0f + 0.17f * (i / 3) + 0.05f * (i % 2), front});
      break;
    case 7: s.Add(1, Box(0.12f, 0.6f, 0.01f), {0, 0.25f, front}); break;  // the blouse inside the open front
    default: break;
  }
}

LookVariant Baju(bool woman, int v) {
  const Shirt& c = woman ? kWomanShirts[v] : kManShirts[v];
  const float w = woman ? 0.9f : 1.0f;
  Sculpt s(fmt::format("{}Baju{}", woman ? "Woman" : "Man", v));
  // Waist, chest and shoulder boxes overlap a little (up to 0.27, from 0.24 to 0.52, from 0.50),
  // so no seam opens between them.
  s.Add(0, Box(0.34f * w, 0.3f, 0.2f), {0, 0.12f, 0});
  s.Add(0, Box(0.4f * w, 0.28f, 0.22f), {0, 0.38f, 0.005f});
  s.Add(0, Box(0.36f * w, 0.06f, 0.19f), {0, 0.53f, 0});
  // The torso joint is 0.02 above the hips, so for a hem of 0.12 the box runs from 0.02 down to
  // -0.14, which is 0.12 below the hips. Its top overlaps the waist.
  if (c.hem > 0) s.Add(0, Box(0.36f * w + c.hem * 0.15f, c.hem + 0.04f, 0.22f), {0, -c.hem / 2, 0});
  ShirtPattern(s, c, 0.112f);
  s.Paint(0, c.cloth).Paint(1, c.accent);
  LookVariant out{s.Mesh(), s.Paints(), {}};
  Sculpt sleeve(fmt::format("{}Sleeve{}", woman ? "Woman" : "Man", v));
  const float t = woman ? 0.1f : 0.115f;
  // A rounded shoulder on the joint: it turns in place as the arm swings, so
  // the arm never parts from the chest it sinks into.
  sleeve.Add(0, MeshFactory::Sphere(0.5f, 5, 8), {0, -0.012f, 0}, {t + 0.025f, 0.13f, t + 0.03f});
  // A long sleeve ends at -0.51, just short of the hand at -0.52; a short one ends at -0.20 and
  // leaves the arm skin showing.
  if (c.longSleeves)
    sleeve.Add(0, Box(t - 0.005f, 0.5f, t), {0, -0.26f, 0});
  else
    sleeve.Add(0, Box(t, 0.2f, t + 0.005f), {0, -0.1f, 0});
  sleeve.Paint(0, c.cloth);
  // One mesh serves both arms; LookSlotSource names Baju for these slots, whose group 0 is the
  // same cloth.
  const MeshPtr m = sleeve.Mesh();
  out.extras[static_cast<std::size_t>(LookSlot::SleeveL)] = m;
  out.extras[static_cast<std::size_t>(LookSlot::SleeveR)] = m;
  return out;
}

struct Lower {
  Color cloth, accent;
  int kind;  // 0 trousers, 1 sarong, 2 long skirt, 3 wide trousers
};
const Lower kManLower[] = {{{0.22f, 0.22f, 0.24f}, {0.1f, 0.08f, 0.07f}, 0},
                           {{0.5f, 0.45f, 0.32f}, {0.2f, 0.15f, 0.1f}, 0},
                           {{0.1f, 0.1f, 0.11f}, {0.3f, 0.25f, 0.2f}, 0},
                           {{0.38f, 0.16f, 0.18f}, {0.16f, 0.09f, 0.11f}, 1},
                           {{0.2f, 0.26f, 0.38f}, {0.12f, 0.1f, 0.08f}, 0}};
const Lower kWomanLower[] = {{{0.2f, 0.22f, 0.35f}, {0.14f, 0.15f, 0.25f}, 2},
                             {{0.5f, 0.32f, 0.14f}, {0.22f, 0.13f, 0.06f}, 1},
                             {{0.09f, 0.09f, 0.1f}, {0.2f, 0.2f, 0.2f}, 0},
                             {{0.62f, 0.55f, 0.42f}, {0.5f, 0.44f, 0.33f}, 3},
                             {{0.36f, 0.3f, 0.27f}, {0.26f, 0.21f, 0.19f}, 2}};

LookVariant Celana(bool woman, int v) {
  const Lower& c = woman ? kWomanLower[v] : kManLower[v];
  Sculpt s(fmt::format("{}Celana{}", woman ? "Woman" : "Man", v));
  const float w = woman ? 0.92f : 1.0f;
  LookVariant out;
  // This branch sets no trouser slots, so those extras stay empty.
  if (c.kind == 1 || c.kind == 2) {
    // A wrapped cloth from the waist to the ankles; the legs walk inside it.
    const float flare = c.kind == 2 ? 1.12f : 1.0f;
    s.Add(0, MeshFactory::Cylinder(0.2f * w, 0.5f, 12), {0, -0.14f, 0}, {1, 1, 0.72f});
    s.Add(0, MeshFactory::Cylinder(0.2f * w * flare, 0.46f, 12), {0, -0.6f, 0}, {1, 1, 0.78f});
    // Band 0 is the waistband at 0.08. A sarong adds stripes at -0.14, -0.36 and -0.58, on a
    // radius slightly larger than the cloth so they show.
    for (int i = 0; i < (c.kind == 1 ? 4 : 1); ++i)
      s.Add(1, MeshFactory::Cylinder(0.205f * w * (i ? flare : 1), 0.035f, 12), {0, 0.08f - 0.22f * i, 0},
            {1, 1, i ? 0.79f : 0.73f});
  } else {
    s.Add(0, Box(0.34f * w, 0.2f, 0.21f), {0, 0, 0});
    s.Add(1, Box(0.345f * w, 0.035f, 0.215f), {0, 0.085f, 0});  // belt or waistband
    Sculpt leg(fmt::format("{}TrouserLeg{}", woman ? "Woman" : "Man", v));
    // Wide legs, 0.19 across on joints 0.095 from the middle, just meet between the legs.
    const float t = c.kind == 3 ? 0.19f : 0.15f;
    leg.Add(0, Box(t, 0.82f, t + 0.01f), {0, -0.41f, 0});
    const MeshPtr m = leg.Mesh();
    out.extras[static_cast<std::size_t>(LookSlot::TrouserL)] = m;
    out.extras[static_cast<std::size_t>(LookSlot::TrouserR)] = m;
  }
  s.Paint(0, c.cloth).Paint(1, c.accent);
  out.mesh = s.Mesh();
  out.paints = s.Paints();
  return out;
}

// In the foot joint at the ankle; the ground is 0.04 below.
LookVariant Sepatu(bool woman, int v) {
  // Maps the variant to a shoe kind; the orders differ, so number 1 is sandals for a man and
  // closed shoes for a woman.
  static const int kManKind[] = {0, 1, 2, 0};
  static const int kWomanKind[] = {0, 2, 1, 0};
  static const Color kMan[] = {{0.2f, 0.35f, 0.6f}, {0.35f, 0.2f, 0.1f}, {0.08f, 0.07f, 0.07f}, {0.55f, 0.15f, 0.12f}};
  static const Color kWoman[] = {{0.75f, 0.4f, 0.5f}, {0.4f, 0.12f, 0.14f}, {0.4f, 0.25f, 0.14f}, {0.1f, 0.1f, 0.1f}};
  const int kind = woman ? kWomanKind[v] : kManKind[v];
  Sculpt s(fmt::format("{}Sepatu{}", woman ? "Woman" : "Man", v));
  switch (kind) {
    case 0:  // flip-flops: a sole and a thong strap
      s.Add(0, Box(0.1f, 0.016f, 0.25f), {0, -0.032f, 0.045f});
      s.Pair(1, Box(0.012f, 0.012f, 0.09f), {0.025f, -0.02f, 0.08f}, Vec3(1), 0);
      break;
    case 1:  // leather sandals
      s.Add(0, Box(0.1f, 0.022f, 0.25f), {0, -0.03f, 0.045f});
      s.Add(1, Box(0.092f, 0.02f, 0.03f), {0, -0.01f, 0.1f}).Add(1, Box(0.092f, 0.02f, 0.025f), {0, -0.005f, 0.02f});
      break;
    default:  // closed shoes
      s.Add(0, Box(woman ? 0.095f : 0.11f, woman ? 0.05f : 0.075f, 0.26f), {0, woman ? -0.015f : -0.004f, 0.05f});
      s.Add(1, Box(woman ? 0.097f : 0.112f, 0.018f, 0.265f), {0, -0.031f, 0.05f});
      break;
  }
  const Color c = woman ? kWoman[v] : kMan[v];
  // Flip-flop straps are off-white; the other kinds use the main colour at 60 percent, so 0.35
  // becomes 0.21.
  s.Paint(0, c).Paint(1, kind == 0 ? Color(0.85f, 0.85f, 0.82f) : Color(c.r * 0.6f, c.g * 0.6f, c.b * 0.6f));
  LookVariant out{s.Mesh(), s.Paints(), {}};
  out.extras[static_cast<std::size_t>(LookSlot::FootR)] = out.mesh;
  return out;
}

}  // namespace

// Has to agree with the builders that fill the extras. The skin slots, and any slot added without
// a case, fall to Body.
NpcSkinMesh LookSlotSource(LookSlot slot) {
  switch (slot) {
    case LookSlot::SleeveL:
    case LookSlot::SleeveR: return NpcSkinMesh::Baju;
    case LookSlot::TrouserL:
    case LookSlot::TrouserR: return NpcSkinMesh::Celana;
    case LookSlot::FootR: return NpcSkinMesh::Sepatu;
    default: return NpcSkinMesh::Body;
  }
}

// The arm and leg names are the ones the animation clips pose. The left foot's skin hangs from the
// joint named Sepatu, the right foot's skin and shoe from AnkleR.
const char* LookSlotJoint(LookSlot slot) {
  switch (slot) {
    case LookSlot::SleeveL:
    case LookSlot::ArmSkinL: return "ArmL";
    case LookSlot::SleeveR:
    case LookSlot::ArmSkinR: return "ArmR";
    case LookSlot::LegSkinL:
    case LookSlot::TrouserL: return "LegL";
    case LookSlot::LegSkinR:
    case LookSlot::TrouserR: return "LegR";
    case LookSlot::FootSkinL: return "Sepatu";
    case LookSlot::FootSkinR:
    case LookSlot::FootR: return "AnkleR";
  }
  return "";
}

const char* LookSlotName(LookSlot slot) {
  // Listed in LookSlot order because the enum value is the index; a slot inserted in the middle
  // needs its name at the same place.
  static const char* const kNames[] = {"SleeveL",   "SleeveR",   "ArmSkinL", "ArmSkinR", "LegSkinL", "LegSkinR",
                                       "FootSkinL", "FootSkinR", "TrouserL", "TrouserR", "FootR"};
  return kNames[static_cast<int>(slot)];
}

// One less than each count is the highest number the builders' tables hold: Baju has six shirts,
// so 0 to 5. Raising a count without extending the tables would read past their end.
int LookVariantCount(NpcSkinMesh part) {
  switch (part) {
    case NpcSkinMesh::Alis:
    case NpcSkinMesh::Mata:
    case NpcSkinMesh::Mulut:
    case NpcSkinMesh::Jenggot:
    case NpcSkinMesh::Sepatu: return 4;
    case NpcSkinMesh::Body:
    case NpcSkinMesh::Celana:
    case NpcSkinMesh::Rambut: return 5;
    case NpcSkinMesh::Baju: return 6;
  }
  return 4;
}

LookVariant BuildLookVariant(NpcSkinMesh part, bool woman, int v) {
  // Checked only where assertions are compiled in; elsewhere the caller has to keep v in range.
  assert(v >= 0 && v < LookVariantCount(part));
  switch (part) {
    case NpcSkinMesh::Alis: return Alis(woman, v);
    case NpcSkinMesh::Baju: return Baju(woman, v);
    case NpcSkinMesh::Body: return Body(woman, v);
    case NpcSkinMesh::Celana: return Celana(woman, v);
    case NpcSkinMesh::Jenggot: return Jenggot(woman, v);
    case NpcSkinMesh::Mata: return Mata(woman, v);
    case NpcSkinMesh::Mulut: return Mulut(woman, v);
    case NpcSkinMesh::Rambut: return woman ? RambutWoman(v) : RambutMan(v);
    case NpcSkinMesh::Sepatu: return Sepatu(woman, v);
  }
  return {};
}

// The main shoe mesh goes under the left leg, since the right shoe comes as the FootR extra. Hair
// and face parts, the lips included, take the default and go under the head.
const char* LookPartJoint(NpcSkinMesh part) {
  switch (part) {
    case NpcSkinMesh::Baju: return "Torso";
    case NpcSkinMesh::Celana: return "Hips";
    case NpcSkinMesh::Sepatu: return "LegL";
    default: return "Head";
  }
}

}  // namespace jm
