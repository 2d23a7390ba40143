/*
 * Runs coroutines from their first step to their end. Start puts a routine in a slot and steps it
 * at once, ResumeDue later resumes the ones whose wait is over, and Compact frees those that
 * ended. A step runs code that may itself start or stop routines, so ending one only marks its
 * slot dead; the coroutine frame and the slot stay until Compact. Slot 0 stands for "none" in the
 * links, and a serial tells apart the routines that use one slot in turn.
 */
#include "platform/core/RoutineRunner.h"

#include "platform/core/Clock.h"
#include "platform/core/Component.h"

namespace jm::platform {

namespace {
RoutineRunner* g_current = nullptr;
constexpr double kWaitTolerance = 1e-9;
}  // namespace

// Room for the routines a scene runs at once, so that the lists do not grow mid-play.
constexpr std::size_t kRoutinesRoom = 256;

RoutineRunner::RoutineRunner(const Clock& clock) : clock_(clock) {
  entries_.reserve(kRoutinesRoom);
  order_.reserve(kRoutinesRoom);
  free_.reserve(kRoutinesRoom);
}

RoutineRunner* RoutineRunner::Current() { return g_current; }
void RoutineRunner::SetCurrent(RoutineRunner* r) { g_current = r; }

RoutineRunner::~RoutineRunner() {
  for (auto& e : entries_)
    if (e.handle) e.handle.destroy();
  // Leaves another runner in place if that one is current; otherwise Current() would return a
  // dangling pointer.
  if (g_current == this) g_current = nullptr;
}

RoutineId RoutineRunner::Start(Routine routine, Component* owner) {
  const Routine::Handle h = routine.Release();
  if (!h) return {};
  // The scene stops a component's routines only when this flag is set.
  if (owner) owner->ownsTimers_ = true;
  std::uint32_t slot;
  if (!free_.empty()) {
    slot = free_.back();
    free_.pop_back();
  } else {
    slot = static_cast<std::uint32_t>(entries_.size());
    entries_.push_back({});
  }
  entries_[slot] = Entry{h, owner, nextSerial_++, clock_.frame(), false};
  // Ring and promise slot must be set before Step: the first step may already stop its owner's
  // routines or await a child, and AdoptChild reads the parent's slot.
  LinkToOwner(slot);
  h.promise().slot = slot;
  order_.push_back(slot);
  const RoutineId id{slot, entries_[slot].serial};
  Step(slot);
  return id;
}

void RoutineRunner::AdoptChild(Routine::Handle child, Routine::Handle parent) {
  const std::uint32_t parentSlot = parent.promise().slot;
  Component* owner = parentSlot ? entries_[parentSlot].owner : nullptr;
  // Set before Start, because the child may end in its first step. Finish then finds this wait and
  // clears it; set afterwards, the wait would never end.
  parent.promise().wait = WaitKind::Child;
  parent.promise().child = child;
  child.promise().parent = parent;
  child.promise().inFirstStep = true;
  Start(Routine(child), owner);
  // The child's frame still exists here even if it has ended, since Finish only marks its slot
  // dead.
  child.promise().inFirstStep = false;
}

void RoutineRunner::Step(std::uint32_t slot) {
  if (entries_[slot].dead) return;
  // A copy, not a reference into entries_: the resumed code may call Start, which can grow the
  // vector and move its entries.
  const Routine::Handle h = entries_[slot].handle;
  h.promise().wait = WaitKind::None;
  h.resume();
  if (h.done()) Finish(slot);
}

void RoutineRunner::LinkToOwner(std::uint32_t slot) {
  Entry& e = entries_[slot];
  if (!e.owner) return;
  std::uint32_t& first = e.owner->firstRoutine_;
  if (!first) {
    first = slot;
    e.prevOfOwner = e.nextOfOwner = slot;
    return;
  }
  // The first entry's prev is the last one, so appending needs no walk. With slots 3 and 5 linked,
  // adding 7 reads last = 5 and makes the ring 3, 5, 7 and back to 3.
  const std::uint32_t last = entries_[first].prevOfOwner;
  e.prevOfOwner = last;
  e.nextOfOwner = first;
  entries_[last].nextOfOwner = slot;
  entries_[first].prevOfOwner = slot;
}

void RoutineRunner::Bury(std::uint32_t slot) {
  Entry& e = entries_[slot];
  e.dead = true;
  needsCompact_ = true;
  if (!e.owner) return;
  std::uint32_t& first = e.owner->firstRoutine_;
  if (e.nextOfOwner == slot) {
    first = 0;
  } else {
    entries_[e.prevOfOwner].nextOfOwner = e.nextOfOwner;
    entries_[e.nextOfOwner].prevOfOwner = e.prevOfOwner;
    if (first == slot) first = e.nextOfOwner;
  }
  e.prevOfOwner = e.nextOfOwner = 0;
}

void RoutineRunner::Finish(std::uint32_t slot) {
  Entry& e = entries_[slot];
  // A routine that stopped itself during this step was already buried by Kill.
  if (e.dead) return;
  Bury(slot);
  const Routine::Handle h = e.handle;
  const Routine::Handle parent = h.promise().parent;
  if (!parent) return;
  auto& pp = parent.promise();
  pp.child = {};
  if (pp.wait != WaitKind::Child) return;
  pp.wait = WaitKind::None;
  // A child that ends during its first step returns to the parent's await
  // (which then does not suspend); one that ends later resumes the parent now.
  if (!h.promise().inFirstStep && pp.slot && !entries_[pp.slot].dead) Step(pp.slot);
}

void RoutineRunner::Kill(std::uint32_t slot) {
  Entry& e = entries_[slot];
  if (e.dead) return;
  Bury(slot);
  auto& p = e.handle.promise();
  // This routine is already dead here, so clearing its wait from the child's Kill does not bring
  // it back.
  if (p.child && p.child.promise().slot) Kill(p.child.promise().slot);
  // A parent waiting on a stopped child carries on in the next frame.
  if (p.parent && p.parent.promise().wait == WaitKind::Child) {
    p.parent.promise().wait = WaitKind::None;
    p.parent.promise().child = {};
  }
}

void RoutineRunner::Stop(RoutineId id) {
  if (!id || id.slot >= entries_.size()) return;
  // Guards against a reused slot: an id with slot 4 and serial 17 no longer matches once Compact
  // resets the serial to 0 or a later routine takes the slot.
  if (entries_[id.slot].serial != id.serial) return;
  Kill(id.slot);
}

// In start order, as each Kill takes the first off the ring (and the children it
// kills with it, which may be next).
void RoutineRunner::StopAllOf(const Component* owner) {
  if (!owner) return;
  while (const std::uint32_t first = owner->firstRoutine_) {
    // A ring kept by another engine's runner is not this one's to walk.
    if (first >= entries_.size() || entries_[first].owner != owner || entries_[first].dead) return;
    Kill(first);
  }
}

bool RoutineRunner::IsRunning(RoutineId id) const {
  return id && id.slot < entries_.size() && entries_[id.slot].serial == id.serial && !entries_[id.slot].dead;
}

std::size_t RoutineRunner::RunningCount() const {
  std::size_t n = 0;
  for (std::uint32_t slot : order_) n += !entries_[slot].dead;
  return n;
}

bool RoutineRunner::IsDue(const Entry& e) const {
  const auto& p = e.handle.promise();
  switch (p.wait) {
    case WaitKind::None:
    case WaitKind::NextFrame: return true;
    // The tolerance absorbs rounding in the clock: a wait until 0.5 is due at 0.4999999999 instead
    // of one frame later.
    case WaitKind::GameTime: return clock_.time() + kWaitTolerance >= p.until;
    case WaitKind::RealTime: return clock_.unscaledTime() + kWaitTolerance >= p.until;
    case WaitKind::Until: return !p.predicate || p.predicate();
    case WaitKind::Child: return false;
  }
  return false;
}

void RoutineRunner::ResumeDue() {
  const std::uint64_t frame = clock_.frame();
  // Routines started during this pass had their first step already.
  const std::size_t count = order_.size();
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint32_t slot = order_[i];
    Entry& e = entries_[slot];
    // Start stores the current frame in lastFrame, so a new routine is not resumed again in the
    // frame of its first step.
    if (e.dead || e.lastFrame >= frame || !IsDue(e)) continue;
    // Written before Step, as e may dangle once the step has grown entries_.
    e.lastFrame = frame;
    Step(slot);
  }
}

void RoutineRunner::Compact() {
  if (!needsCompact_) return;
  needsCompact_ = false;
  std::erase_if(order_, [this](std::uint32_t slot) {
    Entry& e = entries_[slot];
    if (!e.dead) return false;
    // Slots are reused only from here on, so a dead slot still listed in order_ cannot meanwhile
    // belong to a new routine.
    e.handle.destroy();
    e = Entry{};
    free_.push_back(slot);
    return true;
  });
}

}  // namespace jm::platform
