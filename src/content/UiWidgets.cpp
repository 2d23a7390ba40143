/*
 * Builds the rows used in settings columns: label, button, toggle, and a slider with caption and
 * value. Each function creates a small tree of objects under `parent` and returns the component
 * that callers wire up. In the slider and toggle an invisible image on the root takes the touch
 * over the whole row, and the drawn images on top let it through. SliderRow is put together from
 * Slider and Label and relies on the child name "Track".
 */
#include "content/UiWidgets.h"

#include <cmath>

#include <fmt/format.h>

#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace jm::UiWidgets {

using namespace jm::platform;

// Sets a height and leaves the width at 0, so the width has to come from the parent's layout or
// from anchors, as SliderRow does for its caption.
Text& Label(Scene& scene, SceneObject& parent, const char* name, float height, float fontSize, const char* text) {
  SceneObject& o = scene.CreateObject(name, &parent);
  LayoutRect::Place(o, {0, 0}, {0, 0}, {0, height});
  auto& t = o.AddComponent<Text>();
  t.text = text;
  t.fontSize = fontSize;
  t.align = TextAlign::Left;
  return t;
}

// The type is written platform::Button because this function's own name hides it here; Slider and
// Toggle do the same. The caption child's name "Label" is relied on by callers that restyle it.
platform::Button& Button(Scene& scene, SceneObject& parent, const char* name, const char* label, float height,
                         Color color) {
  SceneObject& o = scene.CreateObject(name, &parent);
  LayoutRect::Place(o, {0, 0}, {0, 0}, {0, height});
  auto& bg = o.AddComponent<Image>();
  bg.color = color;
  bg.cornerRadius = 20;
  auto& b = o.AddComponent<platform::Button>();
  SceneObject& l = scene.CreateObject("Label", &o);
  l.AddComponent<LayoutRect>().Stretch();
  auto& t = l.AddComponent<Text>();
  t.text = label;
  t.fontSize = 44;
  t.bold = true;
  t.color = Color::Black();
  return b;
}

// The bar is a thin strip across the middle of the root, and fill and handle are its children, so
// moving the bar moves all three. SliderRow makes use of that.
platform::Slider& Slider(Scene& scene, SceneObject& parent, const char* name, float height, float track) {
  SceneObject& o = scene.CreateObject(name, &parent);
  LayoutRect::Place(o, {0, 0}, {0, 0}, {0, height});
  o.AddComponent<Image>().color = {1, 1, 1, 0};  // the whole height takes the finger
  auto& s = o.AddComponent<platform::Slider>();
  SceneObject& bar = scene.CreateObject("Track", &o);
  auto& barRect = bar.AddComponent<LayoutRect>();
  barRect.anchorMin = {0, 0.5f};
  barRect.anchorMax = {1, 0.5f};
  barRect.size = {-track, track};  // the handle's half width free at each end
  auto& barImage = bar.AddComponent<Image>();
  barImage.color = {1, 1, 1, 0.15f};
  barImage.cornerRadius = track / 2;
  barImage.raycastTarget = false;
  SceneObject& fill = scene.CreateObject("Fill", &bar);
  auto& fr = fill.AddComponent<LayoutRect>();
  fr.Stretch();
  auto& fi = fill.AddComponent<Image>();
  fi.color = kAccent.WithAlpha(0.8f);
  fi.cornerRadius = track / 2;
  fi.raycastTarget = false;
  SceneObject& handle = scene.CreateObject("Handle", &bar);
  auto& hr = handle.AddComponent<LayoutRect>();
  hr.anchorMin = {0, 0};
  hr.anchorMax = {0, 1};
  // The handle is stretched over the bar's height, so the size adds to it: a track of 20 gives 40
  // by 20 + 20 = 40. With a corner radius equal to the track that is a circle.
  hr.size = {track * 2, track};
  auto& hi = handle.AddComponent<Image>();
  hi.cornerRadius = track;
  hi.raycastTarget = false;
  // The slider moves these two rects to show its value, so they must belong to its own bar.
  s.fillRect = &fr;
  s.handleRect = &hr;
  return s;
}

