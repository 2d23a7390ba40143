#pragma once
// Where an interface element sits inside its parent's rectangle: anchors (0..1 of
// the parent), a pivot (0..1 of itself), an offset of the pivot from the anchor
// point, and a size added to the anchors' span. Units are canvas units (the
// canvas's reference resolution in screen space, metres in world space).
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/SceneObject.h"

namespace jm::platform {

struct UiRect {
  float x = 0, y = 0, width = 0, height = 0;  // origin at the top-left, y down
  bool Contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
};

// Brings the layout up to date when a rect is read while it is out of date
// (the interface service leaves it so headless, in frames with no pointer input).
class LayoutRefresher {
 public:
  virtual void RefreshLayout() const = 0;

 protected:
  ~LayoutRefresher() = default;
};

class LayoutRect : public CloneableComponent<LayoutRect> {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 offset{0, 0};  // pivot position relative to the anchor point, y down
  Vec2 size{100, 100};
  // A backdrop (a panel's dim): the whole screen, the safe inset of a phone's
  // cut-out included, whatever the anchors say. Its children lay out against
  // that too, so give it none that must stay clear of the cut-out.
  bool coverScreen = false;

  // Fills the parent (anchors 0..1, no offset, no extra size).
  void Stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    offset = {0, 0};
    size = {0, 0};
  }

  // Adds a rect to `o` with both anchors and the pivot at `anchor`.
  static LayoutRect& Place(SceneObject& o, Vec2 anchor, Vec2 offset, Vec2 size) {
    auto& r = o.AddComponent<LayoutRect>();
    r.anchorMin = r.anchorMax = r.pivot = anchor;
    r.offset = offset;
    r.size = size;
    return r;
  }

  // The rectangle the layout gives, in canvas units.
  const UiRect& rect() const {
    if (pending_) RefreshPending();
    return rect_;
  }
  void SetComputedRect(const UiRect& r) { rect_ = r; }

  // Who is to lay out before the next rect is read; null when the layout is current.
  static void SetPending(const LayoutRefresher* refresher) { pending_ = refresher; }
  static const LayoutRefresher* pending() { return pending_; }

 private:
  static void RefreshPending() {
    const LayoutRefresher* r = pending_;
    pending_ = nullptr;
    r->RefreshLayout();
  }

  UiRect rect_;
  static inline const LayoutRefresher* pending_ = nullptr;
};

}  // namespace jm::platform
