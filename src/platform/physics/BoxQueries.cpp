/*
 * Answers rays, upright capsule sweeps and overlap tests against boxes with direct arithmetic, and
 * hands other shapes to Bullet. RayTest, SweepTest and ContactTest each start a walk over the
 * broadphase. For a candidate the caller's callback accepts, the walk moves the query into the
 * box's frame, solves it there and turns the answer back to the world. The capsule cases become a
 * point against a taller, rounded box, which PointApart and MovingSphere solve. In rays and sweeps
 * both routes share the callback's closest fraction, so a near hit from either rules out farther
 * ones.
 */
#include "platform/physics/BoxQueries.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace jm::platform {

namespace {

// Infinity loses every std::min against a real hit and fails t <= len, so a miss needs no flag of
// its own.
constexpr btScalar kNone = std::numeric_limits<btScalar>::infinity();
// Bullet's sweep stops within this distance and counts it as touching.
constexpr btScalar kTouch = 0.001f;

btVector3 Clamp(const btVector3& p, const btVector3& half) {
  return {std::clamp(p.x(), -half.x(), half.x()), std::clamp(p.y(), -half.y(), half.y()),
          std::clamp(p.z(), -half.z(), half.z())};
}

// A point against a box rounded by `round`: distance between the surfaces and
// the way out.
BoxQueries::Separation PointApart(const btVector3& p, const btVector3& half, btScalar round) {
  const btVector3 q = Clamp(p, half);
  const btVector3 out = p - q;
  const btScalar d2 = out.length2();
  if (d2 > 0) {
    const btScalar d = std::sqrt(d2);
    return {d - round, out / d};
  }
  // Inside the core: out through the nearest face.
  int axis = 0;
  btScalar least = kNone;
  for (int i = 0; i < 3; ++i) {
    // With half 1 on each axis, p (0.9, 0, 0) and round 0.1, the depths are 0.1, 1 and 1: the way
    // out is +x and the distance -0.1 - 0.1 = -0.2. On a tie the first axis wins.
    const btScalar depth = half[i] - std::abs(p[i]);
    if (depth < least) {
      least = depth;
      axis = i;
    }
  }
  btVector3 n(0, 0, 0);
  n[axis] = p[axis] < 0 ? -1 : 1;
  return {-least - round, n};
}

// First entry of the ray `o + t * dir` (dir unit) into the capsule round the
// segment a-b; kNone when it never enters at t >= 0. The origin is outside.
btScalar RayCapsule(const btVector3& o, const btVector3& dir, const btVector3& a, const btVector3& b, btScalar r) {
  // Tries the straight wall, then both end spheres, and keeps the smallest t. As dir is unit, t is
  // a length and not a fraction of the motion.
  btScalar best = kNone;
  const btVector3 ba = b - a, oa = o - a;
  const btScalar baba = ba.length2(), bard = ba.dot(dir), baoa = ba.dot(oa);
  const btScalar k2 = baba - bard * bard;
  // k2 is baba times the squared sine of the angle between ray and axis. Near 0 the two are
  // parallel, the division by k2 is unusable, and the end spheres alone decide.
  if (k2 > 1e-9f * baba) {
    const btScalar k1 = baba * oa.dot(dir) - baoa * bard;
    const btScalar k0 = baba * oa.length2() - baoa * baoa - r * r * baba;
    const btScalar h = k1 * k1 - k2 * k0;
    if (h >= 0) {
      const btScalar t = (-k1 - std::sqrt(h)) / k2;
      // y is the hit's place along the axis times baba, so 0 to baba is the straight part; outside
      // it the hit is on the endless cylinder but not on the capsule's wall.
      const btScalar y = baoa + t * bard;
      if (t >= 0 && y >= 0 && y <= baba) best = t;
    }
  }
  for (const btVector3* end : {&a, &b}) {
    const btVector3 oc = o - *end;
    const btScalar k = oc.dot(dir), h = k * k - (oc.length2() - r * r);
    if (h < 0) continue;
    const btScalar t = -k - std::sqrt(h);
    if (t >= 0) best = std::min(best, t);
  }
  return best;
}

// Bit i set picks the positive side of axis i: maxBits 5 is the corner (+x, -y, +z).
btVector3 Corner(const btVector3& half, int maxBits) {
  return {maxBits & 1 ? half.x() : -half.x(), maxBits & 2 ? half.y() : -half.y(), maxBits & 4 ? half.z() : -half.z()};
}

// The moving sphere `c + t * delta` (t in [0, 1], radius r) against the box
// `half`: the first t where they touch, kNone if they do not. The sphere
// starts apart from the box.
btScalar MovingSphere(const btVector3& c, const btVector3& delta, const btVector3& half, btScalar r) {
  // Against the box grown by r on every side first.
  btScalar enter = 0, leave = 1;
  for (int i = 0; i < 3; ++i) {
    const btScalar lo = -half[i] - r, hi = half[i] + r;
    if (std::abs(delta[i]) < 1e-12f) {
      if (c[i] < lo || c[i] > hi) return kNone;
      continue;
    }
    btScalar t1 = (lo - c[i]) / delta[i], t2 = (hi - c[i]) / delta[i];
    if (t1 > t2) std::swap(t1, t2);
    enter = std::max(enter, t1);
    leave = std::min(leave, t2);
    if (enter > leave) return kNone;
  }
  // The point where the centre enters the grown box. That box shares its flat faces with the
  // rounded one, but its edges and corners stick out past the rounding, so the sides p lies beyond
  // choose the test.
  const btVector3 p = c + delta * enter;
  int below = 0, above = 0;
  for (int i = 0; i < 3; ++i) {
    if (p[i] < -half[i]) below |= 1 << i;
    if (p[i] > half[i]) above |= 1 << i;
  }
  // Clearing the lowest set bit leaves 0 when at most one side is out. With half 1 and r 0.5, a
  // centre going from x = -3 by 4 along x enters at 1.5 / 4 = 0.375, out on x alone, and that is
  // the answer.
  const int outside = below | above;
  if ((outside & (outside - 1)) == 0) return enter;  // a face (or no more than one side out)
  // Near an edge or a corner: the rounded edges there decide.
  const btScalar len = delta.length();
  const btVector3 dir = delta / len;
  btScalar t = kNone;
  if (outside == 7) {
    const btVector3 corner = Corner(half, above);
    // Out on all three axes, the sphere may meet any of the three edges that leave this corner;
    // flipping one bit gives the far end of each.
    for (int bit : {1, 2, 4}) t = std::min(t, RayCapsule(c, dir, corner, Corner(half, above ^ bit), r));
  } else {
    // The two corners agree on the axes that are out and differ on the third, which spans the
    // edge. The same motion at y = 1.3 touches the edge x -1, y 1 with its centre at x = -1.4,
    // since 0.3 and 0.4 make 0.5: 1.6 of 4 is 0.4.
    t = RayCapsule(c, dir, Corner(half, below ^ 7), Corner(half, above), r);
  }
  return t <= len ? t / len : kNone;
}

}  // namespace

