/*
 * Runs timed value changes kept in reusable slots. Value takes a slot and returns a TweenRef,
 * whose setters find the tween again by slot and serial and do nothing once it has ended. Scale,
 * Rotation and LocalMove are Value from 0 to 1 with a callback that blends the object's transform.
 * Update advances the live tweens, and Advance takes each through its delay, loop, easing and
 * callbacks.
 */
#include "platform/tween/TweenService.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace jm::platform {

TweenService& TweenService::Of(Engine& engine) {
  if (auto* s = engine.GetService<TweenService>()) return *s;
  return engine.AddService<TweenService>();
}

// Room for the tweens a scene runs at once, so that the lists do not grow mid-play.
TweenService::TweenService() {
  tweens_.reserve(128);
  free_.reserve(128);
}

TweenRef& TweenRef::SetEase(Ease e) {
  if (auto* t = service_->Find(id_)) t->ease = e;
  return *this;
}
TweenRef& TweenRef::SetDelay(double seconds) {
  if (auto* t = service_->Find(id_)) t->delay = seconds > 0 ? seconds : 0;
  return *this;
}
TweenRef& TweenRef::SetLoops(int loops, LoopType type) {
  if (auto* t = service_->Find(id_)) {
    // Any negative count means endless, and 0 is taken as one run.
    t->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
    t->loopType = type;
  }
  return *this;
}
TweenRef& TweenRef::SetRealTime(bool unscaled) {
  if (auto* t = service_->Find(id_)) t->realTime = unscaled;
  return *this;
}
TweenRef& TweenRef::SetTarget(SceneObject* target) {
  if (auto* t = service_->Find(id_)) {
    t->target = Ref<SceneObject>(target);
    // Remembered apart from the reference, so that Advance can tell a tween whose object is gone
    // from one that never had a target.
    t->hasTarget = target != nullptr;
  }
  return *this;
}
TweenRef& TweenRef::OnUpdate(TweenUpdateFn fn) {
  if (auto* t = service_->Find(id_)) t->onUpdate = std::move(fn);
  return *this;
}
TweenRef& TweenRef::OnComplete(TweenDoneFn fn) {
  if (auto* t = service_->Find(id_)) t->onComplete = std::move(fn);
  return *this;
}

TweenId TweenService::Allocate() {
  std::uint32_t slot;
  if (!free_.empty()) {
    slot = free_.back();
    free_.pop_back();
  } else {
    slot = static_cast<std::uint32_t>(tweens_.size());
    tweens_.emplace_back();
  }
  // Clears what the slot's last tween left behind, callbacks included. The new serial makes older
  // ids for this slot stop matching.
  tweens_[slot] = Tween{};
  tweens_[slot].serial = nextSerial_++;
  tweens_[slot].alive = true;
  tweens_[slot].bornPass = pass_;
  return {slot, tweens_[slot].serial};
}

// If slot 3 held serial 7 and now holds serial 8, the id {3, 7} gives null. The pointer goes into
// tweens_, so do not keep it across a call that may add a tween: the list can move when it grows.
TweenService::Tween* TweenService::Find(TweenId id) {
  if (!id || id.slot >= tweens_.size()) return nullptr;
  Tween& t = tweens_[id.slot];
  return t.alive && t.serial == id.serial ? &t : nullptr;
}

const TweenService::Tween* TweenService::Find(TweenId id) const {
  return const_cast<TweenService*>(this)->Find(id);
}

TweenRef TweenService::Value(float from, float to, double duration, TweenUpdateFn onUpdate) {
  const TweenId id = Allocate();
  Tween& t = tweens_[id.slot];
  t.from = from;
  t.to = to;
  t.duration = duration > 0 ? duration : 0;
  t.onUpdate = std::move(onUpdate);
  return {*this, id};
}

TweenRef TweenService::Scale(SceneObject& target, const Vec3& to, double duration) {
  // The start is read now, not when the delay ends, so a delayed tween begins from the scale the
  // object had at this call.
  const Vec3 from = target.transform().localScale();
  Ref<SceneObject> ref(target);
  return Value(0, 1, duration, [ref, from, to](float v) {
           if (SceneObject* o = ref.get()) o->transform().SetLocalScale(glm::mix(from, to, v));
         }).SetTarget(&target);
}

