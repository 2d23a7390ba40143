#include "platform/physics/Physics.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BoxQueries.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/Collider.h"
#include "platform/physics/DynamicsWorld.h"
#include "platform/physics/FetchAhead.h"
#include "platform/physics/PairCache.h"
#include "platform/physics/PhysicsEvents.h"

namespace jm::platform {

namespace {
Physics* g_physics = nullptr;

Collider* ColliderOf(const btCollisionObject* o) { return static_cast<Collider*>(o->getUserPointer()); }

bool Accepts(const btCollisionObject* o, std::uint32_t mask, TriggerHits triggers) {
  const Collider* c = ColliderOf(o);
  if (!c) return false;
  if (c->isTrigger() && triggers == TriggerHits::Ignore) return false;
  return (mask >> c->object().layer()) & 1u;
}

struct ClosestRay : btCollisionWorld::ClosestRayResultCallback {
  ClosestRay(const btVector3& a, const btVector3& b, std::uint32_t m, TriggerHits t)
      : ClosestRayResultCallback(a, b), mask(m), triggers(t) {}
  bool needsCollision(btBroadphaseProxy* p) const override {
    return Accepts(static_cast<const btCollisionObject*>(p->m_clientObject), mask, triggers);
  }
  std::uint32_t mask;
  TriggerHits triggers;
};

struct AllRay : btCollisionWorld::AllHitsRayResultCallback {
  AllRay(const btVector3& a, const btVector3& b, std::uint32_t m, TriggerHits t)
      : AllHitsRayResultCallback(a, b), mask(m), triggers(t) {}
  bool needsCollision(btBroadphaseProxy* p) const override {
    return Accepts(static_cast<const btCollisionObject*>(p->m_clientObject), mask, triggers);
  }
  std::uint32_t mask;
  TriggerHits triggers;
};

struct SphereOverlap : btCollisionWorld::ContactResultCallback {
  SphereOverlap(std::uint32_t m, TriggerHits t) : mask(m), triggers(t) {}
  bool needsCollision(btBroadphaseProxy* p) const override {
    return Accepts(static_cast<const btCollisionObject*>(p->m_clientObject), mask, triggers);
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                           const btCollisionObjectWrapper* w1, int, int) override {
    if (cp.getDistance() > 1e-4f) return 0;
    for (const auto* w : {w0, w1})
      if (Collider* c = ColliderOf(w->getCollisionObject())) found.push_back(c);
    return 0;
  }
  std::uint32_t mask;
  TriggerHits triggers;
  std::vector<Collider*> found;
};

// A ray is usable when its origin and direction are finite and the direction is not zero.
bool SaneRay(const Vec3& origin, Vec3& direction, float& maxDistance) {
  static bool warned = false;
  const float len = glm::length(direction);
  if (!IsFinite(origin) || !IsFinite(direction) || len < 1e-8f || std::isnan(maxDistance)) {
    if (!warned) {
      warned = true;
      Log::Warning("Ray cast with a non-finite origin or a zero or non-finite direction; no hit reported");
    }
    return false;
  }
  direction /= len;
  maxDistance = std::clamp(maxDistance, 0.0f, Physics::kMaxRayDistance);
  return maxDistance > 0;
}
// Pairs of bodies that never move by the solver (static, kinematic, the
// character) and are not volumes have nothing to report: leave them out of
// the narrow phase instead of testing them every step.
struct SkipUnmovingPairs : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
    if (!(a->m_collisionFilterGroup & b->m_collisionFilterMask) || !(b->m_collisionFilterGroup & a->m_collisionFilterMask))
      return false;
    const auto* oa = static_cast<const btCollisionObject*>(a->m_clientObject);
    const auto* ob = static_cast<const btCollisionObject*>(b->m_clientObject);
    const bool volume = (oa->getCollisionFlags() | ob->getCollisionFlags()) & btCollisionObject::CF_NO_CONTACT_RESPONSE;
    return volume || !oa->isStaticOrKinematicObject() || !ob->isStaticOrKinematicObject();
  }
};

// Bullet's default pools hold 4096 manifolds and algorithms each, all touched
// when made: megabytes and milliseconds at every start. The house needs far
// fewer; past the pool Bullet allocates more as it goes.
btDefaultCollisionConstructionInfo PoolSizes() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = 512;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 512;
  return info;
}