const btBoxShape* BoxQueries::BoxOf(const btCollisionObject& o) {
  const btCollisionShape* s = o.getCollisionShape();
  return s && s->getShapeType() == BOX_SHAPE_PROXYTYPE ? static_cast<const btBoxShape*>(s) : nullptr;
}

// The absolute value lets an upside-down box pass, as a box is the same either way up. Apart and
// Sweep add the capsule's half height to the box's y, which holds only while both share the
// vertical.
bool BoxQueries::KeepsUp(const btTransform& box) {
  // The box's y axis in the world is the basis' second column.
  return std::abs(box.getBasis()[1][1]) > 1 - 1e-7f;
}

std::optional<BoxQueries::Hit> BoxQueries::Ray(const btVector3& half, const btVector3& from, const btVector3& delta) {
  btScalar enter = 0, leave = 1;
  int axis = -1;
  for (int i = 0; i < 3; ++i) {
    if (std::abs(delta[i]) < 1e-12f) {
      if (from[i] < -half[i] || from[i] > half[i]) return std::nullopt;
      continue;
    }
    btScalar t1 = (-half[i] - from[i]) / delta[i], t2 = (half[i] - from[i]) / delta[i];
    if (t1 > t2) std::swap(t1, t2);
    // Strictly greater, so only a face crossed after the start sets axis, and the last one crossed
    // is the face hit. From x = -3 by 4 with half 1, t1 is 0.5 and the normal is -x.
    if (t1 > enter) {
      enter = t1;
      axis = i;
    }
    leave = std::min(leave, t2);
    if (enter > leave) return std::nullopt;
  }
  if (axis < 0) return std::nullopt;  // starts inside: no hit
  Hit hit;
  hit.fraction = enter;
  hit.normal = btVector3(0, 0, 0);
  hit.normal[axis] = delta[axis] > 0 ? -1 : 1;
  hit.point = from + delta * enter;
  return hit;
}

