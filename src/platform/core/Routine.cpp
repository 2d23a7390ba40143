#include "platform/core/Routine.h"

#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/RoutineRunner.h"

namespace jm::platform {

void Routine::promise_type::unhandled_exception() {
  // No exception crosses a frame: the routine ends here.
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error("Routine ended by an exception: {}", e.what());
  } catch (...) {
    Log::Error("Routine ended by an unknown exception");
  }
}

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (h_) h_.destroy();
    h_ = o.h_;
    o.h_ = {};
  }
  return *this;
}

Routine::~Routine() {
  if (h_) h_.destroy();  // never started
}

bool Routine::await_suspend(Handle parent) {
  RoutineRunner* runner = RoutineRunner::Current();
  if (!runner) return false;
  const Handle child = Release();
  runner->AdoptChild(child, parent);
  // The child's first step has run; keep going at once if it already ended.
  return parent.promise().wait == WaitKind::Child;
}

static const Clock& RunnerClock() {
  static Clock none;
  RoutineRunner* r = RoutineRunner::Current();
  return r ? r->clock() : none;
}

void Wait::await_suspend(Routine::Handle h) const {
  h.promise().wait = WaitKind::GameTime;
  h.promise().until = RunnerClock().time() + seconds;
}

void WaitReal::await_suspend(Routine::Handle h) const {
  h.promise().wait = WaitKind::RealTime;
  h.promise().until = RunnerClock().unscaledTime() + seconds;
}

void NextFrame::await_suspend(Routine::Handle h) const { h.promise().wait = WaitKind::NextFrame; }

void WaitUntil::await_suspend(Routine::Handle h) const {
  h.promise().wait = WaitKind::Until;
  h.promise().predicate = predicate;
}

}  // namespace jm::platform
