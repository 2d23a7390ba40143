/*
 * Turns the scenes' active canvases into a flat list of nodes, parents before children. Run
 * collects and sorts the canvases, then lays each out by recursion: AddNode appends an element and
 * derives its state from its parent's node, and LayoutChildren, or its box and grid forms, work
 * out the rectangles one level down. The levels share two scratch stacks, children_ and parts_,
 * and each level gives back what it took. Run ends by storing the fields it read as raw words;
 * Refresh repeats that walk as a comparison and runs again on a difference.
 */
#include "platform/ui/UiLayoutPass.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "platform/core/Scene.h"
#include "platform/ui/BoxLayout.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiGroup.h"

namespace jm::platform {

namespace {

UiRect ComputeRect(const LayoutRect* lr, const UiRect& parent) {
  if (!lr) return parent;  // an element without a rectangle fills its parent
  const Vec2 p0{parent.x, parent.y}, ps{parent.width, parent.height};
  const Vec2 amin = p0 + lr->anchorMin * ps;
  const Vec2 amax = p0 + lr->anchorMax * ps;
  // The size is added to the span between the anchors. In a parent 200 wide at x 0, anchors 0 and
  // 1 with size -20 give a width of 180, and pivot 0.5 with no offset puts the left edge at 100 -
  // 90 = 10.
  const Vec2 size = glm::max(amax - amin + lr->size, Vec2(0, 0));
  const Vec2 pivotPos = amin + (amax - amin) * lr->pivot + lr->offset;
  const Vec2 origin = pivotPos - size * lr->pivot;
  return {origin.x, origin.y, size.x, size.y};
}

// Rectangles that do not meet give a width or height of 0 rather than a negative one.
UiRect Intersect(const UiRect& a, const UiRect& b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

void ActiveChildren(const SceneObject& o, std::vector<SceneObject*>& out) {
  for (const auto& ch : o.children())
    if (ch->activeSelf() && !ch->IsDestroyed()) out.push_back(ch.get());
}

float MainSize(const SceneObject& o, bool vertical) {
  const auto* r = UiParts::Of(o).rect;
  return r ? (vertical ? r->size.y : r->size.x) : 0;
}

// Grows a content element to its children before its own rectangle is computed.
void FitContent(SceneObject& o, const UiParts& parts) {
  LayoutRect* lr = parts.rect;
  if (!lr) return;
  if (const BoxLayout* box = parts.box; box && box->fitContent) {
    const bool v = box->axis == LayoutAxis::Vertical;
    float total = v ? box->padding.top + box->padding.bottom : box->padding.left + box->padding.right;
    int count = 0;
    // Spacing goes before each child but the first: paddings of 10 and 10, three children of 30
    // and spacing 5 give 20 + 90 + 10 = 120.
    for (const auto& ch : o.children())
      if (ch->activeSelf() && !ch->IsDestroyed()) total += MainSize(*ch, v) + (count++ ? box->spacing : 0);
    (v ? lr->size.y : lr->size.x) = total;
  } else if (const GridLayout* grid = parts.grid; grid && grid->fitContent) {
    int count = 0;
    for (const auto& ch : o.children()) count += ch->activeSelf() && !ch->IsDestroyed();
    const int cols = std::max(grid->columns, 1);
    // Rounds up: 7 children in 3 columns give 9 / 3 = 3 rows. No children give 0 rows, which
    // leaves the padding alone as the height.
    const int rows = (count + cols - 1) / cols;
    lr->size.y = grid->padding.top + grid->padding.bottom + static_cast<float>(rows) * grid->cellSize.y +
                 static_cast<float>(std::max(rows - 1, 0)) * grid->spacing.y;
  }
}

}  // namespace

namespace {

// Writes the inputs down, or compares them with what was written.
class InputWriter {
 public:
  explicit InputWriter(std::vector<std::uint32_t>& out) : out_(out) {}
  void Word(std::uint32_t w) { out_.push_back(w); }
  // Constant, so that RecordInputs, which stops at a difference, walks to the end when it writes.
  bool differs() const { return false; }

