/*
 * Runs a Bullet step over the awake bodies alone when the world's settings allow it, and otherwise
 * passes each stage to Bullet. BeginStep decides which and gathers the awake bodies from those
 * woken since the last gather and those the last step touched. The overridden stages then read
 * these lists in the order Bullet calls them, and solveConstraints refills touched_ for the later
 * stages and the next gather. Three user indices on each body carry the bookkeeping: a touched
 * stamp, a list slot and a woken stamp. Bodies must therefore enter and leave through addRigidBody
 * and removeRigidBody.
 */
#include "platform/physics/DynamicsWorld.h"

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>

#include <algorithm>

#include "platform/physics/FetchAhead.h"
#include "platform/physics/PairCache.h"

namespace jm::platform {

namespace {

bool ByWorldIndex(const btCollisionObject* a, const btCollisionObject* b) {
  return a->getWorldArrayIndex() < b->getWorldArrayIndex();
}

// Tests for exactly zero, not for slow: updateActivationState writes exact zeros to a body that
// has fallen asleep.
bool AtRest(const btRigidBody& body) {
  return body.getLinearVelocity().isZero() && body.getAngularVelocity().isZero();
}

// Swaps the last one into the body's place, as Bullet's own lists do.
void TakeOut(std::vector<btRigidBody*>& list, int i) {
  // With slots 0 to 4 and i = 1, the body from slot 4 moves to 1 and is told so. If i was the last
  // slot, the list just shrinks.
  list[i] = list.back();
  list.pop_back();
  if (i < static_cast<int>(list.size())) list[i]->setUserIndex2(i);
}

}  // namespace

DynamicsWorld::DynamicsWorld(btDispatcher* dispatcher, PairCache& pairs, btBroadphaseInterface* broadphase,
                             btConstraintSolver* solver, btCollisionConfiguration* config)
    : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, config), pairs_(pairs) {
  // Room for what a house keeps awake, so a step allocates nothing.
  for (auto* list : {&kinematic_, &awake_, &awakeMoving_, &touched_, &woken_}) list->reserve(256);
  pairsToRun_.reserve(1024);
}

void DynamicsWorld::addRigidBody(btRigidBody* body, int group, int mask) {
  // Whether Bullet's non-static list grew tells where the body went: its slot is the old size.
  // Bodies with a kinematic flag that Bullet left out get a slot in kinematic_, and the rest get
  // -1.
  const int before = m_nonStaticRigidBodies.size();
  btDiscreteDynamicsWorld::addRigidBody(body, group, mask);
  if (m_nonStaticRigidBodies.size() > before) {
    body->setUserIndex2(before);
  } else if (body->isKinematicObject()) {
    body->setUserIndex2(static_cast<int>(kinematic_.size()));
    kinematic_.push_back(body);
  } else {
    body->setUserIndex2(-1);
  }
  ++bodies_;
  if (!body->getUserPointer()) ++foreign_;
  NoteWoken(*body);  // a new body may come in awake
}

void DynamicsWorld::Wake(btRigidBody& body) {
  // The argument forces activation, so static and kinematic bodies are woken too.
  body.activate(true);
  NoteWoken(body);
}

void DynamicsWorld::NoteWoken(btRigidBody& body) {
  // A stamp equal to the current serial means the body is already in woken_, which keeps out
  // duplicates without a search. Serials are never negative, so -1 means not listed.
  if (body.getUserIndex3() == gatherSerial_) return;
  body.setUserIndex3(gatherSerial_);
  woken_.push_back(&body);
}

void DynamicsWorld::removeRigidBody(btRigidBody* body) {
  // The stamps tell whether the lists hold this body, so a search is made only when it will find
  // something. The next gather reads both lists, and a pointer left in them would dangle.
  if (body->getUserIndex() == stepSerial_) {
    touched_.erase(std::find(touched_.begin(), touched_.end(), body));
    body->setUserIndex(-1);
  }
  if (body->getUserIndex3() == gatherSerial_) {
    woken_.erase(std::find(woken_.begin(), woken_.end(), body));
    body->setUserIndex3(-1);
  }
  --bodies_;
  if (!body->getUserPointer()) --foreign_;
  const int i = body->getUserIndex2();
  body->setUserIndex2(-1);
  // The slot number alone does not say which list it belongs to: 3 may be a place in either.
  // Comparing the pointer stored there settles it.
  if (i >= 0 && i < m_nonStaticRigidBodies.size() && m_nonStaticRigidBodies[i] == body) {
    // As Bullet's own removal does: the last one takes the place.
    const int last = m_nonStaticRigidBodies.size() - 1;
    m_nonStaticRigidBodies.swap(i, last);
    m_nonStaticRigidBodies.pop_back();
    if (i < last) m_nonStaticRigidBodies[i]->setUserIndex2(i);
  } else if (i >= 0 && i < static_cast<int>(kinematic_.size()) && kinematic_[i] == body) {
    TakeOut(kinematic_, i);
  } else {
    btDiscreteDynamicsWorld::removeRigidBody(body);
    return;
  }
  // The rigid body lists are already dealt with, so only the collision world's part remains.
  // Bullet's own removeRigidBody would search its list for the body again.
  btCollisionWorld::removeCollisionObject(body);
}

