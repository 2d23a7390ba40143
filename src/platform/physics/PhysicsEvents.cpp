/*
 * Each step, Collect compares the present overlaps and touches with those remembered from before
 * and queues the differences, which Deliver then turns into hook calls on the components of both
 * colliders. Volume overlaps are compared as two lists sorted by serial, while solid touches are
 * compared through a flag kept on the pair links. Overlaps must be gathered before touches: this
 * puts exits and enters ahead of contacts in the queue, and the touch pass resets the lookAtAll_
 * flag that the overlap pass reads. The stored pairs hold raw collider pointers, so a collider
 * that leaves has to be reported through Forget before the next Collect.
 */
#include "platform/physics/PhysicsEvents.h"

#include <algorithm>

#include "platform/core/SceneObject.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Contact.h"
#include "platform/physics/PairCache.h"

namespace jm::platform {

namespace {
// Any kind other than Static counts, whether or not the body is moving at present.
bool Moves(const Collider& c) { return c.kind() != BodyKind::Static; }

Collider* ColliderOf(const btCollisionObject* o) { return static_cast<Collider*>(o->getUserPointer()); }

// Everything a trigger volume overlaps, except static colliders that never move.
struct OverlapCallback : btCollisionWorld::ContactResultCallback {
  Collider* self = nullptr;
  std::vector<Collider*>* found = nullptr;
  // Static against static is never reported: not even tested.
  bool needsCollision(btBroadphaseProxy* p) const override {
    if (!ContactResultCallback::needsCollision(p)) return false;
    const Collider* other = ColliderOf(static_cast<const btCollisionObject*>(p->m_clientObject));
    return other && (Moves(*self) || Moves(*other));
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                           const btCollisionObjectWrapper* w1, int, int) override {
    // Bullet also reports points that are still apart; a gap above 0.0001 is not an overlap.
    if (cp.getDistance() > 1e-4f) return 0;
    Collider* a = ColliderOf(w0->getCollisionObject());
    Collider* b = ColliderOf(w1->getCollisionObject());
    Collider* other = a == self ? b : a;
    if (other && other != self && (Moves(*self) || Moves(*other))) found->push_back(other);
    return 0;
  }
};
}  // namespace

PhysicsEvents::PhysicsEvents() {
  // Room for a busy step's touches and overlaps, so a step allocates nothing.
  overlaps_.reserve(256);
  overlapsNext_.reserve(256);
  forgotten_.reserve(64);
  run_.reserve(1024);
  touchesBegun_.reserve(64);
  queue_.reserve(128);
  receivers_.reserve(32);
  manifolds_.reserve(16);
}

// The lower serial becomes a, so the same two colliders give equal pairs whichever comes first:
// serials 9 and 4 both ways give a = 4, b = 9.
PhysicsEvents::Pair PhysicsEvents::MakePair(Collider* x, Collider* y) {
  Pair p;
  if (x->serial() > y->serial()) std::swap(x, y);
  p.a = x->serial();
  p.b = y->serial();
  p.ca = x;
  p.cb = y;
  return p;
}

void PhysicsEvents::Collect(btDiscreteDynamicsWorld& world, const std::vector<Collider*>& triggers,
                            std::uint64_t stamp) {
  CollectOverlaps(world, triggers, stamp);
  CollectTouches(world);
}

void PhysicsEvents::CollectOverlaps(btDiscreteDynamicsWorld& world, const std::vector<Collider*>& triggers,
                                    std::uint64_t stamp) {
  static thread_local std::vector<Collider*> found = [] {
    std::vector<Collider*> room;
    room.reserve(64);
    return room;
  }();
  // This must come before Diff, which would otherwise queue exits through the pointers of
  // colliders that are gone. Sorting once lets each pair be checked by binary search.
  if (!forgotten_.empty()) {
    std::sort(forgotten_.begin(), forgotten_.end());
    auto gone = [this](std::uint64_t serial) { return std::binary_search(forgotten_.begin(), forgotten_.end(), serial); };
    std::erase_if(overlaps_, [&gone](const Pair& p) { return gone(p.a) || gone(p.b); });
    forgotten_.clear();
  }
  overlapsNext_.clear();
  for (Collider* t : triggers) {
    // What a volume may overlap is among its broadphase pairs; a pair of which
    // neither side moved, came or changed filter since the volume last looked
    // overlaps as it did then, so only the others are tested again.
    const std::uint64_t looked = lookAtAll_ ? 0 : std::uint64_t(t->overlapsLookedAt_);
    // With a last look at stamp 40, a volume changed at 38 and a neighbour changed at 41, only
    // that neighbour's pair is tested again; had the volume itself changed at 41, all its pairs
    // would be.
    const bool moved = t->changedStamp_ > looked;
    OverlapCallback cb;
    cb.self = t;
    cb.found = &found;
    cb.m_collisionFilterGroup = t->body_->getBroadphaseHandle()->m_collisionFilterGroup;
    cb.m_collisionFilterMask = t->body_->getBroadphaseHandle()->m_collisionFilterMask;
    for (Collider::PairLink& link : t->links_) {
      Collider* o = link.other;
      if (moved || o->changedStamp_ > looked) {
        found.clear();
        // contactPairTest does not apply the filters itself, so they are asked first. A refused
        // pair leaves found empty and so counts as not touching.
        if (cb.needsCollision(o->body_->getBroadphaseHandle()))
          world.contactPairTest(t->body_.get(), o->body_.get(), cb);
        link.touching = !found.empty();
      }
      if (link.touching) overlapsNext_.push_back(MakePair(t, o));
    }
    t->overlapsLookedAt_ = stamp;
  }
  // Both unique and the walk in Diff need sorted input. Two volumes overlapping each other can
  // each list the pair, hence the removal of duplicates.
  std::sort(overlapsNext_.begin(), overlapsNext_.end());
  overlapsNext_.erase(std::unique(overlapsNext_.begin(), overlapsNext_.end(),
                                  [](const Pair& x, const Pair& y) { return x.SameAs(y); }),
                      overlapsNext_.end());
  Diff(overlaps_, overlapsNext_, Kind::Enter);
  overlaps_.swap(overlapsNext_);
}

void PhysicsEvents::Look(btBroadphasePair& pair, bool forgetBefore) {
  Collider* x = PairCache::Owner(pair.m_pProxy0);
  Collider* y = PairCache::Owner(pair.m_pProxy1);
  if (!x || !y || x->isTrigger() || y->isTrigger() || !pair.m_algorithm) return;
  if (x->kind() != BodyKind::Dynamic && y->kind() != BodyKind::Dynamic) return;
  // Resizing to zero keeps the array's memory for the next pair.
  manifolds_.resize(0);
  pair.m_algorithm->getAllContactManifolds(manifolds_);
  const btPersistentManifold* m = nullptr;
  int deepest = -1;
  for (int i = 0; i < manifolds_.size(); ++i)
    for (int k = 0; k < manifolds_[i]->getNumContacts(); ++k) {
      const float d = manifolds_[i]->getContactPoint(k).getDistance();
      // Gaps up to 0.01 count as touching, and the deepest point wins: of 0.02, 0.005 and -0.01
      // the last is taken. While deepest is negative, m is null and is not read.
      if (d <= 0.01f && (deepest < 0 || d < m->getContactPoint(deepest).getDistance())) {
        m = manifolds_[i];
        deepest = k;
      }
    }
  Collider::PairLink* link = Collider::LinkBetween(*x, *y);
  if (!link) return;
  const bool touching = deepest >= 0;
  // With forgetBefore set, a touch that is still going on counts as new and is reported again.
  const bool before = link->touching && !forgetBefore;
  link->touching = touching;
  // Each collider holds its own link for the pair, so the flag is written on both sides to keep
  // them equal.
  link->other->links_[link->back].touching = touching;
  if (!touching || before) return;
  Collider* a = ColliderOf(m->getBody0());
  Pair p = MakePair(a, ColliderOf(m->getBody1()));
  const btManifoldPoint& cp = m->getContactPoint(deepest);
  // Bullet's normal points from body1 towards body0.
  const Vec3 n01 = FromBt(cp.m_normalWorldOnB);
  // Body0 need not be the one with the lower serial; the normal is flipped when it is not, so that
  // it runs from cb towards ca.
  p.normal = p.ca == a ? n01 : -n01;
  p.point = FromBt(cp.getPositionWorldOnB());
  touchesBegun_.push_back(p);
}

void PhysicsEvents::CollectTouches(btDiscreteDynamicsWorld& world) {
  touchesBegun_.clear();
  if (lookAtAll_) {
    btOverlappingPairCache* pairs = world.getBroadphase()->getOverlappingPairCache();
    for (int i = 0; i < pairs->getNumOverlappingPairs(); ++i) Look(pairs->getOverlappingPairArrayPtr()[i], true);
    lookAtAll_ = false;
  } else {
    for (btBroadphasePair* pair : run_) Look(*pair, false);
  }
  run_.clear();
  // Serial order makes delivery independent of the order in which Bullet handled the pairs.
  std::sort(touchesBegun_.begin(), touchesBegun_.end());
  for (const Pair& p : touchesBegun_)
    queue_.push_back({Kind::Contact, Ref<Collider>(p.ca), Ref<Collider>(p.cb), p.point, p.normal,
                      p.ca->preStepVelocity_ - p.cb->preStepVelocity_});
}

// Walks both sorted lists side by side. With before {(1,2), (1,5)} and now {(1,5), (3,4)}, it
// queues an exit for (1,2), then an enter for (3,4), and nothing for (1,5).
void PhysicsEvents::Diff(const std::vector<Pair>& before, const std::vector<Pair>& now, Kind added) {
  // Exits go ahead of every enter and contact of the step.
  if (added == Kind::Enter) {
    std::size_t j = 0;
    for (const Pair& p : before) {
      while (j < now.size() && now[j] < p) ++j;
      if (j < now.size() && now[j].SameAs(p)) continue;
      queue_.push_back({Kind::Exit, Ref<Collider>(p.ca), Ref<Collider>(p.cb), p.point, p.normal, Vec3(0)});
    }
  }
  std::size_t j = 0;
  for (const Pair& p : now) {
    while (j < before.size() && before[j] < p) ++j;
    if (j < before.size() && before[j].SameAs(p)) continue;
    queue_.push_back({added, Ref<Collider>(p.ca), Ref<Collider>(p.cb), p.point, p.normal,
                      p.ca->preStepVelocity_ - p.cb->preStepVelocity_});
  }
}

void PhysicsEvents::Deliver() {
  for (std::size_t i = 0; i < queue_.size(); ++i) {
    // A copy, because a hook that leads to Clear empties the queue while this event is still in
    // use.
    const Event e = queue_[i];
    Collider* a = e.a.get();
    Collider* b = e.b.get();
    // A collider that left the world during an earlier hook has no more events.
    if (!a || !b || !a->inWorld() || !b->inWorld()) continue;
    DeliverTo(*a, *b, e, true);
    // Looked up again, since the hooks on the first side may have destroyed either collider or
    // taken it out of the world.
    a = e.a.get();
    b = e.b.get();
    if (a && b && a->inWorld() && b->inWorld()) DeliverTo(*b, *a, e, false);
  }
  queue_.clear();
}

void PhysicsEvents::DeliverTo(Collider& receiver, Collider& other, const Event& e, bool receiverIsA) {
  // Handles first: a hook may add components to the object or destroy it.
  receivers_.clear();
  for (const auto& c : receiver.object().components()) receivers_.emplace_back(c.get());
  Contact contact;
  if (e.kind == Kind::Contact) {
    contact.collider = &receiver;
    contact.other = &other;
    contact.point = e.point;
    // The normal points towards the receiver on both sides, and the velocity is the receiver's
    // minus the other's: 5 against -2 along an axis gives 7 to one and -7 to the other.
    contact.normal = receiverIsA ? e.normal : -e.normal;
    contact.relativeVelocity = receiverIsA ? e.relativeVelocity : -e.relativeVelocity;
  }
  const Ref<Collider> otherRef(&other);
  for (const Ref<Component>& r : receivers_) {
    Component* c = r.get();
    // Checked before each call, because an earlier hook in this loop may have disabled or
    // destroyed the component or destroyed the other collider.
    if (!c || !c->IsActiveAndEnabled() || !otherRef) continue;
    switch (e.kind) {
      case Kind::Enter: c->OnVolumeEnter(other); break;
      case Kind::Exit: c->OnVolumeExit(other); break;
      case Kind::Contact: c->OnContact(contact); break;
    }
  }
}

// Its overlaps are dropped before the next step compares them (its touches
// went with its pairs); one at a time, unloading thousands would walk every
// overlap thousands of times.
void PhysicsEvents::Forget(const Collider& c) { forgotten_.push_back(c.serial()); }

void PhysicsEvents::Clear() {
  overlaps_.clear();
  forgotten_.clear();
  run_.clear();
  queue_.clear();
  // Makes the next Collect test the pairs again instead of relying on stamps and flags from
  // before; with overlaps_ empty, overlaps that go on are entered anew without an exit.
  lookAtAll_ = true;
}

}  // namespace jm::platform
