#include "content/VisitorAnimations.h"

#include <cmath>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/Pose.h"

namespace jm {

using namespace jm::platform;

namespace {

constexpr float kTau = 6.2831853f;
using J = VisitorJoints;

// Turns, in degrees, about the joint's own axes: pitch about X (a positive
// pitch leans the torso or head forward, or swings a hanging limb forward),
// yaw about Y, roll about Z.
Quat Turn(float pitch, float yaw = 0, float roll = 0) {
  // A turn of 0 about an axis is no turn: most joints turn about one axis only.
  Quat q = glm::angleAxis(glm::radians(pitch), Vec3(1, 0, 0));
  if (yaw != 0) q = glm::angleAxis(glm::radians(yaw), Vec3(0, 1, 0)) * q;
  if (roll != 0) q = q * glm::angleAxis(glm::radians(roll), Vec3(0, 0, 1));
  return q;
}

// A limb hangs down its joint, so a forward swing is a negative turn about X.
Quat Swing(float forward, float out = 0) { return Turn(-forward, 0, out); }

// Every clip writes every joint: a joint a clip leaves out would keep the
// last state's turn.
struct Body {
  float bob = 0;                      // hips up/down
  float hipsYaw = 0;                  // hips twist in a stride
  float lean = 0, twist = 0, tilt = 0;  // torso
  float nod = 0, turn = 0, cock = 0;  // head
  float armL = 0, armR = 0, armOutL = 0, armOutR = 0;
  float legL = 0, legR = 0;
  float mouth = 0;  // 0 shut .. 1 wide open
};

void Write(Pose& p, const Body& b) {
  p.Set("Hips", J::kHips + Vec3(0, b.bob, 0), Turn(0, b.hipsYaw));
  p.Set("LegL", J::kLegL, Swing(b.legL));
  p.Set("LegR", J::Mirror(J::kLegL), Swing(b.legR));
  p.Set("Torso", J::kTorso, Turn(b.lean, b.twist, b.tilt));
  p.Set("ArmL", J::kArmL, Swing(b.armL, b.armOutL + 4));
  p.Set("ArmR", J::Mirror(J::kArmL), Swing(b.armR, -b.armOutR - 4));
  p.Set("Head", Vec3(0), Turn(b.nod, b.turn, b.cock));
  p.Set("Mulut", J::kMouth + Vec3(0, -0.012f * b.mouth, 0.002f * b.mouth), Turn(8 * b.mouth));
}

AnimationClip::Sampler Sampler(Body (*f)(float)) {
  return [f](float t, Pose& p) { Write(p, f(t)); };
}

// Breathing, a weight shift and a slow glance about; the look rig turns the
// neck toward the player on top of this.
Body Idle(float t) {
  Body b;
  const float breath = std::sin(kTau * 2 * t);  // two breaths in the 5 s loop
  b.bob = 0.004f * breath;
  b.lean = 1.2f * breath;
  b.tilt = 1.5f * std::sin(kTau * t);
  b.armL = b.armR = 2 + 1.5f * breath;
  b.turn = 10 * std::sin(kTau * t + 1);
  b.nod = 2 + 2 * std::sin(kTau * 3 * t);
  return b;
}

// One stride per leg in the 1 s loop; arms swing against the legs.
Body Walk(float t) {
  Body b;
  const float s = std::sin(kTau * t);
  b.legL = 22 * s;
  b.legR = -22 * s;
  b.armL = -22 * s;
  b.armR = 22 * s;
  b.bob = 0.025f * std::abs(std::cos(kTau * t)) - 0.015f;
  b.hipsYaw = 6 * s;
  b.twist = -9 * s;
  b.lean = 4;
  b.tilt = 1.5f * s;
  return b;
}

// The mouth opens and shuts on uneven syllables; small gestures with the head and one hand.
Body Talk(float t) {
  Body b = Idle(t * 0.25f);
  const float syllables = std::sin(kTau * 3 * t) * 0.6f + std::sin(kTau * 5 * t + 1) * 0.4f;
  b.mouth = 0.5f + 0.5f * syllables;
  b.nod = 3 * std::sin(kTau * 2 * t);
  b.cock = 3 * std::sin(kTau * t);
  b.armR = 25 + 10 * std::sin(kTau * t);
  b.armOutR = 8;
  return b;
}

// Holy water burns: a flinch back, hands up to the face, then a slow recovery.
Body Hurt(float t) {
  Body b;
  const float hit = t < 0.15f ? t / 0.15f : std::max(0.0f, 1 - (t - 0.15f) / 0.85f);
  const float shake = std::sin(kTau * 9 * t) * hit;
  b.lean = -14 * hit;
  b.nod = 18 * hit + 3 * shake;
  b.armL = b.armR = 105 * hit;
  b.armOutL = b.armOutR = -12 * hit;
  b.legL = 6 * hit;
  b.bob = -0.04f * hit;
  b.mouth = hit;
  b.tilt = 4 * shake;
  return b;
}

// Offended: a step forward into the lean, fists down and out, a shake of the head.
Body Angry(float t) {
  Body b;
  const float on = std::min(1.0f, t / 0.15f) * std::min(1.0f, (1 - t) / 0.2f + 0.0f);
  b.lean = 10 * on;
  b.armL = b.armR = -12 * on;
  b.armOutL = b.armOutR = 22 * on;
  b.turn = 16 * std::sin(kTau * 3 * t) * on;
  b.nod = -6 * on;
  b.mouth = 0.6f * on;
  b.legL = 12 * on;
  return b;
}

// Dragged into the ruqyah room: head thrown back, arms flailing, mouth wide, a stumbling walk.
Body Scream(float t) {
  Body b = Walk(t);
  b.legL *= 0.6f;
  b.legR *= 0.6f;
  b.nod = -25 + 5 * std::sin(kTau * 4 * t);
  b.lean = -6;
  b.armL = 140 + 25 * std::sin(kTau * 2 * t);
  b.armR = 130 + 25 * std::sin(kTau * 2 * t + 2);
  b.armOutL = b.armOutR = 20;
  b.mouth = 1;
  b.tilt = 6 * std::sin(kTau * 3 * t);
  return b;
}

std::shared_ptr<const AnimationClip> Clip(const char* name, float seconds, bool loop, Body (*f)(float)) {
  return std::make_shared<AnimationClip>(name, seconds, loop, Sampler(f));
}

}  // namespace

std::shared_ptr<const AnimatorController> VisitorAnimatorController() {
  auto c = std::make_shared<AnimatorController>();
  c->AddTrigger("TriggerWalking").AddBool("IsWalk").AddTrigger("TriggerTalking");
  c->AddTrigger("TriggerHurting").AddTrigger("TriggerAngry");
  c->AddBool("IsTalk").AddBool("IsScream");
  c->AddState({"Idle", Clip("Idle", 5, true, Idle)});
  c->AddState({"Walk", Clip("Walk", 1, true, Walk)});
  c->AddState({"Talk", Clip("Talk", 1.5f, true, Talk)});
  c->AddState({"Hurt", Clip("Hurt", 1.2f, false, Hurt)});
  c->AddState({"Angry", Clip("Angry", 1.2f, false, Angry)});
  c->AddState({"Scream", Clip("Scream", 0.8f, true, Scream)});

  using T = AnimatorController::Test;
  // First match wins: the scream, then the reactions, then walking and talking.
  c->AddTransition({"", "Scream", {{"IsScream", T::IsTrue}}});
  c->AddTransition({"", "Hurt", {{"TriggerHurting", T::Trigger}}});
  c->AddTransition({"", "Angry", {{"TriggerAngry", T::Trigger}}});
  c->AddTransition({"", "Walk", {{"TriggerWalking", T::Trigger}}});
  c->AddTransition({"Idle", "Walk", {{"IsWalk", T::IsTrue}}});
  c->AddTransition({"Talk", "Walk", {{"IsWalk", T::IsTrue}}});
  c->AddTransition({"Walk", "Idle", {{"IsWalk", T::IsFalse}}});
  c->AddTransition({"Scream", "Idle", {{"IsScream", T::IsFalse}}});
  c->AddTransition({"Idle", "Talk", {{"TriggerTalking", T::Trigger}}});
  c->AddTransition({"Idle", "Talk", {{"IsTalk", T::IsTrue}}});
  // Talking goes on while the line plays, ending on a whole syllable cycle.
  c->AddTransition({"Talk", "Idle", {{"IsTalk", T::IsFalse}}, true, 1.0f, 0.25f});
  for (const char* reaction : {"Hurt", "Angry"}) {
    c->AddTransition({reaction, "Walk", {{"IsWalk", T::IsTrue}}, true, 1.0f});
    c->AddTransition({reaction, "Idle", {}, true, 1.0f, 0.3f});
  }
  return c;
}

}  // namespace jm
