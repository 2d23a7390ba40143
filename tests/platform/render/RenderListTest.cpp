// The renderers the frame walks: whatever comes and goes, the rest keep their order.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Engine.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderList.h"

namespace jm::platform {
namespace {

TEST(RenderList, RenderersThatGoLeaveTheRestInOrderAndComeBackAtTheEnd) {
  Engine engine;
  std::vector<SceneObject*> objects;
  std::vector<MeshRenderer*> renderers;
  for (int i = 0; i < 8; ++i) {
    objects.push_back(&engine.scene().CreateObject("r"));
    renderers.push_back(&objects.back()->AddComponent<MeshRenderer>());
  }
  engine.RunFrame();
  const auto listed = [] { return RenderList<MeshRenderer>::Items(); };
  ASSERT_EQ(listed(), renderers);

  objects[1]->SetActive(false);
  engine.scene().Destroy(*objects[3]);
  objects[6]->SetActive(false);
  engine.RunFrame();
  EXPECT_EQ(listed(), (std::vector<MeshRenderer*>{renderers[0], renderers[2], renderers[4], renderers[5], renderers[7]}));

  objects[6]->SetActive(true);
  objects[1]->SetActive(true);
  objects[1]->SetActive(true);  // twice: still listed once
  EXPECT_EQ(listed(), (std::vector<MeshRenderer*>{renderers[0], renderers[2], renderers[4], renderers[5], renderers[7],
                                                  renderers[6], renderers[1]}));

  // A copy is a renderer of its own, listed when it is made active.
  SceneObject& copy = engine.scene().Instantiate(*objects[0]);
  engine.RunFrame();
  const auto all = listed();
  ASSERT_EQ(all.size(), 8u);
  EXPECT_EQ(all.front(), renderers[0]);
  EXPECT_EQ(all.back(), copy.GetComponent<MeshRenderer>());

  for (std::size_t i = 0; i < objects.size(); ++i)
    if (i != 3) engine.scene().Destroy(*objects[i]);  // the fourth is gone already
  engine.scene().Destroy(copy);
  engine.RunFrame();
  EXPECT_TRUE(listed().empty());
}

}  // namespace
}  // namespace jm::platform
