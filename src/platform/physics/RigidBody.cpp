/*
 * Keeps the settings in def_ and carries them, with forces and velocities, to the Bullet body that
 * the collider on the same object holds. Mass and kinematic changes rebuild the collider; gravity
 * and rotation changes go through Configure on the live body. While there is no dynamic body,
 * forces and linear velocity wait in the pending fields until Configure hands them over and clears
 * them.
 */
#include "platform/physics/RigidBody.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace jm::platform {

RigidBody::RigidBody(const Def& def) : def_(def) {
  // NaN would pass a plain <= 0 test, hence isfinite. A bad mass becomes 1 here, while SetMass
  // keeps the previous one.
  if (!std::isfinite(def_.mass) || def_.mass <= 0) def_.mass = 1.0f;
}

Collider* RigidBody::collider() const { return object().GetComponent<Collider>(); }

// Null for a kinematic collider as well as for a missing body, so callers queue or skip their work
// in both cases.
btRigidBody* RigidBody::body() const {
  Collider* c = collider();
  return c && c->body_ && c->kind() == BodyKind::Dynamic ? c->body_.get() : nullptr;
}

void RigidBody::Wake(btRigidBody& b) const {
  Collider* c = collider();
  if (c && c->physics_)
    c->physics_->Wake(b);
  else
    b.activate(true);
}

bool RigidBody::Finite(const Vec3& v, const char* what) const {
  if (IsFinite(v)) return true;
  Log::Warning("RigidBody on '{}': {} is not finite; ignored", object().name(), what);
  return false;
}

void RigidBody::RebuildCollider() {
  if (Collider* c = collider()) c->Rebuild();
}

void RigidBody::SetMass(float mass) {
  if (!std::isfinite(mass) || mass <= 0) {
    Log::Warning("RigidBody on '{}': mass {} must be positive; kept {}", object().name(), mass, def_.mass);
    return;
  }
  def_.mass = mass;
  RebuildCollider();
}

void RigidBody::SetKinematic(bool kinematic) {
  if (def_.kinematic == kinematic) return;
  def_.kinematic = kinematic;
  RebuildCollider();
}

void RigidBody::SetUseGravity(bool use) {
  def_.useGravity = use;
  if (btRigidBody* b = body()) Configure(*b);
}

void RigidBody::SetFreezeRotation(bool freeze) {
  def_.freezeRotation = freeze;
  if (btRigidBody* b = body()) Configure(*b);
}

void RigidBody::Configure(btRigidBody& b) {
  if (!def_.useGravity) {
    b.setFlags(b.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    // The flag only stops the world from assigning its gravity; what the body already carries has
    // to be zeroed as well.
    b.setGravity(btVector3(0, 0, 0));
  } else if (Physics* p = Physics::Find()) {
    b.setFlags(b.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    b.setGravity(ToBt(p->settings().gravity));
  }
  b.setDamping(def_.linearDamping, def_.angularDamping);
  b.setAngularFactor(def_.freezeRotation ? btVector3(0, 0, 0) : btVector3(1, 1, 1));
  // A zero angular factor blocks new torque but leaves existing spin, so that is stopped here.
  if (def_.freezeRotation) b.setAngularVelocity(btVector3(0, 0, 0));
  // Velocity goes first because it overwrites, while an impulse adds: velocity 3, then impulse 4
  // on mass 2, gives 5.
  if (hasPendingVelocity_) b.setLinearVelocity(ToBt(pendingVelocity_));
  if (pendingImpulse_ != Vec3(0)) b.applyCentralImpulse(ToBt(pendingImpulse_));
  if (pendingForce_ != Vec3(0)) b.applyCentralForce(ToBt(pendingForce_));
  if (hasPendingVelocity_ || pendingImpulse_ != Vec3(0) || pendingForce_ != Vec3(0)) Wake(b);
  // Cleared so that a later Configure, say from SetUseGravity, does not apply them twice.
  pendingImpulse_ = pendingForce_ = Vec3(0);
  hasPendingVelocity_ = false;
}

void RigidBody::AddForce(const Vec3& force, ForceMode mode) {
  if (!Finite(force, "force")) return;
  const float m = def_.mass;
  Vec3 impulse(0), steady(0);
  // Mass is multiplied in now, so a queued value keeps the mass of this call. With mass 2, a
  // VelocityChange of 3 becomes impulse 6, which Bullet divides by mass to get 3 again.
  switch (mode) {
    case ForceMode::Force: steady = force; break;
    case ForceMode::Acceleration: steady = force * m; break;
    case ForceMode::Impulse: impulse = force; break;
    case ForceMode::VelocityChange: impulse = force * m; break;
  }
  btRigidBody* b = body();
  if (!b) {
    pendingImpulse_ += impulse;
    pendingForce_ += steady;
    return;
  }
  if (impulse != Vec3(0)) b->applyCentralImpulse(ToBt(impulse));
  if (steady != Vec3(0)) b->applyCentralForce(ToBt(steady));
  Wake(*b);
}

Vec3 RigidBody::velocity() const {
  const btRigidBody* b = body();
  // Without a body only the waiting velocity is reported; waiting impulses are not counted in.
  return b ? FromBt(b->getLinearVelocity()) : (hasPendingVelocity_ ? Vec3(pendingVelocity_) : Vec3(0));
}

void RigidBody::SetVelocity(const Vec3& v) {
  if (!Finite(v, "velocity")) return;
  if (btRigidBody* b = body()) {
    b->setLinearVelocity(ToBt(v));
    Wake(*b);
  } else {
    pendingVelocity_ = v;
    hasPendingVelocity_ = true;
  }
}

Vec3 RigidBody::angularVelocity() const {
  const btRigidBody* b = body();
  return b ? FromBt(b->getAngularVelocity()) : Vec3(0);
}

void RigidBody::SetAngularVelocity(const Vec3& v) {
  if (!Finite(v, "angular velocity")) return;
  if (btRigidBody* b = body()) {
    b->setAngularVelocity(ToBt(def_.freezeRotation ? Vec3(0) : v));
    Wake(*b);
  }
}

bool RigidBody::IsSleeping() const {
  const btRigidBody* b = body();
  return b && b->getActivationState() == ISLAND_SLEEPING;
}

void RigidBody::WakeUp() {
  if (btRigidBody* b = body()) Wake(*b);
}

void RigidBody::MovePosition(const Vec3& position) {
  if (!Finite(position, "position")) return;
  transform().SetPosition(position);
}

void RigidBody::OnActivated() {
  if (Collider* c = collider()) c->RefreshKind();
}
void RigidBody::OnDeactivated() {
  if (Collider* c = collider()) c->RefreshKind();
}

}  // namespace jm::platform
