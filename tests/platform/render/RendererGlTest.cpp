// The GL renderer draws what a player should see: sampled regions of small
// offscreen frames, never whole-image goldens.
#include "platform/render/LightRoom.h"
#include "platform/render/Outline.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/WaterReflection.h"
#include "platform/core/Layers.h"
#include "platform/render/RenderFixture.h"

namespace jm::test {
namespace {

using RendererGl = RenderTest;

// Fixes the handedness that the positions in the other tests rely on: +Z runs away from this
// camera and +X to the right of the picture.
TEST_F(RendererGl, ObjectAtPlusZIsInFrontAndPlusXIsOnTheRight) {
  Camera& cam = MainCamera({0, 0, 0}, {0, 0, 1});
  Box({1.5f, 0, 5}, Vec3(1), Color::Red());
  Box({-1.5f, 0, 5}, Vec3(1), {0, 1, 0, 1});
  Box({0, 0, -5}, Vec3(3), {0, 0, 1, 1});  // behind the camera
  const Screenshot::Image& img = Frame();
  ASSERT_EQ(img.width, 320);
  const Vec2 r = OnScreen(cam, {1.5f, 0, 5});
  EXPECT_GT(r.x, 0.6f);
  // The green box mirrors the red one about x = 0, so its place on screen is 1 - r.x, sampled as a
  // small patch around mid-height.
  const Rgb right = Around(img, r), left = Mean(img, 1 - r.x - 0.02f, 0.48f, 1 - r.x + 0.02f, 0.52f);
  EXPECT_GT(right.r, 0.9f);
  EXPECT_LT(right.g, 0.1f);
  EXPECT_GT(left.g, 0.9f);
  // A full-height strip down the middle, between the two boxes. Any blue in it would mean that
  // geometry behind the camera was projected into the picture.
  EXPECT_LT(Mean(img, 0.45f, 0.0f, 0.55f, 1.0f).b, 0.05f);
}

// A lit ground, a tall block and the sun slanting towards +X.
class SunScene : public RendererGl {
 protected:
  // The scene is built in the constructor, so the base fixture must be usable by the time its own
  // constructor is done. The sun falls at 45 degrees, so the 2 m block, which spans x -0.5 to 0.5,
  // shades the ground from x = 0.5 to 2.5. The tests sample x = 1.5, the middle of that shadow,
  // and x = -1.5 on the sunny side.
  SunScene() {
    cam = &MainCamera({0, 6, -6}, {0, 0, 2});
    Box({0, -0.05f, 2}, {20, 0.1f, 20}, {0.8f, 0.8f, 0.8f, 1}, ShadingModel::Lit);
    block = &Box({0, 1, 2}, {1, 2, 1}, {0.8f, 0.8f, 0.8f, 1}, ShadingModel::Lit);
    sun = &Sun(glm::normalize(Vec3(1, -1, 0)));
    renderer().settings().ambient = {0.15f, 0.15f, 0.15f, 1};
  }
  // These point at what the scene helpers created. The tests change the scene through them between
  // frames, and the fixture does not delete them.
  Camera* cam;
  Light* sun;
  SceneObject* block;
};

// The sunny spot is the yardstick: the shadow must be under half as bright, and with shadows off
// the same ground point must come back to the sunny value. Comparing two places in one scene keeps
// the test free of absolute brightness.
TEST_F(SunScene, TheBlockCastsASunShadowUntilShadowsAreTurnedOff) {
  const Screenshot::Image& on = Frame();
  const float shadowed = Around(on, OnScreen(*cam, {1.5f, 0, 2})).Luma();
  const float lit = Around(on, OnScreen(*cam, {-1.5f, 0, 2})).Luma();
  EXPECT_LT(shadowed, lit * 0.5f);
  renderer().settings().shadows = false;
  const Screenshot::Image& off = Frame();
  EXPECT_NEAR(Around(off, OnScreen(*cam, {1.5f, 0, 2})).Luma(), lit, 0.03f);
  EXPECT_EQ(renderer().stats().shadowDraws, 0);
}

// Checks both sides of the shadow cache: a frame in which nothing moved costs no shadow draws yet
// still shows the shadow, and moving the caster must refresh the map. A stale map would leave the
// shadow at x = 1.5.
TEST_F(SunScene, AStillSceneKeepsItsShadowMapAndAMovedCasterRedrawsIt) {
  const float lit = Around(Frame(), OnScreen(*cam, {-1.5f, 0, 2})).Luma();
  EXPECT_GT(renderer().stats().shadowDraws, 0);
  const Screenshot::Image& kept = Frame();
  EXPECT_EQ(renderer().stats().shadowDraws, 0);  // nothing moved: last frame's map
  EXPECT_LT(Around(kept, OnScreen(*cam, {1.5f, 0, 2})).Luma(), lit * 0.5f);
  // At x = -3 the block shades the ground from -2.5 to -0.5. The spot at -1.5, lit until now,
  // falls in the middle of it, and the one at 1.5 is clear.
  block->transform().SetPosition({-3, 1, 2});
  const Screenshot::Image& moved = Frame();
  EXPECT_GT(renderer().stats().shadowDraws, 0);
  EXPECT_NEAR(Around(moved, OnScreen(*cam, {1.5f, 0, 2})).Luma(), lit, 0.03f);  // the old shadow is gone
  EXPECT_LT(Around(moved, OnScreen(*cam, {-1.5f, 0, 2})).Luma(), lit * 0.5f);   // and falls beside the block
}

// Static casters stay in a kept shadow map and the moving one is drawn over it. The draw count
// proves the saving, and the samples prove that the kept shadows and the walker's new one are both
// in the result.
TEST_F(RendererGl, AMovingCasterRedrawsOnlyItselfOverTheKeptStaticShadows) {
  Camera& cam = MainCamera({0, 8, -6}, {0, 0, 2});
  Box({0, -0.05f, 2}, {20, 0.1f, 20}, {0.8f, 0.8f, 0.8f, 1}, ShadingModel::Lit).GetComponent<MeshRenderer>()->SetStatic(true);
  Box({-4, 1, 4}, {1, 2, 1}, {0.8f, 0.8f, 0.8f, 1}, ShadingModel::Lit).GetComponent<MeshRenderer>()->SetStatic(true);
  SceneObject& walker = Box({-3, 1, 0}, {1, 2, 1}, {0.8f, 0.8f, 0.8f, 1}, ShadingModel::Lit);
  Sun(glm::normalize(Vec3(1, -1, 0)));  // shadows fall 0.5 to 2.5 m to the +X side of a 2 m block
  renderer().settings().ambient = {0.15f, 0.15f, 0.15f, 1};
  // This spot is clear of both shadows: the walker's runs along z = 0 and the pillar's along z =
  // 4, each 1 m wide, while the sample lies at z = 2.
  const float lit = Around(Frame(), OnScreen(cam, {-1.5f, 0, 2})).Luma();
  const int all = renderer().stats().shadowDraws;
  for (float x : {0.0f, 3.0f}) {  // a visitor walking along +X
    // The walker goes from x = -3 to 0 and then to 3. Its shadow covers x + 0.5 to x + 2.5, so x +
    // 1.5 below is the middle of it.
    walker.transform().SetPosition({x, 1, 0});
    const Screenshot::Image& img = Frame();
    EXPECT_EQ(renderer().stats().shadowDraws, 1) << x;  // the walker alone, over the kept map
    EXPECT_LT(Around(img, OnScreen(cam, {x + 1.5f, 0, 0}), 0.01f).Luma(), lit * 0.5f) << x;
    EXPECT_NEAR(Around(img, OnScreen(cam, {x - 2.5f, 0, 0}), 0.01f).Luma(), lit, 0.05f) << x;  // where it fell before
    // The pillar at x = -4 shades -3.5 to -1.5, so -2.5 is the middle. It must stay dark although
    // the pillar is not drawn again in these frames.
    EXPECT_LT(Around(img, OnScreen(cam, {-2.5f, 0, 4}), 0.01f).Luma(), lit * 0.5f) << x;        // the pillar's
  }
  // The first frame had to draw the static casters too. Without this check, the count of 1 in the
  // loop would not show that anything was saved.
  EXPECT_GT(all, 1);
}

// The renderer's own shadow setting stays as it was, so the light's mode alone has to remove the
// shadow. The two sides of the block must then be equally bright.
TEST_F(SunScene, ALightsShadowModeNoneCastsNoShadow) {
  sun->shadows = LightShadows::None;
  const Screenshot::Image& img = Frame();
  EXPECT_NEAR(Around(img, OnScreen(*cam, {1.5f, 0, 2})).Luma(), Around(img, OnScreen(*cam, {-1.5f, 0, 2})).Luma(), 0.03f);
}

TEST_F(RendererGl, TheFlashlightLightsASoftSpotThatFollowsItsIntensityAndRange) {
  Camera& cam = MainCamera({0, 1.6f, 0}, {0, 0, 4});
  Box({0, -0.05f, 5}, {20, 0.1f, 20}, Color::White(), ShadingModel::Lit);
  renderer().settings().ambient = {0.02f, 0.02f, 0.02f, 1};
  // The torch is a child of the camera with no offset or turn of its own, so it shines along the
  // view and its spot falls on the point the camera looks at.
  SceneObject& torch = scene().CreateObject("Flashlight", &cam.object());
  torch.transform().SetLocalPosition({0, 0, 0});
  torch.transform().SetLocalRotation(Quat(1, 0, 0, 0));
  Light& spot = torch.AddComponent<Light>(LightType::Spot);
  spot.color = {1.0f, 0.85f, 0.6f, 1};
  spot.intensity = 2;
  spot.range = 12;
  spot.spotAngle = 40;
  const Vec2 centre = OnScreen(cam, {0, 0, 4});
  const Screenshot::Image& img = Frame();
  const Rgb lit = Around(img, centre);
  EXPECT_GT(lit.Luma(), 0.4f);
  EXPECT_GT(lit.r, lit.b);  // warm
  // The aim point is about 4.3 m from the camera, so 1.2 m to the side is some 16 degrees off the
  // axis: dimmer than the centre but still inside the cone.
  const float edge = Around(img, OnScreen(cam, {1.2f, 0, 4})).Luma();
  EXPECT_LT(edge, lit.Luma());                           // falls off towards the edge
  EXPECT_LT(Around(img, {0.05f, 0.9f}).Luma(), 0.05f);  // outside the cone: dark
  spot.intensity = 0.5f;
  // A quarter of the intensity has to give less than half of the brightness. The loose bound
  // leaves room for a brightness curve that is not a straight line.
  EXPECT_LT(Around(Frame(), centre).Luma(), lit.Luma() * 0.5f);
  spot.intensity = 2;
  // Intensity is put back first, so that range is the one thing that differs from the first
  // picture. The ground at about 4.3 m lies well past 2.
  spot.range = 2;  // the ground is out of reach
  EXPECT_LT(Around(Frame(), centre).Luma(), 0.05f);
}

// The two lights have pure red and pure green colours, so one white floor shows which of them
// reached a given point.
TEST_F(RendererGl, PointLightsShineAllRoundAndSpotsOnlyInsideTheirCone) {
  Camera& cam = MainCamera({0, 9, -3}, {0, 0, 3});
  Box({0, -0.05f, 3}, {20, 0.1f, 20}, Color::White(), ShadingModel::Lit);  // one object under both lights
  renderer().settings().ambient = {0.02f, 0.02f, 0.02f, 1};
  SceneObject& bulb = scene().CreateObject("Bulb");
  bulb.transform().SetPosition({-4, 0.6f, 3});
  Light& point = bulb.AddComponent<Light>(LightType::Point);
  point.color = Color::Red();
  point.range = 2.5f;
  SceneObject& torch = scene().CreateObject("Torch");
  torch.transform().SetPosition({4, 3, 3});
  torch.transform().LookAt({4, 0, 3});
  Light& spot = torch.AddComponent<Light>(LightType::Spot);
  spot.color = {0, 1, 0, 1};
  spot.range = 6;
  spot.spotAngle = 30;
  const Screenshot::Image& img = Frame();
  // One point straight under the bulb and three 1.2 m to the sides. From a height of 0.6 those are
  // 1.34 m away, well inside the range of 2.5.
  for (Vec3 around : {Vec3(-4, 0, 3), Vec3(-4, 0, 4.2f), Vec3(-4, 0, 1.8f), Vec3(-5.2f, 0, 3)})
    EXPECT_GT(Around(img, OnScreen(cam, around), 0.01f).r, 0.2f) << around.x << "," << around.z;
  const Rgb underSpot = Around(img, OnScreen(cam, {4, 0, 3}), 0.01f);
  EXPECT_GT(underSpot.g, 0.3f);
  EXPECT_LT(underSpot.r, 0.1f);
  // From the torch at height 3, a point 2.5 m to the side is 3.9 m away, within the range of 6,
  // but about 40 degrees off the axis. The cone and not the range must keep it dark.
  EXPECT_LT(Around(img, OnScreen(cam, {4, 0, 5.5f}), 0.01f).g, 0.05f);  // outside the cone, inside its range
  EXPECT_LT(Around(img, OnScreen(cam, {0, 0, 3}), 0.01f).Luma(), 0.05f);  // out of both lights' reach
}

// Bright light has to be compressed near white instead of clipped, or different surface colours
// would all end at 1. Dim light must pass through unchanged, which the second half checks by the
// ratio of the two shades.
TEST_F(RendererGl, APaleSurfaceCloseToABrightLightKeepsItsShadesInsteadOfBurningWhite) {
  // A pale and a mid-grey block side by side, a strong lamp just before them.
  Camera& cam = MainCamera({0, 0, 0}, {0, 0, 3});
  renderer().settings().ambient = {0, 0, 0, 1};
  Box({-0.6f, 0, 3}, Vec3(1), {0.9f, 0.9f, 0.9f, 1}, ShadingModel::Lit);
  Box({0.6f, 0, 3}, Vec3(1), {0.5f, 0.5f, 0.5f, 1}, ShadingModel::Lit);
  SceneObject& bulb = scene().CreateObject("Bulb");
  // The lamp hangs midway between the blocks, 1 m before their front faces at z = 2.5. Both
  // sampled points get the same light, so a difference between them comes from the surface colour.
  bulb.transform().SetPosition({0, 0, 1.5f});
  Light& lamp = bulb.AddComponent<Light>(LightType::Point);
  lamp.intensity = 2;
  lamp.range = 10;
  const Screenshot::Image& img = Frame();
  const float pale = Around(img, OnScreen(cam, {-0.6f, 0, 2.5f})).Luma();
  const float grey = Around(img, OnScreen(cam, {0.6f, 0, 2.5f})).Luma();
  EXPECT_LT(pale, 0.97f) << "burnt white";
  EXPECT_GT(pale - grey, 0.05f) << "the two shades run together";
  // Keeps the checks above honest: a picture that is simply too dark would pass them as well.
  EXPECT_GT(grey, 0.7f);
  // In light that does not reach the shoulder, shades keep their plain ratio.
  lamp.intensity = 0.3f;
  const Screenshot::Image& dim = Frame();
  const float paleDim = Around(dim, OnScreen(cam, {-0.6f, 0, 2.5f})).Luma();
  const float greyDim = Around(dim, OnScreen(cam, {0.6f, 0, 2.5f})).Luma();
  // The expected ratio is 0.9 / 0.5 = 1.8, so values from 1.68 to 1.92 pass.
  EXPECT_NEAR(paleDim / greyDim, 0.9f / 0.5f, 0.12f);
}

// The floor is one object touched by seven lamps. Each patch must be lit by its own lamp, so none
// may be dropped because the others share the same mesh.
TEST_F(RendererGl, EveryLampAlongALongStaticFloorLightsItsOwnPatch) {
  Camera& cam = MainCamera({19, 14, -1}, {19, 0, 0});
  renderer().settings().ambient = {0.02f, 0.02f, 0.02f, 1};
  Object(MeshFactory::Box({36, 0.1f, 4}), Mat(Color::White(), ShadingModel::Lit), {19, -0.05f, 0})
      .GetComponent<MeshRenderer>()->SetStatic(true);
  for (int i = 0; i < 7; ++i) {  // seven lamps over one static floor
    SceneObject& lamp = scene().CreateObject("Lamp");
    // The lamps stand at x = 4, 9 and so on to 34, 5 m apart. Halfway between two of them the
    // floor is 2.77 m from either, just past the range of 2.5, so it must be dark.
    lamp.transform().SetPosition({4 + i * 5.0f, 1.2f, 0});
    Light& l = lamp.AddComponent<Light>(LightType::Point);
    l.range = 2.5f;
  }
  const Screenshot::Image& img = Frame();
  for (int i = 0; i < 7; ++i) {
    const Vec3 under(4 + i * 5.0f, 0, 0);
    const Vec2 at = OnScreen(cam, under);
    if (at.x < 0.02f || at.x > 0.98f) continue;  // off the small test frame
    EXPECT_GT(Around(img, at, 0.01f).Luma(), 0.3f) << "lamp " << i;
    EXPECT_LT(Around(img, OnScreen(cam, under + Vec3(2.5f, 0, 0)), 0.01f).Luma(), 0.1f) << "between lamps " << i;
  }
}

TEST_F(RendererGl, ALampKeptToItsRoomLightsNothingBeyondItsWalls) {
  // Two rooms side by side under the sky, one static floor running through
  // both and out into the yard; a wall between them too low to hide the floor.
  Camera& cam = MainCamera({1, 12, -0.01f}, {1, 0, 0});
  renderer().settings().ambient = {0.02f, 0.02f, 0.02f, 1};
  Object(MeshFactory::Box({12, 0.1f, 4}), Mat(Color::White(), ShadingModel::Lit), {1, -0.05f, 0})
      .GetComponent<MeshRenderer>()->SetStatic(true);
  // The wall is too low to do the lamp's shading for it. The line from the west lamp to the floor
  // sample at x = 1 passes the wall's far side at a height of 0.36, above its top at 0.3, so the
  // room's bounds must stop the light.
  Object(MeshFactory::Box({0.2f, 0.3f, 4}), Mat(Color::White(), ShadingModel::Lit), {0, 0.15f, 0})
      .GetComponent<MeshRenderer>()->SetStatic(true);
  SceneObject& rooms = scene().CreateObject("Rooms");
  SceneObject& west = scene().CreateObject("West");
  // A centre and a size: the west room spans x -3 to 0 and the east room 0 to 3. The yard lamp at
  // 5.5 lies in neither.
  west.AddComponent<LightRoom>(Vec3(-1.5f, 1, 0), Vec3(3, 4, 4));
  rooms.AddComponent<LightRoom>(Vec3(1.5f, 1, 0), Vec3(3, 4, 4));  // the east room
  auto lamp = [&](Vec3 at, float range) -> Light& {
    SceneObject& o = scene().CreateObject("Lamp");
    o.transform().SetPosition(at);
    Light& l = o.AddComponent<Light>(LightType::Point);
    l.range = range;
    l.staysInRoom = true;
    return l;
  };
  // With a range of 5 the lamp could reach the dark samples in the east room, about 2.8 m away on
  // the floor and 2.5 m at the loose box. The reference is kept so that the limit can be lifted
  // later.
  Light& inWest = lamp({-1.5f, 1, 0}, 5);
  // This lamp tests the limit from outside: the east floor at x = 2.6 is 3.07 m away, inside its
  // range of 3.5, and must stay dark all the same.
  lamp({5.5f, 1, 0}, 3.5f);  // out in the yard
  // A loose box in the east room, by the wall.
  Box({0.6f, 0.2f, 1.2f}, Vec3(0.4f), Color::White(), ShadingModel::Lit);
  struct Spot {
    const char* what;
    Vec3 at;
    bool lit;
  };
  const Spot spots[] = {
      {"the west room's floor under its lamp", {-1.5f, 0, 0}, true},
      {"the east room's floor behind the wall", {1, 0, -0.8f}, false},
      {"the loose box in the east room", {0.6f, 0.4f, 1.2f}, false},
      {"the east room's floor near the yard lamp", {2.6f, 0, 0}, false},
      {"the yard under its lamp", {5.5f, 0, 0}, true},
  };
  const Screenshot::Image& img = Frame();
  for (const Spot& s : spots) {
    const float luma = Around(img, OnScreen(cam, s.at), 0.01f).Luma();
    if (s.lit)
      EXPECT_GT(luma, 0.25f) << s.what;
    else
      EXPECT_LT(luma, 0.06f) << s.what;
  }
  // Free to go anywhere, the same lamp lights the east room through the wall.
  inWest.staysInRoom = false;
  EXPECT_GT(Around(Frame(), OnScreen(cam, {1, 0, -0.8f}), 0.01f).Luma(), 0.1f);
}

TEST_F(RendererGl, ARoomLampCastsShadowsOfTheStaticWorldAndStillFlickers) {
  // A table under the lamp of a closed room: its top shades the floor below.
  Camera& cam = MainCamera({0, 0.45f, -4}, {0, 0.2f, 0});
  renderer().settings().ambient = {0.02f, 0.02f, 0.02f, 1};
  auto lit = Mat(Color::White(), ShadingModel::Lit);
  Object(MeshFactory::Box({8, 0.1f, 8}), lit, {0, -0.05f, 0}).GetComponent<MeshRenderer>()->SetStatic(true);
  Object(MeshFactory::Box({1.2f, 0.06f, 1.2f}), lit, {0, 1, 0}).GetComponent<MeshRenderer>()->SetStatic(true);
  Light& lamp = RoomLamp();
  // The top reaches 0.6 to either side, so the first point lies under it and the second, at x =
  // 1.6, well outside. The camera does not move, so both places hold for the second frame too.
  const Vec2 under = OnScreen(cam, {0, 0, 0}), beside = OnScreen(cam, {1.6f, 0, -0.8f});
  const Screenshot::Image& img = Frame();
  const float shaded = Around(img, under, 0.015f).Luma(), open = Around(img, beside, 0.015f).Luma();
  EXPECT_GT(open, 0.2f);
  EXPECT_LT(shaded, open * 0.4f);
  lamp.intensity = 0.3f;  // the baked light still follows the lamp's intensity
  EXPECT_LT(Around(Frame(), beside, 0.015f).Luma(), open * 0.5f);
}

// The fog colour is set before the first picture, while fog is off, which shows that the colour
// alone changes nothing. The box's front is 26 m away, where this density must leave hardly
// anything but fog.
TEST_F(RendererGl, FogHidesFarObjectsInTheFogColour) {
  MainCamera({0, 0, 0}, {0, 0, 1});
  Box({0, 0, 30}, Vec3(8), Color::White());
  auto& s = renderer().settings();
  s.fogColor = {0.1f, 0.2f, 0.4f, 1};
  const Rgb clear = Around(Frame(), {0.5f, 0.5f});
  EXPECT_GT(clear.Luma(), 0.95f);
  s.fog = true;
  s.fogDensity = 0.08f;
  const Rgb fogged = Around(Frame(), {0.5f, 0.5f});
  EXPECT_NEAR(fogged.b, 0.4f, 0.05f);
  EXPECT_NEAR(fogged.r, 0.1f, 0.05f);
}

TEST_F(RendererGl, AnOutlineShowsAroundItsObjectOnlyWhileEnabled) {
  Camera& cam = MainCamera({0, 0, 0}, {0, 0, 1});
  SceneObject& item = Box({0, 0, 4}, Vec3(1), {0.2f, 0.2f, 0.8f, 1});
  Outline& outline = item.AddComponent<Outline>();
  outline.color = {1, 1, 0, 1};
  outline.width = 0.08f;
  // The front face ends at x = 0.5 and z = 3.5, so this point is 0.03 outside the object and
  // within the outline's width of 0.08. The sampled patch is kept small so as not to mix in the
  // object or the background.
  const Vec2 justOutside = OnScreen(cam, {0.53f, 0, 3.5f});
  const Rgb on = Around(Frame(), justOutside, 0.004f);
  EXPECT_GT(on.r, 0.8f);
  EXPECT_GT(on.g, 0.8f);
  EXPECT_LT(on.b, 0.2f);
  // Samples the picture already taken instead of running another frame.
  EXPECT_GT(Around(renderer().capturedFrame(), {0.5f, 0.5f}).b, 0.7f);  // the object itself stays
  outline.SetEnabled(false);
  EXPECT_LT(Around(Frame(), justOutside, 0.004f).Luma(), 0.05f);
}

TEST_F(RendererGl, AParticleBurstShowsAndFadesAway) {
  MainCamera({0, 0, 0}, {0, 0, 1});
  SceneObject& fx = scene().CreateObject("Sparks");
  fx.transform().SetPosition({0, 0, 3});
  ParticleSettings s = ParticleSettings::Sparks();
  // No gravity, a low speed and a large size keep the burst in the middle of the picture, where it
  // is sampled.
  s.gravity = Vec3(0);
  s.speed = 0.5f;
  s.startSize = 0.3f;
  ParticleSystem& ps = fx.AddComponent<ParticleSystem>(s);
  Frame();
  ps.Burst(200);
  const Rgb bright = Around(Frame(), {0.5f, 0.5f}, 0.05f);
  EXPECT_GT(bright.r, 0.3f);
  // The 200 particles go out in a single draw.
  EXPECT_EQ(renderer().stats().particleDraws, 1);
  for (int i = 0; i < 40; ++i) Frame();  // longer than the sparks live
  EXPECT_EQ(ps.particleCount(), 0u);
  EXPECT_LT(Around(Frame(), {0.5f, 0.5f}, 0.05f).Luma(), 0.02f);
}

TEST_F(RendererGl, TheHeldItemIsDrawnOverTheWorldByTheOverlayCamera) {
  const int overlay = Layers::NameToLayer("OverlayCam");
  Camera& main = MainCamera({0, 0, 0}, {0, 0, 1});
  // Takes the overlay layer's bit out of the main camera's mask. The overlay camera below gets
  // that bit alone, so the item is drawn by exactly one of the two.
  main.cullingMask = Layers::kAll & ~(1u << overlay);
  Box({0, 0, 2}, {4, 4, 0.2f}, {0, 0, 1, 1});  // a wall in front of the item
  // The item stands behind the wall. If the overlay pass kept the world's depth, the wall would
  // hide it.
  SceneObject& item = Box({0, 0, 3}, Vec3(0.5f), Color::Red());
  item.SetLayer(overlay);
  EXPECT_GT(Around(Frame(), {0.5f, 0.5f}).b, 0.9f);  // the main camera skips the item
  SceneObject& oc = scene().CreateObject("OverlayCam", &main.object());
  Camera& cam = oc.AddComponent<Camera>();
  cam.depth = 1;
  // Clearing depth lets the item win over the nearer wall, and leaving the colour alone keeps the
  // world around it. A full clear would wipe out the main camera's picture.
  cam.clear = CameraClear::DepthOnly;
  cam.cullingMask = 1u << overlay;
  const Screenshot::Image& img = Frame();
  EXPECT_GT(Around(img, {0.5f, 0.5f}).r, 0.9f);
  EXPECT_GT(Around(img, {0.1f, 0.5f}).b, 0.9f);  // the world is still under it
  EXPECT_EQ(renderer().stats().passes, 2);
  // Put back in the world, the overlay camera has nothing to draw: no pass of
  // its own, and the world stays as the main camera drew it.
  item.SetLayer(0);
  EXPECT_GT(Around(Frame(), {0.5f, 0.5f}).b, 0.9f);
  EXPECT_EQ(renderer().stats().passes, 1);
}

TEST_F(RendererGl, TheSkyBrightensWithItsExposure) {
  MainCamera({0, 0, 0}, {0, 0.3f, 1}).clear = CameraClear::Sky;
  auto sky = std::make_shared<Material>("Sky", ShadingModel::Sky);
  sky->color = {0.05f, 0.07f, 0.15f, 1};
  sky->emission = {0.15f, 0.18f, 0.25f, 1};
  sky->SetFloat("_Exposure", 1);
  // The renderer shares this material with the test, so the exposures set below take effect on the
  // next frame without assigning it again.
  renderer().settings().sky = sky;
  const float rest = Mean(Frame(), 0, 0, 1, 1).Luma();
  EXPECT_GT(rest, 0.05f);
  sky->SetFloat("_Exposure", 3);
  // Three times the exposure should give about three times the brightness; 2.5 leaves some slack.
  EXPECT_GT(Mean(Frame(), 0, 0, 1, 1).Luma(), rest * 2.5f);
  sky->SetFloat("_Exposure", 0);
  EXPECT_LT(Mean(Frame(), 0, 0, 1, 1).Luma(), 0.01f);
}

// Pixels along a row that are neither the object's colour nor the background.
int BlendedPixels(const Screenshot::Image& img, int row) {
  int n = 0;
  for (int x = 0; x < img.width; ++x) {
    const int r = Px(img, x, row)[0];
    n += r > 20 && r < 235;
  }
  return n;
}

TEST_F(RendererGl, ALowerRenderScaleDrawsFewerPixelsUpscaledToTheWindow) {
  MainCamera({0, 0, 0}, {0, 0, 1});
  // Seven narrow stripes give row 90, the middle of the picture, many vertical edges. Upscaling
  // smears each edge over several pixels, and that is what the count compares.
  for (int i = -3; i <= 3; ++i) Box({i * 0.7f + 0.13f, 0, 5}, {0.31f, 3, 0.1f}, Color::White());
  const int sharp = BlendedPixels(Frame(), 90);
  renderer().SetRenderScale(0.25f);
  const Screenshot::Image& low = Frame();
  // 320 * 0.25 = 80 for the scene, while the finished picture keeps the window's width.
  EXPECT_EQ(renderer().lastFrame().sceneWidth, 80);
  EXPECT_EQ(low.width, 320);
  EXPECT_GT(BlendedPixels(low, 90), sharp + 10);
  EXPECT_GT(Mean(low, 0.45f, 0.3f, 0.55f, 0.7f).Luma(), 0.2f);  // the stripes are still there
}

TEST_F(RendererGl, TheFarClipHidesWhatLiesBeyondIt) {
  Camera& cam = MainCamera({0, 0, 0}, {0, 0, 1});
  Box({0, 0, 40}, Vec3(10), Color::White());
  EXPECT_GT(Around(Frame(), {0.5f, 0.5f}).Luma(), 0.9f);
  cam.farClip = 25;
  EXPECT_LT(Around(Frame(), {0.5f, 0.5f}).Luma(), 0.05f);
  // The box begins at z = 35, wholly past the far clip of 25, so it has to be dropped before
  // drawing and not merely clipped away.
  EXPECT_EQ(renderer().stats().meshDraws, 0);
}

TEST_F(RendererGl, TheWellWaterReflectsWhatIsAboveIt) {
  Camera& cam = MainCamera({0, 3, -4}, {0, 0, 0});
  Box({0, 1.5f, 3}, Vec3(1.2f), Color::Red());
  auto water = std::make_shared<Material>("Water", ShadingModel::Water);
  water->color = {0.05f, 0.1f, 0.15f, 1};
  SceneObject& well = Object(MeshFactory::Plane(4, 4), water, {0, 0, 0}, "WellWater");
  WaterReflection& refl = well.AddComponent<WaterReflection>();
  // The box's mirror image is centred at (0, -1.5, 3). The line to it from the eye at (0, 3, -4)
  // falls 4.5 in height and meets the water after 3 / 4.5 of its way, at z = -4 + 7 * 0.667 =
  // 0.667.
  const Vec2 mirrored = OnScreen(cam, {0, 0, 0.667f});
  const Rgb with = Around(Frame(), mirrored);
  EXPECT_GT(with.r, 0.4f);
  EXPECT_GT(refl.texture()->renderedFrames, 0u);
  // Without the reflection the same spot shows the dark water colour, so the red seen before came
  // from the mirror image.
  refl.SetEnabled(false);
  EXPECT_LT(Around(Frame(), mirrored).r, 0.15f);
}

TEST_F(RendererGl, AReflectionIsDrawnOnlyWhileItsWaterIsInView) {
  Camera& cam = MainCamera({0, 3, -4}, {0, 0, 0});
  Box({0, 1.5f, 3}, Vec3(1.2f), Color::Red());
  auto water = std::make_shared<Material>("Water", ShadingModel::Water);
  SceneObject& well = Object(MeshFactory::Plane(4, 4), water, {0, 0, 0}, "WellWater");
  WaterReflection& refl = well.AddComponent<WaterReflection>();
  Frame();
  // One pass for the reflection and one for the main camera.
  EXPECT_EQ(renderer().stats().passes, 2);
  const auto drawn = refl.texture()->renderedFrames;
  cam.transform().LookAt({0, 3, -10});  // the water behind the view
  Frame();
  EXPECT_EQ(renderer().stats().passes, 1);
  // The texture's own counter must stand still too: the pass is really skipped, not just left out
  // of the statistics.
  EXPECT_EQ(refl.texture()->renderedFrames, drawn);
  cam.transform().LookAt({0, 0, 0});  // and back: reflected again at once
  EXPECT_GT(Around(Frame(), OnScreen(cam, {0, 0, 0.667f})).r, 0.4f);
}

TEST_F(RendererGl, AReflectionIsDrawnOnlyWhereItsWaterLiesOnScreen) {
  Camera& cam = MainCamera({0, 3, -4}, {0, 0, 0});
  Box({0, 1.5f, 3}, Vec3(1.2f), Color::Red());  // mirrored into the water
  // Its mirror image is centred on the water plane at about x = -2.33, far past the pool's edge at
  // -0.75, so the pool can never show it from here.
  Box({-3.5f, 1.5f, 3}, Vec3(1.2f), {0, 1, 0, 1});  // in view, mirrored beside it
  auto water = std::make_shared<Material>("Water", ShadingModel::Water);
  Object(MeshFactory::Plane(1.5f, 1.5f), water, {0, 0, 0}, "WellWater").AddComponent<WaterReflection>();
  EXPECT_GT(Around(Frame(), OnScreen(cam, {0, 0, 0.5f})).r, 0.4f);
  // The reflection comes first in the list because the main pass reads the texture it fills.
  const ViewPass& reflection = renderer().lastFrame().passes.at(0);
  ASSERT_TRUE(reflection.mirrored);
  ASSERT_TRUE(reflection.scissored);
  // The drawn rectangle holds the water's place on screen, and little more.
  const auto& r = reflection.scissor;
  // Two opposite corners of the 1.5 m pool. They are fractions of the picture and are scaled by
  // the pass's own size, as the scissor is in its pixels.
  const Vec2 a = OnScreen(cam, {-0.75f, 0, -0.75f}), b = OnScreen(cam, {0.75f, 0, 0.75f});
  const float w = static_cast<float>(reflection.width), h = static_cast<float>(reflection.height);
  EXPECT_LE(r.x, std::min(a.x, b.x) * w);
  EXPECT_GE(r.x + r.width, std::max(a.x, b.x) * w);
  // The scissor counts from the bottom, so the larger y from the top gives the lower edge: 0.6
  // from the top of a 100 pixel target is 40 from its bottom.
  EXPECT_LE(r.y, (1 - std::max(a.y, b.y)) * h);  // OnScreen runs from the top
  EXPECT_GE(r.y + r.height, (1 - std::min(a.y, b.y)) * h);
  EXPECT_LT(static_cast<float>(r.width * r.height), 0.25f * w * h);
  // Only what the water can show is drawn into it: the red box, not the green.
  ASSERT_EQ(reflection.opaque.size(), 1u);
  EXPECT_EQ(reflection.opaque[0].material->color, Color::Red());
}

TEST_F(RendererGl, WhatLiesUnderTheWaterIsNotReflected) {
  Camera& cam = MainCamera({0, 3, -4}, {0, 0, 0});
  auto water = std::make_shared<Material>("Water", ShadingModel::Water);
  water->color = {0.05f, 0.1f, 0.15f, 1};
  Object(MeshFactory::Plane(4, 4), water, {0, 0, 0}, "WellWater").AddComponent<WaterReflection>();
  // The box spans y -0.8 to -0.2, wholly below the surface. A mirror that failed to cut at the
  // water would show it at (-1, 0.5, -0.5), and the line from the eye through that point meets the
  // water at (-1.2, 0, 0.2), the first place sampled.
  Box({-1, -0.5f, -0.5f}, Vec3(0.6f), {0, 1, 0, 1});  // sunk: hidden by the water from above
  Box({1, 0.5f, -0.5f}, Vec3(0.6f), {0, 1, 0, 1});    // its twin above the water
  const Screenshot::Image& img = Frame();
  // Where each one's mirror image would meet the water, seen from the camera.
  EXPECT_LT(Around(img, OnScreen(cam, {-1.2f, 0, 0.2f}), 0.01f).g, 0.2f);
  EXPECT_GT(Around(img, OnScreen(cam, {1.2f, 0, 0.2f}), 0.01f).g, 0.4f);
}

TEST_F(RendererGl, TheScannerCameraDrawsItsLayerIntoATexture) {
  const int scanner = Layers::NameToLayer("ScannerCam");
  // The main camera leaves out the scanner layer, so green can reach the picture only by way of
  // the texture.
  MainCamera({0, 0, 0}, {0, 0, 1}).cullingMask = Layers::kAll & ~(1u << scanner);
  SceneObject& hidden = Box({0, 0, 3}, Vec3(1), {0, 1, 0, 1});
  hidden.SetLayer(scanner);
  SceneObject& sc = scene().CreateObject("ScannerCam");
  Camera& cam = sc.AddComponent<Camera>();
  cam.cullingMask = 1u << scanner;
  cam.targetTexture = Texture::RenderTarget(64, 64, "ScannerMask");
  // The scanner's screen shows its texture.
  auto screenMat = Mat(Color::White());
  screenMat->texture = cam.targetTexture;
  // The plane lies flat as made; the turn of -90 degrees about X stands it up to face the camera.
  Object(MeshFactory::Plane(0.8f, 0.8f), screenMat, {1.2f, 0, 3}, "ScannerScreen")
      .transform()
      .SetEulerAngles({-90, 0, 0});
  Frame();
  const Screenshot::Image& img = Frame();  // the screen shows the texture drawn this frame
  EXPECT_GT(Around(img, OnScreen(*Camera::Main(), {1.2f, 0, 3}), 0.01f).g, 0.5f);
  EXPECT_LT(Around(img, {0.5f, 0.5f}).g, 0.05f);  // not on screen directly
  // Two frames were run, and the texture must be drawn once in each.
  EXPECT_EQ(cam.targetTexture->renderedFrames, 2u);
  EXPECT_EQ(renderer().stats().passes, 2);
}

}  // namespace
}  // namespace jm::test

