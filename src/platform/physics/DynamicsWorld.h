#pragma once
// Bullet's discrete world, minus the work a step spends on bodies that sleep
// (engine layer only). Bullet damps and predicts every dynamic body each step,
// asleep or not, and builds, sorts and solves islands even when every island
// sleeps. A sleeping body is at rest (its velocities are zeroed as it sleeps),
// so both come to nothing for it: this world skips them and gives the same
// results. Islands are built again as soon as anything could wake one.
// Each moving body also keeps its place in the list of moving bodies, so
// taking one out needs no search; the list ends up as Bullet leaves it.
#include <btBulletDynamicsCommon.h>

namespace jm::platform {

class DynamicsWorld : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
  void addRigidBody(btRigidBody* body, int group, int mask) override;
  void removeRigidBody(btRigidBody* body) override;

 protected:
  void predictUnconstraintMotion(btScalar timeStep) override;
  void calculateSimulationIslands() override;
  void solveConstraints(btContactSolverInfo& solverInfo) override;

 private:
  // Nothing can move or wake this step: every dynamic body sleeps, no joint
  // holds any, and no awake kinematic body shares a manifold with one.
  bool Quiet();
  bool HasManifold(btRigidBody& body);
  bool quiet_ = false;
  btManifoldArray manifolds_;
};

}  // namespace jm::platform
