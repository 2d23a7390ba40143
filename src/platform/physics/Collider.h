#pragma once
// Base of every collider: a shape on a scene object's layer, solid or a trigger
// volume, with a local centre offset. A collider is in the physics world while it
// is enabled and its object is active; leaving it (disabling, deactivating,
// destroying) drops its touches silently, and coming back inside a volume raises
// a fresh enter. A copy (Instantiate) has the shape and settings and enters
// the world with a body of its own. Without a RigidBody on the same object it is static (it still
// follows its object when moved); with one it is dynamic or kinematic.
#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

class btCollisionShape;
class btRigidBody;

namespace jm::platform {

class Physics;
class RigidBody;

enum class BodyKind : std::uint8_t { Static, Dynamic, Kinematic, Character };

class Collider : public Component {
 public:
  ~Collider() override;

  bool isTrigger() const { return trigger_; }
  void SetTrigger(bool trigger);
  const Vec3& center() const { return center_; }
  void SetCenter(const Vec3& center);
  float friction() const { return friction_; }
  float restitution() const { return restitution_; }
  void SetMaterial(float friction, float restitution);

  BodyKind kind() const { return kind_; }
  bool inWorld() const { return body_ != nullptr; }
  RigidBody* rigidBody() const;
  // World position of the shape's centre.
  Vec3 worldCenter() const;
  // Order of entry into the world; breaks ties in event delivery.
  std::uint64_t serial() const { return serial_; }
  // The world's change stamp of this body's last entry, move or filter change.
  std::uint64_t changedStamp() const { return changedStamp_; }

  virtual std::string_view shapeName() const = 0;
  // The shape as world-space triangles (for navmesh building and debug dumps).
  virtual void AppendTriangles(std::vector<Vec3>& vertices, std::vector<int>& indices) const = 0;

  // Rebuilds the body after a shape or setting change (no-op while out of the world).
  void Rebuild();
  // Rebuilds only when a RigidBody beside it came or went.
  void RefreshKind();

  void OnActivated() override;
  void OnDeactivated() override;
  void OnDestroyed() override;

 protected:
  Collider();
  // The compiler's copy, made where the physics types are complete.
  Collider(const Collider&);
  // A new shape for the object's current world scale (absolute values).
  virtual std::unique_ptr<btCollisionShape> MakeShape(const Vec3& scale) const = 0;
  virtual BodyKind DecideKind() const;
  // Settings from a definition (constructors: no object yet, so nothing is logged).
  void Init(bool trigger, const Vec3& center);
  // Logs once per collider; returns a sane extent for a size that is zero, negative or not finite.
  float SaneExtent(float value, std::string_view what) const;
  // Eight corners of a box, appended as twelve triangles in world space.
  void AppendBox(const Vec3& halfExtents, std::vector<Vec3>& vertices, std::vector<int>& indices) const;
  Mat4 ShapeToWorld() const;

 private:
  friend class Physics;
  friend class PhysicsEvents;
  friend class PairCache;
  friend class DynamicsWorld;
  friend class IslandPass;
  friend class RigidBody;
  friend class CharacterController;
  // One of the broadphase pairs this body is in: the other body, where the
  // mirror link sits in the other's list, and whether the two touch (for a
  // volume's own link: whether it overlaps the other).
  struct PairLink {
    Collider* other;
    std::uint32_t back;
    bool touching;
  };
  static void Join(Collider& a, Collider& b);
  static void Part(Collider& a, Collider& b);
  // a's link to b, or null; looks through the shorter of the two lists.
  static PairLink* LinkBetween(Collider& a, Collider& b);
  void EraseLink(std::uint32_t index);
  void Enter();
  void Leave();
  void PlaceBody();

  bool trigger_ = false;
  Vec3 center_{0, 0, 0};
  float friction_ = 0.6f;
  float restitution_ = 0.0f;

  // Its body in the world and what the body was built from: a copy has none
  // until it enters the world itself.
  Fresh<BodyKind> kind_ = BodyKind::Static;
  Fresh<Physics*> physics_ = nullptr;
  Fresh<std::unique_ptr<btCollisionShape>> shape_;
  Fresh<std::unique_ptr<btRigidBody>> body_;
  Fresh<std::uint64_t> serial_ = 0;
  Fresh<std::uint64_t> changedStamp_ = 0;  // the world's change stamp when this body last came, moved or changed filter
  Fresh<std::uint32_t> syncedVersion_ = ~0u;
  Fresh<Vec3> syncedPosition_{Vec3(0, 0, 0)};
  Fresh<Quat> syncedRotation_{Quat(1, 0, 0, 0)};
  Fresh<Vec3> preStepVelocity_{Vec3(0, 0, 0)};
  Fresh<Vec3> builtScale_{Vec3(1, 1, 1)};
  Fresh<int> builtLayer_ = 0;
  Fresh<std::vector<PairLink>> links_;
  Fresh<std::uint64_t> overlapsLookedAt_ = 0;  // the change stamp when a volume last tested its pairs
  // Its places in the world's lists of colliders, volumes and dynamic bodies (kNoSlot: not in it).
  static constexpr std::uint32_t kNoSlot = ~0u;
  Fresh<std::array<std::uint32_t, 3>> slots_{std::array<std::uint32_t, 3>{kNoSlot, kNoSlot, kNoSlot}};
  mutable Fresh<bool> warnedBadSize_ = false;
  Fresh<bool> warnedBadPose_ = false;
};

}  // namespace jm::platform