bool DynamicsWorld::CanStepAwake() {
  // Each condition rules out something the awake stages do not handle. Equal counts show that the
  // collision objects all came in through addRigidBody; constraints, leftover predictive manifolds
  // or a debug drawer also send the step to Bullet.
  return !wholeWorld_ && foreign_ == 0 && bodies_ == getNumCollisionObjects() && m_constraints.size() == 0 &&
         m_predictiveManifolds.size() == 0 && !m_forceUpdateAllAabbs && !m_synchronizeAllMotionStates && !m_applySpeculativeContactRestitution &&
         m_islandManager->getSplitIslands() && !getDispatchInfo().m_deterministicOverlappingPairs &&
         !getDebugDrawer() && !gDisableDeactivation && gDeactivationTime != 0;
}

void DynamicsWorld::BeginStep() {
  awakeStep_ = CanStepAwake();
  if (awakeStep_) GatherAwake();
  // Tested a second time because GatherAwake can itself give up the awake step. Bullet's step does
  // not refill touched_, so the next gather has to look at every non-static body.
  if (!awakeStep_) gatherAll_ = true;
  woken_.clear();
  // Moving the serial on makes the old stamps stale, so a body woken during the step is listed for
  // the next gather. It wraps to 0 to stay clear of the -1 mark.
  gatherSerial_ = gatherSerial_ == 0x7fffffff ? 0 : gatherSerial_ + 1;
  begun_ = true;
  stepped_ = false;
}

int DynamicsWorld::stepSimulation(btScalar timeStep, int maxSubSteps, btScalar fixedTimeStep) {
  // BeginStep may already have been called for this step; a second gather would find woken_
  // emptied and miss those bodies.
  if (!begun_) BeginStep();
  begun_ = false;
  // One step per call only: the awake bodies are gathered once for it.
  if (maxSubSteps != 0) awakeStep_ = false;
  const int steps = btDiscreteDynamicsWorld::stepSimulation(timeStep, maxSubSteps, fixedTimeStep);
  stepped_ = true;
  return steps;
}

void DynamicsWorld::GatherAwake() {
  awakeMoving_.clear();
  awake_.clear();
  if (gatherAll_) {
    // One look at each body; fetched some bodies ahead, as they lie all over memory.
    constexpr int kAhead = 8;
    const int count = m_nonStaticRigidBodies.size();
    for (int i = 0; i < count; ++i) {
      if (i + kAhead < count) FetchAhead(static_cast<const btCollisionObject&>(*m_nonStaticRigidBodies[i + kAhead]));
      if (m_nonStaticRigidBodies[i]->getActivationState() != ISLAND_SLEEPING)
        awakeMoving_.push_back(m_nonStaticRigidBodies[i]);
    }
    gatherAll_ = false;
  } else {
    // Awake now: left awake (or touched) by the last step, or woken since.
    auto moving = [](btRigidBody* body) { return body->getUserIndex2() >= 0 && !body->isStaticObject(); };
    // woken_ can also hold static and kinematic bodies, which the filter drops.
    for (btRigidBody* body : woken_)
      if (moving(body) && body->getActivationState() != ISLAND_SLEEPING) awakeMoving_.push_back(body);
    // A body carrying the current woken stamp was dealt with in the loop above; taking it again
    // would list it twice.
    for (btRigidBody* body : touched_)
      if (body->getUserIndex3() != gatherSerial_ && body->getActivationState() != ISLAND_SLEEPING)
        awakeMoving_.push_back(body);
    // Slot order is the order the full look produces, so both ways of gathering give the same
    // sequence.
    std::sort(awakeMoving_.begin(), awakeMoving_.end(),
              [](const btRigidBody* a, const btRigidBody* b) { return a->getUserIndex2() < b->getUserIndex2(); });
  }
  for (btRigidBody* body : awakeMoving_)
    if (body->getCcdSquareMotionThreshold() != 0) {
      awakeStep_ = false;  // continuous collision: Bullet's step
      return;
    }
  // awake_ adds the kinematic bodies and follows the world's object order, while awakeMoving_
  // keeps the slot order of Bullet's non-static list. Each stage below uses the list whose order
  // its Bullet counterpart walks.
  awake_ = awakeMoving_;
  for (btRigidBody* body : kinematic_)
    if (body->getActivationState() != ISLAND_SLEEPING) awake_.push_back(body);
  std::sort(awake_.begin(), awake_.end(), ByWorldIndex);
}

