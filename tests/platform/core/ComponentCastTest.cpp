// Component look-ups answer as dynamic_cast would, whichever types were asked
// about before: the remembered answers belong to a component's own type.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"

using namespace jm::platform;

namespace {

struct Clickable {
  virtual ~Clickable() = default;
  int clicks = 0;
};
struct Lamp : Component {};
struct Flicker : Lamp {};                   // a Lamp by its base
struct Switch : Component, Clickable {};    // a Clickable at an offset
struct Dial final : Switch {};

}  // namespace

TEST(ComponentCast, LookUpsAnswerAsTheCastWouldInAnyOrder) {
  Engine engine;
  Scene& scene = engine.scene();
  SceneObject& lamp = scene.CreateObject("lamp");
  Lamp& plain = lamp.AddComponent<Lamp>();
  SceneObject& flicker = scene.CreateObject("flicker");
  Flicker& flickering = flicker.AddComponent<Flicker>();
  SceneObject& board = scene.CreateObject("board");
  Switch& sw = board.AddComponent<Switch>();
  Dial& dial = board.AddComponent<Dial>();
  // Asked round and round, so that each answer is also asked once it is remembered.
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    EXPECT_EQ(lamp.GetComponent<Lamp>(), &plain);
    EXPECT_EQ(lamp.GetComponent<Flicker>(), nullptr);
    EXPECT_EQ(flicker.GetComponent<Lamp>(), &flickering);
    EXPECT_EQ(flicker.GetComponent<Flicker>(), &flickering);
    EXPECT_EQ(flicker.GetComponent<Clickable>(), nullptr);
    EXPECT_EQ(board.GetComponent<Lamp>(), nullptr);
    EXPECT_EQ(board.GetComponent<Clickable>(), static_cast<Clickable*>(&sw));
    EXPECT_EQ(board.GetComponent<Dial>(), &dial);
    std::vector<Clickable*> clickables;
    board.GetComponents(clickables);
    EXPECT_EQ(clickables, (std::vector<Clickable*>{&sw, &dial}));
    std::vector<Lamp*> lamps;
    scene.FindComponents(lamps);
    EXPECT_EQ(lamps, (std::vector<Lamp*>{&plain, &flickering}));
    EXPECT_EQ(scene.FindComponent<Dial>(), &dial);
  }
  board.GetComponent<Clickable>()->clicks = 2;  // the pointer is the Clickable part itself
  EXPECT_EQ(sw.clicks, 2);
}
