/*
 * Sorts an object's components into the slots of a UiParts. Classify tests a component with
 * dynamic casts and makes a mask of bits, KindOf keeps that mask per class and on the component,
 * and Of reads the masks in one loop and fills the slots by static cast. The mask is what makes
 * those casts valid, so a new kind needs its bit, its test in Classify and its line in Of.
 */
#include "platform/ui/UiParts.h"

#include <algorithm>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/core/SceneObject.h"
#include "platform/ui/BoxLayout.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiGroup.h"

namespace jm::platform {

namespace {

// Separate bits, because one class can pass several of the casts.
enum Kind : std::uint32_t {
  kRect = 1 << 0, kImage = 1 << 1, kText = 1 << 2, kButton = 1 << 3, kGroup = 1 << 4, kSlider = 1 << 5,
  kToggle = 1 << 6, kBox = 1 << 7, kGrid = 1 << 8, kScroll = 1 << 9, kCanvas = 1 << 10, kHandler = 1 << 11,
};

std::uint32_t Classify(Component* c) {
  std::uint32_t k = 0;
  if (dynamic_cast<LayoutRect*>(c)) k |= kRect;
  if (dynamic_cast<Image*>(c)) k |= kImage;
  if (dynamic_cast<Text*>(c)) k |= kText;
  if (dynamic_cast<Button*>(c)) k |= kButton;
  if (dynamic_cast<UiGroup*>(c)) k |= kGroup;
  if (dynamic_cast<Slider*>(c)) k |= kSlider;
  if (dynamic_cast<Toggle*>(c)) k |= kToggle;
  if (dynamic_cast<BoxLayout*>(c)) k |= kBox;
  if (dynamic_cast<GridLayout*>(c)) k |= kGrid;
  if (dynamic_cast<ScrollView*>(c)) k |= kScroll;
  if (dynamic_cast<Canvas*>(c)) k |= kCanvas;
  if (dynamic_cast<PointerHandler*>(c)) k |= kHandler;
  return k;
}

// Worked out once per class, then kept on each component: the scene-wide
// walk for canvases asks every component of every object each frame.
std::uint32_t KindOf(Component* c) {
  if (c->classTag != Component::kNoClassTag) return c->classTag;
  static std::vector<std::pair<const std::type_info*, std::uint32_t>> known;  // few distinct classes
  const std::type_info* ti = &typeid(*c);
  // Compares addresses. Should a class have two type_info objects, it is classified twice with the
  // same result.
  auto it = std::find_if(known.begin(), known.end(), [ti](const auto& e) { return e.first == ti; });
  if (it == known.end()) it = known.insert(known.end(), {ti, Classify(c)});
  c->classTag = it->second;
  return it->second;
}

template <typename T>
void Take(T*& slot, Component* c) {
  // The first component of a kind keeps the slot; later ones are passed over.
  if (!slot) slot = static_cast<T*>(c);
}

}  // namespace

UiParts UiParts::Of(const SceneObject& object) {
  UiParts p;
  for (const auto& owned : object.components()) {
    Component* c = owned.get();
    // Skipped before it can take a slot, so a live component of the same kind further on still
    // gets it.
    if (c->IsDestroyed()) continue;
    const std::uint32_t k = KindOf(c);
    if (!k) continue;
    if (k & kRect) Take(p.rect, c);
    if (k & kImage) Take(p.image, c);
    if (k & kText) Take(p.text, c);
    if (k & kButton) Take(p.button, c);
    if (k & kGroup) Take(p.group, c);
    if (k & kSlider) Take(p.slider, c);
    if (k & kToggle) Take(p.toggle, c);
    // A disabled layout leaves the slot empty, and the element's children are then placed as if it
    // were not there.
    if ((k & kBox) && c->enabled()) Take(p.box, c);
    if ((k & kGrid) && c->enabled()) Take(p.grid, c);
    if ((k & kScroll) && c->enabled()) Take(p.scroll, c);
    if (k & kCanvas) Take(p.canvas, c);
    if (k & kHandler) p.hasHandler = true;
  }
  return p;
}

}  // namespace jm::platform
