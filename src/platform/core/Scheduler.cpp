/*
 * Keeps delayed calls in reusable slots and runs the due ones once per frame. Schedule fills a
 * slot and appends its number to order_, which RunDue walks in that order. Cancelling only marks
 * an entry or moves its owner's epoch on; the slot itself is freed at the end of RunDue, where its
 * generation changes so that old ids stop matching.
 */
#include "platform/core/Scheduler.h"

#include "platform/core/Clock.h"
#include "platform/core/Component.h"

namespace jm::platform {

namespace {
// An id is its slot in the low half and the slot's generation in the high half.
constexpr int kScheduleGenerationShift = 32;
constexpr std::uint64_t kScheduleSlotMask = 0xffffffffu;
}  // namespace

ScheduleId Scheduler::Schedule(double delay, std::function<void()> fn, Component* owner, bool realTime) {
  if (owner) owner->ownsTimers_ = true;
  const double now = realTime ? clock_.unscaledTime() : clock_.time();
  std::uint32_t slot;
  if (!free_.empty()) {
    slot = free_.back();
    free_.pop_back();
  } else {
    slot = static_cast<std::uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  Entry& e = slots_[slot];
  e.due = now + delay;
  e.frame = clock_.frame();
  e.owner = Ref<Component>(owner);
  e.epoch = owner ? std::uint32_t{owner->scheduleEpoch_} : 0u;
  e.live = true;
  e.realTime = realTime;
  e.hasOwner = owner != nullptr;
  e.fn = std::move(fn);
  order_.push_back(slot);
  // Slot 3 in generation 1 gives 0x100000003. Generations start at 1 and slot 0 is never handed
  // out, so a default id of 0 matches nothing.
  return {std::uint64_t{e.generation} << kScheduleGenerationShift | slot};
}

const Scheduler::Entry* Scheduler::Find(ScheduleId id) const {
  const std::uint64_t slot = id.value & kScheduleSlotMask;
  if (slot == 0 || slot >= slots_.size()) return nullptr;
  const Entry& e = slots_[slot];
  return e.live && e.generation == id.value >> kScheduleGenerationShift ? &e : nullptr;
}

Scheduler::Entry* Scheduler::Find(ScheduleId id) {
  return const_cast<Entry*>(static_cast<const Scheduler*>(this)->Find(id));
}

void Scheduler::Cancel(ScheduleId id) {
  if (Entry* e = Find(id)) e->live = false;
}

void Scheduler::CancelAllOf(Component* owner) {
  // Calls made earlier hold the old epoch and count as orphaned from now on; calls scheduled after
  // this take the new one and still run.
  if (owner) ++owner->scheduleEpoch_;
}

bool Scheduler::Orphaned(const Entry& e) {
  // An empty owner Ref alone can't tell a call made without an owner from one whose owner is gone.
  if (!e.hasOwner) return false;
  const Component* owner = e.owner.get();
  return !owner || owner->scheduleEpoch_ != e.epoch;
}

bool Scheduler::IsPending(ScheduleId id) const {
  const Entry* e = Find(id);
  return e && !Orphaned(*e);
}

void Scheduler::RunDue() {
  const std::uint64_t frame = clock_.frame();
  // Taken before the loop, as calls may append to order_ while it runs.
  const std::size_t count = order_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Entry& e = slots_[order_[i]];
    // Even a delay of 0 waits for a later frame than the one that scheduled it.
    if (!e.live || e.frame >= frame) continue;
    if (Orphaned(e)) {
      e.live = false;
      continue;
    }
    const double now = e.realTime ? clock_.unscaledTime() : clock_.time();
    // The margin absorbs rounding: ten steps of 0.1 add up to 0.9999999999999999, which still
    // counts as reaching 1.0.
    if (now + 1e-9 < e.due) continue;
    // Cleared before the call, so inside it IsPending on its own id is false.
    e.live = false;
    // Move out first: the call may schedule more, which can reallocate slots_.
    auto fn = std::move(e.fn);
    fn();
  }
  // Ended slots are freed here, once per frame, so an id never names a newer call.
  std::erase_if(order_, [this](std::uint32_t slot) {
    Entry& e = slots_[slot];
    if (e.live) return false;
    e.fn = nullptr;
    e.owner.reset();
    ++e.generation;
    free_.push_back(slot);
    return true;
  });
}

}  // namespace jm::platform