// The dispatcher tells the touch events which pairs the narrow phase ran this
// step: a pair it skipped (both bodies asleep, say) kept its contacts as they were.
struct NoteRunPairs : btCollisionDispatcher {
  explicit NoteRunPairs(btCollisionConfiguration* config, PhysicsEvents& e) : btCollisionDispatcher(config), events(e) {
    setNearCallback(&Near);
  }
  static void Near(btBroadphasePair& pair, btCollisionDispatcher& d, const btDispatcherInfo& info) {
    const auto* a = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto* b = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    if (!d.needsCollision(a, b)) return;  // all the library's own callback would do
    defaultNearCallback(pair, d, info);
    if (pair.m_algorithm) static_cast<NoteRunPairs&>(d).events.NoteRun(pair);
  }
  PhysicsEvents& events;
};

// A list of colliders in entry order. One that leaves leaves a hole, so
// leaving costs nothing however long the list; the holes are closed before
// the list is next walked.
class Roster {
 public:
  explicit Roster(int which) : which_(which) {}
  void Add(Collider& c, std::uint32_t& slot) {
    slot = static_cast<std::uint32_t>(items_.size());
    items_.push_back(&c);
  }
  void Remove(std::uint32_t& slot) {
    items_[slot] = nullptr;
    slot = ~0u;
    ++holes_;
  }
  std::size_t size() const { return items_.size() - holes_; }
  template <typename SlotOf>
  const std::vector<Collider*>& Packed(SlotOf slotOf) {
    if (holes_ == 0) return items_;
    std::erase(items_, nullptr);
    for (std::size_t i = 0; i < items_.size(); ++i) slotOf(*items_[i])[which_] = static_cast<std::uint32_t>(i);
    holes_ = 0;
    return items_;
  }

 private:
  std::vector<Collider*> items_;
  std::size_t holes_ = 0;
  int which_;
};

// A burst of new bodies between two steps (a scene's load, thousands of items
// put down at once) would build the broadphase tree one ever longer branch:
// past this many, the tree is rebuilt each time the burst doubles.
constexpr int kBurstBeforeRebuild = 1024;

}  // namespace

struct Physics::Impl {
  PhysicsEvents events;
  btDefaultCollisionConfiguration config{PoolSizes()};
  NoteRunPairs dispatcher{&config, events};
  PairCache pairs;
  btDbvtBroadphase broadphase{&pairs};
  btSequentialImpulseConstraintSolver solver;
  DynamicsWorld world{&dispatcher, pairs, &broadphase, &solver, &config};
  enum { kAll, kTriggers, kDynamics };
  Roster colliders{kAll}, triggers{kTriggers}, dynamics{kDynamics};  // in entry order
  int addsSinceStep = 0, nextRebuild = kBurstBeforeRebuild;
  std::array<std::uint32_t, Layers::kCount> matrix;
  std::uint64_t nextSerial = 1;
  std::uint64_t stamp = 0, leftStamp = 0;
  SkipUnmovingPairs pairFilter;
  btManifoldArray manifolds;
};

Physics::Physics(PhysicsSettings settings) : settings_(settings), impl_(std::make_unique<Impl>()), previous_(g_physics) {
  impl_->matrix.fill(Layers::kAll);
  impl_->world.setGravity(ToBt(settings_.gravity));
  impl_->world.SetWholeWorldStep(settings_.wholeWorldStep);
  // Only moving bodies need new bounds each step; static ones are updated when moved.
  impl_->world.setForceUpdateAllAabbs(false);
  impl_->broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&impl_->pairFilter);
  g_physics = this;
}

const std::vector<Collider*>& Physics::Listed(int which) const {
  Roster& r = which == Impl::kAll ? impl_->colliders : which == Impl::kTriggers ? impl_->triggers : impl_->dynamics;
  return r.Packed([](Collider& c) -> std::array<std::uint32_t, 3>& { return c.slots_; });
}

Physics::~Physics() {
  for (Collider* c : Listed(Impl::kAll)) {
    impl_->world.removeRigidBody(c->body_.get());
    c->body_.reset();
    c->shape_.reset();
    c->physics_ = nullptr;
  }
  if (g_physics == this) g_physics = previous_;
}

Physics* Physics::Find() { return g_physics; }

Physics& Physics::Current() {
  assert(g_physics && "no physics service");
  return *g_physics;
}

btDiscreteDynamicsWorld& Physics::world() const { return impl_->world; }

std::uint64_t Physics::changeStamp() const { return impl_->stamp; }
std::uint64_t Physics::leftStamp() const { return impl_->leftStamp; }
void Physics::NoteChanged(Collider& c) { c.changedStamp_ = ++impl_->stamp; }

