#include "platform/physics/DynamicsWorld.h"

#include "platform/physics/Collider.h"

namespace jm::platform {

void DynamicsWorld::addRigidBody(btRigidBody* body, int group, int mask) {
  const int before = m_nonStaticRigidBodies.size();
  btDiscreteDynamicsWorld::addRigidBody(body, group, mask);
  body->setUserIndex2(m_nonStaticRigidBodies.size() > before ? before : -1);
}

void DynamicsWorld::removeRigidBody(btRigidBody* body) {
  const int i = body->getUserIndex2();
  if (i < 0 || i >= m_nonStaticRigidBodies.size() || m_nonStaticRigidBodies[i] != body) {
    btDiscreteDynamicsWorld::removeRigidBody(body);
    return;
  }
  // As Bullet's own removal does: the last one takes the place.
  const int last = m_nonStaticRigidBodies.size() - 1;
  m_nonStaticRigidBodies.swap(i, last);
  m_nonStaticRigidBodies.pop_back();
  if (i < last) m_nonStaticRigidBodies[i]->setUserIndex2(i);
  body->setUserIndex2(-1);
  btCollisionWorld::removeCollisionObject(body);
}

void DynamicsWorld::predictUnconstraintMotion(btScalar timeStep) {
  for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
    btRigidBody* body = m_nonStaticRigidBodies[i];
    if (body->isStaticOrKinematicObject()) continue;
    if (body->getActivationState() == ISLAND_SLEEPING && body->getLinearVelocity().isZero() &&
        body->getAngularVelocity().isZero()) {
      body->setInterpolationWorldTransform(body->getWorldTransform());  // where predicting would put it
      continue;
    }
    body->applyDamping(timeStep);
    body->predictIntegratedTransform(timeStep, body->getInterpolationWorldTransform());
  }
}

bool DynamicsWorld::Quiet() {
  if (m_constraints.size() != 0) return false;
  for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
    btRigidBody* body = m_nonStaticRigidBodies[i];
    if (body->getActivationState() == ISLAND_SLEEPING) continue;
    if (!body->isStaticOrKinematicObject()) return false;
    // Bullet wakes whatever an awake kinematic body has a manifold with.
    if (body->isKinematicObject() && HasManifold(*body)) return false;
  }
  return true;
}

bool DynamicsWorld::HasManifold(btRigidBody& body) {
  const auto* self = static_cast<const Collider*>(body.getUserPointer());
  if (!self) return true;  // not ours: assume the worst
  btOverlappingPairCache* pairs = getBroadphase()->getOverlappingPairCache();
  for (const Collider::PairLink& link : self->links_) {
    const btBroadphasePair* pair = pairs->findPair(body.getBroadphaseHandle(), link.other->body_->getBroadphaseHandle());
    if (!pair || !pair->m_algorithm) continue;
    manifolds_.resize(0);
    pair->m_algorithm->getAllContactManifolds(manifolds_);
    if (manifolds_.size() > 0) return true;
  }
  return false;
}

void DynamicsWorld::calculateSimulationIslands() {
  quiet_ = Quiet();
  if (!quiet_) btDiscreteDynamicsWorld::calculateSimulationIslands();
}

void DynamicsWorld::solveConstraints(btContactSolverInfo& solverInfo) {
  if (!quiet_) btDiscreteDynamicsWorld::solveConstraints(solverInfo);
}

}  // namespace jm::platform
