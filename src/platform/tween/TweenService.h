#pragma once
// Tweens: a value animated from one float to another over a duration with an
// ease, a delay, loops (restart or ping-pong, -1 endless), on game or real time,
// with update and completion callbacks. Scale, rotation, position and alpha
// tweens are value tweens bound to a scene object, and every tween bound to an
// object can be killed at once; a tween whose object is destroyed stops.
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/InlineFunction.h"
#include "platform/core/Object.h"
#include "platform/core/Service.h"
#include "platform/tween/Ease.h"

namespace jm::platform {

// Held inside the tween: a lambda with a target and two ends allocates nothing.
using TweenUpdateFn = InlineFunction<void(float)>;
using TweenDoneFn = InlineFunction<void()>;

class Engine;
class SceneObject;

enum class LoopType { Restart, PingPong };

struct TweenId {
  std::uint32_t slot = 0;
  std::uint32_t serial = 0;
  explicit operator bool() const { return slot != 0; }
};

class TweenService;

// Fluent settings of a tween just created; valid until the next frame.
class TweenRef {
 public:
  TweenRef(TweenService& s, TweenId id) : service_(&s), id_(id) {}
  TweenRef& SetEase(Ease e);
  TweenRef& SetDelay(double seconds);
  TweenRef& SetLoops(int loops, LoopType type = LoopType::Restart);
  TweenRef& SetRealTime(bool unscaled = true);
  TweenRef& SetTarget(SceneObject* target);
  TweenRef& OnUpdate(TweenUpdateFn fn);
  TweenRef& OnComplete(TweenDoneFn fn);
  TweenId id() const { return id_; }
  operator TweenId() const { return id_; }

 private:
  TweenService* service_;
  TweenId id_;
};

// An engine service, added on first use; the engine advances it after the
// timed routines of a frame.
class TweenService : public Service {
 public:
  static TweenService& Of(Engine& engine);
  TweenService();

  // Eases default to in-out cubic, the game's interface ease.
  TweenRef Value(float from, float to, double duration, TweenUpdateFn onUpdate);
  // Local scale of the object from its present value to `to`.
  TweenRef Scale(SceneObject& target, const Vec3& to, double duration);
  // Local rotation from its present value to `to` (slerp).
  TweenRef Rotation(SceneObject& target, const Quat& to, double duration);
  TweenRef LocalMove(SceneObject& target, const Vec3& to, double duration);

  void Kill(TweenId id, bool complete = false);
  // Every tween bound to the object; returns how many.
  int KillAll(const SceneObject& target);
  bool IsActive(TweenId id) const;
  std::size_t ActiveCount() const;

  // The tweens phase of a frame.
  void Update(double scaledDt, double unscaledDt);
  void OnAnimate(double dt, double unscaledDt) override { Update(dt, unscaledDt); }

 private:
  friend class TweenRef;
  struct Tween {
    std::uint32_t serial = 0;
    std::uint64_t bornPass = 0;
    bool alive = false;
    float from = 0, to = 1;
    double duration = 0, delay = 0, elapsed = 0;
    Ease ease = Ease::InOutCubic;
    int loops = 1;  // -1 endless
    int loopsDone = 0;
    LoopType loopType = LoopType::Restart;
    bool realTime = false;
    bool hasTarget = false;
    Ref<SceneObject> target;
    TweenUpdateFn onUpdate;
    TweenDoneFn onComplete;
  };
  Tween* Find(TweenId id);
  const Tween* Find(TweenId id) const;
  TweenId Allocate();
  void Advance(std::uint32_t slot, double dt);

  std::vector<Tween> tweens_{Tween{}};  // slot 0 unused
  std::vector<std::uint32_t> free_;
  std::uint32_t nextSerial_ = 1;
  std::uint64_t pass_ = 0;
};

}  // namespace jm::platform
