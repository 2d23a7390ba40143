#pragma once
// The visitors' skeleton and their animator controller. A visitor's model is a
// tree of joint objects (hips, legs, torso, arms, neck, head, mouth) holding its
// look parts; the clips turn those joints as functions of normalised time.
//
// Parameters: the five the visitor's code sets ("TriggerWalking", "IsWalk",
// "TriggerTalking", "TriggerHurting", "TriggerAngry") and two the look rig sets
// each frame: "IsTalk" while one of its lines plays and "IsScream" while it is
// being taken into the ruqyah room.
#include <memory>

#include "platform/core/Math.h"

namespace jm::platform {
class AnimatorController;
}

namespace jm {

// Joint rest places, metres, in the parent joint's space (feet at the origin,
// facing +Z, +X to the visitor's left as the viewer faces it).
struct VisitorJoints {
  static constexpr platform::Vec3 kHips{0, 0.92f, 0};
  static constexpr platform::Vec3 kLegL{0.095f, -0.02f, 0};  // in the hips
  static constexpr platform::Vec3 kFoot{0, -0.86f, 0};       // in a leg
  static constexpr platform::Vec3 kTorso{0, 0.02f, 0};       // in the hips
  static constexpr platform::Vec3 kArmL{0.2f, 0.5f, 0};      // shoulder, in the torso, at the chest's side
  static constexpr platform::Vec3 kNeck{0, 0.56f, 0};        // in the torso
  static constexpr platform::Vec3 kMouth{0, 0.128f, 0.104f}; // in the head (the neck's child at its origin)
  static platform::Vec3 Mirror(const platform::Vec3& v) { return {-v.x, v.y, v.z}; }
};

// One controller shared by every visitor (the woman's model is the man's scaled).
std::shared_ptr<const platform::AnimatorController> VisitorAnimatorController();

}  // namespace jm