void DynamicsWorld::saveKinematicState(btScalar timeStep) {
  if (!awakeStep_) return btDiscreteDynamicsWorld::saveKinematicState(timeStep);
  // Goes through awake_ because awakeMoving_ leaves out the bodies listed in kinematic_. The call
  // works out their velocity from how far they were moved.
  for (btRigidBody* body : awake_)
    if (body->isKinematicObject()) body->saveKinematicState(timeStep);
}

void DynamicsWorld::applyGravity() {
  if (!awakeStep_) return btDiscreteDynamicsWorld::applyGravity();
  for (btRigidBody* body : awakeMoving_)
    if (body->isActive()) body->applyGravity();
}

void DynamicsWorld::predictUnconstraintMotion(btScalar timeStep) {
  // touched_ still holds the last step's bodies here, since ListTouched refills it later, in
  // solveConstraints.
  if (!awakeStep_) return btDiscreteDynamicsWorld::predictUnconstraintMotion(timeStep);
  // Bodies that fell asleep last step: predicting a body at rest puts it where
  // it is. Those asleep longer were settled so then and have not moved since.
  for (btRigidBody* body : touched_)
    if (body->getActivationState() == ISLAND_SLEEPING && AtRest(*body))
      body->setInterpolationWorldTransform(body->getWorldTransform());
  for (btRigidBody* body : awakeMoving_) {
    if (body->isStaticOrKinematicObject()) continue;
    body->applyDamping(timeStep);
    body->predictIntegratedTransform(timeStep, body->getInterpolationWorldTransform());
  }
  // Asleep but still with some velocity: the first loop wants a body at rest and the second takes
  // only gathered ones, so these need their own prediction.
  for (btRigidBody* body : touched_)
    if (body->getActivationState() == ISLAND_SLEEPING && !AtRest(*body) && !body->isStaticOrKinematicObject()) {
      body->applyDamping(timeStep);
      body->predictIntegratedTransform(timeStep, body->getInterpolationWorldTransform());
    }
}

void DynamicsWorld::createPredictiveContacts(btScalar timeStep) {
  if (!awakeStep_) return btDiscreteDynamicsWorld::createPredictiveContacts(timeStep);
  releasePredictiveContacts();
  // The internal call takes a bare array and a count, so an empty list is skipped.
  if (!awakeMoving_.empty())
    createPredictiveContactsInternal(awakeMoving_.data(), static_cast<int>(awakeMoving_.size()), timeStep);
}

void DynamicsWorld::updateAabbs() {
  if (!awakeStep_) return btDiscreteDynamicsWorld::updateAabbs();
  // In the world's order: a bound that moves adds its new pairs at once, and
  // the pair table's order follows.
  for (btRigidBody* body : awake_)
    if (body->isActive()) updateSingleAabb(body);
}

void DynamicsWorld::performDiscreteCollisionDetection() {
  if (!awakeStep_) return btDiscreteDynamicsWorld::performDiscreteCollisionDetection();
  // Bounds come first: they decide which pairs exist, and the dispatch runs those pairs.
  updateAabbs();
  computeOverlappingPairs();
  DispatchAwakePairs();
}

void DynamicsWorld::DispatchAwakePairs() {
  // The narrow phase skips a pair whose bodies both sleep: run the pairs of
  // the awake bodies, in the pair table's order (new manifolds join the
  // dispatcher's list in the order their pairs run).
  pairsToRun_.clear();
  for (btRigidBody* body : awake_)
    pairs_.ForEachPairOf(*body, [this](btBroadphasePair& pair) { pairsToRun_.push_back(&pair); });
  // A pair of two awake bodies is collected from both sides. Sorting by address puts the copies
  // side by side for unique to drop and gives the table's order. The pointers lead into the table,
  // so it must not change until the last callback has run.
  std::sort(pairsToRun_.begin(), pairsToRun_.end());
  pairsToRun_.erase(std::unique(pairsToRun_.begin(), pairsToRun_.end()), pairsToRun_.end());
  auto& dispatcher = static_cast<btCollisionDispatcher&>(*getDispatcher());
  const btNearCallback near = dispatcher.getNearCallback();
  for (btBroadphasePair* pair : pairsToRun_) near(*pair, dispatcher, getDispatchInfo());
}