 private:
  std::vector<std::uint32_t>& out_;
};

class InputChecker {
 public:
  explicit InputChecker(const std::vector<std::uint32_t>& in) : in_(in) {}
  // Once the stored words run out, the first test marks a difference and the index is not used.
  void Word(std::uint32_t w) { differs_ |= at_ >= in_.size() || in_[at_++] != w; }
  bool differs() const { return differs_; }
  // Needed beside differs(): a walk that ends early could match each word it compared and still
  // leave stored words over.
  bool complete() const { return at_ == in_.size(); }

 private:
  const std::vector<std::uint32_t>& in_;
  std::size_t at_ = 0;
  bool differs_ = false;
};

template <typename Sink>
class InputRecord {
 public:
  explicit InputRecord(Sink& sink) : sink_(sink) {}
  // Compares bits, not values: a NaN equals itself and does not force a pass each frame, while 0
  // against -0 costs one extra pass.
  void Put(float v) { sink_.Word(std::bit_cast<std::uint32_t>(v)); }
  void Put(Vec2 v) { Put(v.x), Put(v.y); }
  void Put(int v) { sink_.Word(static_cast<std::uint32_t>(v)); }
  void Put(bool v) { sink_.Word(v ? 1u : 0u); }
  // Two words, so that no half of a 64-bit address is lost. The address serves as an identity only
  // and is not read through.
  void Put(const void* p) {
    const auto bits = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(p));
    sink_.Word(static_cast<std::uint32_t>(bits)), sink_.Word(static_cast<std::uint32_t>(bits >> 32));
  }
  void Put(const Padding& p) { Put(p.left), Put(p.top), Put(p.right), Put(p.bottom); }

