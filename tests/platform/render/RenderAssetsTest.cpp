// Meshes, materials, colours and blend shapes, and what the headless renderer
// counts: no GL needed.
#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/render/ColorHSV.h"
#include "platform/render/Outline.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderFixture.h"

namespace jm::test {
namespace {

// One row of the shape table. The mesh is made inside the loop, under its trace name, and size is
// the full extent along each axis, so a radius of 0.5 gives 1.
struct Shape {
  const char* name;
  std::function<MeshPtr()> make;
  Vec3 size;
};

// Outwardness is tested against a point inside the mesh. This works because all five shapes are
// convex: the mean of their vertices lies within, and an outward normal points away from it on
// every face.
TEST(MeshFactory, EveryShapeIsClosedAroundItsCentreWithOutwardFaces) {
  const Shape shapes[] = {
      {"box", [] { return MeshFactory::Box({1, 2, 3}); }, {1, 2, 3}},
      {"cylinder", [] { return MeshFactory::Cylinder(0.5f, 2); }, {1, 2, 1}},
      {"sphere", [] { return MeshFactory::Sphere(0.5f); }, {1, 1, 1}},
      {"capsule", [] { return MeshFactory::Capsule(0.5f, 2); }, {1, 2, 1}},
      {"wedge", [] { return MeshFactory::Wedge({1, 1, 1}); }, {1, 1, 1}},
  };
  for (const Shape& s : shapes) {
    SCOPED_TRACE(s.name);
    MeshPtr m = s.make();
    // An empty mesh would pass the triangle loop without a single check.
    ASSERT_FALSE(m->indices().empty());
    EXPECT_EQ(m->indices().size() % 3, 0u);
    // Low-poly rounds fall a little short of their radius.
    for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(m->boundsMax()[axis] - m->boundsMin()[axis], s.size[axis], 0.06f);
    // The mean of all vertices, each divided by the count as it is added.
    Vec3 inside(0);
    for (const MeshVertex& v : m->vertices()) inside += v.position / static_cast<float>(m->vertices().size());
    // Three indices make a triangle. The normal tested is the one stored at its first corner.
    for (std::size_t i = 0; i < m->indices().size(); i += 3) {
      const MeshVertex& a = m->vertices()[m->indices()[i]];
      const Vec3 centroid = (a.position + m->vertices()[m->indices()[i + 1]].position + m->vertices()[m->indices()[i + 2]].position) / 3.0f;
      ASSERT_GT(glm::dot(a.normal, centroid - inside), 0) << "triangle " << i / 3;
    }
  }
  MeshPtr plane = MeshFactory::Plane(2, 3);
  // A flat sheet has no inside to measure from, so its normal is compared directly.
  EXPECT_EQ(plane->vertices()[0].normal, Vec3(0, 1, 0));
}

TEST(MeshFactory, MergedPartsKeepTheirPlacesAndOptionallyTheirSubmeshes) {
  const Mat4 up = glm::translate(Mat4(1), Vec3(0, 2, 0));
  // The default box reaches 0.5 each way from its centre. Raised by 2, the second spans 1.5 to
  // 2.5, so the merged mesh runs from -0.5 to 2.5.
  MeshPtr merged = MeshFactory::Merge({{MeshFactory::Box(), Mat4(1)}, {MeshFactory::Box(), up}}, true);
  EXPECT_EQ(merged->SubmeshCount(), 2u);
  EXPECT_NEAR(merged->boundsMax().y, 2.5f, 1e-5f);
  EXPECT_NEAR(merged->boundsMin().y, -0.5f, 1e-5f);
  // Indices are laid out part after part, so the second submesh begins where the first box's
  // indices end.
  EXPECT_EQ(merged->GetSubmesh(1).firstIndex, MeshFactory::Box()->indices().size());
  EXPECT_EQ(MeshFactory::Merge({{MeshFactory::Box(), Mat4(1)}, {MeshFactory::Box(), up}})->SubmeshCount(), 1u);
}

TEST(MeshFactory, UvsAreInMetresAndBoxesAreDarkWhereTheyMeetFloorAndCeiling) {
  // A texture keeps its size: a 4 m wall spans 4 UV units along its face, a
  // 0.5 m crate half of one; a plane maps one picture.
  struct Case {
    MeshPtr mesh;
    float span;  // largest UV extent
  };
  const Case cases[] = {{MeshFactory::Box({4, 2.8f, 0.2f}), 4},
                        {MeshFactory::Box(Vec3(0.5f)), 0.5f},
                        {MeshFactory::Cylinder(0.5f, 3), 3},
                        {MeshFactory::Plane(10, 10), 1}};
  for (const Case& c : cases) {
    // Starts inside out, so the first vertex sets both corners.
    Vec2 lo(1e9f), hi(-1e9f);
    for (const MeshVertex& v : c.mesh->vertices()) {
      lo = glm::min(lo, v.uv);
      hi = glm::max(hi, v.uv);
    }
    // Takes the larger of the two UV directions: the wall answers with its length of 4, not its
    // height of 2.8.
    EXPECT_NEAR(std::max(hi.x - lo.x, hi.y - lo.y), c.span, 1e-4f) << c.mesh->name();
  }
  // The wall's sides are dark at the floor and the ceiling and open between;
  // a crate's only at the floor; tops stay open.
  auto aoAt = [](const Mesh& m, float y, bool side) {
    // Finds the darkest value among vertices at height y, either on side faces, whose normals are
    // nearly level, or on faces turned up or down. The result stays 1 if no vertex matches.
    float lowest = 1;
    for (const MeshVertex& v : m.vertices())
      if (std::abs(v.position.y - y) < 1e-4f && (std::abs(v.normal.y) < 0.5f) == side) lowest = std::min(lowest, v.ao);
    return lowest;
  };
  // Heights below are measured from the mesh centre: the wall runs from -1.4 to 1.4, the crate
  // from -0.25 to 0.25.
  const MeshPtr wall = MeshFactory::Box({4, 2.8f, 0.2f}), crate = MeshFactory::Box(Vec3(0.5f));
  EXPECT_LT(aoAt(*wall, -1.4f, true), 0.7f);
  EXPECT_LT(aoAt(*wall, 1.4f, true), 0.9f);
  EXPECT_FLOAT_EQ(aoAt(*wall, -1.05f, true), 1);  // 0.35 m up: open wall
  EXPECT_LT(aoAt(*crate, -0.25f, true), 0.7f);
  EXPECT_FLOAT_EQ(aoAt(*crate, 0.25f, true), 1);
  EXPECT_FLOAT_EQ(aoAt(*crate, 0.25f, false), 1);
}

TEST(ColorHSV, ConvertsBothWays) {
  struct Case {
    Color rgb;
    float h, s, v;
  };
  // Hue is a fraction of a full turn. For orange, green lies halfway between the lowest and
  // highest channel, giving 0.5 / 6 = 1/12. In the last row the channels spread by 0.3, so
  // saturation is 0.3 / 0.8 = 0.375 and hue (0.1 / 0.3) / 6, about 0.0556. Grey has no spread, and
  // its hue is expected as 0.
  const Case cases[] = {{{1, 0, 0}, 0, 1, 1},          {{0, 1, 0}, 1 / 3.0f, 1, 1}, {{0, 0, 1}, 2 / 3.0f, 1, 1},
                        {{0.5f, 0.5f, 0.5f}, 0, 0, 0.5f}, {{1, 0.5f, 0}, 1 / 12.0f, 1, 1}, {{0.8f, 0.6f, 0.5f}, 0.0556f, 0.375f, 0.8f}};
  for (const Case& c : cases) {
    float h, s, v;
    RGBToHSV(c.rgb, h, s, v);
    EXPECT_NEAR(h, c.h, 1e-3f);
    EXPECT_NEAR(s, c.s, 1e-3f);
    EXPECT_NEAR(v, c.v, 1e-3f);
    // Converts the computed values rather than the rounded table ones, which allows a tighter
    // tolerance.
    const Color back = HSVToRGB(h, s, v);
    EXPECT_NEAR(back.r, c.rgb.r, 1e-4f);
    EXPECT_NEAR(back.g, c.rgb.g, 1e-4f);
    EXPECT_NEAR(back.b, c.rgb.b, 1e-4f);
  }
  const Color wrapped = HSVToRGB(1.0f, 1, 1);  // hue wraps to red
  EXPECT_NEAR(wrapped.r, 1, 1e-5f);
  EXPECT_NEAR(wrapped.g, 0, 1e-5f);
}

// Passing false makes the fixture skip the window and hand the renderer a null one, so the frame
// size comes from SetHeadlessSize.
class HeadlessRender : public RenderTest {
 protected:
  HeadlessRender() : RenderTest(false) {}
};

TEST_F(HeadlessRender, AnObjectsOwnMaterialCopyLeavesTheSharedOneAlone) {
  auto skin = Mat({0.8f, 0.6f, 0.5f, 1});
  MeshRenderer& a = *Object(MeshFactory::Capsule(), skin, {0, 0, 0}).GetComponent<MeshRenderer>();
  MeshRenderer& b = *Object(MeshFactory::Capsule(), skin, {1, 0, 0}).GetComponent<MeshRenderer>();
  // Asking for material() gives this renderer its own copy, which sharedMaterial() returns from
  // then on. Reading through sharedMaterial() makes no copy, so b still holds skin.
  a.material().color = Color::Red();
  EXPECT_EQ(skin->color, Color(0.8f, 0.6f, 0.5f, 1));
  EXPECT_EQ(b.sharedMaterial(), skin);
  EXPECT_NE(a.sharedMaterial(), skin);
  Material* own = &a.material();
  a.material().SetFloat("_Glow", 2);
  EXPECT_EQ(&a.material(), own);  // made once
  EXPECT_FLOAT_EQ(own->GetFloat("_Glow"), 2);
  EXPECT_FALSE(skin->HasFloat("_Glow"));
}

TEST_F(HeadlessRender, TheWellHandleBlendsTowardsItsTurnedShapeByWeight) {
  SceneObject& o = Object(MeshFactory::WellHandle(), Mat(Color::White()), {0, 0, 0});
  MeshRenderer& r = *o.GetComponent<MeshRenderer>();
  // The calls below address the shape by index 0.
  ASSERT_EQ(r.mesh()->BlendShapeIndex("Turn"), 0);
  // Without any weight the asset itself is drawn, not a blended copy.
  EXPECT_EQ(r.DrawnMesh(), r.mesh());
  const float topAtRest = r.mesh()->boundsMax().y;
  EXPECT_GT(topAtRest, 0.3f);  // the grip up
  r.SetBlendShapeWeight(0, 100);
  EXPECT_NEAR(r.DrawnMesh()->boundsMin().y, -topAtRest, 1e-3f);  // half a turn: the grip down
  // Weights run to 100, so this is halfway between both shapes: the top has come down, but the
  // bottom has not yet reached the full turn.
  r.SetBlendShapeWeight(0, 50);
  EXPECT_LT(r.DrawnMesh()->boundsMax().y, topAtRest);
  EXPECT_GT(r.DrawnMesh()->boundsMin().y, -topAtRest + 0.01f);
  EXPECT_FLOAT_EQ(r.GetBlendShapeWeight(0), 50);
  EXPECT_EQ(r.mesh()->boundsMax().y, topAtRest);  // the asset itself is untouched
}

TEST_F(HeadlessRender, KeepsTheFrameStateAndCountsWhatItWouldDraw) {
  EXPECT_STREQ(renderer().backendName(), "headless");
  MainCamera({0, 0, 0}, {0, 0, 1});
  SceneObject& item = Box({0, 0, 3}, Vec3(1), Color::Red());
  item.AddComponent<Outline>();
  Box({0, 0, -3}, Vec3(1), Color::Red());  // behind: culled
  SceneObject& fx = scene().CreateObject("Dust");
  fx.transform().SetPosition({0, 0, 2});
  // The five particles share one draw call, so the total below is mesh, outline and particles: 1 +
  // 1 + 1 = 3.
  fx.AddComponent<ParticleSystem>(ParticleSettings::Dust()).Burst(5);
  engine_->RunFrame();
  const RenderStats& s = renderer().stats();
  EXPECT_EQ(s.meshDraws, 1);
  EXPECT_EQ(s.outlineDraws, 1);
  EXPECT_EQ(s.particleDraws, 1);
  EXPECT_EQ(s.particles, 5);
  EXPECT_EQ(s.drawCalls, 3);
  EXPECT_EQ(renderer().lastFrame().passes.size(), 1u);
  EXPECT_FALSE(renderer().SaveScreenshot("/tmp/never.png"));  // nothing drawn to save
}

TEST_F(HeadlessRender, ASwappedMeshIsWhatGetsDrawn) {
  MainCamera({0, 0, 0}, {0, 0, 1});
  SceneObject& part = Object(MeshFactory::Box(), Mat(Color::White()), {0, 0, 3}, "Hair");
  // Draws the box once first, so a renderer that held on to the old mesh would be caught after the
  // swap.
  engine_->RunFrame();
  MeshPtr headscarf = MeshFactory::Sphere();
  part.GetComponent<MeshRenderer>()->SetMesh(headscarf);
  engine_->RunFrame();
  // Guards the indexing on the next line and shows that the swap added no second draw.
  ASSERT_EQ(renderer().lastFrame().passes[0].opaque.size(), 1u);
  EXPECT_EQ(renderer().lastFrame().passes[0].opaque[0].mesh, headscarf.get());
}

TEST_F(HeadlessRender, StaticObjectsAreMergedByMaterialWithinAGroundCell) {
  MainCamera({2.5f, 1.6f, -8}, {2.5f, 1, 0});
  MaterialPtr mats[3] = {Mat(Color::White(), ShadingModel::Lit), Mat(Color::Red(), ShadingModel::Lit),
                         Mat(Color::Black(), ShadingModel::Lit)};
  for (int i = 0; i < 150; ++i) {  // one room's worth, inside one cell
    // Columns run from x 0.25 to 4.75 and rows from y 0 to 2.8, all at z 2. Materials alternate,
    // so each of the three batches takes 50 boxes. Spreading them over a cell border would raise
    // the count.
    SceneObject& o = Object(MeshFactory::Box(Vec3(0.3f)), mats[i % 3], {0.25f + (i % 10) * 0.5f, (i / 10) * 0.2f, 2});
    o.GetComponent<MeshRenderer>()->SetStatic(true);
  }
  engine_->RunFrame();
  EXPECT_EQ(renderer().stats().staticBatches, 3);
  EXPECT_EQ(renderer().stats().meshDraws, 3);
  // A new static object rebuilds the batches.
  Object(MeshFactory::Box(), Mat(Color::White()), {1, 0, 3}).GetComponent<MeshRenderer>()->SetStatic(true);
  engine_->RunFrame();
  // The added box has a material of its own, so it cannot join the three existing batches.
  EXPECT_EQ(renderer().stats().staticBatches, 4);
  // Far behind the view, the same material makes its own batch, which is culled.
  Object(MeshFactory::Box(), mats[0], {2.5f, 0, -40}).GetComponent<MeshRenderer>()->SetStatic(true);
  engine_->RunFrame();
  EXPECT_EQ(renderer().stats().staticBatches, 5);
  // Five batches exist, but the one at z -40 lies behind the camera, which stands at z -8 and
  // looks towards positive z.
  EXPECT_EQ(renderer().stats().meshDraws, 4);
}

}  // namespace
}  // namespace jm::test

