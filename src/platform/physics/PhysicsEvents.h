#pragma once
// Finds which volume overlaps and solid touches began or ended in a step and
// delivers them after it (engine layer only). Overlaps are kept as sorted pair
// lists, so a step allocates nothing once the lists have grown; a volume tests
// again only those of its pairs that changed. Whether two solids touch is kept
// on their pair link and looked at again only for the pairs the narrow phase
// ran in the step: a pair it skipped kept its contacts.
#include <btBulletCollisionCommon.h>

#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Object.h"

class btDiscreteDynamicsWorld;

namespace jm::platform {

class Collider;
class Component;

class PhysicsEvents {
 public:
  PhysicsEvents();
  // Gathers this step's overlaps and touches and queues the changes.
  // `stamp` is the world's change stamp now (see Physics::changeStamp).
  void Collect(btDiscreteDynamicsWorld& world, const std::vector<Collider*>& triggers, std::uint64_t stamp);
  // Calls the hooks of the queued events, then empties the queue.
  void Deliver();
  // The narrow phase ran this pair in the step now being taken.
  void NoteRun(btBroadphasePair& pair) { run_.push_back(&pair); }
  // A collider left the world: its pairs go without an exit.
  void Forget(const Collider& c);
  // Drops every queued event; touches that go on are reported afresh.
  void Clear();

 private:
  struct Pair {
    std::uint64_t a = 0, b = 0;  // serials, a < b
    Collider* ca = nullptr;
    Collider* cb = nullptr;
    Vec3 point{0}, normal{0, 1, 0};  // normal from b towards a
    bool operator<(const Pair& o) const { return a != o.a ? a < o.a : b < o.b; }
    bool SameAs(const Pair& o) const { return a == o.a && b == o.b; }
  };
  enum class Kind : std::uint8_t { Exit, Enter, Contact };
  struct Event {
    Kind kind;
    Ref<Collider> a, b;
    Vec3 point, normal, relativeVelocity;
  };
  static Pair MakePair(Collider* x, Collider* y);
  void CollectOverlaps(btDiscreteDynamicsWorld& world, const std::vector<Collider*>& triggers, std::uint64_t stamp);
  void CollectTouches(btDiscreteDynamicsWorld& world);
  // Whether the pair touches now; a touch that began is queued in touchesBegun_.
  void Look(btBroadphasePair& pair, bool forgetBefore);
  // Queues events for pairs in `now` but not `before` (kind) and, for volumes, the reverse.
  void Diff(const std::vector<Pair>& before, const std::vector<Pair>& now, Kind added);
  void DeliverTo(Collider& receiver, Collider& other, const Event& e, bool receiverIsA);

  std::vector<Pair> overlaps_, overlapsNext_;
  std::vector<std::uint64_t> forgotten_;  // serials of colliders gone since the last step
  std::vector<btBroadphasePair*> run_;
  std::vector<Pair> touchesBegun_;
  bool lookAtAll_ = false;
  btManifoldArray manifolds_;
  std::vector<Event> queue_;
  std::vector<Ref<Component>> receivers_;
};

}  // namespace jm::platform
