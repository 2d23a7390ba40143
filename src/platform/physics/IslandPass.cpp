#include "platform/physics/IslandPass.h"

#include <algorithm>
#include <numeric>

#include "platform/physics/PairCache.h"

namespace jm::platform {

namespace {

btCollisionObject* ClientOf(const btBroadphaseProxy* proxy) {
  return static_cast<btCollisionObject*>(proxy->m_clientObject);
}

// Bullet's: a manifold belongs to its first body's island, or the second's.
int IslandOf(const btPersistentManifold* m) {
  const int tag = m->getBody0()->getIslandTag();
  return tag >= 0 ? tag : m->getBody1()->getIslandTag();
}

struct ByIsland {
  bool operator()(const btPersistentManifold* a, const btPersistentManifold* b) const {
    return IslandOf(a) < IslandOf(b);
  }
};

bool Awake(const btCollisionObject* o) { return o && o->getActivationState() != ISLAND_SLEEPING; }

}  // namespace

IslandPass::IslandPass() {
  // Room for what a house keeps awake, so a step allocates nothing.
  for (auto* list : {&seeds_, &members_}) list->reserve(256);
  islands_.reserve(128);
  edges_.reserve(512);
  parent_.reserve(256);
  candidates_.reserve(1024);
  manifolds_.reserve(512);
  scratch_.reserve(16);
  batchBodies_.reserve(256);
  batchManifolds_.reserve(512);
}

void IslandPass::Run(btDiscreteDynamicsWorld& world, PairCache& pairs, btConstraintSolver& solver,
                     const btContactSolverInfo& info, const std::vector<btRigidBody*>& awake) {
  members_.clear();
  islands_.clear();
  Seed(pairs, awake);
  for (btCollisionObject* seed : seeds_) Gather(pairs, *seed);
  // Bullet takes islands in the order of their roots' places among the
  // world's dynamic bodies, which is the order of their places in the world.
  std::sort(islands_.begin(), islands_.end(), [](const Island& a, const Island& b) { return a.id < b.id; });
  UpdateSleep();
  CollectManifolds(pairs, awake, *world.getDispatcher());
  for (const Island& island : islands_)
    for (int i = island.first; i < island.first + island.count; ++i) {
      members_[i]->setIslandTag(island.id);
      members_[i]->setCompanionId(-1);
    }
  // The same sort over the same list as Bullet's, so ties fall the same way.
  manifolds_.quickSort(ByIsland());
  solver.prepareSolve(world.getNumCollisionObjects(), world.getDispatcher()->getNumManifolds());
  Solve(world, solver, info);
  solver.allSolved(info, world.getDebugDrawer());
}

void IslandPass::Seed(PairCache& pairs, const std::vector<btRigidBody*>& awake) {
  seeds_.clear();
  for (btRigidBody* body : awake) {
    if (!body->isStaticOrKinematicObject()) {
      seeds_.push_back(body);
      continue;
    }
    // Bullet wakes every dynamic body an awake kinematic one shares a
    // manifold with, contacts or none: their islands are solved too.
    if (!body->isKinematicObject() || !body->hasContactResponse()) continue;
    pairs.ForEachPairOf(*body, [&](btBroadphasePair& pair) {
      if (!pair.m_algorithm) return;
      scratch_.resize(0);
      pair.m_algorithm->getAllContactManifolds(scratch_);
      for (int i = 0; i < scratch_.size(); ++i) {
        const btCollisionObject* other = scratch_[i]->getBody0() == body ? scratch_[i]->getBody1() : scratch_[i]->getBody0();
        if (!other->isStaticOrKinematicObject()) seeds_.push_back(const_cast<btCollisionObject*>(other));
      }
    });
  }
}

void IslandPass::Gather(PairCache& pairs, btCollisionObject& seed) {
  // While the pass runs, a body's companion id is its place in members_ (the
  // solver's own use of it starts from -1 again below).
  if (seed.getCompanionId() >= 0) return;
  const int first = static_cast<int>(members_.size());
  seed.setCompanionId(first);
  members_.push_back(&seed);
  edges_.clear();
  if (seed.mergesSimulationIslands())
    for (std::size_t i = first; i < members_.size(); ++i) {
      btCollisionObject* self = members_[i];
      pairs.ForEachPairOf(*self, [&](btBroadphasePair& pair) {
        btCollisionObject* a = ClientOf(pair.m_pProxy0);
        btCollisionObject* b = ClientOf(pair.m_pProxy1);
        if (!a->mergesSimulationIslands() || !b->mergesSimulationIslands()) return;
        btCollisionObject* other = a == self ? b : a;
        if (other->getCompanionId() < 0) {
          other->setCompanionId(static_cast<int>(members_.size()));
          members_.push_back(other);
        }
        if (self < other) edges_.push_back(&pair);  // each pair once
      });
    }
  // Bullet unites the two sides of every pair, in the order of the pair
  // table; the root it ends with depends only on that order, so the same
  // unions over these pairs alone end with the same root.
  const int count = static_cast<int>(members_.size()) - first;
  parent_.resize(count);
  std::iota(parent_.begin(), parent_.end(), 0);
  auto find = [this](int x) {
    while (parent_[x] != x) x = parent_[x] = parent_[parent_[x]];
    return x;
  };
  std::sort(edges_.begin(), edges_.end());
  for (const btBroadphasePair* pair : edges_) {
    const int i = find(ClientOf(pair->m_pProxy0)->getCompanionId() - first);
    const int j = find(ClientOf(pair->m_pProxy1)->getCompanionId() - first);
    if (i != j) parent_[i] = j;
  }
  const int root = members_[first + find(0)]->getWorldArrayIndex();
  std::sort(members_.begin() + first, members_.end(), [](const btCollisionObject* a, const btCollisionObject* b) {
    return a->getWorldArrayIndex() < b->getWorldArrayIndex();
  });
  islands_.push_back({root, first, count});
}

void IslandPass::UpdateSleep() {
  // As Bullet: an island with no body active (or kept awake) falls asleep
  // whole; any other wakes whole.
  for (const Island& island : islands_) {
    btCollisionObject** body = &members_[island.first];
    const bool allSleeping = std::none_of(body, body + island.count, [](const btCollisionObject* o) {
      return o->getActivationState() == ACTIVE_TAG || o->getActivationState() == DISABLE_DEACTIVATION;
    });
    for (int i = 0; i < island.count; ++i) {
      if (allSleeping) {
        body[i]->setActivationState(ISLAND_SLEEPING);
      } else if (body[i]->getActivationState() == ISLAND_SLEEPING) {
        body[i]->setActivationState(WANTS_DEACTIVATION);
        body[i]->setDeactivationTime(0);
      }
    }
  }
}

void IslandPass::CollectManifolds(PairCache& pairs, const std::vector<btRigidBody*>& awake, btDispatcher& dispatcher) {
  // Only a manifold with a body not asleep is taken, and those all touch a
  // body looked at here; walked in the dispatcher's order as Bullet walks them
  // all, so the wakes and the list come out the same.
  candidates_.clear();
  auto take = [this](btBroadphasePair& pair) {
    if (!pair.m_algorithm) return;
    scratch_.resize(0);
    pair.m_algorithm->getAllContactManifolds(scratch_);
    for (int i = 0; i < scratch_.size(); ++i) candidates_.push_back(scratch_[i]);
  };
  for (btCollisionObject* o : members_) pairs.ForEachPairOf(*o, take);
  for (btRigidBody* body : awake)
    if (body->isStaticOrKinematicObject()) pairs.ForEachPairOf(*body, take);
  std::sort(candidates_.begin(), candidates_.end(),
            [](const btPersistentManifold* a, const btPersistentManifold* b) { return a->m_index1a < b->m_index1a; });
  candidates_.erase(std::unique(candidates_.begin(), candidates_.end()), candidates_.end());
  manifolds_.resize(0);
  for (btPersistentManifold* m : candidates_) {
    const btCollisionObject* a = m->getBody0();
    const btCollisionObject* b = m->getBody1();
    if (!Awake(a) && !Awake(b)) continue;
    if (a->isKinematicObject() && Awake(a) && a->hasContactResponse()) b->activate();
    if (b->isKinematicObject() && Awake(b) && b->hasContactResponse()) a->activate();
    if (dispatcher.needsResponse(a, b)) manifolds_.push_back(m);
  }
}

void IslandPass::Solve(btDiscreteDynamicsWorld& world, btConstraintSolver& solver, const btContactSolverInfo& info) {
  world_ = &world;
  solver_ = &solver;
  info_ = &info;
  const int numManifolds = manifolds_.size();
  int start = 0;
  for (const Island& island : islands_) {
    btCollisionObject** bodies = &members_[island.first];
    const bool asleep = std::none_of(bodies, bodies + island.count, [](const btCollisionObject* o) { return o->isActive(); });
    int end = start;
    if (start < numManifolds && IslandOf(manifolds_[start]) == island.id)
      while (end < numManifolds && IslandOf(manifolds_[end]) == island.id) ++end;
    if (!asleep) Batch(bodies, island.count, end > start ? &manifolds_[start] : nullptr, end - start);
    start = end;
  }
  Flush();
}

void IslandPass::Batch(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds,
                       int numManifolds) {
  // Bullet's solver callback: small islands are gathered until their
  // manifolds pass the batch size, then solved as one group.
  if (info_->m_minimumSolverBatchSize <= 1) {
    solver_->solveGroup(bodies, numBodies, manifolds, numManifolds, nullptr, 0, *info_, world_->getDebugDrawer(),
                        world_->getDispatcher());
    return;
  }
  for (int i = 0; i < numBodies; ++i) batchBodies_.push_back(bodies[i]);
  for (int i = 0; i < numManifolds; ++i) batchManifolds_.push_back(manifolds[i]);
  if (batchManifolds_.size() > info_->m_minimumSolverBatchSize) Flush();
}

void IslandPass::Flush() {
  if (batchBodies_.size() == 0 && batchManifolds_.size() == 0) return;
  solver_->solveGroup(batchBodies_.size() ? &batchBodies_[0] : nullptr, batchBodies_.size(),
                      batchManifolds_.size() ? &batchManifolds_[0] : nullptr, batchManifolds_.size(), nullptr, 0,
                      *info_, world_->getDebugDrawer(), world_->getDispatcher());
  batchBodies_.resize(0);
  batchManifolds_.resize(0);
}

}  // namespace jm::platform
