#pragma once
// A behaviour attached to a scene object. The engine calls its hooks:
//  - OnCreate once, at the first flush after it was added while its object is
//    active (end of a scene build or Instantiate, or the next frame phase), or
//    when its object is first activated; creation hooks run in creation order;
//  - OnActivated / OnDeactivated as it becomes enabled and active or stops being so;
//  - OnFirstFrame just before its first Tick;
//  - Tick, LateTick each frame and PhysicsTick each fixed step while active and enabled;
//  - OnVolumeEnter/Exit and OnContact after a physics step (buffered by physics);
//  - OnAppQuit when the program quits normally; OnDestroyed before it is freed.
// Routines and scheduled calls started here stop with the component.
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>

#include "platform/core/Fresh.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Signal.h"

namespace jm::platform {

class SceneObject;
class Transform;
class Scene;
class Collider;
struct Contact;

class Component : public Object {
 public:
  Component() = default;
  ~Component() override = default;

  SceneObject& object() const { return *object_; }
  Transform& transform() const;
  Scene& scene() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const;
  enum : std::uint8_t { kNoTick = 1, kNoLateTick = 2, kNoPhysicsTick = 4 };
  bool Uses(std::uint8_t hook) const { return (static_cast<std::uint8_t>(unusedHooks_) & hook) == 0; }
  bool IsDestroyed() const { return destroyed_; }
  // A slot where a subsystem keeps what it worked out from this component's
  // class (the interface toolkit: which of its parts it is), so it asks once.
  static constexpr std::uint32_t kNoClassTag = ~0u;
  mutable std::uint32_t classTag = kNoClassTag;

  virtual void OnCreate() {}
  virtual void OnFirstFrame() {}
  // The base versions of the per-frame hooks note that they are not overridden,
  // so the scene stops calling them: an object without a Tick costs no call.
  virtual void Tick(float /*dt*/) { unusedHooks_ |= kNoTick; }
  virtual void LateTick(float /*dt*/) { unusedHooks_ |= kNoLateTick; }
  virtual void PhysicsTick(float /*fixedDt*/) { unusedHooks_ |= kNoPhysicsTick; }
  virtual void OnActivated() {}
  virtual void OnDeactivated() {}
  virtual void OnVolumeEnter(Collider& /*other*/) {}
  virtual void OnVolumeExit(Collider& /*other*/) {}
  virtual void OnContact(const Contact& /*contact*/) {}
  virtual void OnAppQuit() {}
  virtual void OnDestroyed() {}

  // A copy for Instantiate. Components that can live on templates override it
  // (CloneableComponent<T, Base> does so with the copy constructor).
  virtual std::unique_ptr<Component> Clone() const { return nullptr; }

  RoutineId StartRoutine(Routine routine);
  void StopRoutine(RoutineId id);
  void StopAllRoutines();
  ScheduleId Schedule(double delay, std::function<void()> fn);
  ScheduleId ScheduleReal(double delay, std::function<void()> fn);
  void CancelScheduled(ScheduleId id);

  // Connects a handler bound to this component: it is skipped from the moment
  // the component is destroyed, and the returned Connection, kept as a member,
  // removes it when the component is freed (or sooner, when reset).
  template <typename... Args, typename F>
  [[nodiscard]] Connection Listen(Signal<Args...>& signal, F handler) {
    return signal.Connect([self = Ref<Component>(this), fn = std::move(handler)](Args... args) {
      if (const Component* c = self.get(); c && !c->destroyed_) fn(args...);
    });
  }

 protected:
  // The compiler's copy: the enabled flag and the class's own fields are
  // copied; the copy is a new object, not yet on any scene object.
  Component(const Component&) = default;

 private:
  friend class SceneObject;
  friend class Scene;
  Fresh<SceneObject*> object_ = nullptr;
  bool enabled_ = true;
  Fresh<bool> created_ = false;
  Fresh<bool> started_ = false;
  Fresh<bool> activeNotified_ = false;  // OnActivated has been called without a matching OnDeactivated
  Fresh<bool> destroyed_ = false;
  Fresh<std::uint8_t> unusedHooks_ = 0;
  Fresh<std::uint32_t> registryIndex_ = 0;  // its slot in the scene's registry
  // It has owned a timed routine or a scheduled call: only then is there
  // anything of it to stop when it goes (a walk over all of them).
  Fresh<bool> ownsTimers_ = false;
  // Cancelling all of its scheduled calls moves this on; a call made under an
  // older value is dropped when its turn comes, so the cancel walks nothing.
  Fresh<std::uint32_t> scheduleEpoch_ = 0;
  // The runner's slot of its first live routine (0: none); see RoutineRunner.
  Fresh<std::uint32_t> firstRoutine_ = 0;
  friend class RoutineRunner;
  friend class Scheduler;
};

// Gives a component (T, derived from Base) a Clone made from its copy
// constructor. T and its bases leave the copy constructor to the compiler, so
// every field is copied; running state is kept in Fresh<> members, Signals and
// Connections, which start afresh in a copy (see Fresh.h).
template <typename T, typename Base = Component>
class CloneableComponent : public Base {
 public:
  std::unique_ptr<Component> Clone() const override { return std::make_unique<T>(static_cast<const T&>(*this)); }

 protected:
  using Base::Base;
  CloneableComponent() = default;
  CloneableComponent(const CloneableComponent&) = default;
};

// dynamic_cast<T*> for components, with each answer remembered per dynamic
// type: the scene's look-ups mostly ask components that are not a T, and a
// failed cast walks the class tree comparing type names. A component that is
// a T is reached by a plain cast (a fixed offset for a base that is not
// virtual), so asking for a base class (Collider for a BoxCollider) costs no
// walk either. The answers sit in a small table by type, so a game with many
// kinds of component keeps them all.
template <typename T>
T* ComponentCast(Component* c) {
  if constexpr (std::is_same_v<std::remove_cv_t<T>, Component>) {
    return c;
  } else {
    if (!c) return nullptr;
    struct Seen {
      const std::type_info* type = nullptr;
      bool is = false;
    };
    constexpr std::size_t kSlots = 256;  // a power of two
    thread_local Seen seen[kSlots];
    const std::type_info* type = &typeid(*c);
    std::size_t i = (reinterpret_cast<std::uintptr_t>(type) >> 4) & (kSlots - 1);
    for (std::size_t probe = 0; probe < kSlots; ++probe, i = (i + 1) & (kSlots - 1)) {
      if (seen[i].type == type) {
        if (!seen[i].is) return nullptr;
        if constexpr (requires { static_cast<T*>(c); }) return static_cast<T*>(c);
        return dynamic_cast<T*>(c);
      }
      if (!seen[i].type) {
        T* t = dynamic_cast<T*>(c);
        seen[i] = {type, t != nullptr};
        return t;
      }
    }
    return dynamic_cast<T*>(c);  // the table is full
  }
}

}  // namespace jm::platform
