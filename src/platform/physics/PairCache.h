#pragma once
// The broadphase's pair table, which also keeps on each collider the list of
// pairs it is in (engine layer only). Bullet's own table finds a body's pairs
// by walking every pair in the world, so taking one body out of a world of
// thousands cost a walk over thousands; here it costs what the body touches.
// Pairs still come, go and are cleaned in the order Bullet would use, so the
// simulation is the same step for step.
#include <btBulletDynamicsCommon.h>

#include <vector>

#include "platform/physics/Collider.h"

namespace jm::platform {

class PairCache : public btHashedOverlappingPairCache {
 public:
  btBroadphasePair* addOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) override;
  void* removeOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1, btDispatcher* dispatcher) override;
  void removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
  void cleanProxyFromPairs(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;

  // The collider a broadphase entry belongs to (null for anything else).
  static Collider* Owner(const btBroadphaseProxy* proxy);
  // Calls f(pair) for each pair the body is in, found through its own links:
  // what it touches, not the whole table. The body must be a collider's.
  template <typename F>
  void ForEachPairOf(btCollisionObject& body, F&& f) {
    const Collider& self = *static_cast<const Collider*>(body.getUserPointer());
    btBroadphaseProxy* proxy = body.getBroadphaseHandle();
    for (const Collider::PairLink& link : self.links_)
      if (btBroadphasePair* pair = findPair(proxy, link.other->body_->getBroadphaseHandle())) f(*pair);
  }

 private:
  // Indices into the pair array of the proxy's pairs, ascending.
  void PairIndices(btBroadphaseProxy* proxy, const Collider& owner);
  std::vector<int> indices_;
};

}  // namespace jm::platform
