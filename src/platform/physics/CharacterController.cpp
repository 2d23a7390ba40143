/*
 * Moves an upright capsule through the physics world by sweeping it, not by forces. Move pushes it
 * out of overlaps, lifts it by the step height when it walks off from the ground, slides it
 * sideways, slides it down again and places object and body at the result. The slides gather
 * flags_, ground_ and groundNormal_ on the way. When a purely downward move ends where it began,
 * the centre and the world's change stamp are kept, and later such moves skip the sweeps until
 * something relevant changes.
 */
#include "platform/physics/CharacterController.h"

#include <cmath>

#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BoxQueries.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/Physics.h"

namespace jm::platform {

namespace {
// Solid, non-volume things other than the character itself, on layers it collides with.
struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
  SweepCallback(const btVector3& a, const btVector3& b, const btCollisionObject* s)
      : ClosestConvexResultCallback(a, b), self(s) {}
  bool needsCollision(btBroadphaseProxy* p) const override {
    const auto* o = static_cast<const btCollisionObject*>(p->m_clientObject);
    if (o == self || (o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE)) return false;
    return ClosestConvexResultCallback::needsCollision(p);
  }
  const btCollisionObject* self;
};

struct DownRay : btCollisionWorld::ClosestRayResultCallback {
  DownRay(const btVector3& a, const btVector3& b, const btCollisionObject* s) : ClosestRayResultCallback(a, b), self(s) {}
  bool needsCollision(btBroadphaseProxy* p) const override {
    const auto* o = static_cast<const btCollisionObject*>(p->m_clientObject);
    if (o == self || (o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE)) return false;
    return ClosestRayResultCallback::needsCollision(p);
  }
  const btCollisionObject* self;
};

// Sums how far the capsule must move to get out of what it overlaps.
struct PenetrationCallback : btCollisionWorld::ContactResultCallback {
  explicit PenetrationCallback(const btCollisionObject* s) : self(s) {}
  bool needsCollision(btBroadphaseProxy* p) const override {
    const auto* o = static_cast<const btCollisionObject*>(p->m_clientObject);
    if (o == self || (o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE)) return false;
    return ContactResultCallback::needsCollision(p);
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    const float depth = cp.getDistance();
    if (depth >= -1e-4f) return 0;
    // The normal points from body 1 towards body 0.
    const btVector3 n = w0->getCollisionObject() == self ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
    push += n * -depth;
    any = true;
    return 0;
  }
  const btCollisionObject* self;
  btVector3 push{0, 0, 0};
  bool any = false;
};
}  // namespace

CharacterController::CharacterController(const Def& def) : def_(def) {
  Init(false, def.center);
  if (!std::isfinite(def_.stepOffset) || def_.stepOffset < 0) def_.stepOffset = 0;
  if (!std::isfinite(def_.slopeLimit)) def_.slopeLimit = 45;
  // The cap of 89 degrees keeps floorCos in Slide above 0, so a vertical wall, whose normal has y
  // 0, does not count as floor.
  def_.slopeLimit = std::clamp(def_.slopeLimit, 0.0f, 89.0f);
  if (!std::isfinite(def_.skinWidth) || def_.skinWidth <= 0) def_.skinWidth = 0.02f;
  def_.maxSlides = std::clamp(def_.maxSlides, 1, 16);
}

std::unique_ptr<btCollisionShape> CharacterController::MakeShape(const Vec3&) const {
  // The size is used without the object's scale, unlike CapsuleCollider's.
  const float r = SaneExtent(def_.radius, "radius");
  const float h = std::max(SaneExtent(def_.height, "height"), 2 * r);
  return std::make_unique<btCapsuleShape>(r, h - 2 * r);
}

void CharacterController::AppendTriangles(std::vector<Vec3>& vertices, std::vector<int>& indices) const {
  const float r = SaneExtent(def_.radius, "radius");
  AppendBox(Vec3(r, std::max(SaneExtent(def_.height, "height"), 2 * r) * 0.5f, r), vertices, indices);
}

bool CharacterController::Sweep(const Vec3& from, const Vec3& dir, float distance, Hit& hit) const {
  const btVector3 a = ToBt(from), b = ToBt(from + dir * distance);
  SweepCallback cb(a, b, body_.get());
  const auto* proxy = body_->getBroadphaseHandle();
  // Without the body's own group and mask the query would filter by the callback's defaults and
  // not by the character's layers.
  cb.m_collisionFilterGroup = proxy->m_collisionFilterGroup;
  cb.m_collisionFilterMask = proxy->m_collisionFilterMask;
  BoxQueries::SweepTest(physics_->world(), static_cast<const btCapsuleShape&>(*shape_), a, b, cb);
  if (!cb.hasHit()) return false;
  hit.normal = glm::normalize(FromBt(cb.m_hitNormalWorld));
  hit.point = FromBt(cb.m_hitPointWorld);
  hit.distance = cb.m_closestHitFraction * distance;
  hit.collider = static_cast<const Collider*>(cb.m_hitCollisionObject->getUserPointer());
  return true;
}

