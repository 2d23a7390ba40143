/*
 * Schedules ad calls on the engine's scheduler and keeps their ids, so that CancelAll can drop
 * them together. Ids mean something to one scheduler only, so both methods compare schedulers
 * first. Without a running engine, Post drops the call.
 */
#include "platform/ads/AdCallQueue.h"

#include <algorithm>

#include "platform/core/Engine.h"

namespace jm::platform {

void AdCallQueue::Post(double seconds, std::function<void()> fn) {
  if (!Engine::HasCurrent()) return;
  Scheduler& scheduler = Engine::Current().scheduler();
  if (scheduler_ != &scheduler) pending_.clear();  // a new engine: the old ids mean nothing
  scheduler_ = &scheduler;
  // Forgets calls that are no longer pending, which keeps the list from growing with each post.
  std::erase_if(pending_, [&](ScheduleId id) { return !scheduler.IsPending(id); });
  pending_.push_back(scheduler.Schedule(seconds, std::move(fn), nullptr, true));
}

void AdCallQueue::CancelAll() {
  if (scheduler_ && Engine::HasCurrent() && &Engine::Current().scheduler() == scheduler_)
    for (ScheduleId id : pending_) scheduler_->Cancel(id);
  pending_.clear();
}

}  // namespace jm::platform
