/*
 * Builds the shared fades, scale animations, view raycasts and object switches on the platform's
 * services, keeping nothing between calls but one layer number. The interface fades go through the
 * functions in the unnamed namespace, which fix ease, clock and owner in one place, so a change
 * there reaches every fade. Value tweens reach their target through a Ref and test it at each
 * step, because the object may go away while the tween runs. PerformRaycast takes its ray from
 * RayFromCamera, and the SetButton with a text hands over to the one without.
 */
#include "shift/Helper.h"

#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Format.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiGroup.h"

namespace jm {

using namespace jm::platform;

namespace {

// Looked up on every call, so no reference to a service is kept from one engine to the next.
TweenService& Tweens() { return TweenService::Of(Engine::Current()); }

// A real-time in-out cubic fade of an element's alpha, bound to its object so
// that it stops when the object goes away.
template <typename Graphic>
TweenRef FadeGraphic(Graphic& g, float from, float to, float duration) {
  // Decided by the end value before the first step: a fade from 1 to 0 stops the element catching
  // pointer rays at once, and one from 0 to 1 lets it catch them while it is still invisible.
  g.raycastTarget = to != 0;
  Ref<Graphic> ref(g);
  return Tweens()
      .Value(from, to, duration,
             [ref](float a) {
               // The colour is read afresh at each step, so a tint changed during the fade is not
               // overwritten by an old one.
               if (Graphic* p = ref.get()) p->color = p->color.WithAlpha(a);
             })
      .SetEase(Ease::InOutCubic)
      .SetRealTime()
      .SetTarget(&g.object());
}

// Same ease and clock as the fades, so a fade and a scale started together with equal durations
// stay in step, also while the game is paused.
TweenRef ScaleTo(SceneObject& target, const Vec3& scale, float duration) {
  return Tweens().Scale(target, scale, duration).SetEase(Ease::InOutCubic).SetRealTime();
}

TweenRef FadeGroup(UiGroup& group, float from, float to, float duration) {
  // Written before the tween takes its first step, so the group does not stay at its old alpha
  // until then.
  group.alpha = from;
  Ref<UiGroup> ref(group);
  return Tweens()
      .Value(from, to, duration,
             [ref](float a) {
               if (UiGroup* p = ref.get()) p->alpha = a;
             })
      .SetEase(Ease::InOutCubic)
      .SetRealTime()
      .SetTarget(&group.object());
}

// Looks on the button's own object first, then through the children in order, and stops at the
// first text. Null when there is none, so callers must test the result.
Text* FindLabel(const Button& button) {
  SceneObject& o = button.object();
  if (Text* t = o.GetComponent<Text>()) return t;
  for (const auto& child : o.children())
    if (Text* t = child->GetComponentInChildren<Text>()) return t;
  return nullptr;
}

}  // namespace

// The argument types choose the range: RandomValue(0, 3) draws 0, 1 or 2, while RandomValue(0.0f,
// 3.0f) may reach 3.
int Helper::RandomValue(int min, int max) { return Random::Shared().Range(min, max); }
float Helper::RandomValue(float min, float max) { return Random::Shared().Range(min, max); }

std::string Helper::TurnToIDRValue(std::int32_t value) { return FormatN0(static_cast<std::int64_t>(value)); }
// A float holds whole numbers exactly only up to 16,777,216; an amount of 16,777,217 has already
// lost its last unit on arrival. Larger sums belong in the integer or double form.
std::string Helper::TurnToIDRValue(float value) { return FormatN0(value); }
std::string Helper::TurnToIDRValue(double value) { return FormatN0(value); }

void Helper::AnimateAlpha(Image& image, float from, float to, float animDuration) {
  FadeGraphic(image, from, to, animDuration);
}

void Helper::AnimateAlpha(Text& text, float from, float to, float animDuration) {
  FadeGraphic(text, from, to, animDuration);
}

void Helper::AnimateAlpha(Text& text, float from, float to, Callback onComplete, float animDuration) {
  auto tween = FadeGraphic(text, from, to, animDuration);
  // An empty callback is not attached, because calling an empty std::function throws.
  if (onComplete) tween.OnComplete(std::move(onComplete));
}

void Helper::AnimateAlphaAndScale(Image& image, float from, float to, SceneObject& target, const Vec3& scale,
                                  Callback onComplete, float animDuration) {
  FadeGraphic(image, from, to, animDuration);
  // Completion hangs on the scale tween alone; the fade gets the same duration, so the two are due
  // to end together.
  ScaleTo(target, scale, animDuration).OnComplete([cb = std::move(onComplete)] {
    if (cb) cb();
  });
}

void Helper::AnimateAlphaAndScale(Image& image, float from, float to, SceneObject& target, const Vec3& scale,
                                  float animDuration) {
  // With an animDuration of 1 the fade is over after 0.25 s while the scale goes on for the full
  // second.
  FadeGraphic(image, from, to, kAnimDuration);
  ScaleTo(target, scale, animDuration);
}

void Helper::AnimateAlphaAndScale(Text& text, float from, float to, SceneObject& target, const Vec3& scale,
                                  float animDuration) {
  FadeGraphic(text, from, to, kAnimDuration);
  ScaleTo(target, scale, animDuration);
}

void Helper::AnimateCanvasGroup(UiGroup& canvas, float from, float to, float animDuration) {
  FadeGroup(canvas, from, to, animDuration);
}

void Helper::AnimateCanvasGroup(UiGroup& canvas, float from, float to, Callback onComplete, float animDuration) {
  auto tween = FadeGroup(canvas, from, to, animDuration);
  if (onComplete) tween.OnComplete(std::move(onComplete));
}

Helper::Ray Helper::RayFromCamera(const Camera& cam) {
  const Vec3 forward = cam.transform().forward();
  // Starting at the near plane skips whatever is too close to be drawn. A distance counts from
  // there: with a near plane at 0.3, a cast of 3 reaches 3.3 from the camera.
  return {cam.transform().position() + forward * cam.nearClip, forward};
}

// `hit` is written only on success; after a false result it still holds what the caller had in it.
bool Helper::PerformRaycast(const Camera& cam, RaycastHit& hit, float distance, std::uint32_t layerMask) {
  const Physics* physics = Physics::Find();
  if (!physics) return false;
  const Ray ray = RayFromCamera(cam);
  const auto found = physics->Raycast(ray.origin, ray.direction, distance, layerMask);
  if (!found) return false;
  hit = *found;
  return true;
}

void Helper::EnableAllColliders(SceneObject& gObj, bool enable) {
  std::vector<Collider*> colliders;
  gObj.GetComponentsInChildren(colliders);
  // The fallback takes the object's own colliders only, so those on the children of an inactive
  // object keep their state.
  if (colliders.empty()) gObj.GetComponents(colliders);
  for (Collider* c : colliders) c->SetEnabled(enable);
}

void Helper::ChangeLayer(SceneObject& obj, int layer) {
  obj.SetLayer(layer);
  // Looked up on the first call and kept for the rest of the run.
  static const int scannerCam = Layers::NameToLayer("ScannerCam");
  std::vector<MeshRenderer*> renderers;
  obj.GetComponentsInChildren(renderers, true);
  for (MeshRenderer* r : renderers)
    if (r->object().layer() != scannerCam) r->object().SetLayer(layer);
}

void Helper::SetButton(Button& button, bool enable) {
  Text* label = FindLabel(button);
  Image* background = button.object().GetComponent<Image>();
  if (label && label->enabled() != enable) label->SetEnabled(enable);
  if (background && background->enabled() != enable) background->SetEnabled(enable);
}

void Helper::SetButton(Button& button, bool enable, const std::string& nama) {
  // Set even when the button is being hidden, so the text is already right when it is shown again.
  if (Text* label = FindLabel(button)) label->text = nama;
  SetButton(button, enable);
}

TweenRef Helper::ScaleFromPresent(SceneObject& target, const Vec3& to, float duration) {
  Ref<SceneObject> ref(target);
  bool started = false;
  Vec3 from(0);
  // The tween runs a plain 0 to 1 progress, and the closure keeps the starting scale, hence
  // `mutable`. Read at creation instead, the scale of a box that has yet to grow would be 0, and a
  // shrink to 0 would hold it there. No real-time switch is set, so unlike the fades this follows
  // game time.
  return Tweens()
      .Value(0, 1, duration,
             [ref, to, started, from](float v) mutable {
               SceneObject* o = ref.get();
               if (!o) return;
               if (!started) {
                 started = true;
                 from = o->transform().localScale();
               }
               o->transform().SetLocalScale(glm::mix(from, to, v));
             })
      .SetTarget(&target);
}

}  // namespace jm
