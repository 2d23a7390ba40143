/*
 * Both kinds of fade run a value tween whose callback looks the element up through a Ref at each
 * step, so a step that finds it gone writes nothing. Only the group fade writes its starting alpha
 * before the tween begins.
 */
#include "platform/ui/UiFade.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiGroup.h"

namespace jm::platform {

namespace {

template <typename G>
TweenRef FadeGraphic(TweenService& tweens, G& g, float from, float to, double duration) {
  // Decided once, from the target alone: a fade from 1 to 0 stops catching touches at its start,
  // not when it has become invisible.
  g.raycastTarget = to != 0;
  Ref<G> ref(g);
  auto t = tweens.Value(from, to, duration, [ref](float a) {
    if (G* e = ref.get()) e->color.a = a;
  });
  t.SetRealTime().SetTarget(&g.object());
  return t;
}

}  // namespace

TweenRef UiFade::Group(TweenService& tweens, UiGroup& group, float from, float to, double duration) {
  group.alpha = from;
  Ref<UiGroup> ref(group);
  auto t = tweens.Value(from, to, duration, [ref](float a) {
    if (UiGroup* g = ref.get()) g->alpha = a;
  });
  t.SetRealTime().SetTarget(&group.object());
  return t;
}

TweenRef UiFade::Graphic(TweenService& tweens, Image& image, float from, float to, double duration) {
  return FadeGraphic(tweens, image, from, to, duration);
}

TweenRef UiFade::Graphic(TweenService& tweens, Text& text, float from, float to, double duration) {
  return FadeGraphic(tweens, text, from, to, duration);
}

}  // namespace jm::platform
