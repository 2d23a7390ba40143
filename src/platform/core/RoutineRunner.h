#pragma once
// Keeps the running routines and resumes them once per frame, in start order.
#include <cstdint>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace jm::platform {

class Clock;

class RoutineRunner {
 public:
  explicit RoutineRunner(const Clock& clock);
  ~RoutineRunner();

  static RoutineRunner* Current();
  static void SetCurrent(RoutineRunner* r);

  RoutineId Start(Routine routine, Component* owner);
  void Stop(RoutineId id);
  void StopAllOf(const Component* owner);
  bool IsRunning(RoutineId id) const;
  std::size_t RunningCount() const;

  // The routines phase of a frame.
  void ResumeDue();
  // Frees finished and stopped routines; called at the end of the frame.
  void Compact();

  // Used by the awaitables and child routines.
  void AdoptChild(Routine::Handle child, Routine::Handle parent);
  const Clock& clock() const { return clock_; }

 private:
  struct Entry {
    Routine::Handle handle;
    Component* owner = nullptr;
    std::uint32_t serial = 0;
    std::uint64_t lastFrame = 0;
    bool dead = false;
    // The owner's live routines form a ring in start order (the owner keeps its
    // first), so stopping all of them walks only theirs.
    std::uint32_t prevOfOwner = 0;
    std::uint32_t nextOfOwner = 0;
  };
  void Step(std::uint32_t slot);
  void Finish(std::uint32_t slot);
  void Kill(std::uint32_t slot);
  // Marks a slot dead and takes it off its owner's ring while the owner lives.
  void Bury(std::uint32_t slot);
  void LinkToOwner(std::uint32_t slot);
  bool IsDue(const Entry& e) const;

  const Clock& clock_;
  std::vector<Entry> entries_{Entry{}};  // slot 0 unused
  std::vector<std::uint32_t> order_;     // live slots in start order
  std::vector<std::uint32_t> free_;
  std::uint32_t nextSerial_ = 1;
  bool needsCompact_ = false;
};

}  // namespace jm::platform