 private:
  Sink& sink_;
};

}  // namespace

// A binary search, so it holds only after Run has sorted nodeOf_. The -1 sorts before each real
// index, so the search lands on the object's own pair.
int UiLayoutPass::NodeOf(const SceneObject* object) const {
  auto it = std::lower_bound(nodeOf_.begin(), nodeOf_.end(), std::pair<const SceneObject*, int>(object, -1));
  return it != nodeOf_.end() && it->first == object ? it->second : -1;
}

void UiLayoutPass::Run(Scene* const* scenes, int sceneCount, Vec2 screen, const Vec3* cameraPosition, float safeInset) {
  ++passes_;
  revision_ = Scene::StructureRevision();  // before: a change made by the pass itself lays out again
  // Kept as given, because Refresh compares it with the next value it is given. Against the
  // clamped one, an inset over the limit would lay out again each time.
  safeInsetAsked_ = safeInset;
  // At most a quarter of the shorter side: on an 800 by 400 screen no more than 100 goes at each
  // end, so 600 of the 800 remain.
  safeInset_ = std::clamp(safeInset, 0.0f, std::min(screen.x, screen.y) * 0.25f);
  nodes_.clear();
  canvases_.clear();
  nodeOf_.clear();
  nodeParts_.clear();
  CollectCanvases(scenes, sceneCount);
  for (int i = 0; i < static_cast<int>(canvases_.size()); ++i) LayoutCanvas(i, screen, cameraPosition);
  std::sort(nodeOf_.begin(), nodeOf_.end());
  facesCamera_ = std::any_of(canvases_.begin(), canvases_.end(),
                             [](const UiCanvasInfo& c) { return c.world && c.canvas->faceCamera; });
  screen_ = screen;
  camera_ = cameraPosition ? std::optional<Vec3>(*cameraPosition) : std::nullopt;
  // Recorded after the layout, so that what the pass itself wrote (fitted sizes, clamped scroll
  // offsets, a canvas turned to the camera) is stored in its final form and does not count as a
  // change next time.
  inputs_.clear();
  InputWriter writer(inputs_);
  RecordInputs(writer);
  valid_ = true;
  KeepRoom();
}

// Room for four times the tree laid out now, made with the first pass (and
// again only if the tree ever outgrows half of it): the panels, hints and the
// banner that show later then lay out without allocating.
void UiLayoutPass::KeepRoom() {
  const auto roomy = [](auto& v) {
    // With 100 elements a capacity of 200 is left alone; at 101 it is too small, and room for 404
    // is made.
    if (v.capacity() < 2 * v.size()) v.reserve(4 * v.size());
  };
  roomy(nodes_);
  roomy(canvases_);
  roomy(found_);
  roomy(nodeOf_);
  roomy(nodeParts_);
  roomy(inputs_);
}

bool UiLayoutPass::Refresh(Scene* const* scenes, int sceneCount, Vec2 screen, const Vec3* cameraPosition,
                           float safeInset) {
  // The camera matters only if some canvas faces it. Then the two positions must be equal, or
  // missing both times.
  const bool cameraSame = !facesCamera_ || (cameraPosition ? camera_ && *camera_ == *cameraPosition : !camera_);
  // These tests come first because SameInputs reads through pointers kept from the last pass: it
  // may run only while the structure is the one that pass saw.
  if (valid_ && revision_ == Scene::StructureRevision() && screen_ == screen && safeInsetAsked_ == safeInset &&
      cameraSame) {
    if (SameInputs()) return false;
  }
  Run(scenes, sceneCount, screen, cameraPosition, safeInset);
  return true;
}

bool UiLayoutPass::SameInputs() const {
  InputChecker check(inputs_);
  RecordInputs(check);
  return !check.differs() && check.complete();
}

// Every field the pass reads from the laid-out elements, in node order.
template <typename Sink>
void UiLayoutPass::RecordInputs(Sink& sink) const {
  InputRecord<Sink> r(sink);
  for (const UiCanvasInfo& c : canvases_) {
    const Canvas& cv = *c.canvas;
    r.Put(static_cast<int>(cv.space)), r.Put(cv.referenceResolution), r.Put(cv.matchWidthOrHeight),
        r.Put(cv.sortOrder), r.Put(cv.faceCamera);
    // The whole matrix is recorded, since a moved ancestor changes the canvas's place as well.
    if (c.world) {
      const Mat4 m = cv.object().transform().WorldMatrix();
      for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) r.Put(m[i][j]);
    }
  }
  // A checker leaves at the first node after a difference, as one is enough to lay out again.
  for (std::size_t k = 0; k < nodes_.size() && !sink.differs(); ++k) {
    // The parts kept from the pass, not a new scan: writer and checker then take the same
    // branches, and the words line up without tags to tell them apart.
    const UiParts& p = nodeParts_[k];
    const Vec3 ls = nodes_[k].object->transform().localScale();
    // The z scale is left out because AddNode does not use it.
    r.Put(ls.x), r.Put(ls.y);
    if (const LayoutRect* lr = p.rect)
      r.Put(lr->anchorMin), r.Put(lr->anchorMax), r.Put(lr->pivot), r.Put(lr->offset), r.Put(lr->size);
    if (const UiGroup* g = p.group) r.Put(g->alpha), r.Put(g->interactable), r.Put(g->blocksInput);
    if (const Slider* s = p.slider) r.Put(s->normalizedValue());
    if (const Toggle* t = p.toggle) r.Put(t->isOn());
    if (const ScrollView* s = p.scroll) r.Put(s->offset), r.Put(s->vertical), r.Put(s->horizontal), r.Put(s->content.get());
    if (const BoxLayout* b = p.box)
      r.Put(static_cast<int>(b->axis)), r.Put(b->padding), r.Put(b->spacing), r.Put(static_cast<int>(b->childAlignment)),
          r.Put(b->stretchAcross), r.Put(b->fitContent);
    if (const GridLayout* g = p.grid)
      r.Put(g->cellSize), r.Put(g->spacing), r.Put(g->padding), r.Put(g->columns), r.Put(g->fitContent);
  }
}

