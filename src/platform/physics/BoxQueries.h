#pragma once
// Closed-form queries against a box, for the cases the character and the rays
// meet all the time: the floor, walls and furniture are boxes (engine layer
// only). Bullet answers them by iterating its general convex solvers, which
// costs tens of times more. The answers match Bullet's to within its own
// tolerance: a box is its core (half extents less its margin) rounded by the
// margin, as Bullet's solvers see it for shapes that move, and a sharp box of
// the full extents for rays. Everything here is in the box's own frame: centre
// at the origin, axes along x, y and z.
#include <btBulletCollisionCommon.h>

#include <optional>

namespace jm::platform {

class BoxQueries {
 public:
  struct Hit {
    btScalar fraction = 0;      // of the motion or ray
    btVector3 normal{0, 1, 0};  // out of the box, unit
    btVector3 point{0, 0, 0};   // on the box's surface
  };
  struct Separation {
    btScalar distance = 0;      // negative when they overlap
    btVector3 normal{0, 1, 0};  // from the box towards the other shape
  };

  // The box of `o` when it can be answered here: a box shape; for upright
  // capsules only when the box's own up stays up (turned about the vertical).
  static const btBoxShape* BoxOf(const btCollisionObject& o);
  static bool KeepsUp(const btTransform& box);

  // A ray from `from` along `delta` into the box of half extents `half`; none
  // when it misses within the ray or starts inside.
  static std::optional<Hit> Ray(const btVector3& half, const btVector3& from, const btVector3& delta);

  // An upright capsule (radius `radius`, straight part 2 * `halfHeight`) at
  // `centre` against the box: the gap between their surfaces.
  static Separation Apart(const btBoxShape& box, const btVector3& centre, btScalar radius, btScalar halfHeight);
  // The same capsule moved by `delta`: where it first touches the box. As
  // Bullet's sweep: nothing when it moves away or along, a hit at once when it
  // starts within a millimetre and comes closer.
  static std::optional<Hit> Sweep(const btBoxShape& box, const btVector3& centre, const btVector3& delta,
                                  btScalar radius, btScalar halfHeight);

  // The world's ray test (same callback, same order, same results) with boxes
  // answered here.
  static void RayTest(const btCollisionWorld& world, const btVector3& from, const btVector3& to,
                      btCollisionWorld::RayResultCallback& cb);
  // The world's sweep of an upright capsule, likewise (no allowed penetration).
  static void SweepTest(const btCollisionWorld& world, const btCapsuleShape& capsule, const btVector3& from,
                        const btVector3& to, btCollisionWorld::ConvexResultCallback& cb);
  // The world's contact test of `self` (an upright capsule), likewise, except
  // that a box reports its one point only when they overlap.
  static void ContactTest(btCollisionWorld& world, btCollisionObject& self, btCollisionWorld::ContactResultCallback& cb);
};

}  // namespace jm::platform
