/*
 * Drives an Animator through whole engine frames and checks when it changes state, how a
 * cross-fade blends two poses and how root motion moves the body. The tests set a parameter, run
 * frames, then read the state name or the transforms of the body and its arm. A frame is 1/60 s,
 * so frame counts stand for times: 30 frames are 0.5 s. A state change comes with a frame, not
 * with the setter, so at least one frame has to run between the two.
 */
#include <gtest/gtest.h>

#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "support/LogCapture.h"

namespace jm::test {
namespace {

using namespace jm::platform;

// Idle holds the arm down; Wave swings it 0..90 degrees over 0.5 s and returns
// to Idle; Walk (while "Walking") swings it back and moves the body forward.
std::shared_ptr<AnimatorController> MakeController() {
  auto arm = [](float degrees) { return glm::angleAxis(glm::radians(degrees), Vec3(1, 0, 0)); };
  auto idle = std::make_shared<AnimationClip>("Idle", 1.0f, true, [=](float, Pose& p) { p.Set("ArmL", {0, 1, 0}, arm(0)); });
  // Here t is the share of the clip that has played, not seconds: 0.05 s into this 0.5 s clip it
  // is 0.1, which puts the arm at 9 degrees.
  auto wave = std::make_shared<AnimationClip>("Wave", 0.5f, false,
                                              [=](float t, Pose& p) { p.Set("ArmL", {0, 1, 0}, arm(90 * t)); });
  auto walk = std::make_shared<AnimationClip>(
      "Walk", 1.0f, true, [=](float, Pose& p) { p.Set("ArmL", {0, 1.2f, 0}, arm(-30)); }, Vec3(0, 0, 1.5f));
  auto c = std::make_shared<AnimatorController>();
  c->AddTrigger("Wave").AddBool("Walking");
  c->AddState({"Idle", idle}).AddState({"Wave", wave}).AddState({"Walk", walk});
  // With no fade the arm shows the pure Wave pose from the first frame, so its angle can be worked
  // out from the frame count.
  c->AddTransition({.from = "Idle", .to = "Wave", .conditions = {{"Wave"}}, .fadeSeconds = 0});
  // No condition here: the end of the clip alone starts the return, and the 0.1 s fade then lasts
  // about six frames.
  c->AddTransition({.from = "Wave", .to = "Idle", .hasExitTime = true, .exitTime = 1, .fadeSeconds = 0.1f});
  c->AddTransition({.from = "Idle", .to = "Walk", .conditions = {{"Walking", AnimatorController::Test::IsTrue}}});
  c->AddTransition({.from = "Walk", .to = "Idle", .conditions = {{"Walking", AnimatorController::Test::IsFalse}}});
  return c;
}

class AnimatorTest : public ::testing::Test {
 protected:
  AnimatorTest() {
    SceneObject& body = engine.scene().CreateObject("Visitor");
    SceneObject& torso = engine.scene().CreateObject("Torso", &body);
    arm = &engine.scene().CreateObject("ArmL", &torso);
    animator = &body.AddComponent<Animator>(MakeController(), true);
  }
  // Runs frames and counts how many times the animator entered `state`.
  int Entries(const std::string& state, int frames) {
    // Compares the name after each frame with the one before, so staying in the state adds
    // nothing, and neither does being in it already at the start.
    int n = 0;
    std::string last = animator->currentStateName();
    for (int i = 0; i < frames; ++i) {
      engine.RunFrame();
      if (animator->currentStateName() != last && animator->currentStateName() == state) ++n;
      last = animator->currentStateName();
    }
    return n;
  }
  // The angle has no sign: Walk's -30 degrees would read as 30.
  float ArmDegrees() const { return glm::degrees(glm::angle(arm->transform().localRotation())); }
  Engine engine{EngineConfig{.seed = 1}};
  SceneObject* arm;
  Animator* animator;
};

TEST_F(AnimatorTest, TriggerFiresOnceAndIsUsedUp) {
  engine.RunFrame();
  EXPECT_EQ(animator->currentStateName(), "Idle");
  animator->SetTrigger("Wave");
  EXPECT_EQ(Entries("Wave", 1), 1);
  engine.RunFrame();
  engine.RunFrame();
  // Three frames have played, the one that entered Wave included: 0.05 s of 0.5 s gives 9 degrees.
  // A frame is worth 3 degrees, so a tolerance of 1 notices a single frame gained or lost.
  EXPECT_NEAR(ArmDegrees(), 90.0f * 3 / 30, 1.0f);  // the part follows the clip
  // Two seconds are enough for the wave to end and fade out, and for a trigger that was still set
  // to start it again.
  EXPECT_EQ(Entries("Wave", 120), 0);
  EXPECT_EQ(animator->currentStateName(), "Idle");
  EXPECT_NEAR(ArmDegrees(), 0, 0.5f);
  // A trigger reset before it is seen never fires.
  animator->SetTrigger("Wave");
  animator->ResetTrigger("Wave");
  EXPECT_EQ(Entries("Wave", 30), 0);
}

TEST_F(AnimatorTest, ExitTimeReturnsWithACrossFade) {
  animator->SetTrigger("Wave");
  engine.RunFrame();
  for (int i = 0; i < 30; ++i) engine.RunFrame();  // 0.5 s: the wave ends and the fade begins
  // The target state is the current one as soon as the fade begins, while the pose is still a
  // blend of both.
  EXPECT_EQ(animator->currentStateName(), "Idle");
  EXPECT_TRUE(animator->IsInTransition());
  const float midFade = ArmDegrees();
  // The blend lies between Wave's 90 degrees and Idle's 0: near 90 it would not have begun, near 0
  // it would have jumped.
  EXPECT_GT(midFade, 10.0f);
  EXPECT_LT(midFade, 85.0f);
  // Ten frames are 0.167 s, longer than the 0.1 s fade.
  for (int i = 0; i < 10; ++i) engine.RunFrame();
  EXPECT_FALSE(animator->IsInTransition());
  EXPECT_NEAR(ArmDegrees(), 0, 0.5f);
}

TEST_F(AnimatorTest, BoolHoldsItsStateWhileSetAndDrivesRootMotion) {
  animator->SetBool("Walking", true);
  EXPECT_TRUE(animator->GetBool("Walking"));
  // Unlike a trigger, a bool is not used up by its transition, so Walk is entered once and kept
  // for all 120 frames.
  EXPECT_EQ(Entries("Walk", 120), 1);
  EXPECT_EQ(animator->currentStateName(), "Walk");
  EXPECT_NEAR(animator->object().transform().position().z, 1.5f * 2, 0.1f);  // two seconds at 1.5 m/s
  EXPECT_NEAR(arm->transform().localPosition().y, 1.2f, 1e-4f);
  animator->SetBool("Walking", false);
  EXPECT_EQ(Entries("Idle", 60), 1);
  // Taken a second after the bool was cleared, when the fade out of Walk no longer adds any
  // motion.
  const float z = animator->object().transform().position().z;
  engine.RunFrame();
  EXPECT_NEAR(animator->object().transform().position().z, z, 1e-4f);  // idle has no root motion
}

TEST_F(AnimatorTest, UnknownNamesAreLoggedOnceAndIgnored) {
  LogCapture log;
  animator->SetTrigger("Dance");
  animator->SetTrigger("Dance");
  animator->SetBool("Wave", true);  // a trigger, not a bool
  EXPECT_EQ(log.Count("no trigger parameter 'Dance'"), 1);
  EXPECT_EQ(log.Count("no bool parameter 'Wave'"), 1);
  animator->Play("Fly");
  EXPECT_TRUE(log.Contains("no state 'Fly'"));
  // A bare controller with no Animator: the bad link is refused while it is being added, so no
  // frame is needed.
  AnimatorController c;
  c.AddState({"Idle", nullptr});
  c.AddTransition({.from = "Idle", .to = "Nowhere", .hasExitTime = true});
  EXPECT_TRUE(log.Contains("names an unknown state"));
  EXPECT_TRUE(c.links().empty());
  // Setting the trigger's name as a bool must not have fired the trigger by another way.
  EXPECT_EQ(Entries("Wave", 10), 0);
}

}  // namespace
}  // namespace jm::test
