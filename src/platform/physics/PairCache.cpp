/*
 * Mirrors Bullet's pair table in links kept on the colliders, so that one proxy's pairs are found
 * from its own links. Adding and removing a pair joins and parts the two colliders; the per-proxy
 * calls turn links into array places through PairIndices and work on those. A proxy without a
 * collider has no links and takes Bullet's full walk.
 */
#include "platform/physics/PairCache.h"

#include <algorithm>

#include "platform/physics/Collider.h"

namespace jm::platform {

Collider* PairCache::Owner(const btBroadphaseProxy* proxy) {
  const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
  return o ? static_cast<Collider*>(o->getUserPointer()) : nullptr;
}

btBroadphasePair* PairCache::addOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) {
  const int before = getNumOverlappingPairs();
  btBroadphasePair* pair = btHashedOverlappingPairCache::addOverlappingPair(proxy0, proxy1);
  Collider* a = Owner(proxy0);
  Collider* b = Owner(proxy1);
  // Bullet returns the existing pair for a duplicate and null for a filtered one, so only a grown
  // count means a new pair to link.
  if (pair && getNumOverlappingPairs() > before && a && b) Collider::Join(*a, *b);
  return pair;
}

void* PairCache::removeOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1, btDispatcher* dispatcher) {
  Collider* a = Owner(proxy0);
  Collider* b = Owner(proxy1);
  // The lookup has to precede the removal, after which the pair could no longer be found.
  if (a && b && findPair(proxy0, proxy1)) Collider::Part(*a, *b);
  return btHashedOverlappingPairCache::removeOverlappingPair(proxy0, proxy1, dispatcher);
}

void PairCache::PairIndices(btBroadphaseProxy* proxy, const Collider& owner) {
  indices_.clear();
  const btBroadphasePair* base = getOverlappingPairArrayPtr();
  // The places are collected in full before any removal, since removing calls Part on the
  // colliders being walked.
  for (const Collider::PairLink& link : owner.links_) {
    const btBroadphasePair* pair = findPair(proxy, link.other->body_->getBroadphaseHandle());
    if (pair) indices_.push_back(static_cast<int>(pair - base));
  }
  std::sort(indices_.begin(), indices_.end());
}

void PairCache::removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
  const Collider* owner = Owner(proxy);
  if (!owner) {
    btHashedOverlappingPairCache::removeOverlappingPairsContainingProxy(proxy, dispatcher);
    return;
  }
  // Bullet walks the array from the front and, removing a pair, moves the last
  // one into its place and looks at that place again: the same, visiting only
  // the places this proxy's pairs had.
  PairIndices(proxy, *owner);
  btBroadphasePairArray& pairs = getOverlappingPairArray();
  // With 5 pairs and this proxy's at 1 and 4, removing 1 brings 4 into its place, where the inner
  // loop removes it too; place 4 is then past the end and skipped.
  for (const int i : indices_)
    while (i < pairs.size() && (pairs[i].m_pProxy0 == proxy || pairs[i].m_pProxy1 == proxy))
      removeOverlappingPair(pairs[i].m_pProxy0, pairs[i].m_pProxy1, dispatcher);
}

void PairCache::cleanProxyFromPairs(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
  const Collider* owner = Owner(proxy);
  if (!owner) {
    btHashedOverlappingPairCache::cleanProxyFromPairs(proxy, dispatcher);
    return;
  }
  PairIndices(proxy, *owner);
  btBroadphasePairArray& pairs = getOverlappingPairArray();
  // Cleaning frees a pair's algorithm but leaves the pair where it is, so the indices hold
  // throughout.
  for (const int i : indices_) cleanOverlappingPair(pairs[i], dispatcher);
}

}  // namespace jm::platform