// Root canvases only: a canvas inside another is part of its tree.
void UiLayoutPass::FindCanvases(SceneObject& o) {
  if (!o.activeInHierarchy() || o.IsDestroyed()) return;
  if (Canvas* c = UiParts::Of(o).canvas) {
    found_.push_back(c);
    return;
  }
  for (const auto& ch : o.children()) FindCanvases(*ch);
}

void UiLayoutPass::CollectCanvases(Scene* const* scenes, int sceneCount) {
  found_.clear();
  for (int s = 0; s < sceneCount; ++s)
    for (const auto& root : scenes[s]->roots()) FindCanvases(*root);
  // Sort order first; among equals, the canvas made later is on top. A
  // stable insertion sort: a few dozen canvases, and no buffer to allocate.
  for (std::size_t i = 1; i < found_.size(); ++i)
    for (std::size_t j = i; j > 0 && found_[j]->sortOrder < found_[j - 1]->sortOrder; --j)
      std::swap(found_[j], found_[j - 1]);
  // Disabled canvases are dropped only here, after the search has already stopped at them, so a
  // canvas nested in a disabled one is not laid out in its place.
  for (Canvas* c : found_)
    if (c->enabled()) {
      UiCanvasInfo info;
      info.canvas = c;
      canvases_.push_back(info);
    }
}

void UiLayoutPass::LayoutCanvas(int canvasIndex, Vec2 screen, const Vec3* cameraPosition) {
  UiCanvasInfo& info = canvases_[canvasIndex];
  Canvas& canvas = *info.canvas;
  SceneObject& root = canvas.object();
  const UiParts rootParts = UiParts::Of(root);
  const LayoutRect* lr = rootParts.rect;
  if (canvas.space == CanvasSpace::Screen) {
    // At least 1 each way, which keeps the divisions and logarithms below finite.
    const Vec2 ref = glm::max(canvas.referenceResolution, Vec2(1, 1));
    const float m = Clamp01(canvas.matchWidthOrHeight);
    // The canvas is the screen less the safe inset on its two short sides.
    const bool landscape = screen.x >= screen.y;
    const Vec2 inset = landscape ? Vec2(safeInset_, 0) : Vec2(0, safeInset_);
    const Vec2 area = glm::max(screen - 2.0f * inset, Vec2(1, 1));
    // Blends the width and height ratios as factors, through their logarithms: ratios 4 and 1 with
    // m at 0.5 give a scale of 2, where a plain average would give 2.5. At m 0 the width alone
    // decides, at 1 the height.
    info.scale = std::exp(Lerp(std::log(area.x / ref.x), std::log(area.y / ref.y), m));
    // A screen of 1000 by 500 with inset 50 and scale 2 gives a root at x 25, 450 by 250 units,
    // while the whole screen below is 500 by 250.
    info.rect = {inset.x / info.scale, inset.y / info.scale, area.x / info.scale, area.y / info.scale};
    info.screen = {0, 0, screen.x / info.scale, screen.y / info.scale};
  } else {
    info.world = true;
    if (canvas.faceCamera && cameraPosition) {
      Vec3 dir = root.transform().position() - *cameraPosition;
      // Without the height difference the canvas turns about the vertical axis only and stays
      // upright.
      dir.y = 0;
      // With the camera straight above or below there is no heading to take, so the canvas keeps
      // the rotation it has.
      if (glm::dot(dir, dir) > 1e-12f)
        root.transform().SetRotation(EulerToQuat({0, glm::degrees(std::atan2(dir.x, dir.z)), 0}));
    }
    const Vec2 size = lr ? lr->size : Vec2(100, 100);
    const Vec2 pivot = lr ? lr->pivot : Vec2(0.5f, 0.5f);
    // Puts the pivot at the canvas's own origin: 100 by 100 with pivot 0.5 starts at -50, -50.
    info.rect = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    // Read after the turn above, so that it includes it. The -1 turns the layout's y down into y
    // up.
    info.model = root.transform().WorldMatrix() * glm::scale(Mat4(1.0f), Vec3(1, -1, 1));
    info.screen = info.rect;
  }
  info.firstNode = static_cast<int>(nodes_.size());
  const int rootNode = AddNode(root, rootParts, -1, info.rect);
  // A root has no parent to copy the index from. It must be set before the children are laid out,
  // as they inherit it.
  nodes_[rootNode].canvas = canvasIndex;
  LayoutChildren(rootNode, rootParts);
  // The recursion adds a canvas's nodes without a gap, so they are the range from firstNode up to,
  // but not including, endNode.
  info.endNode = static_cast<int>(nodes_.size());
}

