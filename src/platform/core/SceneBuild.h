#pragma once
// A scene builder in steps, as a coroutine: the engine runs one step per frame
// while a loading screen shows, so no frame waits for the whole build.
//
//   SceneBuild BuildYard(Scene& scene, Engine&) {
//     BuildHouse(scene);
//     co_await SceneBuild::Step{};
//     BuildGraveyard(scene);
//   }
//
// Nothing runs when the coroutine is made; each Run() runs up to the next step.
#include <coroutine>
#include <exception>

namespace jm::platform {

class SceneBuild {
 public:
  struct promise_type {
    SceneBuild get_return_object() { return SceneBuild{Handle::from_promise(*this)}; }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }  // no exception crosses a frame
  };
  using Handle = std::coroutine_handle<promise_type>;

  // `co_await SceneBuild::Step{}` ends a step.
  struct Step {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) const noexcept {}
    void await_resume() const noexcept {}
  };

  SceneBuild() = default;
  explicit SceneBuild(Handle h) : h_(h) {}
  SceneBuild(SceneBuild&& o) noexcept : h_(o.h_) { o.h_ = {}; }
  SceneBuild& operator=(SceneBuild&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = o.h_;
      o.h_ = {};
    }
    return *this;
  }
  SceneBuild(const SceneBuild&) = delete;
  ~SceneBuild() {
    if (h_) h_.destroy();
  }

  // Runs the next step; true while steps are left.
  bool Run() {
    if (done()) return false;
    h_.resume();
    return !done();
  }
  void RunAll() {
    while (Run()) {
    }
  }
  bool done() const { return !h_ || h_.done(); }

 private:
  Handle h_;
};

}  // namespace jm::platform
