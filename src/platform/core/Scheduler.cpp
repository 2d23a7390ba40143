#include "platform/core/Scheduler.h"

#include "platform/core/Clock.h"
#include "platform/core/Component.h"

namespace jm::platform {

ScheduleId Scheduler::Schedule(double delay, std::function<void()> fn, Component* owner, bool realTime) {
  if (owner) owner->ownsTimers_ = true;
  const double now = realTime ? clock_.unscaledTime() : clock_.time();
  const std::uint64_t id = nextId_++;
  const std::uint32_t epoch = owner ? std::uint32_t{owner->scheduleEpoch_} : 0u;
  entries_.push_back(
      {id, now + delay, realTime, clock_.frame(), Ref<Component>(owner), owner != nullptr, epoch, std::move(fn)});
  return {id};
}

void Scheduler::Cancel(ScheduleId id) {
  for (auto& e : entries_)
    if (e.id == id.value) e.id = 0;
}

void Scheduler::CancelAllOf(Component* owner) {
  if (owner) ++owner->scheduleEpoch_;
}

bool Scheduler::Orphaned(const Entry& e) {
  if (!e.hasOwner) return false;
  const Component* owner = e.owner.get();
  return !owner || owner->scheduleEpoch_ != e.epoch;
}

bool Scheduler::IsPending(ScheduleId id) const {
  for (const auto& e : entries_)
    if (e.id == id.value && id.value != 0) return !Orphaned(e);
  return false;
}

void Scheduler::RunDue() {
  const std::uint64_t frame = clock_.frame();
  const std::size_t count = entries_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Entry& e = entries_[i];
    if (e.id == 0 || e.frame >= frame) continue;
    if (Orphaned(e)) {
      e.id = 0;
      continue;
    }
    const double now = e.realTime ? clock_.unscaledTime() : clock_.time();
    if (now + 1e-9 < e.due) continue;
    e.id = 0;
    // Move out first: the call may schedule more, which can reallocate entries_.
    auto fn = std::move(e.fn);
    fn();
  }
  std::erase_if(entries_, [](const Entry& e) { return e.id == 0; });
}

}  // namespace jm::platform
