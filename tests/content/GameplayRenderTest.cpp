// What the renderer is given by the built house at night: the draw calls a
// phone would make, counted by the headless renderer exactly as GL makes them.
#include "platform/core/SceneObject.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderList.h"
#include "platform/render/Renderer.h"
#include "player/PlayerCamera.h"
#include "support/GameplayFixture.h"

namespace jm::test {
namespace {

class GameplayRender : public GameplayFixture {
 protected:
  GameplayRender() : GameplayFixture("gameplay-render") {}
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

}  // namespace
}  // namespace jm::test
