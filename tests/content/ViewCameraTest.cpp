// The fixed views of --camera in the built house: each stands in open air and
// looks at something, and the one asked for draws over the player's own view.
#include <fmt/format.h>

#include "content/VisitorLookCamera.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "support/GameplayFixture.h"

namespace jm::test {
namespace {

using namespace jm::platform;

class ViewCamera : public GameplayFixture {
 protected:
  ViewCamera() : GameplayFixture("view-camera") {}
  // The requested view is static and outlives the fixture, so it is cleared here even when an
  // ASSERT ends a test early. Otherwise the next test in the same process would start with
  // "graveyard" still asked for.
  ~ViewCamera() override { VisitorLookCamera::requestedView.reset(); }
};

TEST_F(ViewCamera, EveryNamedViewStandsInOpenAirAndLooksAtTheHouse) {
  NewEngine(3);
  ASSERT_TRUE(LoadGameplay());
  Frames(2);
  const Physics& physics = Physics::Current();
  std::vector<Collider*> touching;
  // Each name goes through ParseView, so a table entry the parser does not accept fails here
  // before its pose is used.
  for (std::size_t i = 0; i < VisitorLookCamera::kNamedViewCount; ++i) {
    const NamedView& v = VisitorLookCamera::kNamedViews[i];
    ViewPose pose;
    ASSERT_TRUE(VisitorLookCamera::ParseView(v.name, pose)) << v.name;
    // A count of 0 means no collider comes within 0.15 of the view point. The list filled by the
    // call serves only the failure message, which names the first collider touched.
    EXPECT_EQ(physics.OverlapSphere(pose.position, 0.15f, touching), 0)
        << v.name << " stands in " << (touching.empty() ? "" : touching.front()->object().name());
    // Made unit length so that 25 is the reach of the ray; a view needs a lookAt apart from its
    // position, or there is no direction to normalize.
    const Vec3 ahead = glm::normalize(pose.lookAt - pose.position);
    const auto hit = physics.Raycast(pose.position, ahead, 25);
    EXPECT_TRUE(hit) << v.name << " looks into nothing";
  }
}

TEST_F(ViewCamera, TheViewAskedForDrawsOverThePlayersViewWithTheFlashlight) {
  // Set before the engine and scene exist, so the request is already in place for the load and the
  // three frames after it.
  VisitorLookCamera::requestedView = "graveyard";
  NewEngine(3);
  ASSERT_TRUE(LoadGameplay());
  Frames(3);
  const Camera* player = Camera::Main();
  ASSERT_NE(player, nullptr);
  SceneObject* view = engine->scene().Find("ViewCamera");
  ASSERT_NE(view, nullptr);
  const Camera* cam = view->GetComponent<Camera>();
  ASSERT_NE(cam, nullptr);
  EXPECT_NE(cam, player) << "the player's view stays the main one";
  EXPECT_GT(cam->depth, player->depth) << "drawn over it";
  ViewPose pose;
  ASSERT_TRUE(VisitorLookCamera::ParseView("graveyard", pose));
  // The expected pose comes from the same parser, so moving the named view needs no change here;
  // the small tolerance only absorbs float rounding.
  EXPECT_LT(glm::length(view->transform().position() - pose.position), 1e-4f);
  const Light* beam = view->GetComponentInChildren<Light>();
  ASSERT_NE(beam, nullptr) << "the flashlight goes with the view";
  EXPECT_EQ(beam->type, LightType::Spot);
  EXPECT_GT(beam->range, 5);
  EXPECT_EQ(engine->scene().Find("ViewMoon"), nullptr) << "a lit scene shows as it is lit";
}

}  // namespace
}  // namespace jm::test
