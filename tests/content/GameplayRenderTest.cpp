// What the renderer is given by the built house at night: the draw calls a
// phone would make, counted by the headless renderer exactly as GL makes them,
// and the moon drawn over the yard and the graveyard.
#include "content/VisitorLookCamera.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderList.h"
#include "platform/render/Renderer.h"
#include "platform/render/RenderFixture.h"
#include "player/PlayerCamera.h"
#include "support/GameplayFixture.h"

namespace jm::test {
namespace {

class GameplayRender : public GameplayFixture {
 protected:
  GameplayRender() : GameplayFixture("gameplay-render") {}
  ~GameplayRender() override {
    engine.reset();
    VisitorLookCamera::requestedView.reset();
  }
};

TEST_F(GameplayRender, EveryWayThePlayerLooksCostsFewerThan150DrawCalls) {
  NewEngine(3);
  platform::Renderer& renderer = engine->AddService<platform::Renderer>(nullptr);
  ASSERT_TRUE(LoadGameplay());
  Frames(5);
  auto* view = engine->scene().FindComponent<PlayerCamera>();
  ASSERT_NE(view, nullptr);
  for (float yaw = 0; yaw < 360; yaw += 45)
    for (float pitch : {-30.0f, 0.0f, 30.0f}) {
      view->SetManualRotation(pitch, yaw);
      engine->RunFrame();
      const platform::RenderStats& s = renderer.stats();
      EXPECT_GT(s.meshDraws, 0) << "yaw " << yaw << " pitch " << pitch;
      EXPECT_LT(s.drawCalls, 150) << "yaw " << yaw << " pitch " << pitch;
      EXPECT_GT(s.staticBatches, 0);
    }
}

// The static world's meshes, and how many of them have made their triangles.
struct MadeCount {
  int statics = 0, made = 0;
};
MadeCount StaticMeshesMade() {
  MadeCount c;
  for (platform::MeshRenderer* r : platform::RenderList<platform::MeshRenderer>::Items())
    if (r->isStatic() && r->mesh()) {
      ++c.statics;
      c.made += r->mesh()->made() ? 1 : 0;
    }
  return c;
}

TEST_F(GameplayRender, AStartNobodySeesMakesNoWorldMeshesAndTheFirstCountedFrameMakesThemAll) {
  NewEngine(3);
  platform::Renderer& renderer = engine->AddService<platform::Renderer>(nullptr);
  renderer.SetIdleWhenHeadless(true);
  ASSERT_TRUE(LoadGameplay());
  Frames(5);
  const MadeCount idle = StaticMeshesMade();
  ASSERT_GT(idle.statics, 100);
  EXPECT_LT(idle.made, idle.statics / 20) << "of " << idle.statics << " static meshes";

  renderer.SetIdleWhenHeadless(false);
  engine->RunFrame();
  const MadeCount counted = StaticMeshesMade();
  EXPECT_EQ(counted.made, counted.statics);
  EXPECT_GT(renderer.stats().staticBatches, 0);
}

// From the back yard, the graveyard gate and inside the graveyard the moon
// hangs in the open sky, nothing of the world in front of it, at the bearing
// the moonlight's shadows fall away from.
TEST_F(GameplayRender, TheMoonHangsClearInTheSkyOfTheYardTheGateAndTheGraveyard) {
#if defined(__SANITIZE_ADDRESS__)
  __lsan_do_leak_check();  // as in RenderTest: GL's worker threads and the exit-time leak check
#endif
  constexpr int kW = 320, kH = 180;
  TestGlWindow window(kW, kH);
  platform::Window::SetCurrent(&window);
  for (const char* name : {"well", "gate", "graveyard"}) {
    SCOPED_TRACE(name);
    engine.reset();
    VisitorLookCamera::requestedView = name;
    NewEngine(3);
    platform::Renderer& renderer = engine->AddService<platform::Renderer>(&window);
    renderer.SetHeadlessSize(kW, kH);
    renderer.SetCaptureFrames(true);
    ASSERT_TRUE(LoadGameplay());
    Frames(3);
    const platform::SceneObject* view = engine->scene().Find("ViewCamera");
    const platform::Light* moon = renderer.settings().sun.get();
    ASSERT_TRUE(view && moon);
    const platform::Vec3 light = glm::normalize(moon->transform().forward());
    const platform::Vec3 disc = platform::MoonDiscDirection(renderer.settings(), light);
    EXPECT_GT(glm::dot(glm::normalize(platform::Vec2(disc.x, disc.z)), -glm::normalize(platform::Vec2(light.x, light.z))),
              0.9999f)
        << "the shadows fall away from the disc";
    EXPECT_GT(disc.y, 0.02f) << "over the horizon";
    const platform::Vec3 at = view->transform().position() + disc * 100.0f;
    const platform::Vec3 v = view->GetComponent<platform::Camera>()->WorldToViewport(at, float(kW) / float(kH));
    const platform::Vec2 onScreen{v.x, 1 - v.y};
    ASSERT_GT(onScreen.x, 0.05f);
    ASSERT_LT(onScreen.x, 0.95f);
    ASSERT_GT(onScreen.y, 0.1f) << "clear of the top edge and its labels";
    ASSERT_LT(onScreen.y, 0.5f) << "in the sky";
    const auto& img = renderer.capturedFrame();
    const Rgb glow = Mean(img, onScreen.x - 0.006f, onScreen.y - 0.01f, onScreen.x + 0.006f, onScreen.y + 0.01f);
    EXPECT_GT(glow.Luma(), 0.55f) << "the disc is drawn there, nothing in front of it";
  }
  engine.reset();
  platform::Window::SetCurrent(nullptr);
}

}  // namespace
}  // namespace jm::test