BoxQueries::Separation BoxQueries::Apart(const btBoxShape& box, const btVector3& centre, btScalar radius,
                                         btScalar halfHeight) {
  // An upright segment against a box is a point against the box made taller by the segment.
  const btVector3 core = box.getImplicitShapeDimensions() + btVector3(0, halfHeight, 0);
  return PointApart(centre, core, radius + box.getMargin());
}

std::optional<BoxQueries::Hit> BoxQueries::Sweep(const btBoxShape& box, const btVector3& centre, const btVector3& delta,
                                                 btScalar radius, btScalar halfHeight) {
  const btVector3& half = box.getImplicitShapeDimensions();
  const btVector3 core = half + btVector3(0, halfHeight, 0);
  const btScalar round = radius + box.getMargin();
  const Separation start = PointApart(centre, core, round);
  // The normal points from the box to the capsule, so motion towards the box has a negative dot
  // product. Without this test a capsule sliding along the floor it touches would be stopped at
  // fraction 0.
  if (-delta.dot(start.normal) <= SIMD_EPSILON) return std::nullopt;  // moving away or along
  btScalar t = 0;
  if (start.distance > kTouch) {
    t = MovingSphere(centre, delta, core, round);
    if (t == kNone) return std::nullopt;
  }
  const btVector3 p = centre + delta * t;
  const Separation at = t > 0 ? PointApart(p, core, round) : start;
  btVector3 onCore = Clamp(p, core);
  // Brings the contact back from the core made taller to the real box: with half y 1 and
  // halfHeight 0.5, a centre at y 1.2 gives 1 before the margin is added.
  onCore.setY(std::clamp(onCore.y(), -half.y(), half.y()));
  return Hit{t, at.normal, onCore + at.normal * box.getMargin()};
}

}  // namespace jm::platform