TweenRef TweenService::Rotation(SceneObject& target, const Quat& to, double duration) {
  const Quat from = target.transform().localRotation();
  Ref<SceneObject> ref(target);
  return Value(0, 1, duration, [ref, from, to](float v) {
           if (SceneObject* o = ref.get()) o->transform().SetLocalRotation(glm::slerp(from, to, v));
         }).SetTarget(&target);
}

TweenRef TweenService::LocalMove(SceneObject& target, const Vec3& to, double duration) {
  const Vec3 from = target.transform().localPosition();
  Ref<SceneObject> ref(target);
  return Value(0, 1, duration, [ref, from, to](float v) {
           if (SceneObject* o = ref.get()) o->transform().SetLocalPosition(glm::mix(from, to, v));
         }).SetTarget(&target);
}

// With `complete`, only onComplete runs; the value is not moved to its end. The slot is released
// and the callback moved out first, because the callback may start a tween that takes this very
// slot.
void TweenService::Kill(TweenId id, bool complete) {
  Tween* t = Find(id);
  if (!t) return;
  t->alive = false;
  free_.push_back(id.slot);
  if (complete && t->onComplete) {
    auto fn = std::move(t->onComplete);
    fn();
  }
}

// Ends the object's tweens without calling onComplete and returns how many there were. Tweens
// without a target are left running.
int TweenService::KillAll(const SceneObject& target) {
  int n = 0;
  for (std::uint32_t slot = 1; slot < tweens_.size(); ++slot) {
    Tween& t = tweens_[slot];
    if (t.alive && t.hasTarget && t.target.get() == &target) {
      t.alive = false;
      free_.push_back(slot);
      ++n;
    }
  }
  return n;
}

bool TweenService::IsActive(TweenId id) const { return Find(id) != nullptr; }

std::size_t TweenService::ActiveCount() const {
  std::size_t n = 0;
  for (std::size_t i = 1; i < tweens_.size(); ++i) n += tweens_[i].alive;
  return n;
}

void TweenService::Advance(std::uint32_t slot, double dt) {
  Tween& t = tweens_[slot];
  if (t.hasTarget && !t.target) {  // its object is gone
    t.alive = false;
    free_.push_back(slot);
    return;
  }
  t.elapsed += dt;
  if (t.elapsed + 1e-9 < t.delay) return;
  // Same tolerance as timed waits, so a 0.5 s tween at 60 Hz ends on frame 30.
  const double local = t.elapsed - t.delay + 1e-9;
  // A zero duration counts as endless cycles, so with a finite loop count the tween finishes on
  // the first step past its delay.
  const double cycles = t.duration > 0 ? local / t.duration : INFINITY;
  const bool finished = t.loops >= 0 && cycles >= t.loops;
  double frac;
  long cycle;
  if (finished) {
    // The last cycle is set to its exact end, however far the step overshot. A PingPong tween of 2
    // loops ends in cycle 1, which is reversed below, and so finishes at `from`.
    cycle = t.loops - 1;
    frac = 1;
  } else {
    // With a 2 s duration, 3 loops and 3.5 s past the delay, cycles is 1.75: cycle 1 at frac 0.75,
    // which PingPong turns into 0.25.
    cycle = static_cast<long>(std::floor(cycles));
    frac = cycles - static_cast<double>(cycle);
  }
  if (t.loopType == LoopType::PingPong && (cycle % 2) == 1) frac = 1 - frac;
  const float value = Lerp(t.from, t.to, Evaluate(t.ease, static_cast<float>(frac)));
  // Copied before the callback, which may kill this tween or add others. After it, the tween is
  // looked up again instead of using `t`.
  const TweenId id{slot, t.serial};
  if (t.onUpdate) t.onUpdate(value);
  if (!finished) return;
  Tween* again = Find(id);  // the update may have killed it
  if (!again) return;
  again->alive = false;
  free_.push_back(slot);
  if (again->onComplete) {
    auto fn = std::move(again->onComplete);
    fn();
  }
}

void TweenService::Update(double scaledDt, double unscaledDt) {
  // Tweens created during this pass start next frame.
  ++pass_;
  // Slots added by callbacks lie past n, and a slot reused during the pass has bornPass equal to
  // pass_, so both wait. A tween made between two passes carries the earlier number and runs in
  // this one.
  const std::size_t n = tweens_.size();
  for (std::uint32_t slot = 1; slot < n; ++slot) {
    if (!tweens_[slot].alive || tweens_[slot].bornPass == pass_) continue;
    Advance(slot, tweens_[slot].realTime ? unscaledDt : scaledDt);
  }
}

}  // namespace jm::platform