namespace jm::test {
namespace {

TEST_F(HeadlessRender, AParticleEffectEmitsAtItsRateWhilePlayingAndStopsWhenStopped) {
  SceneObject& fx = scene().CreateObject("Spray");
  ParticleSettings s = ParticleSettings::Spray();
  s.rate = 60;
  // Far longer than the one second run after Play, and without jitter, so no particle dies and the
  // count shows emission alone.
  s.lifetime = 10;
  s.lifetimeJitter = 0;
  ParticleSystem& ps = fx.AddComponent<ParticleSystem>(s);
  for (int i = 0; i < 30; ++i) engine_->RunFrame();
  EXPECT_EQ(ps.particleCount(), 0u);  // not played yet
  ps.Play();
  for (int i = 0; i < 30; ++i) engine_->RunFrame();  // half a second at 60 a second
  // One particle of slack, as the last one may fall just before or after the final frame.
  EXPECT_NEAR(static_cast<int>(ps.particleCount()), 30, 1);
  ps.Stop();
  for (int i = 0; i < 30; ++i) engine_->RunFrame();
  EXPECT_NEAR(static_cast<int>(ps.particleCount()), 30, 1);  // no new ones; the live ones stay
  EXPECT_TRUE(ps.isAlive());
  // With true the live particles go too, at once: no frame runs before the check.
  ps.Stop(true);
  EXPECT_FALSE(ps.isAlive());
}

}  // namespace
}  // namespace jm::test