// Callers hold the returned index rather than a reference, because adding a node may move the
// whole vector. The parent's clip, scale and group state must be final by now: they are copied,
// not looked up later.
int UiLayoutPass::AddNode(SceneObject& object, const UiParts& parts, int parent, const UiRect& layout) {
  UiNode n;
  n.object = &object;
  n.image = parts.image;
  n.text = parts.text;
  n.button = parts.button;
  n.hasHandler = parts.hasHandler;
  n.parent = parent;
  n.layout = layout;
  Vec2 t{0, 0};
  if (parent >= 0) {
    const UiNode& p = nodes_[parent];
    n.canvas = p.canvas;
    n.alpha = p.alpha;
    n.interactable = p.interactable;
    n.blocksInput = p.blocksInput;
    n.clip = p.clip;
    // The parent's mapping from layout to visual space: visual = t + scale * layout.
    t = Vec2(p.visual.x, p.visual.y) - p.scale * Vec2(p.layout.x, p.layout.y);
    n.scale = p.scale;
  } else {
    n.clip = layout;
  }
  LayoutRect* lr = parts.rect;
  if (lr) lr->SetComputedRect(layout);
  // Replaces the inherited clip, a scroll view's included, so the element also shows in the safe
  // inset. Its children inherit this wider clip.
  if (lr && lr->coverScreen && parent >= 0) n.clip = canvases_[n.canvas].screen;
  // The element's own scale, about its pivot. A canvas's own transform places
  // it in the world (world space) or means nothing (screen space).
  const Vec3 ls = parent >= 0 ? object.transform().localScale() : Vec3(1);
  const Vec2 pivot = lr ? lr->pivot : Vec2(0.5f, 0.5f);
  const Vec2 pivotPos = Vec2(layout.x, layout.y) + pivot * Vec2(layout.width, layout.height);
  // The pivot is placed with the parent's scale, before the element's own is multiplied in, so it
  // stays put while the rest shrinks or grows around it: 100 wide at x 0, pivot 0.5 and own scale
  // 0.5 give x 25 and width 50.
  const Vec2 pivotVisual = t + n.scale * pivotPos;
  n.scale *= Vec2(ls.x, ls.y);
  const Vec2 origin = pivotVisual - n.scale * pivot * Vec2(layout.width, layout.height);
  n.visual = {origin.x, origin.y, layout.width * n.scale.x, layout.height * n.scale.y};
  if (const UiGroup* g = parts.group; g && g->enabled()) {
    n.alpha *= Clamp01(g->alpha);
    // The flags can only be turned off on the way down: a group that allows input does not undo
    // one above it that forbids it.
    n.interactable = n.interactable && g->interactable;
    n.blocksInput = n.blocksInput && g->blocksInput;
  }
  const int index = static_cast<int>(nodes_.size());
  nodes_.push_back(n);
  nodeParts_.push_back(parts);
  nodeOf_.emplace_back(&object, index);
  return index;
}

