#pragma once
// Makes the collider on the same object a moving body: dynamic (simulated, its
// object follows the body) or kinematic (the body follows its object and pushes
// dynamic bodies). Forces given before the body enters the world are kept for it.
// Non-finite forces and velocities are logged and ignored.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

class btRigidBody;

namespace jm::platform {

class Collider;

enum class ForceMode : std::uint8_t { Force, Impulse, Acceleration, VelocityChange };

class RigidBody : public CloneableComponent<RigidBody> {
 public:
  struct Def {
    float mass = 1.0f;
    bool kinematic = false;
    bool useGravity = true;
    bool freezeRotation = false;
    float linearDamping = 0.0f;
    float angularDamping = 0.05f;
  };
  RigidBody() = default;
  explicit RigidBody(const Def& def);

  const Def& def() const { return def_; }
  float mass() const { return def_.mass; }
  void SetMass(float mass);
  bool isKinematic() const { return def_.kinematic; }
  void SetKinematic(bool kinematic);
  bool useGravity() const { return def_.useGravity; }
  void SetUseGravity(bool use);
  bool freezeRotation() const { return def_.freezeRotation; }
  void SetFreezeRotation(bool freeze);

  void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
  Vec3 velocity() const;
  void SetVelocity(const Vec3& velocity);
  Vec3 angularVelocity() const;
  void SetAngularVelocity(const Vec3& velocity);
  bool IsSleeping() const;
  void WakeUp();
  // Kinematic bodies: moves the object (and so the body at the next step).
  void MovePosition(const Vec3& position);

  Collider* collider() const;

  void OnActivated() override;
  void OnDeactivated() override;

 private:
  friend class Collider;
  btRigidBody* body() const;
  void Wake(btRigidBody& b) const;
  bool Finite(const Vec3& v, const char* what) const;
  // Applies the settings and any waiting forces to a body that just entered the world.
  void Configure(btRigidBody& body);
  void RebuildCollider();

  Def def_;
  // Given before the body entered the world: for this body only.
  Fresh<Vec3> pendingImpulse_{Vec3(0, 0, 0)};
  Fresh<Vec3> pendingForce_{Vec3(0, 0, 0)};
  Fresh<Vec3> pendingVelocity_{Vec3(0, 0, 0)};
  Fresh<bool> hasPendingVelocity_ = false;
};

}  // namespace jm::platform
