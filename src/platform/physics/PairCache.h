#pragma once
// The broadphase's pair table, which also keeps on each collider the list of
// pairs it is in (engine layer only). Bullet's own table finds a body's pairs
// by walking every pair in the world, so taking one body out of a world of
// thousands cost a walk over thousands; here it costs what the body touches.
// Pairs still come, go and are cleaned in the order Bullet would use, so the
// simulation is the same step for step.
#include <btBulletDynamicsCommon.h>

#include <vector>

namespace jm::platform {

class Collider;

class PairCache : public btHashedOverlappingPairCache {
 public:
  btBroadphasePair* addOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) override;
  void* removeOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1, btDispatcher* dispatcher) override;
  void removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
  void cleanProxyFromPairs(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;

  // The collider a broadphase entry belongs to (null for anything else).
  static Collider* Owner(const btBroadphaseProxy* proxy);

 private:
  // Indices into the pair array of the proxy's pairs, ascending.
  void PairIndices(btBroadphaseProxy* proxy, const Collider& owner);
  std::vector<int> indices_;
};

}  // namespace jm::platform