void Physics::SetGravity(const Vec3& gravity) {
  if (!IsFinite(gravity)) {
    Log::Warning("Physics: gravity is not finite; kept");
    return;
  }
  settings_.gravity = gravity;
  impl_->world.setGravity(ToBt(gravity));
  for (Collider* c : Listed(Impl::kDynamics))
    if (!(c->body_->getFlags() & BT_DISABLE_WORLD_GRAVITY)) c->body_->setGravity(ToBt(gravity));
}

void Physics::SetLayersCollide(int a, int b, bool collide) {
  if (a < 0 || b < 0 || a >= Layers::kCount || b >= Layers::kCount) {
    Log::Warning("SetLayersCollide: layer {} or {} is out of range; ignored", a, b);
    return;
  }
  auto set = [&](int x, int y) {
    if (collide)
      impl_->matrix[x] |= 1u << y;
    else
      impl_->matrix[x] &= ~(1u << y);
  };
  set(a, b);
  set(b, a);
  // Colliders already in the world pick up the new filter.
  for (Collider* c : Listed(Impl::kAll))
    if (c->object().layer() == a || c->object().layer() == b) Refilter(*c);
}

bool Physics::LayersCollide(int a, int b) const {
  if (a < 0 || b < 0 || a >= Layers::kCount || b >= Layers::kCount) return false;
  return (impl_->matrix[a] >> b) & 1u;
}

std::uint32_t Physics::CollisionMask(int layer) const { return impl_->matrix[layer]; }

void Physics::Add(Collider& c) {
  c.serial_ = impl_->nextSerial++;
  NoteChanged(c);
  const int layer = c.object().layer();
  c.builtLayer_ = layer;
  impl_->world.addRigidBody(c.body_.get(), static_cast<int>(1u << layer), static_cast<int>(CollisionMask(layer)));
  impl_->world.updateSingleAabb(c.body_.get());  // with the contact margin, as moving bodies get
  impl_->colliders.Add(c, c.slots_[Impl::kAll]);
  if (c.isTrigger()) impl_->triggers.Add(c, c.slots_[Impl::kTriggers]);
  c.links_.reserve(8);  // so pairs met while moving seldom need room
  if (c.kind() == BodyKind::Dynamic) {
    impl_->dynamics.Add(c, c.slots_[Impl::kDynamics]);
    if (!settings_.allowSleep) c.body_->setActivationState(DISABLE_DEACTIVATION);
  }
  if (++impl_->addsSinceStep >= impl_->nextRebuild) {
    // Split top-down nearly to the leaves: the library's greedy bottom-up
    // pass over 128-leaf groups cost more than all the inserts it saved.
    impl_->broadphase.m_sets[0].optimizeTopDown(4);
    impl_->nextRebuild = 2 * impl_->addsSinceStep;
  }
}

void Physics::WakeTouching(const Collider& c) {
  // Bodies asleep on something that moves or goes would otherwise hang in the
  // air: those it shares a contact cache with. Only moving bodies: a static
  // one made active would have its pairs with other static ones tested every
  // step from then on.
  btBroadphaseProxy* self = c.body_->getBroadphaseHandle();
  for (const Collider::PairLink& link : c.links_) {
    btRigidBody* other = link.other->body_.get();
    if (other->isStaticOrKinematicObject() || other->getActivationState() != ISLAND_SLEEPING) continue;
    const btBroadphasePair* pair = impl_->pairs.findPair(self, other->getBroadphaseHandle());
    if (!pair || !pair->m_algorithm) continue;
    impl_->manifolds.resize(0);
    pair->m_algorithm->getAllContactManifolds(impl_->manifolds);
    if (impl_->manifolds.size() > 0) impl_->world.Wake(*other);
  }
}

void Physics::Remove(Collider& c) {
  impl_->leftStamp = ++impl_->stamp;
  WakeTouching(c);
  impl_->world.removeRigidBody(c.body_.get());
  if (c.slots_[Impl::kAll] != Collider::kNoSlot) impl_->colliders.Remove(c.slots_[Impl::kAll]);
  if (c.slots_[Impl::kTriggers] != Collider::kNoSlot) impl_->triggers.Remove(c.slots_[Impl::kTriggers]);
  if (c.slots_[Impl::kDynamics] != Collider::kNoSlot) impl_->dynamics.Remove(c.slots_[Impl::kDynamics]);
  impl_->events.Forget(c);
}

