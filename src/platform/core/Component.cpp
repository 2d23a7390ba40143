/*
 * Links a component to its scene object and to the engine's routine runner and scheduler. Routines
 * and scheduled calls are started with this component as their owner, which lets StopAllRoutines
 * end them together. The transform and scene accessors need an attached object, while
 * IsActiveAndEnabled copes without one.
 */
#include "platform/core/Component.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"

namespace jm::platform {

Transform& Component::transform() const { return object_->transform(); }
Scene& Component::scene() const { return object_->scene(); }

bool Component::IsActiveAndEnabled() const {
  return enabled_ && !destroyed_ && object_ && object_->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  Scene::NoteStructureChange();
  enabled_ = enabled;
  // Otherwise just the flag changes and no hook is notified. The flag is already set by the time
  // the scene is told, so a hook that asks IsActiveAndEnabled sees the new state.
  if (!object_ || !created_ || destroyed_ || !object_->activeInHierarchy()) return;
  if (enabled)
    object_->scene().NotifyActivated(*this);
  else
    object_->scene().NotifyDeactivated(*this);
}

RoutineId Component::StartRoutine(Routine routine) {
  // Refusal gives a default id and a warning. Schedule and ScheduleReal make no such check here.
  if (destroyed_ || !object_ || !object_->activeInHierarchy()) {
    Log::Warning("Routine not started: '{}' is inactive or destroyed", object_ ? object_->name() : "?");
    return {};
  }
  return Engine::Current().routines().Start(std::move(routine), this);
}

void Component::StopRoutine(RoutineId id) { Engine::Current().routines().Stop(id); }
void Component::StopAllRoutines() { Engine::Current().routines().StopAllOf(this); }

ScheduleId Component::Schedule(double delay, std::function<void()> fn) {
  return Engine::Current().scheduler().Schedule(delay, std::move(fn), this, false);
}

ScheduleId Component::ScheduleReal(double delay, std::function<void()> fn) {
  return Engine::Current().scheduler().Schedule(delay, std::move(fn), this, true);
}

void Component::CancelScheduled(ScheduleId id) { Engine::Current().scheduler().Cancel(id); }

}  // namespace jm::platform