namespace jm::platform {

namespace {

// The broadphase walk of a ray or a sweep, set up as Bullet sets up its own.
struct Walk : btBroadphaseRayCallback {
  // The two points must differ, since dir is normalized; m_lambda_max is then the distance between
  // them, which limits the broadphase walk.
  Walk(const btVector3& a, const btVector3& b) : from(a), to(b) {
    btVector3 dir = b - a;
    dir.normalize();
    for (int i = 0; i < 3; ++i) {
      m_rayDirectionInverse[i] = dir[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / dir[i];
      m_signs[i] = m_rayDirectionInverse[i] < 0;
    }
    m_lambda_max = dir.dot(b - a);
  }
  btVector3 from, to;
};

struct RayWalk : Walk {
  RayWalk(const btVector3& a, const btVector3& b, btCollisionWorld::RayResultCallback& c) : Walk(a, b), cb(c) {}
  bool process(const btBroadphaseProxy* proxy) override {
    if (cb.m_closestHitFraction == 0) return false;
    auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
    if (!cb.needsCollision(o->getBroadphaseHandle())) return true;
    const btTransform& t = o->getWorldTransform();
    if (const btBoxShape* box = BoxQueries::BoxOf(*o)) {
      const btTransform inv = t.inverse();
      // The start takes the full inverse, the motion its rotation alone, as a direction has no
      // position. The fraction needs no conversion back, since the change of frame keeps lengths.
      const auto hit = BoxQueries::Ray(box->getHalfExtentsWithMargin(), inv * from, inv.getBasis() * (to - from));
      if (hit && hit->fraction < cb.m_closestHitFraction) {
        btCollisionWorld::LocalRayResult r(o, nullptr, t.getBasis() * hit->normal, hit->fraction);
        cb.addSingleResult(r, true);
      }
      return true;
    }
    btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from),
                                    btTransform(btQuaternion::getIdentity(), to), o, o->getCollisionShape(), t, cb);
    return true;
  }
  btCollisionWorld::RayResultCallback& cb;
};

struct SweepWalk : Walk {
  SweepWalk(const btCapsuleShape& s, const btVector3& a, const btVector3& b, btCollisionWorld::ConvexResultCallback& c)
      : Walk(a, b), shape(s), cb(c) {}
  bool process(const btBroadphaseProxy* proxy) override {
    if (cb.m_closestHitFraction == 0) return false;
    auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
    if (!cb.needsCollision(o->getBroadphaseHandle())) return true;
    const btTransform& t = o->getWorldTransform();
    const btBoxShape* box = BoxQueries::BoxOf(*o);
    // In the frame of a tilted box the capsule would not be upright, as Sweep takes it to be, so
    // that case goes to Bullet's general solver.
    if (box && BoxQueries::KeepsUp(t)) {
      const btTransform inv = t.inverse();
      const auto hit = BoxQueries::Sweep(*box, inv * from, inv.getBasis() * (to - from), shape.getRadius(),
                                         shape.getHalfHeight());
      if (hit && hit->fraction < cb.m_closestHitFraction) {
        btCollisionWorld::LocalConvexResult r(o, nullptr, t.getBasis() * hit->normal, t * hit->point, hit->fraction);
        cb.addSingleResult(r, true);
      }
      return true;
    }
    btCollisionWorld::objectQuerySingle(&shape, btTransform(btQuaternion::getIdentity(), from),
                                        btTransform(btQuaternion::getIdentity(), to), o, o->getCollisionShape(), t, cb,
                                        0);
    return true;
  }
  const btCapsuleShape& shape;
  btCollisionWorld::ConvexResultCallback& cb;
};

struct ContactWalk : btBroadphaseAabbCallback {
  ContactWalk(btCollisionWorld& w, btCollisionObject& s, btCollisionWorld::ContactResultCallback& c)
      : world(w), self(s), cb(c) {}
  bool process(const btBroadphaseProxy* proxy) override {
    auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
    if (o == &self || !cb.needsCollision(o->getBroadphaseHandle())) return true;
    const btTransform& t = o->getWorldTransform();
    const btBoxShape* box = BoxQueries::BoxOf(*o);
    if (!box || !BoxQueries::KeepsUp(t)) {
      world.contactPairTest(&self, o, cb);
      return true;
    }
    const auto& capsule = static_cast<const btCapsuleShape&>(*self.getCollisionShape());
    const btVector3 centre = t.invXform(self.getWorldTransform().getOrigin());
    const BoxQueries::Separation s = BoxQueries::Apart(*box, centre, capsule.getRadius(), capsule.getHalfHeight());
    if (s.distance >= 0) return true;
    // As Bullet reports it: a point on the box, its normal pointing from the box (body 1) to the capsule (body 0).
    const btVector3 n = t.getBasis() * s.normal;
    const btVector3 onBox = self.getWorldTransform().getOrigin() - n * (capsule.getRadius() + s.distance);
    btManifoldPoint cp(btVector3(0, 0, 0), btVector3(0, 0, 0), n, s.distance);
    cp.m_positionWorldOnB = onBox;
    cp.m_positionWorldOnA = onBox + n * s.distance;
    // Body 0 is the capsule and body 1 the box, in keeping with the direction of n;
    // CharacterController's PenetrationCallback looks at w0 to decide whether to flip the normal.
    const btCollisionObjectWrapper w0(nullptr, self.getCollisionShape(), &self, self.getWorldTransform(), -1, -1);
    const btCollisionObjectWrapper w1(nullptr, o->getCollisionShape(), o, t, -1, -1);
    cb.addSingleResult(cp, &w0, -1, -1, &w1, -1, -1);
    return true;
  }
  btCollisionWorld& world;
  btCollisionObject& self;
  btCollisionWorld::ContactResultCallback& cb;
};

}  // namespace

void BoxQueries::RayTest(const btCollisionWorld& world, const btVector3& from, const btVector3& to,
                         btCollisionWorld::RayResultCallback& cb) {
  RayWalk walk(from, to, cb);
  const_cast<btBroadphaseInterface*>(world.getBroadphase())->rayTest(from, to, walk);
}

void BoxQueries::SweepTest(const btCollisionWorld& world, const btCapsuleShape& capsule, const btVector3& from,
                           const btVector3& to, btCollisionWorld::ConvexResultCallback& cb) {
  btVector3 lo, hi;
  // Taken at the identity, these bounds are offsets from the capsule's centre, by which the
  // broadphase widens the boxes it tests the centre's path against.
  capsule.getAabb(btTransform::getIdentity(), lo, hi);
  SweepWalk walk(capsule, from, to, cb);
  const_cast<btBroadphaseInterface*>(world.getBroadphase())->rayTest(from, to, walk, lo, hi);
}

void BoxQueries::ContactTest(btCollisionWorld& world, btCollisionObject& self,
                             btCollisionWorld::ContactResultCallback& cb) {
  btVector3 lo, hi;
  // Uses the transform self has now, so a caller trying another place must set it first, as
  // CharacterController::Recover does.
  self.getCollisionShape()->getAabb(self.getWorldTransform(), lo, hi);
  ContactWalk walk(world, self, cb);
  world.getBroadphase()->aabbTest(lo, hi, walk);
}

}  // namespace jm::platform