namespace jm::test {
namespace {

// The whole night look in one picture: nothing hides another.
TEST_F(RendererGl, ANightSceneShowsShadowSpotFogOutlineParticlesAndTheHeldItemTogether) {
  const int overlay = Layers::NameToLayer("OverlayCam");
  Camera& cam = MainCamera({0, 4, -5}, {0, 0, 2});
  cam.cullingMask &= ~(1u << overlay);
  Box({0, -0.05f, 4}, {30, 0.1f, 30}, {0.7f, 0.7f, 0.7f, 1}, ShadingModel::Lit);
  Box({-2, 1, 2}, {1, 2, 1}, {0.7f, 0.7f, 0.7f, 1}, ShadingModel::Lit);  // casts towards +X
  Light& moon = Sun(glm::normalize(Vec3(1, -1, 0)), 0.8f);
  // Names the moon as the sun explicitly, and the renderer must then report that very light.
  renderer().settings().sun = &moon;
  EXPECT_EQ(renderer().Sun(), &moon);
  SceneObject& spotObj = scene().CreateObject("Flashlight");
  spotObj.transform().SetPosition({2.5f, 3, 1});
  spotObj.transform().LookAt({2.5f, 0, 1.01f});
  Light& spot = spotObj.AddComponent<Light>(LightType::Spot);
  spot.intensity = 2;
  spot.spotAngle = 40;
  // The front face is at z = 29.5, the point sampled below. Its plain white would read near 1, so
  // a bluish value under 0.6 shows the fog at work.
  Box({0, 0.5f, 30}, {8, 8, 1}, Color::White());  // far away, in the fog
  renderer().settings().fog = true;
  renderer().settings().fogColor = {0.1f, 0.15f, 0.3f, 1};
  renderer().settings().fogDensity = 0.06f;
  SceneObject& item = Box({1, 0.3f, 1}, Vec3(0.5f), {0.2f, 0.2f, 0.2f, 1});
  Outline& outline = item.AddComponent<Outline>();
  outline.color = {1, 1, 0, 1};
  outline.width = 0.06f;
  SceneObject& fx = scene().CreateObject("Smoke");
  fx.transform().SetPosition({-2.5f, 2.5f, 0});
  ParticleSettings smoke = ParticleSettings::Sparks();
  smoke.speed = 0.2f;
  smoke.gravity = Vec3(0);
  smoke.startSize = 0.6f;
  fx.AddComponent<ParticleSystem>(smoke).Burst(100);
  SceneObject& oc = scene().CreateObject("OverlayCam", &cam.object());
  Camera& over = oc.AddComponent<Camera>();
  over.depth = 1;
  over.clear = CameraClear::DepthOnly;
  over.cullingMask = 1u << overlay;
  // Placed in front of the camera and then parented to it. The check below asks the transform for
  // its position, so it follows wherever the parenting leaves the item.
  SceneObject& held = Box({0.6f, 3.5f, -4}, Vec3(0.2f), Color::Red());
  held.SetLayer(overlay);
  held.SetParent(&cam.object());

  const Screenshot::Image& img = Frame();
  // The block at x = -2 shades the ground from -1.5 to 0.5, so -0.5 is the middle of its shadow
  // and -3.5 is on the sunny side.
  const float shadowed = Around(img, OnScreen(cam, {-0.5f, 0, 2})).Luma();
  const float lit = Around(img, OnScreen(cam, {-3.5f, 0, 2})).Luma();
  EXPECT_LT(shadowed, lit * 0.6f);
  EXPECT_GT(Around(img, OnScreen(cam, {2.5f, 0, 1})).Luma(), lit + 0.2f);  // the spot
  const Rgb far = Around(img, OnScreen(cam, {0, 1, 29.5f}), 0.01f);
  EXPECT_GT(far.b, far.r);  // fogged, not white
  EXPECT_LT(far.Luma(), 0.6f);
  int yellow = 0;  // the outline around the item
  const Vec2 at = OnScreen(cam, item.transform().position());
  // Scans a window of 0.1 of the picture to every side of the item, about 64 by 36 pixels at 320
  // by 180. The loops do not clamp, so the item must stay at least that far from the picture's
  // border. Strong red and green with little blue counts as outline.
  for (int y = static_cast<int>((at.y - 0.1f) * img.height); y < static_cast<int>((at.y + 0.1f) * img.height); ++y)
    for (int x = static_cast<int>((at.x - 0.1f) * img.width); x < static_cast<int>((at.x + 0.1f) * img.width); ++x)
      yellow += Px(img, x, y)[0] > 200 && Px(img, x, y)[1] > 200 && Px(img, x, y)[2] < 60;
  EXPECT_GT(yellow, 20);
  EXPECT_GT(Around(img, OnScreen(cam, {-2.5f, 2.5f, 0}), 0.02f).r, 0.4f);  // the sparks
  const Rgb heldPx = Around(img, OnScreen(cam, held.transform().position()), 0.01f);
  EXPECT_GT(heldPx.r, 0.9f);
  EXPECT_LT(heldPx.g, 0.1f);
  // A floor under the total, so that the scene cannot pass with most of its parts left undrawn.
  EXPECT_GT(renderer().stats().drawCalls, 6);
}

}  // namespace
}  // namespace jm::test