// The whole screen in the layout units of the node's children (they map to
// the visual space as the node does).
UiRect UiLayoutPass::ScreenIn(int nodeIndex) const {
  const UiNode& p = nodes_[nodeIndex];
  const UiRect& screen = canvases_[p.canvas].screen;
  if (p.scale.x == 0 || p.scale.y == 0) return p.layout;  // shrunk to nothing: nothing shows anyway
  const Vec2 t = Vec2(p.visual.x, p.visual.y) - p.scale * Vec2(p.layout.x, p.layout.y);
  // The inverse of the mapping in AddNode: with t 10 and scale 2, a screen from 0 to 400 becomes x
  // -5 and width 200, which map back to 0 and 400.
  const Vec2 origin = (Vec2(screen.x, screen.y) - t) / p.scale;
  return {origin.x, origin.y, screen.width / p.scale.x, screen.height / p.scale.y};
}

// Pushes the children on top of those of the levels above and returns where they begin. The caller
// must shrink both stacks back to that index when it is done.
std::size_t UiLayoutPass::GatherChildren(const SceneObject& o) {
  const std::size_t start = children_.size();
  ActiveChildren(o, children_);
  for (std::size_t k = start; k < children_.size(); ++k) {
    parts_.push_back(UiParts::Of(*children_[k]));
    // Done for all siblings before any is placed, since the box layout sums their sizes first.
    FitContent(*children_[k], parts_.back());
  }
  return start;
}

void UiLayoutPass::LayoutChildren(int nodeIndex, const UiParts& parts) {
  // Runs before the children's fields are read, so that a change it makes to them counts in this
  // pass.
  if (parts.slider) parts.slider->UpdateVisuals();
  if (parts.toggle) parts.toggle->UpdateVisuals();
  // A box wins over a grid, and both over a scroll view: with either one present, the clipping and
  // scrolling below are not reached.
  if (parts.box) return LayoutBox(nodeIndex, *parts.box);
  if (parts.grid) return LayoutGrid(nodeIndex, *parts.grid);

  ScrollView* scroll = parts.scroll;
  // Narrowed before the children are added, because AddNode copies the clip from this node.
  if (scroll) nodes_[nodeIndex].clip = Intersect(nodes_[nodeIndex].clip, nodes_[nodeIndex].visual);
  const std::size_t start = GatherChildren(*nodes_[nodeIndex].object);
  const std::size_t end = children_.size();
  for (std::size_t k = start; k < end; ++k) {
    SceneObject& child = *children_[k];
    // A copy, since the recursion below pushes onto parts_ and may move its elements.
    const UiParts cp = parts_[k];
    const LayoutRect* lr = cp.rect;
    UiRect r = lr && lr->coverScreen ? ScreenIn(nodeIndex) : ComputeRect(lr, nodes_[nodeIndex].layout);
    // Only the child named as content moves; other children, such as a bar beside it, stay in
    // place.
    if (scroll && lr && scroll->content.get() == lr) {
      // Keep the offset inside the overflow, then move the content by it.
      const UiRect& view = nodes_[nodeIndex].layout;
      // Written back to the scroll view. Content 900 wide in a view of 600 allows offsets from 0
      // to 300; content that fits, or a direction switched off, allows only 0.
      scroll->offset.x = scroll->horizontal ? std::clamp(scroll->offset.x, 0.0f, std::max(0.0f, r.width - view.width)) : 0;
      scroll->offset.y = scroll->vertical ? std::clamp(scroll->offset.y, 0.0f, std::max(0.0f, r.height - view.height)) : 0;
      r.x -= scroll->offset.x;
      r.y -= scroll->offset.y;
    }
    // Each child's whole subtree is added before its next sibling, which gives the draw order.
    LayoutChildren(AddNode(child, cp, nodeIndex, r), cp);
  }
  children_.resize(start);
  parts_.resize(start);
}

