#pragma once
// Bullet's discrete world, stepping what is awake (engine layer only). Bullet
// walks every body, pair and manifold of the world several times each step,
// asleep or not: to damp and predict, bound, narrow-phase test, build islands,
// integrate and put to sleep. A sleeping body is at rest (its velocities are
// zeroed as it sleeps) and none of those walks does anything to it, so this
// world gathers the bodies not asleep once as the step begins and walks only
// them, their pairs and their islands (IslandPass), in the orders Bullet
// uses, and gives the same results. A world with joints, continuous collision,
// bodies that are not colliders' or settings this does not follow takes
// Bullet's own step, as does one asked to (wholeWorldStep, for comparison).
// Each moving body also keeps its place in the list of moving bodies, so
// taking one out needs no search; the list ends up as Bullet leaves it.
#include <btBulletDynamicsCommon.h>

#include <vector>

#include "platform/physics/IslandPass.h"

namespace jm::platform {

class PairCache;

class DynamicsWorld : public btDiscreteDynamicsWorld {
 public:
  DynamicsWorld(btDispatcher* dispatcher, PairCache& pairs, btBroadphaseInterface* broadphase,
                btConstraintSolver* solver, btCollisionConfiguration* config);
  void SetWholeWorldStep(bool whole) { wholeWorld_ = whole; }
  // Wakes a body between steps. Every wake outside the step goes through
  // here: the step looks for awake bodies only among those it left awake
  // and those woken or added since.
  void Wake(btRigidBody& body);
  // Gathers the awake bodies for the next step (else the step does).
  void BeginStep();
  // Between BeginStep and the step: calls f(body) for each moving body that
  // is awake or was touched by the last step. After the step: for each it
  // touched, which holds every one it moved. Returns false (calling nothing)
  // when the step walks the whole world, as then any body may move.
  template <typename F>
  bool ForEachMoving(F&& f) {
    if (!awakeStep_) return false;
    for (btRigidBody* body : touched_) f(*body);
    if (!stepped_)
      for (btRigidBody* body : awakeMoving_)
        if (body->getUserIndex() != stepSerial_) f(*body);
    return true;
  }

  int stepSimulation(btScalar timeStep, int maxSubSteps = 1, btScalar fixedTimeStep = btScalar(1) / 60) override;
  void addRigidBody(btRigidBody* body, int group, int mask) override;
  void removeRigidBody(btRigidBody* body) override;

 protected:
  void saveKinematicState(btScalar timeStep) override;
  void applyGravity() override;
  void predictUnconstraintMotion(btScalar timeStep) override;
  void createPredictiveContacts(btScalar timeStep) override;
  void updateAabbs() override;
  void performDiscreteCollisionDetection() override;
  void calculateSimulationIslands() override;
  void solveConstraints(btContactSolverInfo& solverInfo) override;
  void integrateTransforms(btScalar timeStep) override;
  void updateActivationState(btScalar timeStep) override;
  void synchronizeMotionStates() override;
  void clearForces() override;

 private:
  // Whether this step can walk the awake bodies alone.
  bool CanStepAwake();
  void NoteWoken(btRigidBody& body);
  void GatherAwake();
  void DispatchAwakePairs();
  void ListTouched();

  PairCache& pairs_;
  IslandPass islands_;
  bool wholeWorld_ = false;
  bool awakeStep_ = false;
  bool begun_ = false;    // BeginStep ran for the coming step
  bool stepped_ = false;  // the step after BeginStep ran
  int bodies_ = 0;   // rigid bodies in the world (anything else in it is not ours)
  int foreign_ = 0;  // bodies in the world that are no collider's
  std::vector<btRigidBody*> kinematic_;  // kinematic bodies outside the moving list (their place: user index 2)
  // Not asleep as the step began, in the order of the world's objects.
  std::vector<btRigidBody*> awake_;
  std::vector<btRigidBody*> awakeMoving_;  // those of them in the moving list, in its order
  // The moving bodies this step touched (awake, or in an island looked at),
  // in the moving list's order; kept to the next step, which settles the
  // ones that fell asleep. Each is marked with the step's serial in its user index.
  std::vector<btRigidBody*> touched_;
  int stepSerial_ = 0;
  // Woken or added since the last gathering; each is marked with the
  // gathering's serial in its user index 3.
  std::vector<btRigidBody*> woken_;
  int gatherSerial_ = 0;
  bool gatherAll_ = true;  // the last step walked the whole world: look at every body
  std::vector<btBroadphasePair*> pairsToRun_;
};

}  // namespace jm::platform