void Physics::Wake(btRigidBody& body) { impl_->world.Wake(body); }

std::size_t Physics::colliderCount() const { return impl_->colliders.size(); }

int Physics::sleepingBodyCount() const {
  const std::vector<Collider*>& dynamics = Listed(Impl::kDynamics);
  return static_cast<int>(std::count_if(dynamics.begin(), dynamics.end(), [](const Collider* c) {
    return c->body_->getActivationState() == ISLAND_SLEEPING;
  }));
}

void Physics::Refilter(Collider& c) {
  // A layer change moves the body to its new filter (re-adding resets its cached pairs).
  c.builtLayer_ = c.object().layer();
  NoteChanged(c);
  impl_->world.removeRigidBody(c.body_.get());
  impl_->world.addRigidBody(c.body_.get(), static_cast<int>(1u << c.builtLayer_),
                            static_cast<int>(CollisionMask(c.builtLayer_)));
  impl_->world.updateSingleAabb(c.body_.get());
}

void Physics::PushPoses() {
  // Each collider's check reads its own fields and its object's, scattered
  // over memory: fetch them some colliders ahead (the collider, then, once it
  // has come, its object), so a house of thousands of items waits on memory
  // about once instead of at every collider.
  const std::vector<Collider*>& all = Listed(Impl::kAll);
  constexpr std::size_t kAhead = 6;
  for (std::size_t i = 0; i < all.size(); ++i) {
    if (i + 2 * kAhead < all.size()) FetchAhead(*all[i + 2 * kAhead]);
    if (i + kAhead < all.size()) FetchAhead(all[i + kAhead]->object());
    Collider* c = all[i];
    if (c->object().layer() != c->builtLayer_) Refilter(*c);
    const Transform& t = c->transform();
    // Root objects report their own moves; children may move with a parent,
    // which drops the world values they keep.
    if (t.version() == c->syncedVersion_ && (!c->object().parent() || t.worldKept())) continue;
    const Vec3 p = t.position();
    const Quat q = c->kind() == BodyKind::Character ? Quat(1, 0, 0, 0) : t.rotation();
    c->syncedVersion_ = t.version();
    if (p == c->syncedPosition_ && q == c->syncedRotation_) continue;
    if (!IsFinite(p) || !IsFinite(Vec3(q.x, q.y, q.z)) || !std::isfinite(q.w)) {
      if (!c->warnedBadPose_) {
        c->warnedBadPose_ = true;
        Log::Warning("{} on '{}': position or rotation is not finite; its body stays where it was", c->shapeName(),
                     c->object().name());
      }
      continue;
    }
    c->syncedPosition_ = p;
    c->syncedRotation_ = q;
    const Vec3 centre = p + q * (c->center() * c->builtScale_);
    c->body_->setWorldTransform(ToBt(centre, q));
    NoteChanged(*c);
    if (c->kind() == BodyKind::Dynamic) impl_->world.Wake(*c->body_);
    if (c->kind() == BodyKind::Static) {
      impl_->world.updateSingleAabb(c->body_.get());
      WakeTouching(*c);
    }
  }
}

void Physics::PullPoses() {
  ForEachMoving([this](Collider& c) {
    if (!c.body_->isActive()) return;
    NoteChanged(c);
    const btTransform& bt = c.body_->getWorldTransform();
    const Quat q = FromBt(bt.getRotation());
    const Vec3 p = FromBt(bt.getOrigin()) - q * (c.center() * c.builtScale_);
    Transform& t = c.transform();
    t.SetPositionAndRotation(p, q);
    c.syncedPosition_ = p;
    c.syncedRotation_ = q;
    c.syncedVersion_ = t.version();
  });
}

template <typename F>
void Physics::ForEachMoving(F&& f) {
  // The world knows which dynamic bodies can be moving: walking every body of
  // a house full of sleeping items cost more than the step.
  if (impl_->world.ForEachMoving([&f](btRigidBody& body) {
        Collider& c = *static_cast<Collider*>(body.getUserPointer());
        if (c.kind() == BodyKind::Dynamic) f(c);
      }))
    return;
  for (Collider* c : Listed(Impl::kDynamics)) f(*c);
}

