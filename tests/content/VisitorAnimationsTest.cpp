// A visitor's animator through a real visit: walking in, talking while its
// arrival line plays, idling and looking at the counter while it waits,
// reacting to holy water, and screaming on the way into the ruqyah room.
#include <gtest/gtest.h>

#include <cmath>

#include "content/VisitorLookRig.h"
#include "npc/VisitFixture.h"
#include "platform/anim/Animator.h"
#include "platform/nav/NavAgent.h"
#include "platform/render/Camera.h"

using namespace jm;
using namespace jm::platform;

class VisitorAnimations : public test::VisitFixture {
 protected:
  const std::string& State(NpcController* n) { return n->anim->currentStateName(); }
  // Waits up to 10 seconds for a current visitor in the Start state. A timeout gives null, which
  // the caller must check; current() is tested first because there may be no visitor yet.
  NpcController* Walker() {
    return RunUntil([&] { return current() && current()->npcData.npcState == NpcState::Start; }, 10) ? current()
                                                                                                      : nullptr;
  }
};

TEST_F(VisitorAnimations, WalksInTalksWhileItsLinePlaysThenIdlesFacingThePlayer) {
  Start(11);
  NpcController* npc = Walker();
  ASSERT_NE(npc, nullptr);
  Seconds(1.5);
  EXPECT_GT(glm::length(npc->agent->velocity()), 0.3f);
  EXPECT_EQ(State(npc), "Walk");

  ASSERT_NE(NextWaiting(), nullptr);
  const auto* rig = npc->object().GetComponent<VisitorLookRig>();
  ASSERT_TRUE(rig->talking()) << "the arrival line plays";
  // The state is polled rather than read once, as the animator may need some frames to follow the
  // rig. Talk has to be seen before the wait for the line's end below, after which only Idle is
  // expected.
  EXPECT_TRUE(RunUntil([&] { return State(npc) == "Talk"; }, 0.5));
  ASSERT_TRUE(RunUntil([&] { return !rig->talking(); }, 10));
  EXPECT_TRUE(RunUntil([&] { return State(npc) == "Idle"; }, 3));
  Seconds(1);
  // The head has turned toward the view behind the counter.
  const Camera* view = Camera::Main();
  ASSERT_NE(view, nullptr);
  // In the visitor's own space the view's x and z give the turn directly: x = 1, z = 1 is 45
  // degrees and x = 0 with positive z is straight ahead.
  const Vec3 toView = npc->transform().InverseTransformPoint(view->transform().position());
  const float wanted = glm::degrees(std::atan2(toView.x, toView.z));
  // Without this a head that never moved could pass the next check whenever the wanted angle lay
  // within 2 degrees of zero.
  EXPECT_GT(std::abs(rig->headTurn()), 3.0f);
  EXPECT_NEAR(rig->headTurn(), std::clamp(wanted, -VisitorLookRig::kMaxHeadTurn, VisitorLookRig::kMaxHeadTurn), 2.0f);
}

TEST_F(VisitorAnimations, HolyWaterHurtsOrAngersThenTheVisitorIdlesAgain) {
  Start(12);
  NpcController* npc = NextWaiting();
  ASSERT_NE(npc, nullptr);
  struct Case {
    void (NpcController::*react)();
    const char* state;
  };
  // Both reactions run on one visitor, so the wait for Idle at the end of the first round also
  // makes the second start from rest.
  for (const Case c : {Case{&NpcController::NpcHurting, "Hurt"}, Case{&NpcController::NpcAngry, "Angry"}}) {
    (npc->*c.react)();
    EXPECT_TRUE(RunUntil([&] { return State(npc) == c.state; }, 0.5)) << c.state;
    EXPECT_TRUE(RunUntil([&] { return State(npc) == "Idle"; }, 8)) << c.state;
  }
}

TEST_F(VisitorAnimations, ScreamsOnlyWhenSentIntoTheRuqyahRoom) {
  Start(13);
  struct Case {
    NpcAction verdict;
    const char* state;
  };
  // Each verdict takes the next waiting visitor. The verdict is set before ResetNpc and
  // TrySpawnNpc, and the pointer is held because the current visitor may change while this one
  // walks off.
  for (const Case c : {Case{NpcAction::Ruqyah, "Scream"}, Case{NpcAction::Quit, "Walk"}, Case{NpcAction::Grave, "Walk"}}) {
    NpcController* npc = NextWaiting();
    ASSERT_NE(npc, nullptr);
    gm().SetNpcAction(c.verdict);
    npcs().ResetNpc();
    npcs().TrySpawnNpc();
    Seconds(1);
    EXPECT_EQ(State(npc), c.state) << ToString(c.verdict);
    // The scream plays on the move: the Ruqyah visitor must be walking too, not standing still.
    EXPECT_GT(glm::length(npc->agent->velocity()), 0.3f);
    // The round ends only once this visitor's object is inactive, so the next one does not begin
    // with it still in the house.
    ASSERT_TRUE(RunUntil([&] { return !npc->object().activeSelf(); }, 40));
  }
}
