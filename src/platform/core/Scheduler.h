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
  // Room for the calls a scene keeps waiting at once, so that the lists do not grow mid-play.
  explicit Scheduler(const Clock& clock) : clock_(clock) {
    slots_.reserve(64);
    order_.reserve(64);
    free_.reserve(64);
  }

  ScheduleId Schedule(double delay, std::function<void()> fn, Component* owner = nullptr, bool realTime = false);
  // Cancel and IsPending go straight to the call's slot: no walk over the others.
  void Cancel(ScheduleId id);
  // Costs nothing per call: the calls are dropped when their turn comes.
  void CancelAllOf(Component* owner);
  bool IsPending(ScheduleId id) const;

  // The scheduled-calls phase of a frame.
  void RunDue();

 private:
  struct Entry {
    double due = 0;
    std::uint64_t frame = 0;
    Ref<Component> owner;
    std::uint32_t generation = 1;  // moves on when the slot is freed, so older ids miss
    std::uint32_t epoch = 0;       // the owner's scheduleEpoch_ when it was scheduled
    bool live = false;             // neither run, cancelled nor dropped yet
    bool realTime = false;
    bool hasOwner = false;
    std::function<void()> fn;
  };
  // The owner is gone or has cancelled all its calls since this one was made.
  static bool Orphaned(const Entry& e);
  // The live entry an id names, or null: its slot and generation, no search.
  Entry* Find(ScheduleId id);
  const Entry* Find(ScheduleId id) const;
  const Clock& clock_;
  std::vector<Entry> slots_{Entry{}};  // slot 0 unused
  std::vector<std::uint32_t> order_;   // slots in the order they were scheduled
  std::vector<std::uint32_t> free_;
};

}  // namespace jm::platform