void Physics::OnFixedStep(double dt) {
  impl_->addsSinceStep = 0;
  impl_->nextRebuild = kBurstBeforeRebuild;
  PushPoses();
  impl_->world.BeginStep();
  ForEachMoving([](Collider& c) { c.preStepVelocity_ = FromBt(c.body_->getLinearVelocity()); });
  impl_->world.stepSimulation(static_cast<btScalar>(dt), 0);

  PullPoses();
  impl_->events.Collect(impl_->world, Listed(Impl::kTriggers), impl_->stamp);
  impl_->events.Deliver();
}

void Physics::OnSceneUnloading(Scene&) {
  // The scene's colliders leave as its objects go; nothing queued may reach them.
  impl_->events.Clear();
}

void Physics::OnSceneLoaded(Scene&) {
  if (settings_.dumpOnSceneLoad) DumpColliders();
}

std::optional<RaycastHit> Physics::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                           std::uint32_t mask, TriggerHits triggers) const {
  Vec3 dir = direction;
  if (!SaneRay(origin, dir, maxDistance)) return std::nullopt;
  const btVector3 from = ToBt(origin), to = ToBt(origin + dir * maxDistance);
  ClosestRay cb(from, to, mask, triggers);
  BoxQueries::RayTest(impl_->world, from, to, cb);
  if (!cb.hasHit()) return std::nullopt;
  RaycastHit hit;
  hit.collider = ColliderOf(cb.m_collisionObject);
  hit.object = &hit.collider->object();
  hit.point = FromBt(cb.m_hitPointWorld);
  hit.normal = glm::normalize(FromBt(cb.m_hitNormalWorld));
  hit.distance = cb.m_closestHitFraction * maxDistance;
  return hit;
}

int Physics::RaycastAll(const Vec3& origin, const Vec3& direction, std::vector<RaycastHit>& out, float maxDistance,
                        std::uint32_t mask, TriggerHits triggers) const {
  out.clear();
  Vec3 dir = direction;
  if (!SaneRay(origin, dir, maxDistance)) return 0;
  const btVector3 from = ToBt(origin), to = ToBt(origin + dir * maxDistance);
  AllRay cb(from, to, mask, triggers);
  BoxQueries::RayTest(impl_->world, from, to, cb);
  for (int i = 0; i < cb.m_collisionObjects.size(); ++i) {
    RaycastHit h;
    h.collider = ColliderOf(cb.m_collisionObjects[i]);
    h.object = &h.collider->object();
    h.point = FromBt(cb.m_hitPointWorld[i]);
    h.normal = glm::normalize(FromBt(cb.m_hitNormalWorld[i]));
    h.distance = cb.m_hitFractions[i] * maxDistance;
    out.push_back(h);
  }
  std::sort(out.begin(), out.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  return static_cast<int>(out.size());
}

int Physics::OverlapSphere(const Vec3& center, float radius, std::vector<Collider*>& out, std::uint32_t mask,
                           TriggerHits triggers) const {
  out.clear();
  if (!IsFinite(center) || !std::isfinite(radius) || radius <= 0) {
    Log::Warning("OverlapSphere: centre or radius {} is not usable; nothing found", radius);
    return 0;
  }
  btSphereShape shape(radius);
  btCollisionObject probe;
  probe.setCollisionShape(&shape);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
  SphereOverlap cb(mask, triggers);
  impl_->world.contactTest(&probe, cb);
  for (Collider* c : cb.found) out.push_back(c);
  std::sort(out.begin(), out.end(), [](const Collider* a, const Collider* b) { return a->serial() < b->serial(); });
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return static_cast<int>(out.size());
}

void Physics::DumpColliders() const {
  Log::Info("Physics: {} colliders, {} dynamic ({} sleeping), {} volumes", impl_->colliders.size(),
            impl_->dynamics.size(), sleepingBodyCount(), impl_->triggers.size());
  static constexpr const char* kKinds[] = {"static", "dynamic", "kinematic", "character"};
  for (const Collider* c : Listed(Impl::kAll)) {
    const Vec3 p = c->worldCenter();
    btVector3 lo, hi;
    c->body_->getAabb(lo, hi);
    const Vec3 size = FromBt(hi - lo);
    Log::Info("  #{} {} '{}' layer {} {}{} at ({:.2f}, {:.2f}, {:.2f}) bounds ({:.2f}, {:.2f}, {:.2f})", c->serial(),
              c->shapeName(), c->object().name(), Layers::LayerToName(c->object().layer()),
              kKinds[static_cast<int>(c->kind())], c->isTrigger() ? " volume" : "", p.x, p.y, p.z, size.x, size.y,
              size.z);
  }
}

}  // namespace jm::platform
