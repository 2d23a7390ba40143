#pragma once
// Calls an ad backend posts to the main loop, on real time (ads keep their own
// pace while game time is frozen). Every call still pending when the queue is
// cleared or destroyed is dropped, so nothing reaches an ad that is gone.
#include <functional>
#include <vector>

#include "platform/core/Scheduler.h"

namespace jm::platform {

class AdCallQueue {
 public:
  AdCallQueue() = default;
  ~AdCallQueue() { CancelAll(); }
  AdCallQueue(const AdCallQueue&) = delete;
  AdCallQueue& operator=(const AdCallQueue&) = delete;

  // Runs fn after `seconds` of real time (0: in the next frame).
  void Post(double seconds, std::function<void()> fn);
  void CancelAll();

 private:
  Scheduler* scheduler_ = nullptr;
  std::vector<ScheduleId> pending_;
};

}  // namespace jm::platform