platform::Toggle& Toggle(Scene& scene, SceneObject& parent, const char* name, const char* label) {
  SceneObject& row = scene.CreateObject(name, &parent);
  LayoutRect::Place(row, {0, 0}, {0, 0}, {0, kRowHeight});
  row.AddComponent<Image>().color = {1, 1, 1, 0};  // the whole row takes the click
  auto& t = row.AddComponent<platform::Toggle>();
  SceneObject& box = scene.CreateObject("Box", &row);
  LayoutRect::Place(box, {0, 0.5f}, {36, 0}, {64, 64});
  auto& boxImage = box.AddComponent<Image>();
  boxImage.color = {1, 1, 1, 0.18f};
  boxImage.cornerRadius = 12;
  boxImage.raycastTarget = false;
  SceneObject& mark = scene.CreateObject("Checkmark", &box);
  LayoutRect::Place(mark, {0.5f, 0.5f}, {0, 0}, {40, 40});
  auto& markImage = mark.AddComponent<Image>();
  markImage.color = kAccent;
  markImage.cornerRadius = 8;
  markImage.raycastTarget = false;
  // The toggle shows its state through this image, the inner square, while the box around it
  // stays.
  t.checkmark = &markImage;
  SceneObject& caption = scene.CreateObject("Label", &row);
  auto& r = caption.AddComponent<LayoutRect>();
  r.Stretch();
  // Stretched, made 120 narrower and shifted by 60, the caption starts 120 from the left, clear of
  // the box, and still ends at the row's right edge.
  r.offset = {60, 0};
  r.size = {-120, 0};
  auto& text = caption.AddComponent<Text>();
  text.text = label;
  text.fontSize = 38;
  text.align = TextAlign::Left;
  return t;
}

platform::Slider& SliderRow(Scene& scene, SceneObject& parent, const char* name, const char* caption, float minValue,
                            float maxValue, ValueFormat format) {
  // One finger-sized target: the caption sits in the slider's top part and the
  // track below it, so the whole row (48 dp on a phone) takes the finger.
  constexpr float kCaption = 44;
  platform::Slider& s = Slider(scene, parent, name, kRowHeight);
  Text& title = Label(scene, s.object(), (std::string(name) + "Label").c_str(), kCaption, 36, caption);
  auto* captionRect = title.object().GetComponent<LayoutRect>();
  // Anchored from the left to the right end of the row's top edge, so the caption is as wide as
  // the slider.
  captionRect->anchorMax = {1, 0};
  captionRect->pivot = {0, 0};
  // The caption lies over the slider's touch area and must not take the finger from it.
  title.raycastTarget = false;
  auto* track = s.object().FindChild("Track")->GetComponent<LayoutRect>();
  // Centres the track in what the caption leaves free, as a share of the row's height: in a row
  // 144 high that would be (44 + 50) / 144, about 0.65. Both anchors get the same value, so the
  // bar's thickness stays as set.
  track->anchorMin.y = track->anchorMax.y = (kCaption + (kRowHeight - kCaption) / 2) / kRowHeight;
  s.minValue = minValue;
  s.maxValue = maxValue;
  s.wholeNumbers = true;
  // The value at the caption's right end.
  SceneObject& v = scene.CreateObject("Value", &title.object());
  v.AddComponent<LayoutRect>().Stretch();
  auto& value = v.AddComponent<Text>();
  value.fontSize = 36;
  value.align = TextAlign::Right;
  value.color = kAccent;
  Ref<Text> shown(value);
  // Without a formatter the value is shown as the nearest whole number.
  if (!format) format = [](float x) { return fmt::format("{}", static_cast<int>(std::lround(x))); };
  // The handler outlives this call, so it keeps its own copy of the formatter and a Ref to the
  // text, tested before use.
  auto show = [shown, format](float x) {
    if (Text* t = shown.get()) t->text = format(x);
  };
  s.onValueChanged.Add(show);
  // Shown once by hand, as the text would otherwise stay empty until the first change.
  show(s.value());
  return s;
}

}  // namespace jm::UiWidgets
