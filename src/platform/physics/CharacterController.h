#pragma once
// An upright capsule moved by the game rather than by forces: Move sweeps it
// through the world, sliding along what it touches (at most maxSlides times a
// pass), climbing steps up to stepOffset and slopes up to slopeLimit, and
// reports what it touched. Standing still on the ground with nothing near it
// changed costs one look at its surroundings instead. With a step offset a move is a walk across (after
// lifting by the offset) then a fall back down; without, one slide of the whole
// motion. Its body
// is kinematic, so dynamic bodies bump into it and volumes see it. Disabling the
// component takes its collider out of the world (to teleport it, say); Move then
// does nothing.
#include <cstdint>

#include "platform/physics/Collider.h"

namespace jm::platform {

class CharacterController : public CloneableComponent<CharacterController, Collider> {
 public:
  enum Flags : std::uint8_t { kNone = 0, kSides = 1, kAbove = 2, kBelow = 4 };
  struct Def {
    float radius = 0.4f;
    float height = 1.8f;  // total, caps included
    Vec3 center{0, 0, 0};
    float stepOffset = 0.3f;
    float slopeLimit = 45.0f;  // degrees from up that still count as floor
    float skinWidth = 0.02f;
    int maxSlides = 4;
  };
  CharacterController() = default;
  explicit CharacterController(const Def& def);

  const Def& def() const { return def_; }
  // Moves by `motion` (world metres) now; returns the Flags of what it touched.
  std::uint8_t Move(const Vec3& motion);
  bool isGrounded() const { return (flags_ & kBelow) != 0; }
  std::uint8_t collisionFlags() const { return flags_; }
  // Actual displacement of the last Move divided by the frame time.
  const Vec3& velocity() const { return velocity_; }
  const Vec3& groundNormal() const { return groundNormal_; }

  std::string_view shapeName() const override { return "CharacterController"; }
  void AppendTriangles(std::vector<Vec3>& vertices, std::vector<int>& indices) const override;

 protected:
  std::unique_ptr<btCollisionShape> MakeShape(const Vec3& scale) const override;
  BodyKind DecideKind() const override { return BodyKind::Character; }

 private:
  struct Hit {
    Vec3 normal{0, 1, 0};
    Vec3 point{0, 0, 0};
    float distance = 0;
    const Collider* collider = nullptr;
  };
  bool StandsOnEdge(const Hit& hit, const Vec3& centre, float floorCos) const;
  bool Sweep(const Vec3& from, const Vec3& dir, float distance, Hit& hit) const;
  // Walk: across (steep slopes act as walls); Fall: down or up (stops on floor);
  // Both: the whole motion, floors and walls alike slid along.
  enum class Pass : std::uint8_t { Walk, Fall, Both };
  Vec3 Slide(Vec3 pos, Vec3 move, Pass pass);
  Vec3 StepUp(const Vec3& pos, float& lifted) const;
  Vec3 Recover(Vec3 pos) const;
  void Place(const Vec3& centre);
  // Standing still on the ground where nothing near has changed since the
  // last Move found it resting: that Move's outcome again, unswept.
  bool StillResting(const Vec3& start, const Vec3& motion) const;

  Def def_;
  // What the last Move touched.
  Fresh<std::uint8_t> flags_ = kNone;
  Fresh<Vec3> velocity_{Vec3(0, 0, 0)};
  Fresh<Vec3> groundNormal_{Vec3(0, 1, 0)};
  Fresh<bool> warnedDisabled_ = false;
  Fresh<std::uint64_t> restStamp_ = 0;  // the world's change stamp when a Move last left it resting; 0: it did not
  Fresh<Vec3> restCentre_{Vec3(0, 0, 0)};
  Fresh<const Collider*> ground_ = nullptr;  // what the last Move stood on
};

}  // namespace jm::platform