// An edge 0.45 off the axis of a capsule of radius 0.5 gives a normal with y about 0.44, some 64
// degrees from upright, so a limit of 45 degrees would refuse it even when the top is flat. A 10
// cm ray down through the contact point reads the normal of the face itself.
bool CharacterController::StandsOnEdge(const Hit& hit, const Vec3& centre, float floorCos) const {
  // The rounded bottom resting on an edge: floor when the face under the edge is
  // walkable and the edge is well inside the capsule's footprint.
  const float r = static_cast<const btCapsuleShape*>(shape_.get())->getRadius();
  const Vec2 offset(hit.point.x - centre.x, hit.point.z - centre.z);
  if (glm::length(offset) > 0.9f * r || hit.point.y > centre.y) return false;
  const btVector3 a = ToBt(hit.point + Vec3(0, 0.05f, 0)), b = ToBt(hit.point - Vec3(0, 0.05f, 0));
  DownRay ray(a, b, body_.get());
  const auto* proxy = body_->getBroadphaseHandle();
  ray.m_collisionFilterGroup = proxy->m_collisionFilterGroup;
  ray.m_collisionFilterMask = proxy->m_collisionFilterMask;
  BoxQueries::RayTest(physics_->world(), a, b, ray);
  return ray.hasHit() && ray.m_hitNormalWorld.y() >= floorCos;
}

Vec3 CharacterController::Slide(Vec3 pos, Vec3 move, Pass pass) {
  const bool vertical = pass == Pass::Fall;
  const float floorCos = std::cos(glm::radians(def_.slopeLimit));
  const float skin = def_.skinWidth;
  const Vec3 original = move;
  for (int i = 0; i < def_.maxSlides; ++i) {
    const float len = glm::length(move);
    if (len < 1e-6f) break;
    const Vec3 dir = move / len;
    Hit hit;
    // The sweep reaches one skin further, so resting on something counts as touching it.
    if (!Sweep(pos, dir, len + skin, hit)) {
      pos += move;
      break;
    }
    // Stops one skin short of the hit: with skin 0.02 and a hit at 0.07 it travels 0.05. A hit
    // nearer than the skin gives 0, not a step back.
    const float travel = std::clamp(hit.distance - skin, 0.0f, len);
    pos += dir * travel;
    // The edge test is left out for the walk and for motion that does not go down; there an edge
    // is floor only if its own normal is upright enough.
    const bool floor =
        hit.normal.y >= floorCos || (pass != Pass::Walk && dir.y < 0 && hit.normal.y > 0 && StandsOnEdge(hit, pos, floorCos));
    if (floor) {
      flags_ |= kBelow;
      groundNormal_ = hit.normal;
      ground_ = hit.collider;
    } else {
      flags_ |= hit.normal.y <= -0.7f ? kAbove : kSides;
    }
    Vec3 rest = dir * (len - travel);
    Vec3 n = hit.normal;
    if (vertical && floor) break;  // standing: no creeping down walkable slopes
    if (pass == Pass::Walk && !floor && n.y > 0) {
      // Too steep to climb: a wall for the walk.
      n.y = 0;
      if (glm::length(n) < 1e-4f) break;
      n = glm::normalize(n);
    }
    // Takes out the part of the rest that runs into the surface: rest (0.3, 0, 0.4) against normal
    // (0, 0, -1) leaves (0.3, 0, 0) for the next round.
    move = rest - n * glm::dot(rest, n);
    if (glm::dot(move, original) <= 0) break;  // no turning back into where we came from
  }
  return pos;
}

Vec3 CharacterController::StepUp(const Vec3& pos, float& lifted) const {
  lifted = 0;
  Hit hit;
  const float up = def_.stepOffset;
  // With stepOffset 0.3 and skin 0.02, a ceiling hit at 0.2 lifts by 0.18, and no hit lifts by the
  // full 0.3. Move needs the real lift to take it off again.
  lifted = Sweep(pos, Vec3(0, 1, 0), up + def_.skinWidth, hit) ? std::max(hit.distance - def_.skinWidth, 0.0f) : up;
  return pos + Vec3(0, lifted, 0);
}

Vec3 CharacterController::Recover(Vec3 pos) const {
  for (int i = 0; i < 3; ++i) {
    // ContactTest reads the body's transform, so each try is written there first; Place sets the
    // final one.
    body_->setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(pos)));
    PenetrationCallback cb(body_.get());
    const auto* proxy = body_->getBroadphaseHandle();
    cb.m_collisionFilterGroup = proxy->m_collisionFilterGroup;
    cb.m_collisionFilterMask = proxy->m_collisionFilterMask;
    BoxQueries::ContactTest(physics_->world(), *body_, cb);
    if (!cb.any) break;
    // Only half the summed push is used, as several contacts may push the same way, plus a quarter
    // skin so that small overlaps end. With skin 0.02, a single depth of 0.04 shrinks to 0.015,
    // then 0.0025, then clears. The 1e-9 keeps normalize off a zero vector when pushes cancel out.
    pos += FromBt(cb.push) * 0.5f + glm::normalize(FromBt(cb.push) + Vec3(1e-9f)) * (def_.skinWidth * 0.25f);
  }
  return pos;
}

