#pragma once
// Calls scheduled after a delay on the same clocks as routines: a call scheduled
// in a frame of time t with delay d runs in the first later frame whose time
// reaches t + d. Calls of a destroyed component are dropped.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/Object.h"

namespace jm::platform {

class Clock;
class Component;

struct ScheduleId {
  std::uint64_t value = 0;
  explicit operator bool() const { return value != 0; }
  friend bool operator==(const ScheduleId&, const ScheduleId&) = default;
};

class Scheduler {
 public:
  explicit Scheduler(const Clock& clock) : clock_(clock) {}

  ScheduleId Schedule(double delay, std::function<void()> fn, Component* owner = nullptr, bool realTime = false);
  void Cancel(ScheduleId id);
  // Costs nothing per call: the calls are dropped when their turn comes.
  void CancelAllOf(Component* owner);
  bool IsPending(ScheduleId id) const;

  // The scheduled-calls phase of a frame.
  void RunDue();

 private:
  struct Entry {
    std::uint64_t id;
    double due;
    bool realTime;
    std::uint64_t frame;
    Ref<Component> owner;
    bool hasOwner;
    std::uint32_t epoch;  // the owner's scheduleEpoch_ when it was scheduled
    std::function<void()> fn;
  };
  // The owner is gone or has cancelled all its calls since this one was made.
  static bool Orphaned(const Entry& e);
  const Clock& clock_;
  std::vector<Entry> entries_;  // in id order: ids only grow and removal keeps the order
  std::uint64_t nextId_ = 1;
};

}  // namespace jm::platform
