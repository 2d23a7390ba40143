#pragma once
// Timed routines as C++20 coroutines.
//
//   Routine Blink() { while (true) { co_await Wait(0.5); Toggle(); } }
//   StartRoutine(Blink());
//
// The first step runs inside StartRoutine. A wait of s seconds begun in a frame
// of game time t ends in the first later frame whose game time reaches t + s
// (within 1e-9 s); Wait uses game time (stands still at time scale 0), WaitReal
// unscaled time. A routine belongs to a component and stops when that component's
// object is deactivated or destroyed. Awaiting another Routine runs it as a child
// and resumes when it ends.
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <functional>

namespace jm::platform {

class Component;

enum class WaitKind : std::uint8_t { None, GameTime, RealTime, NextFrame, Until, Child };

class Routine {
 public:
  struct promise_type {
    WaitKind wait = WaitKind::None;
    double until = 0;
    std::function<bool()> predicate;
    std::coroutine_handle<promise_type> parent;
    std::coroutine_handle<promise_type> child;
    std::uint32_t slot = 0;   // index in the runner, 0 while not started
    bool inFirstStep = false; // a child ending here must not resume its parent itself

    Routine get_return_object() { return Routine{std::coroutine_handle<promise_type>::from_promise(*this)}; }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
    // Frames come from a pool, so that starting a routine allocates nothing
    // once one of its size has run before.
    static void* operator new(std::size_t size);
    static void operator delete(void* frame, std::size_t size) noexcept;
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  ~Routine();

  // Hands the coroutine over to whoever starts it.
  Handle Release() {
    Handle h = h_;
    h_ = {};
    return h;
  }

  // Awaiting a routine inside another runs it as a child.
  bool await_ready() const noexcept { return !h_ || h_.done(); }
  bool await_suspend(Handle parent);
  void await_resume() const noexcept {}

 private:
  Handle h_;
};

struct RoutineId {
  std::uint32_t slot = 0;
  std::uint32_t serial = 0;
  explicit operator bool() const { return slot != 0; }
  friend bool operator==(const RoutineId&, const RoutineId&) = default;
};

struct Wait {
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};
struct WaitReal {
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};
// Resumes in the first later frame in which the predicate holds.
struct WaitUntil {
  std::function<bool()> predicate;
  bool await_ready() const { return predicate && predicate(); }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

}  // namespace jm::platform
