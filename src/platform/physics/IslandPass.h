#pragma once
// The step's simulation islands, built from the awake bodies outward and
// solved (engine layer only). Bullet's own pass numbers, unites, sorts and
// walks every body, pair and contact manifold of the world each step, asleep
// or not, so a house of sleeping items paid for all of them while one item
// beside the player stayed awake. This pass visits only the islands that hold
// a body not asleep, or one an awake kinematic body wakes, and does there what
// Bullet's pass does: the same islands fall asleep or wake, the solver gets
// the same islands in the same order, each with the same manifolds in the same
// order, batched the same way. Only the order of the bodies within an island
// differs, and the solver treats each body on its own.
// Without joints only: a world with constraints takes Bullet's pass.
#include <btBulletDynamicsCommon.h>

#include <vector>

namespace jm::platform {

class PairCache;

class IslandPass {
 public:
  IslandPass();
  // awake: the bodies not asleep as the step began, dynamic and kinematic alike.
  void Run(btDiscreteDynamicsWorld& world, PairCache& pairs, btConstraintSolver& solver,
           const btContactSolverInfo& info, const std::vector<btRigidBody*>& awake);
  // The dynamic bodies of every island the last run looked at.
  const std::vector<btCollisionObject*>& members() const { return members_; }

 private:
  struct Island {
    int id;  // the world index of the body Bullet's union-find would make its root
    int first, count;  // its bodies in members_
  };
  void Seed(PairCache& pairs, const std::vector<btRigidBody*>& awake);
  void Gather(PairCache& pairs, btCollisionObject& seed);
  void UpdateSleep();
  void CollectManifolds(PairCache& pairs, const std::vector<btRigidBody*>& awake, btDispatcher& dispatcher);
  void Solve(btDiscreteDynamicsWorld& world, btConstraintSolver& solver, const btContactSolverInfo& info);
  void Batch(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds, int numManifolds);
  void Flush();

  std::vector<btCollisionObject*> seeds_;
  std::vector<btCollisionObject*> members_;
  std::vector<Island> islands_;
  std::vector<btBroadphasePair*> edges_;
  std::vector<int> parent_;
  std::vector<btPersistentManifold*> candidates_;
  btAlignedObjectArray<btPersistentManifold*> manifolds_;
  btManifoldArray scratch_;
  // The solver batch being filled, and what it is solved with.
  btAlignedObjectArray<btCollisionObject*> batchBodies_;
  btAlignedObjectArray<btPersistentManifold*> batchManifolds_;
  btConstraintSolver* solver_ = nullptr;
  const btContactSolverInfo* info_ = nullptr;
  btDiscreteDynamicsWorld* world_ = nullptr;
};

}  // namespace jm::platform