// Sets the children one after another by their sizes alone; their anchors and offsets play no
// part.
void UiLayoutPass::LayoutBox(int nodeIndex, const BoxLayout& box) {
  const std::size_t start = GatherChildren(*nodes_[nodeIndex].object);
  const std::size_t end = children_.size();
  const UiRect outer = nodes_[nodeIndex].layout;
  const UiRect inner{outer.x + box.padding.left, outer.y + box.padding.top,
                     std::max(0.0f, outer.width - box.padding.left - box.padding.right),
                     std::max(0.0f, outer.height - box.padding.top - box.padding.bottom)};
  const bool v = box.axis == LayoutAxis::Vertical;
  float total = 0;
  for (std::size_t k = start; k < end; ++k) {
    const LayoutRect* lr = parts_[k].rect;
    total += (lr ? (v ? lr->size.y : lr->size.x) : 0) + (k > start ? box.spacing : 0);
  }
  // The alignment is read as a 3 by 3 table, row by row: value 5 gives col 1 and row 0.5, the
  // right edge at middle height.
  const int a = static_cast<int>(box.childAlignment);
  const float col = static_cast<float>(a % 3) * 0.5f, row = static_cast<float>(a / 3) * 0.5f;
  // Spare room is shared out by the alignment: 200 high with 120 used and row 0.5 starts 40 down.
  // Children that need more than there is start at the near edge and run past the far one.
  float cursor = v ? inner.y + std::max(0.0f, inner.height - total) * row
                   : inner.x + std::max(0.0f, inner.width - total) * col;
  for (std::size_t k = start; k < end; ++k) {
    SceneObject& child = *children_[k];
    const UiParts cp = parts_[k];
    const LayoutRect* lr = cp.rect;
    const Vec2 size = lr ? glm::max(lr->size, Vec2(0, 0)) : Vec2(0, 0);
    UiRect r;
    if (v) {
      // A stretched child leaves no spare width, so the alignment then shifts it by 0.
      const float w = box.stretchAcross ? inner.width : size.x;
      r = {inner.x + (inner.width - w) * col, cursor, w, size.y};
      cursor += size.y + box.spacing;
    } else {
      const float h = box.stretchAcross ? inner.height : size.y;
      r = {cursor, inner.y + (inner.height - h) * row, size.x, h};
      cursor += size.x + box.spacing;
    }
    LayoutChildren(AddNode(child, cp, nodeIndex, r), cp);
  }
  children_.resize(start);
  parts_.resize(start);
}

void UiLayoutPass::LayoutGrid(int nodeIndex, const GridLayout& grid) {
  const std::size_t start = GatherChildren(*nodes_[nodeIndex].object);
  const std::size_t end = children_.size();
  const UiRect outer = nodes_[nodeIndex].layout;
  const float innerW = outer.width - grid.padding.left - grid.padding.right;
  int cols = grid.columns;
  // A row of n cells has one spacing fewer than cells, so one is added to the width first: 320
  // wide, cells of 100 and spacing 10 give 330 / 110 = 3 columns. Narrower than one cell still
  // gives 1.
  if (cols <= 0)
    cols = std::max(1, static_cast<int>(std::floor((innerW + grid.spacing.x) / std::max(grid.cellSize.x + grid.spacing.x, 1.0f))));
  for (std::size_t k = start; k < end; ++k) {
    // Counted from this level's start in the shared stack. With 3 columns, child 4 lands in column
    // 1 of row 1, both counted from 0.
    const int i = static_cast<int>(k - start);
    const float x = outer.x + grid.padding.left + static_cast<float>(i % cols) * (grid.cellSize.x + grid.spacing.x);
    const float y = outer.y + grid.padding.top + static_cast<float>(i / cols) * (grid.cellSize.y + grid.spacing.y);
    const UiParts cp = parts_[k];
    // The cell's size replaces the child's own.
    LayoutChildren(AddNode(*children_[k], cp, nodeIndex, {x, y, grid.cellSize.x, grid.cellSize.y}), cp);
  }
  children_.resize(start);
  parts_.resize(start);
}

}  // namespace jm::platform