void DynamicsWorld::calculateSimulationIslands() {
  // Nothing to do in an awake step: islands_.Run takes this over in solveConstraints.
  if (!awakeStep_) btDiscreteDynamicsWorld::calculateSimulationIslands();
}

void DynamicsWorld::solveConstraints(btContactSolverInfo& solverInfo) {
  if (!awakeStep_) return btDiscreteDynamicsWorld::solveConstraints(solverInfo);
  islands_.Run(*this, pairs_, *m_constraintSolver, solverInfo, awake_);
  // Must follow Run, whose members it reads, and come before integrateTransforms, which works on
  // the new list.
  ListTouched();
}

void DynamicsWorld::ListTouched() {
  // A new serial makes the stamps of the last step stale, so touch accepts each body once.
  // removeRigidBody compares against the same serial.
  stepSerial_ = stepSerial_ == 0x7fffffff ? 0 : stepSerial_ + 1;
  touched_.clear();
  auto touch = [this](btRigidBody* body) {
    if (body->getUserIndex() == stepSerial_) return;
    body->setUserIndex(stepSerial_);
    touched_.push_back(body);
  };
  for (btCollisionObject* o : islands_.members())
    if (btRigidBody* body = btRigidBody::upcast(o)) touch(body);
  // Adds the awake bodies that are not among the island members; the stamp skips those already
  // listed.
  for (btRigidBody* body : awakeMoving_) touch(body);
  std::sort(touched_.begin(), touched_.end(),
            [](const btRigidBody* a, const btRigidBody* b) { return a->getUserIndex2() < b->getUserIndex2(); });
}

void DynamicsWorld::integrateTransforms(btScalar timeStep) {
  if (!awakeStep_) return btDiscreteDynamicsWorld::integrateTransforms(timeStep);
  // Uses touched_ rather than awakeMoving_, so a body that came in only as an island member is
  // moved too.
  if (!touched_.empty()) integrateTransformsInternal(touched_.data(), static_cast<int>(touched_.size()), timeStep);
}

void DynamicsWorld::updateActivationState(btScalar timeStep) {
  if (!awakeStep_) return btDiscreteDynamicsWorld::updateActivationState(timeStep);
  // Bullet's, for the bodies that can be anything but asleep and at rest.
  for (btRigidBody* body : touched_) {
    body->updateDeactivation(timeStep);
    if (body->wantsSleeping()) {
      if (body->isStaticOrKinematicObject()) {
        body->setActivationState(ISLAND_SLEEPING);
      } else {
        // A body that has been slow for long enough only asks for sleep here. One already asleep
        // has its velocities zeroed, and that exact zero is what AtRest looks for in the next
        // prediction.
        if (body->getActivationState() == ACTIVE_TAG) body->setActivationState(WANTS_DEACTIVATION);
        if (body->getActivationState() == ISLAND_SLEEPING) {
          body->setAngularVelocity(btVector3(0, 0, 0));
          body->setLinearVelocity(btVector3(0, 0, 0));
        }
      }
    } else if (body->getActivationState() != DISABLE_DEACTIVATION) {
      body->setActivationState(ACTIVE_TAG);
    }
  }
}

void DynamicsWorld::synchronizeMotionStates() {
  if (!awakeStep_) return btDiscreteDynamicsWorld::synchronizeMotionStates();
  // A body in both lists is written twice with the same result. Those built by Collider have no
  // motion state, so nothing is written for them.
  for (btRigidBody* body : touched_)
    if (body->isActive()) synchronizeSingleMotionState(body);
  for (btRigidBody* body : awakeMoving_)
    if (body->isActive()) synchronizeSingleMotionState(body);
}

void DynamicsWorld::clearForces() {
  if (!awakeStep_) return btDiscreteDynamicsWorld::clearForces();
  // Forces add up until cleared, so gravity from this step would otherwise count again in the
  // next. Clearing a body twice changes nothing.
  for (btRigidBody* body : touched_) body->clearForces();
  for (btRigidBody* body : awakeMoving_) body->clearForces();
}

}  // namespace jm::platform
