/*
 * Tests the shared helpers for random draws, money text, fades, buttons, view rays, colliders and
 * layers, each on a small engine made for the test. The fades are checked by running a known
 * number of frames and reading the alpha, scale and callback count. The ray and collider tests use
 * a small physics world whose boxes stand at known distances from a camera.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiGroup.h"
#include "shift/Helper.h"

using namespace jm;
using namespace jm::platform;

namespace {
// A frame lasts 1/60 s, so 15 frames are 0.25 s and 30 are 0.5 s.
void Frames(Engine& e, int n) {
  for (int i = 0; i < n; ++i) e.RunFrame();
}
}  // namespace

TEST(Helper, IntegerDrawsExcludeTheMaximumAndFloatDrawsStayInside) {
  EngineConfig cfg;
  cfg.seed = 3;
  Engine engine(cfg);
  // The third slot gives a wrongly drawn maximum a place to be counted, instead of a write past
  // the array.
  int counts[3] = {0, 0, 0};
  for (int i = 0; i < 4000; ++i) ++counts[Helper::RandomValue(0, 2)];
  EXPECT_EQ(counts[2], 0);
  // 4000 fair draws give about 2000 each with a spread of about 32, so 1800 leaves ample room
  // while still catching a lopsided draw.
  EXPECT_GT(counts[0], 1800);
  EXPECT_GT(counts[1], 1800);
  for (int i = 0; i < 1000; ++i) {
    const int v = Helper::RandomValue(40, 60);
    ASSERT_TRUE(v >= 40 && v <= 59);
    const float f = Helper::RandomValue(0.8f, 1.2f);
    ASSERT_TRUE(f >= 0.8f && f <= 1.2f);
  }
}

TEST(Helper, MoneyTextGroupsDigitsTheIndonesianWay) {
  // The negative rows check that the sign is not counted as a digit: -500 must not become "-.500".
  const std::pair<std::int32_t, const char*> ints[] = {
      {0, "0"}, {999, "999"}, {1000, "1.000"}, {10000, "10.000"}, {1000000, "1.000.000"},
      {-500, "-500"}, {-10000, "-10.000"}, {2147483647, "2.147.483.647"}};
  for (const auto& [v, want] : ints) EXPECT_EQ(Helper::TurnToIDRValue(v), want);
  // Rounding comes before grouping, so 999.5 becomes 1000 and gains its dot. Halves go away from
  // zero: -2.5 gives -3, where rounding to even would give -2.
  EXPECT_EQ(Helper::TurnToIDRValue(999.5f), "1.000");
  EXPECT_EQ(Helper::TurnToIDRValue(-2.5), "-3");
}

TEST(Helper, AFadeSwitchesTouchesAtOnceAndRunsInRealTimeWhilePaused) {
  Engine engine;
  SceneObject& o = engine.scene().CreateObject("Panel");
  Image& image = o.AddComponent<Image>();
  Helper::AnimateAlpha(image, 1, 0, 5.0f);
  EXPECT_FALSE(image.raycastTarget);
  EXPECT_FLOAT_EQ(image.color.a, 1.0f);  // nothing is written before the first update
  Text& text = o.AddComponent<Text>();
  text.color.a = 0;
  int done = 0;
  engine.clock().SetTimeScale(0);
  // The 0.5 is the target alpha, not a duration: the text stands at 0.5 after 15 frames, so the
  // fade took a quarter second. With the time scale at 0, a fade on game time would not move at
  // all.
  Helper::AnimateAlpha(text, 0, 0.5f, [&] { ++done; });
  EXPECT_TRUE(text.raycastTarget);
  Frames(engine, 15);  // 0.25 s of real time
  EXPECT_FLOAT_EQ(text.color.a, 0.5f);
  EXPECT_EQ(done, 1);
  // Runs on past the end to show that the callback does not fire again.
  Frames(engine, 30);
  EXPECT_EQ(done, 1);
}

TEST(Helper, FadeAndScaleWithoutCallbackFadesInAQuarterSecondAndScalesOverItsDuration) {
  Engine engine;
  SceneObject& o = engine.scene().CreateObject("Card");
  Image& image = o.AddComponent<Image>();
  image.color.a = 0;
  // Without a callback the 1.0 sets the length of the scaling alone. After 15 frames the alpha has
  // arrived while the scale is still on its way from 1 to 2.
  Helper::AnimateAlphaAndScale(image, 0, 1, o, Vec3(2), 1.0f);
  Frames(engine, 15);
  EXPECT_FLOAT_EQ(image.color.a, 1.0f);
  EXPECT_LT(o.transform().localScale().x, 2.0f);
  Frames(engine, 45);
  EXPECT_FLOAT_EQ(o.transform().localScale().x, 2.0f);
  bool called = false;
  Helper::AnimateAlphaAndScale(image, 1, 0, o, Vec3(1), [&] { called = true; }, 0.5f);
  Frames(engine, 30);
  EXPECT_TRUE(called);
  EXPECT_FLOAT_EQ(o.transform().localScale().x, 1.0f);
}

TEST(Helper, AGroupFadeShowsItsStartAlphaInTheSameFrame) {
  Engine engine;
  UiGroup& group = engine.scene().CreateObject("Group").AddComponent<UiGroup>();
  // Set to false beforehand to show that fading a group in does not make it interactable.
  group.interactable = false;
  int done = 0;
  Helper::AnimateCanvasGroup(group, 0, 1, [&] { ++done; });
  // Unlike the image fade, which leaves the alpha alone until the first update, the group takes
  // its start value within the call.
  EXPECT_FLOAT_EQ(group.alpha, 0.0f);
  Frames(engine, 15);
  EXPECT_FLOAT_EQ(group.alpha, 1.0f);
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(group.interactable);
}

TEST(Helper, SetButtonHidesAndShowsLabelAndBackgroundButNotTheButton) {
  Engine engine;
  SceneObject& o = engine.scene().CreateObject("Button");
  Button& button = o.AddComponent<Button>();
  Image& background = o.AddComponent<Image>();
  Text& label = engine.scene().CreateObject("Label", &o).AddComponent<Text>();
  Helper::SetButton(button, false);
  EXPECT_FALSE(label.enabled());
  EXPECT_FALSE(background.enabled());
  // Just the label and the background are switched off; the Button component stays enabled.
  EXPECT_TRUE(button.enabled());
  Helper::SetButton(button, true, "Ambil");
  EXPECT_TRUE(label.enabled());
  EXPECT_TRUE(background.enabled());
  EXPECT_EQ(label.text, "Ambil");
}

namespace {

// A headless engine with physics, a camera at eye height looking along +Z,
// and boxes in front of it.
struct ViewWorld {
  Engine engine;
  // Members are set up in the order they are declared, so the engine must stay first: the physics
  // service and the camera both refer into it.
  Physics& physics = engine.AddService<Physics>();
  Camera& cam;
  ViewWorld() : cam(engine.scene().CreateObject("Camera").AddComponent<Camera>()) {
    cam.transform().SetPosition({0, 1, 0});
    // This box stands in front of the crate, so the layer mask alone decides which of the two a
    // ray reports.
    Box("Hidden", {0, 1, 2}, "NoRaycast");
    Box("Crate", {0, 1, 5}, "Item");
  }
  SceneObject& Box(const char* name, Vec3 at, const char* layer) {
    SceneObject& o = engine.scene().CreateObject(name);
    o.transform().SetPosition(at);
    o.SetLayer(Layers::NameToLayer(layer));
    // Vec3(1) is the full size, so a box centred at z 5 has its near face at z 4.5.
    o.AddComponent<BoxCollider>(Vec3(1));
    return o;
  }
};

}  // namespace

TEST(Helper, TheViewRayHitsTheFirstColliderUnderTheCrosshairOnTheMaskedLayers) {
  ViewWorld w;
  const Helper::Ray ray = Helper::RayFromCamera(w.cam);
  // The ray starts on the near plane, not at the eye, so hit distances come out shorter by
  // nearClip.
  EXPECT_EQ(ray.origin, Vec3(0, 1, w.cam.nearClip));
  EXPECT_EQ(ray.direction, Vec3(0, 0, 1));
  const struct {
    float distance;
    std::uint32_t mask;
    const char* want;
  } cases[] = {
      {100, Layers::kDefaultRaycastMask, "Crate"},  // "NoRaycast" is skipped without a mask
      {100, Layers::kAll, "Hidden"},
      {100, Layers::Mask({"Npc"}), nullptr},
      {4.0f, Layers::kDefaultRaycastMask, nullptr},  // the crate's face is 4.45 m away
  };
  for (const auto& c : cases) {
    RaycastHit hit;
    const bool found = Helper::PerformRaycast(w.cam, hit, c.distance, c.mask);
    ASSERT_EQ(found, c.want != nullptr) << c.mask << " " << c.distance;
    if (found) {
      EXPECT_EQ(hit.object->name(), c.want);
    }
  }
  RaycastHit hit;
  // Leaving out the mask must skip the "NoRaycast" box as well. Hitting that one would give 1.5
  // less nearClip instead of the 4.5 checked below.
  ASSERT_TRUE(Helper::PerformRaycast(w.cam, hit, 100));
  EXPECT_NEAR(hit.distance, 4.5f - w.cam.nearClip, 1e-3);
}

TEST(Helper, CollidersOfInactiveChildrenAreLeftAloneUnlessTheObjectItselfIsInactive) {
  ViewWorld w;
  SceneObject& root = w.Box("Root", {3, 0, 0}, "Default");
  SceneObject& on = w.engine.scene().CreateObject("On", &root);
  auto& onCollider = on.AddComponent<BoxCollider>(Vec3(1));
  SceneObject& off = w.engine.scene().CreateObject("Off", &root);
  auto& offCollider = off.AddComponent<BoxCollider>(Vec3(1));
  off.SetActive(false);
  Helper::EnableAllColliders(root, false);
  EXPECT_FALSE(root.GetComponent<BoxCollider>()->enabled());
  EXPECT_FALSE(onCollider.enabled());
  // The walk down from the root passes over inactive children, so this collider keeps its state.
  EXPECT_TRUE(offCollider.enabled());
  Helper::EnableAllColliders(off, false);  // inactive: its own colliders only
  EXPECT_FALSE(offCollider.enabled());
}

TEST(Helper, ChangeLayerMovesRenderedObjectsButNotScannerViewsParticlesOrBareChildren) {
  Engine engine;
  Scene& s = engine.scene();
  const int item = Layers::NameToLayer("Item"), player = Layers::NameToLayer("Player");
  const int scanner = Layers::NameToLayer("ScannerCam");
  SceneObject& obj = s.CreateObject("Tool");
  obj.SetLayer(item);
  SceneObject& mesh = s.CreateObject("Mesh", &obj);
  mesh.AddComponent<MeshRenderer>();
  // Inactive and nested two levels down, yet it must still change layer, unlike the inactive child
  // in the collider test.
  SceneObject& hidden = s.CreateObject("Hidden", &mesh);
  hidden.AddComponent<MeshRenderer>();
  hidden.SetActive(false);
  SceneObject& scan = s.CreateObject("Scan", &obj);
  scan.SetLayer(scanner);
  scan.AddComponent<MeshRenderer>();
  SceneObject& sparks = s.CreateObject("Sparks", &obj);
  sparks.AddComponent<ParticleSystem>();
  SceneObject& bare = s.CreateObject("Bare", &obj);
  Helper::ChangeLayer(obj, player);
  EXPECT_EQ(obj.layer(), player);
  EXPECT_EQ(mesh.layer(), player);
  EXPECT_EQ(hidden.layer(), player);
  EXPECT_EQ(scan.layer(), scanner);
  // Layer 0 is where an object stays if nothing sets its layer, so the particles and the bare
  // child were left alone.
  EXPECT_EQ(sparks.layer(), 0);
  EXPECT_EQ(bare.layer(), 0);
}
