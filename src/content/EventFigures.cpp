/*
 * Builds the ritual figure with its offering and bar, and the pig with its candle, out of
 * primitive meshes and animation computed in code. Each figure is a tree of named parts: a motion
 * function turns t into a few angles, Write turns those into a pose by part name, and an
 * AnimatorController chooses the clip. A part name in Write therefore has to match the one used
 * when the figure is built. A pose sets positions as well as turns, so moving a posed part means
 * changing the pose too.
 */
#include "content/EventFigures.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "content/LampFlicker.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/Pose.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutRect.h"
#include "platform/ui/Text.h"

namespace jm {

using namespace jm::platform;

namespace {

// A full turn in radians: sin(kTau * t) is back at its start at each whole t, which lets the
// motions repeat without a jump.
constexpr float kTau = 6.2831853f;

MaterialPtr Paint(const char* name, Color c, Color glow = Color::Black()) {
  auto m = std::make_shared<Material>(name);
  m->color = c;
  m->emission = glow;
  return m;
}

SceneObject& Part(Scene& scene, SceneObject& parent, const std::string& name, Vec3 at, MeshPtr mesh = nullptr,
                  const MaterialPtr& paint = nullptr, Vec3 euler = Vec3(0)) {
  SceneObject& o = scene.CreateObject(name, &parent);
  o.transform().SetLocalPosition(at);
  o.transform().SetLocalEulerAngles(euler);
  if (mesh) o.AddComponent<MeshRenderer>(std::move(mesh), paint);
  return o;
}

// The roll about Z is applied first and the pitch about X after it, as quaternion products act
// from right to left. Swapping the factors changes any pose that uses both.
Quat Pitch(float deg, float roll = 0) {
  return glm::angleAxis(glm::radians(deg), Vec3(1, 0, 0)) * glm::angleAxis(glm::radians(roll), Vec3(0, 0, 1));
}

// A candle's warm point light that wavers like a flame.
void CandleGlow(Scene& scene, SceneObject& parent, const char* name, Vec3 at, float intensity, float range,
                std::uint64_t seed) {
  SceneObject& glow = Part(scene, parent, name, at);
  auto& light = glow.AddComponent<Light>(LightType::Point);
  light.color = {1, 0.63f, 0.3f, 1};
  light.intensity = intensity;
  light.range = range;
  auto& flicker = glow.AddComponent<LampFlicker>();
  flicker.shimmer = 0.28f;
  flicker.shimmerRate = 7.5f;
  flicker.seed = seed;
}

// --- the ritual figure: a kneeling dukun in black with a batik headband ----------

constexpr Vec3 kHips{0, 0.3f, -0.1f}, kHead{0, 0.62f, 0}, kArmL{-0.26f, 0.55f, 0}, kArmR{0.26f, 0.55f, 0};

// All angles are in degrees. The motions fill this by position, so the order of the fields cannot
// change without them.
struct Kneel {
  float lean = 0, roll = 0, nod = 0, armL = 0, armR = 0, spread = 0;
};

// Head and arms hang from the hips, so the lean and roll carry them along and their own angles
// come on top: at the lowest point of Sembah the hips lean 46 and the head nods 25 more, 71 in
// all.
void Write(Pose& p, const Kneel& k) {
  p.Set("Hips", kHips, Pitch(k.lean, k.roll));
  p.Set("Head", kHead, Pitch(k.nod));
  // A hanging arm swings forward with a negative turn about X.
  p.Set("ArmL", kArmL, Pitch(-k.armL, -k.spread));
  // The sideways turn has the opposite sign to the left arm's, so a positive spread opens both
  // arms and a negative one, -8 in Sembah, brings the hands inward.
  p.Set("ArmR", kArmR, Pitch(-k.armR, k.spread));
}

// Breathing, kneeling still.
Kneel Still(float t) {
  const float b = std::sin(kTau * t);
  return {4 + 1.5f * b, 0, 6 + 2 * b, 8, 8, 4};
}
// Bowing down to the grave and up again, hands together in front.
Kneel Sembah(float t) {
  // bow goes from 0 at t = 0 to 1 at t = 0.5 and back, slowing to a stop at both ends. The lean
  // follows from 8 to 46 degrees and the arms from 55 to 80.
  const float bow = 0.5f - 0.5f * std::cos(kTau * t);
  return {8 + 38 * bow, 0, 10 + 15 * bow, 55 + 25 * bow, 55 + 25 * bow, -8};
}
// Chanting with both arms raised over the grave, swaying.
Kneel Mantra(float t) {
  const float s = std::sin(kTau * t);
  return {-4, 7 * s, -14 + 4 * std::sin(kTau * 2 * t), 150 + 10 * s, 150 - 10 * s, 12};
}
// Sprinkling flowers over the candles, one hand and then the other.
Kneel Tabur(float t) {
  const float s = std::sin(kTau * t);
  // The opposite signs make the hands take turns: left 88 and right 52 degrees at t = 0.25, the
  // reverse at 0.75.
  return {22, 3 * s, 20, 70 + 18 * s, 70 - 18 * s, 6};
}

std::shared_ptr<const AnimationClip> KneelClip(const char* name, float seconds, Kneel (*f)(float)) {
  return std::make_shared<AnimationClip>(name, seconds, true, [f](float t, Pose& p) { Write(p, f(t)); });
}

std::shared_ptr<const AnimatorController> RitualController() {
  auto c = std::make_shared<AnimatorController>();
  c->AddTrigger("Anim0").AddTrigger("Anim1").AddTrigger("Anim2");
  c->AddState({"Diam", KneelClip("Diam", 4, Still)});
  c->AddState({"Sembah", KneelClip("Sembah", 2.4f, Sembah)});
  c->AddState({"Mantra", KneelClip("Mantra", 3, Mantra)});
  c->AddState({"Tabur", KneelClip("Tabur", 1.6f, Tabur)});
  using T = AnimatorController::Test;
  // No transition leads to Diam, so once a trigger has fired this table does not bring the figure
  // back to its resting pose.
  c->AddTransition({"", "Sembah", {{"Anim0", T::Trigger}}});
  c->AddTransition({"", "Mantra", {{"Anim1", T::Trigger}}});
  c->AddTransition({"", "Tabur", {{"Anim2", T::Trigger}}});
  return c;
}

Animator& Dukun(Scene& scene, SceneObject& root) {
  const MaterialPtr robe = Paint("JubahHitam", {0.05f, 0.05f, 0.06f});
  const MaterialPtr sarong = Paint("SarungGelap", {0.16f, 0.08f, 0.06f});
  const MaterialPtr skin = Paint("KulitDukun", {0.45f, 0.3f, 0.2f});
  const MaterialPtr batik = Paint("UdengBatik", {0.45f, 0.18f, 0.08f});
  // The root sits 0.25 above the ground, so the figure is lowered by as much and its parts count
  // their height from the ground.
  SceneObject& figure = Part(scene, root, "Dukun", {0, -0.25f, 0});
  // Legs and feet hang from the figure and not from the hips, so they stay put while the body
  // bows.
  Part(scene, figure, "Kaki", {0, 0.11f, -0.05f}, MeshFactory::Box({0.42f, 0.22f, 0.6f}), sarong);
  Part(scene, figure, "Telapak", {0, 0.04f, -0.34f}, MeshFactory::Box({0.32f, 0.08f, 0.14f}), skin);
  SceneObject& hips = Part(scene, figure, "Hips", kHips);
  Part(scene, hips, "Badan", {0, 0.3f, 0}, MeshFactory::Box({0.42f, 0.6f, 0.26f}), robe);
  SceneObject& head = Part(scene, hips, "Head", kHead);
  Part(scene, head, "Kepala", {0, 0.12f, 0}, MeshFactory::Sphere(0.12f, 8, 12), skin);
  Part(scene, head, "Udeng", {0, 0.18f, 0}, MeshFactory::Cylinder(0.127f, 0.07f, 12), batik);
  // Each arm's pivot is the shoulder: the sleeve's centre lies 0.24 below it, so turning the pivot
  // swings the whole arm. The names and places are the ones Write uses.
  for (const auto& [name, at] : {std::pair{"ArmL", kArmL}, std::pair{"ArmR", kArmR}}) {
    SceneObject& arm = Part(scene, hips, name, at);
    Part(scene, arm, "Lengan", {0, -0.24f, 0}, MeshFactory::Box({0.1f, 0.5f, 0.11f}), robe);
    Part(scene, arm, "Tangan", {0, -0.52f, 0}, MeshFactory::Sphere(0.055f), skin);
  }
  auto& anim = figure.AddComponent<Animator>(RitualController());
  return anim;
}

// Three candles before the figure, an incense bowl that smokes and an offering of flowers.
void Offering(Scene& scene, SceneObject& root) {
  const MaterialPtr wax = Paint("Lilin", {0.9f, 0.85f, 0.7f});
  const MaterialPtr flame = Paint("ApiLilin", {1, 0.7f, 0.3f}, {2.4f, 1.4f, 0.45f});
  const MaterialPtr clay = Paint("Anglo", {0.35f, 0.2f, 0.12f});
  const MaterialPtr leaf = Paint("DaunPisang", {0.18f, 0.35f, 0.12f});
  SceneObject& ground = Part(scene, root, "Sesajen", {0, -0.25f, 0});
  // The 0.2 tall wax is raised by half its height to stand on the ground. The flame floats just
  // clear of it: centre 0.14 and radius 0.03 put its underside at 0.11, over a top at 0.1.
  for (Vec3 at : {Vec3(-0.3f, 0, 0.5f), Vec3(0, 0, 0.64f), Vec3(0.3f, 0, 0.5f)}) {
    SceneObject& c = Part(scene, ground, "LilinRitual", at + Vec3(0, 0.1f, 0), MeshFactory::Cylinder(0.035f, 0.2f, 10), wax);
    Part(scene, c, "Api", {0, 0.14f, 0}, MeshFactory::Sphere(0.03f), flame);
  }
  SceneObject& bowl = Part(scene, ground, "Anglo", {0, 0.04f, 0.33f}, MeshFactory::Cylinder(0.1f, 0.08f, 12), clay);
  SceneObject& incense = Part(scene, bowl, "Kemenyan", {0, 0.05f, 0}, nullptr, nullptr, {-90, 0, 0});
  // A thin thread of incense that rises and spreads.
  incense.AddComponent<ParticleSystem>(EventFigures::Smoke({7, 3.2f, 0.35f, 12, 0.08f, 0.55f, {0.7f, 0.7f, 0.72f, 0.45f}}),
                                       true);
  Part(scene, ground, "Tampah", {0.18f, 0.01f, 0.25f}, MeshFactory::Box({0.34f, 0.02f, 0.24f}), leaf);
  const Color petals[] = {{0.85f, 0.1f, 0.12f}, {0.95f, 0.95f, 0.9f}, {0.95f, 0.75f, 0.2f}};
  for (int i = 0; i < 3; ++i)
    Part(scene, ground, "Kembang", {0.1f + 0.08f * static_cast<float>(i), 0.04f, 0.25f}, MeshFactory::Sphere(0.03f),
         Paint("Kembang", petals[i]));
  CandleGlow(scene, ground, "CahayaLilin", {0, 0.4f, 0.5f}, 2.4f, 5, 0x5E5A7E11ull);
}

// A red bar high over the figure, facing whoever looks, that reads from across the
// graveyard: it fills as the ritual goes on.
Image& Bar(Scene& scene, SceneObject& root) {
  SceneObject& o = Part(scene, root, "BarRitual", {0, 1.55f, 0});
  o.transform().SetLocalScale(Vec3(0.0045f));
  auto& canvas = o.AddComponent<Canvas>();
  canvas.space = CanvasSpace::World;
  canvas.faceCamera = true;
  LayoutRect::Place(o, {0.5f, 0.5f}, {0, 0}, {540, 70});
  auto& frame = o.AddComponent<Image>();
  frame.color = {0.02f, 0.01f, 0.01f, 0.9f};
  frame.cornerRadius = 14;
  SceneObject& track = scene.CreateObject("Latar", &o);
  LayoutRect::Place(track, {0.5f, 0.5f}, {0, 0}, {510, 44});
  auto& trackImage = track.AddComponent<Image>();
  trackImage.color = {0.3f, 0.06f, 0.05f, 1};
  trackImage.cornerRadius = 8;
  SceneObject& fill = scene.CreateObject("Isi", &track);
  fill.AddComponent<LayoutRect>().Stretch();
  auto& bar = fill.AddComponent<Image>();
  bar.color = {1, 0.22f, 0.1f, 1};
  bar.fill = ImageFill::Horizontal;
  // Starts empty. The bar grows through fillAmount over a rect that spans the whole track, so
  // progress is set there and not through the size.
  bar.fillAmount = 0;
  bar.cornerRadius = 8;
  return bar;
}

// --- the pig demon -----------------------------------------------------------

struct Trot {
  float front = 0, back = 0, bob = 0, nod = 0;
};

// Legs swing in diagonal pairs: with front and back both 28, the front left and back right turn to
// 28 while the other two go to -28. The bob lifts the body alone, since head and legs hang from
// the pig and not from the body.
void Write(Pose& p, const Trot& t) {
  p.Set("Badan", {0, 0.45f + t.bob, 0});
  p.Set("Kepala", {0, 0.5f, 0.5f}, Pitch(t.nod));
  p.Set("KakiDepanKiri", {-0.13f, 0.33f, 0.28f}, Pitch(t.front));
  p.Set("KakiDepanKanan", {0.13f, 0.33f, 0.28f}, Pitch(-t.front));
  p.Set("KakiBelakangKiri", {-0.13f, 0.33f, -0.3f}, Pitch(-t.back));
  p.Set("KakiBelakangKanan", {0.13f, 0.33f, -0.3f}, Pitch(t.back));
}

Trot Stand(float t) { return {0, 0, 0.008f * std::sin(kTau * t), 6 + 4 * std::sin(kTau * t)}; }
Trot Run(float t) {
  const float s = std::sin(kTau * t);
  // abs gives two lifts per stride: highest, 0.03, as the legs pass upright at t = 0 and 0.5, and
  // none at t = 0.25, when they are at their full 28 degrees.
  return {28 * s, 28 * s, 0.03f * std::abs(std::cos(kTau * t)), 4 * s};
}

std::shared_ptr<const AnimatorController> PigController() {
  auto c = std::make_shared<AnimatorController>();
  c->AddBool("IsWalk");
  auto clip = [](const char* name, float seconds, Trot (*f)(float)) {
    return std::make_shared<AnimationClip>(name, seconds, true, [f](float t, Pose& p) { Write(p, f(t)); });
  };
  c->AddState({"Diam", clip("Diam", 2, Stand)});
  c->AddState({"Lari", clip("Lari", 0.45f, Run)});
  using T = AnimatorController::Test;
  // IsWalk is a flag that holds, not a trigger, so the pig runs for as long as it is true and the
  // second transition brings it back to Diam.
  c->AddTransition({"Diam", "Lari", {{"IsWalk", T::IsTrue}}});
  c->AddTransition({"Lari", "Diam", {{"IsWalk", T::IsFalse}}});
  return c;
}

}  // namespace

RitualParts EventFigures::Ritual(Scene& scene, SceneObject& root) {
  RitualParts parts;
  parts.figure = &Dukun(scene, root);
  Offering(scene, root);
  parts.bar = &Bar(scene, root);
  return parts;
}

SceneObject& EventFigures::Pig(Scene& scene, SceneObject& root) {
  const MaterialPtr hide = Paint("KulitBabi", {0.05f, 0.045f, 0.05f});
  const MaterialPtr bristle = Paint("BuluBabi", {0.02f, 0.02f, 0.025f});
  const MaterialPtr snout = Paint("Moncong", {0.1f, 0.07f, 0.07f});
  const MaterialPtr tusk = Paint("Taring", {0.85f, 0.8f, 0.7f});
  const MaterialPtr eyes = Paint("MataMenyala", {1, 0.1f, 0.05f}, {3.5f, 0.12f, 0.04f});
  SceneObject& pig = scene.CreateObject("Babi", &root);
  SceneObject& body = Part(scene, pig, "Badan", {0, 0.45f, 0});
  Part(scene, body, "Tubuh", {0, 0, 0}, MeshFactory::Capsule(0.25f, 0.95f, 12), hide, {90, 0, 0});
  Part(scene, body, "Surai", {0, 0.24f, -0.05f}, MeshFactory::Box({0.07f, 0.07f, 0.7f}), bristle);
  Part(scene, body, "Ekor", {0, 0.08f, -0.5f}, MeshFactory::Box({0.03f, 0.03f, 0.14f}), bristle, {30, 0, 0});
  SceneObject& head = Part(scene, pig, "Kepala", {0, 0.5f, 0.5f});
  Part(scene, head, "Tengkorak", {0, 0, 0.05f}, MeshFactory::Box({0.3f, 0.28f, 0.3f}), hide);
  Part(scene, head, "Moncong", {0, -0.05f, 0.24f}, MeshFactory::Cylinder(0.085f, 0.14f, 10), snout, {90, 0, 0});
  // x gives side and size at once: its sign mirrors the tusk, ear and eye, and x * 200 tilts the
  // ears 14 degrees to either side.
  for (float x : {-0.07f, 0.07f}) {
    Part(scene, head, "Taring", {x, -0.1f, 0.26f}, MeshFactory::Box({0.02f, 0.07f, 0.02f}), tusk, {-25, 0, 0});
    Part(scene, head, "Telinga", {x * 1.7f, 0.17f, -0.02f}, MeshFactory::Box({0.08f, 0.12f, 0.03f}), hide, {-20, 0, x * 200});
    Part(scene, head, "Mata", {x * 1.4f, 0.07f, 0.2f}, MeshFactory::Sphere(0.045f), eyes);
  }
  SceneObject& glare = Part(scene, head, "SinarMata", {0, 0.02f, 0.35f});
  auto& light = glare.AddComponent<Light>(LightType::Point);
  light.color = {1, 0.15f, 0.05f, 1};
  light.intensity = 0.5f;
  light.range = 1.5f;
  for (const char* leg : {"KakiDepanKiri", "KakiDepanKanan", "KakiBelakangKiri", "KakiBelakangKanan"}) {
    // All four legs are built in one spot on the midline; the pose from Write moves each to its
    // corner. A leg reaches 0.33 down to the underside of its hoof, so a pivot at that height puts
    // the feet on the ground.
    SceneObject& l = Part(scene, pig, leg, {0, 0.33f, 0});
    Part(scene, l, "Paha", {0, -0.15f, 0}, MeshFactory::Box({0.09f, 0.3f, 0.1f}), hide);
    Part(scene, l, "Kuku", {0, -0.31f, 0.01f}, MeshFactory::Box({0.08f, 0.04f, 0.1f}), bristle);
  }
  pig.AddComponent<Animator>(PigController());
  return pig;
}

ParticleSettings EventFigures::Smoke(const SmokeLook& look) {
  // Starts from the stock smoke and overrides what the look describes; the rest, looping among it,
  // stays as the preset has it until a caller changes it. Start and end share one colour and
  // differ in alpha, so the smoke thins out without changing tint.
  ParticleSettings s = ParticleSettings::Smoke();
  s.rate = look.rate;
  s.lifetime = look.lifetime;
  s.speed = look.speed;
  s.coneAngle = look.cone;
  s.startSize = look.startSize;
  s.endSize = look.endSize;
  s.startColor = look.colour;
  s.endColor = look.colour.WithAlpha(0);
  return s;
}

SceneObject& EventFigures::Candle(Scene& scene, SceneObject& root) {
  const MaterialPtr cloth = Paint("KainHitam", {0.03f, 0.03f, 0.035f});
  const MaterialPtr wax = Paint("LilinHitam", {0.75f, 0.7f, 0.6f});
  const MaterialPtr flame = Paint("ApiLilinBabi", {1, 0.75f, 0.35f}, {2.2f, 1.3f, 0.4f});
  SceneObject& candle = scene.CreateObject("Lilin", &root);
  Part(scene, candle, "Kain", {0, 0.005f, 0}, MeshFactory::Box({0.32f, 0.01f, 0.32f}), cloth);
  SceneObject& stick = Part(scene, candle, "Batang", {0, 0.12f, 0}, MeshFactory::Cylinder(0.04f, 0.22f, 10), wax);
  Part(scene, stick, "Api", {0, 0.15f, 0}, MeshFactory::Sphere(0.028f), flame);
  // A faint glow: the flashlight finds the candle, its own light hardly does.
  CandleGlow(scene, candle, "Cahaya", {0, 0.35f, 0}, 0.35f, 1.2f, 0xB4B1ull);
  return candle;
}

}  // namespace jm