void CharacterController::Place(const Vec3& centre) {
  Transform& t = transform();
  t.SetPosition(centre - center() * builtScale_);
  body_->setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(centre)));
  physics_->world().updateSingleAabb(body_.get());
  physics_->NoteChanged(*this);
  // Read back after SetPosition, so that both values are those the transform reports once the move
  // is done.
  syncedPosition_ = t.position();
  syncedVersion_ = t.version();
}

namespace {
bool StandsStill(const Vec3& motion) { return glm::length(Vec3(motion.x, 0, motion.z)) <= 1e-6f && motion.y < -1e-6f; }

// Whether anything the capsule could meet came, moved or changed since `stamp`.
struct ChangedNear : btBroadphaseAabbCallback {
  ChangedNear(const btCollisionObject* s, std::uint64_t t) : self(s), stamp(t) {}
  bool process(const btBroadphaseProxy* proxy) override {
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (o == self) return true;
    const auto* c = static_cast<const Collider*>(o->getUserPointer());
    // An awake dynamic body counts as changed whatever its stamp, since the simulation may be
    // moving it; so does an object without a Collider, which has no stamp to compare.
    if (!c || c->changedStamp() > stamp || (!o->isStaticOrKinematicObject() && o->isActive())) changed = true;
    return !changed;
  }
  const btCollisionObject* self;
  std::uint64_t stamp;
  bool changed = false;
};
}  // namespace

bool CharacterController::StillResting(const Vec3& start, const Vec3& motion) const {
  // A restStamp_ of 0 means the last full move did not end at rest. The centre must match exactly,
  // so an object placed elsewhere by hand gets a full move.
  if (restStamp_ == 0 || start != restCentre_ || !StandsStill(motion)) return false;
  // Nothing left the world, and neither it nor what it stands on moved or changed filter.
  if (physics_->leftStamp() > restStamp_ || changedStamp_ > restStamp_) return false;
  // Read through only after the leftStamp test above, as the pointer must not be followed once its
  // collider has left the world.
  const Collider* ground = ground_;
  if (!ground || ground->changedStamp() > restStamp_) return false;
  // Everything the down sweep and the overlap test could reach, with room to spare.
  btVector3 lo, hi;
  shape_->getAabb(body_->getWorldTransform(), lo, hi);
  // With skin 0.02 and motion.y -0.05 the reach in y is 0.09, while the down sweep covers 0.05
  // plus one skin, 0.07.
  const btVector3 reach(def_.skinWidth * 2, def_.skinWidth * 2 - motion.y, def_.skinWidth * 2);
  ChangedNear near(body_.get(), restStamp_);
  physics_->world().getBroadphase()->aabbTest(lo - reach, hi + reach, near);
  return !near.changed;
}

std::uint8_t CharacterController::Move(const Vec3& motion) {
  if (!body_) {
    if (!warnedDisabled_) {
      warnedDisabled_ = true;
      Log::Warning("CharacterController on '{}': Move while its collider is off; not moved", object().name());
    }
    return kNone;
  }
  if (!IsFinite(motion)) {
    Log::Warning("CharacterController on '{}': motion is not finite; not moved", object().name());
    return flags_;
  }
  // Start from where the object is now (it may have been placed by hand).
  const Vec3 start = transform().position() + center() * builtScale_;
  if (!IsFinite(start)) {
    Log::Warning("CharacterController on '{}': position is not finite; not moved", object().name());
    return flags_;
  }
  if (StillResting(start, motion)) {
    flags_ = kBelow;
    velocity_ = Vec3(0);
    return flags_;
  }
  // Asked before flags_ is cleared, so that it can speak of the last move. The lift below is for a
  // walker that stood on something; in the air it would let the character climb ledges.
  const bool wasGrounded = isGrounded();
  flags_ = kNone;
  Vec3 pos = Recover(start);
  const Vec3 horizontal(motion.x, 0, motion.z);
  float lifted = 0;
  if (def_.stepOffset > 0 && wasGrounded && glm::length(horizontal) > 1e-6f) pos = StepUp(pos, lifted);
  if (def_.stepOffset > 0) {
    pos = Slide(pos, horizontal, Pass::Walk);
    // Gives the lift back along with the asked motion: lifted 0.3 and motion.y -0.05 go down by up
    // to 0.35, which returns to a flat floor or stops on top of a 0.2 step.
    pos = Slide(pos, Vec3(0, motion.y - lifted, 0), Pass::Fall);
  } else {
    pos = Slide(pos, motion, Pass::Both);  // no steps: one slide of the whole motion
  }
  Place(pos);
  const bool rests = (flags_ & kBelow) && pos == start && StandsStill(motion);
  // Taken after Place, so that a change noted there does not count as later than the rest.
  restStamp_ = rests ? physics_->changeStamp() : 0;
  restCentre_ = pos;
  const float dt = Time::deltaTime();
  // Measured from the way really covered, including Recover's push, so walking straight into a
  // wall gives about 0 whatever motion was asked for.
  velocity_ = dt > 0 ? (pos - start) / dt : Vec3(0);
  return flags_;
}

}  // namespace jm::platform
