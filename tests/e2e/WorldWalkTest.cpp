// The furnished world walked by the real player (scripted input, real physics,
// headless): through every doorway and gate of the house, the yard and the
// graveyard without getting stuck, and along and against the fence round the
// place without getting out or falling off the ground.
#include <fmt/format.h>

#include "content/GraveyardProps.h"
#include "content/HouseBuilder.h"
#include "platform/core/Clock.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/physics/CharacterController.h"
#include "platform/render/Camera.h"
#include "player/Player.h"
#include "player/PlayerCamera.h"
#include "support/GameplayFixture.h"
#include "support/RouteScript.h"

namespace jm::test {
namespace {

using namespace jm::platform;

class WorldWalk : public GameplayFixture {
 protected:
  WorldWalk() : GameplayFixture("world-walk") {
    NewEngine(11);
    input = &engine->AddService<Input>();
    EXPECT_TRUE(LoadGameplay());
    Frames(2);
  }
  Player& player() const { return *Player::player; }
  Vec3 Feet() const { return player().transform().position(); }
  float Yaw() const { return player().mainCam->object().GetComponent<PlayerCamera>()->rotationY; }
  void PlacePlayer(const Vec3& at) {
    CharacterController* cc = player().charControl.get();
    cc->SetEnabled(false);
    player().transform().SetPosition(at);
    cc->SetEnabled(true);
    Frames(2);
  }
  void Play(const std::string& script) {
    std::string error;
    auto parsed = ScriptedInput::Parse(script, "walk", [&](std::string_view n) { return input->FindAction(n); }, error);
    ASSERT_TRUE(parsed) << error;
    input->SetScript(std::move(*parsed));
  }
  // Walks the legs one after another from where the player stands; after each
  // leg the feet must stand at its end, and never below the ground.
  void Walk(const std::vector<std::pair<const char*, Vec3>>& legs) {
    RouteScript route(Feet(), Yaw(), Time::frameCount() + 1);
    std::vector<std::uint64_t> ends;
    for (const auto& [name, to] : legs) {
      route.WalkTo(to);
      ends.push_back(route.endFrame());
    }
    Play(route.text());
    float lowest = Feet().y;
    for (std::size_t i = 0; i < legs.size(); ++i) {
      while (Time::frameCount() < ends[i]) {
        engine->RunFrame();
        lowest = std::min(lowest, Feet().y);
      }
      const Vec3 d = Feet() - legs[i].second;
      EXPECT_LT(glm::length(Vec2(d.x, d.z)), 0.4f)
          << legs[i].first << ": stuck at (" << Feet().x << ", " << Feet().z << ")";
    }
    EXPECT_GT(lowest, -0.1f) << "the player sank through the ground";
  }
  // Walks from `from` straight toward `far` (well beyond the fence) for `seconds`:
  // the fence stops the player inside the world, on the ground.
  void Push(const Vec3& from, const Vec3& far, float seconds) {
    PlacePlayer(from);
    RouteScript route(Feet(), Yaw(), Time::frameCount() + 1);
    const Vec3 d = glm::normalize(far - from);
    route.WalkTo(from + d * (seconds * kWalk));
    Play(route.text());
    while (Time::frameCount() < route.endFrame()) engine->RunFrame();
    const Vec3 at = Feet();
    EXPECT_GT(at.x, GraveyardProps::kWest) << "out of the west side from (" << from.x << ", " << from.z << ")";
    EXPECT_LT(at.x, GraveyardProps::kEast) << "out of the east side from (" << from.x << ", " << from.z << ")";
    EXPECT_GT(at.z, GraveyardProps::kSouth) << "out of the south side from (" << from.x << ", " << from.z << ")";
    EXPECT_LT(at.z, GraveyardProps::kNorth) << "out of the north side from (" << from.x << ", " << from.z << ")";
    EXPECT_NEAR(at.y, 0, 0.1f) << "standing on the ground";
  }

  Input* input = nullptr;
};

TEST_F(WorldWalk, ThroughEveryDoorwayAndGateWithoutGettingStuck) {
  Walk({{"to the bedroom door", {1.9f, 0, -11}},
        {"through it to the hallway", {0, 0, -11}},
        {"up the hallway", {0, 0, -6.6f}},
        {"into the tool room", {-2.0f, 0, -6.6f}},
        {"out of the tool room", {0, 0, -6.6f}},
        {"through the back door", {0, 0, -13.2f}},
        {"across the yard", {-3.5f, 0, -13.5f}},
        {"onto the side path", {-5.75f, 0, -11}},
        {"to the store room's far door", {-5.75f, 0, -1.15f}},
        {"into the store room", {-3.6f, 0, -1.15f}},
        {"back out", {-5.75f, 0, -1.15f}},
        {"to the graveyard gate", {-5.75f, 0, 3}},
        {"through the gate", {-9.2f, 0, 3}},
        {"along the graveyard path", {-16.5f, 0, 3}},
        {"back to the gate", {-8.0f, 0, 3}},
        {"out of the gate", {-5.75f, 0, 3}},
        {"round the house's corner", {-5.75f, 0, 6.8f}},
        {"to the front door", {0, 0, 6.8f}},
        {"through the front door", {0, 0, 3.4f}},
        {"to the ruqyah room's door", {4.2f, 0, 1.5f}},
        {"into the ruqyah room", {6.8f, 0, 1.5f}},
        {"back to the front room", {3.8f, 0, 2.0f}},
        {"to the front door", {0, 0, 3.4f}},
        {"out of the front door", {0, 0, 6.8f}},
        {"round to the east", {12.0f, 0, 6.8f}},
        {"down the east side", {12.0f, 0, -8.0f}}});
}

TEST_F(WorldWalk, TheFenceRoundThePlaceHoldsThePlayerInOnEverySide) {
  struct Case {
    Vec3 from, far;
  };
  const Case cases[] = {
      {{0, 0, 10}, {0, 0, 40}},       {{-12, 0, 14}, {-12, 0, 40}},  {{10, 0, 10}, {40, 0, 10}},
      {{10, 0, -15}, {40, 0, -15}},   {{8, 0, -10}, {8, 0, -40}},    {{0, 0, -18}, {0, 0, -40}},
      {{-4, 0, -20}, {-40, 0, -20}},  {{-12, 0, -3}, {-40, 0, -3}},  {{-15, 0, -3}, {-15, 0, -40}},
      {{-16, 0, 12}, {-40, 0, 40}},   {{-6, 0, 8}, {-40, 0, 8}}};
  for (const Case& c : cases) Push(c.from, c.far, 6);
  // And along the fence's inside, end to end, nothing on it catches the player.
  PlacePlayer({GraveyardProps::kWest + 1.2f, 0, GraveyardProps::kNorth - 1.2f});
  Walk({{"along the north fence", {GraveyardProps::kEast - 1.2f, 0, GraveyardProps::kNorth - 1.2f}},
        {"down the east fence", {GraveyardProps::kEast - 1.2f, 0, -10}}});
}

}  // namespace
}  // namespace jm::test
