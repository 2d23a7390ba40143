#include "platform/core/Routine.h"

#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/RoutineRunner.h"

namespace jm::platform {

namespace {

// Free coroutine frames by size class (64-byte steps up to 2 KiB), linked
// through their own first bytes. A frame is never handed back to the system:
// the pool holds as many as ran at once. Builds with the address sanitizer
// skip it, so that it still sees a frame used after its end.
#if defined(__SANITIZE_ADDRESS__)
#define JM_ROUTINE_POOL 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define JM_ROUTINE_POOL 0
#endif
#endif
#ifndef JM_ROUTINE_POOL
#define JM_ROUTINE_POOL 1
#endif

constexpr std::size_t kFrameStep = 64, kFrameClasses = 32;
// Made at the first frame of each class up to 1 KiB, so that a routine seen
// for the first time mid-night usually finds one.
constexpr int kFramesMadeAhead = 4;

struct FreeFrame {
  FreeFrame* next;
};

class FramePool {
 public:
  void* Take(std::size_t size) {
    const std::size_t c = ClassOf(size);
    if (c >= kFrameClasses) return ::operator new(size);
    if (!free_[c]) MakeAhead(c);
    FreeFrame* f = free_[c];
    if (!f) return ::operator new((c + 1) * kFrameStep);
    free_[c] = f->next;
    return f;
  }
  void Give(void* frame, std::size_t size) noexcept {
    const std::size_t c = ClassOf(size);
    if (c >= kFrameClasses) return ::operator delete(frame);
    auto* f = static_cast<FreeFrame*>(frame);
    f->next = free_[c];
    free_[c] = f;
  }

 private:
  static std::size_t ClassOf(std::size_t size) { return size == 0 ? 0 : (size - 1) / kFrameStep; }
  void MakeAhead(std::size_t c) {
    if (madeAhead_[c] || (c + 1) * kFrameStep > 1024) return;
    madeAhead_[c] = true;
    for (int i = 0; i < kFramesMadeAhead; ++i) Give(::operator new((c + 1) * kFrameStep), (c + 1) * kFrameStep);
  }
  FreeFrame* free_[kFrameClasses] = {};
  bool madeAhead_[kFrameClasses] = {};
};

#if JM_ROUTINE_POOL
thread_local FramePool t_framePool;
#endif

}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
#if JM_ROUTINE_POOL
  return t_framePool.Take(size);
#else
  return ::operator new(size);
#endif
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
#if JM_ROUTINE_POOL
  t_framePool.Give(frame, size);
#else
  (void)size;
  ::operator delete(frame);
#endif
}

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
