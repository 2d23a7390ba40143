/*
 * Turns pointer input into calls on the interface's handlers, and the laid-out canvases into a
 * draw list for a drawer. In the interface phase it takes input, refreshes the layout pass or
 * marks it stale, delivers the queue through a state kept per pointer, and then flushes look drags
 * to their actions. The render phase builds its list from the same pass. Code that reads the pass
 * at other times has to refresh it first, since a frame with no drawer, context or input may leave
 * it out of date.
 */
#include "platform/ui/UiService.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Printable.h"
#include "platform/ui/Canvas.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/ui/GlyphAtlas.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiDrawBuilder.h"
#include "platform/ui/UiDrawer.h"
#include "platform/ui/UiGroup.h"
#include "platform/ui/gl/GlUiDrawer.h"
#include "platform/window/Window.h"

namespace jm::platform {

namespace {

// A null component and one that is no handler both give null, so callers need a single test.
PointerHandler* AsHandler(Component* c) { return c ? dynamic_cast<PointerHandler*>(c) : nullptr; }

// One enabled graphic with raycastTarget is enough. A node with neither lets the pointer through
// to whatever lies beneath it.
bool CatchesPointer(const UiNode& n) {
  return (n.image && n.image->enabled() && n.image->raycastTarget) ||
         (n.text && n.text->enabled() && n.text->raycastTarget);
}

// Made on first use and kept until the program ends. BuildDrawList and OnRender have to pass the
// same atlas, because the list's texture coordinates are read against it.
GlyphAtlas& SharedAtlas() {
  static GlyphAtlas atlas(1024);
  return atlas;
}

}  // namespace

// Hooked at once, so that a scripted click on the very first frame (input runs
// before the interface) finds the interface like on every later frame.
UiService::UiService(Engine& engine) : engine_(engine) { HookInput(); }

// The pending slot and the two input handlers hold this object's address. Each is cleared only if
// it still belongs here: hookedInput_ is compared with the current input service before it is
// used, so one that has been replaced is not touched.
UiService::~UiService() {
  if (LayoutRect::pending() == this) LayoutRect::SetPending(nullptr);
  if (hookedInput_ && Input::Current() == hookedInput_) {
    hookedInput_->SetClickHandler(nullptr);
    hookedInput_->SetLocateHandler(nullptr);
  }
}

// The input service's pointer events of this frame, and its scripted clicks.
void UiService::HookInput() {
  Input* in = Input::Current();
  // Returns early when this input service is already hooked, which makes the call cheap enough to
  // repeat each frame.
  if (!in || in == hookedInput_) return;
  in->SetClickHandler([this](std::string_view name) { return ClickByName(name); });
  in->SetLocateHandler([this](std::string_view name) { LogLocation(name); });
  hookedInput_ = in;
}

void UiService::TakeInput() {
  Input* in = Input::Current();
  if (!in) return;
  // The input service may have appeared or been replaced since the constructor ran.
  HookInput();
  for (const auto& e : in->pointerEvents()) {
    if (e.pointerId < kMousePointer) continue;  // right and middle buttons are not for the interface
    const PointerAction a = e.type == PointerPhase::Down ? PointerAction::Down
                            : e.type == PointerPhase::Up ? PointerAction::Up
                                                             : PointerAction::Move;
    queue_.push_back({e.pointerId, e.position, a});
  }
}

// Drags within a frame add up: (3, 0) and then (2, 1) for one action make (5, 1), which FlushLook
// sends as (5, -1).
void UiService::AddLook(const std::string& action, Vec2 delta) { look_[action] += delta; }

// An entry outlives its drag by one frame. A sum of (5, 2) is sent as (5, -2) and zeroed; if
// nothing is added, the next frame sends the zero that brings the action back to rest and erases
// the entry.
void UiService::FlushLook() {
  Input* in = Input::Current();
  for (auto it = look_.begin(); it != look_.end();) {
    const Vec2 d = it->second;
    if (in) in->SetActionValue(it->first, {d.x, -d.y});
    // A frame with no drag sends one 0, then the entry goes.
    if (d == Vec2(0, 0)) {
      it = look_.erase(it);
    } else {
      it->second = {0, 0};
      ++it;
    }
  }
}

// The override wins and is returned unchecked. A window with a zero side counts as no window, so
// the layout gets the default size instead of an empty one.
Vec2 UiService::screenSize() const {
  if (screenOverride_) return *screenOverride_;
  if (const Window* w = Window::Current()) {
    const Vec2 s = w->size();
    if (s.x > 0 && s.y > 0) return s;
  }
  return {1280, 720};
}

void UiService::Layout() { LayoutIf(true); }

void UiService::LayoutIf(bool always) const {
  // Cleared before the pass runs, so a RefreshLayout call made during the pass returns at once
  // instead of starting another. The method is const, with stale_ and pass_ mutable, because const
  // readers such as ElementAt must be able to trigger it.
  stale_ = false;
  if (LayoutRect::pending() == this) LayoutRect::SetPending(nullptr);
  Scene* scenes[2] = {&engine_.persistentScene(), &engine_.scene()};
  // A position given through SetCameraPosition goes before the main camera's; with neither, the
  // pass gets a null eye.
  std::optional<Vec3> eye = camera_;
  if (!eye)
    if (const Camera* cam = Camera::Main()) eye = cam->transform().position();
  const Window* w = Window::Current();
  const float inset = w ? w->safeInset() : 0.0f;
  if (always)
    pass_.Run(scenes, 2, screenSize(), eye ? &*eye : nullptr, inset);
  else
    pass_.Refresh(scenes, 2, screenSize(), eye ? &*eye : nullptr, inset);
}

// The order matters. Input is taken first because a filled queue is one of the reasons to lay out,
// and hit tests in Deliver read the pass without refreshing it. Looks are flushed last, so a drag
// handled in this frame reaches its action in this frame.
void UiService::OnInterface() {
  TakeInput();
  // A scripted click looks through every component: its list's room is made
  // here as the scenes grow (counted when their trees change), not in the
  // frame of a click.
  if (clickRoomRevision_ != Scene::StructureRevision()) {
    clickRoomRevision_ = Scene::StructureRevision();
    const std::size_t components = engine_.scene().ComponentCount() + engine_.persistentScene().ComponentCount();
    // Twice the count leaves room to grow: 300 components reserve at least 600 places, and the
    // next allocation comes only when the count passes that capacity.
    if (clickScratch_.capacity() < components) clickScratch_.reserve(components * 2);
  }
  // With nothing to draw on, no pointer input and no canvas to turn to the
  // camera, nobody needs the layout in this frame: whoever reads it later (a
  // rect, a scripted click, a look-up, a draw list) brings it up to date first.
  // A change of the scenes' structure is looked at now, for a new canvas
  // that faces the camera.
  const Window* w = Window::Current();
  if (drawer_ || (w && w->hasGL()) || !queue_.empty() || pass_.facesCamera() ||
      pass_.revision() != Scene::StructureRevision()) {
    LayoutIf(false);
  } else {
    stale_ = true;
    LayoutRect::SetPending(this);
  }
  // Delivering may queue more (a handler injecting input); take what is here now.
  batch_.clear();
  // The swap leaves queue_ empty and keeps the memory of both vectors. Input injected by a handler
  // lands in queue_ and waits for the next frame, without disturbing the loop over batch_.
  batch_.swap(queue_);
  for (const auto& in : batch_) Deliver(in);
  FlushLook();
}

// The reference is to a member that the next call rebuilds, so it should not be kept across
// frames.
const UiDrawList& UiService::BuildDrawList() {
  RefreshLayout();
  const Window* w = Window::Current();
  // Pixels per window point: a window 1280 points and 2560 pixels wide gives 2.
  const float ppp = w && w->size().x > 0 ? w->pixelSize().x / w->size().x : 1.0f;
  UiDrawBuilder::Build(pass_, SharedAtlas(), ppp, drawList_);
  return drawList_;
}

void UiService::OnRender() {
  const Window* w = Window::Current();
  // Only makes a drawer when none is set, so one passed to SetDrawer earlier is kept.
  if (!drawer_ && w && w->hasGL()) {
    ownDrawer_ = std::make_unique<GlUiDrawer>();
    drawer_ = ownDrawer_.get();
  }
  if (!drawer_) return;  // headless: nothing to draw on
  // With the context gone, a GL drawer must forget its names before it draws in a new one. The
  // service's own drawer stops here; one given through SetDrawer may still draw without a window,
  // at screenSize.
  if (!w || !w->hasGL()) {
    if (auto* gl = dynamic_cast<GlUiDrawer*>(drawer_)) gl->ContextLost();
    if (drawer_ == ownDrawer_.get()) return;
  }
  BuildDrawList();
  const Vec2 pixels = w ? w->pixelSize() : screenSize();
  // Stays the identity when there is no main camera. The height is held to at least 1 below, so a
  // window of no height does not divide by zero.
  Mat4 viewProjection(1.0f);
  if (const Camera* cam = Camera::Main())
    viewProjection = cam->ProjectionMatrix(pixels.x / std::max(pixels.y, 1.0f)) * cam->ViewMatrix();
  drawer_->Draw(drawList_, SharedAtlas(), pixels, viewProjection);
}

// A press under way is forgotten without a release or cancel call. Its later Up finds a fresh
// state with down false, and OnUp ignores it.
void UiService::OnSceneUnloading(Scene&) {
  pointers_.clear();
  queue_.clear();
}

void UiService::InjectPointer(const UiPointerInput& input) { queue_.push_back(input); }

// The value is stored before anyone is told, so a listener of onControl that polls ControlValue
// already reads the new one. It stays until the next send: a control that is let go has to send
// its own zero.
void UiService::SendControl(const std::string& path, Vec2 value) {
  controls_[path] = value;
  if (Input* in = Input::Current()) in->SetControlValue(path, value);
  onControl.Raise(path, value);
}

Vec2 UiService::ControlValue(const std::string& path) const {
  auto it = controls_.find(path);
  return it == controls_.end() ? Vec2(0, 0) : it->second;
}

// While a pointer is held the flag keeps its value from the press, because OnMove updates it only
// when the pointer is up. A finger that slides off a button therefore still counts as over the
// interface.
bool UiService::IsPointerOverUi(int pointerId) const {
  auto it = pointers_.find(pointerId);
  return it != pointers_.end() && it->second.overUi;
}

// Returns an index into the pass's nodes, or -1. It does not refresh the layout, so the caller
// must have done so.
int UiService::HitNode(Vec2 p) const {
  const auto& canvases = pass_.canvases();
  const auto& nodes = pass_.nodes();
  // Topmost canvas first; inside one, the last drawn element first.
  for (int ci = static_cast<int>(canvases.size()) - 1; ci >= 0; --ci) {
    const UiCanvasInfo& c = canvases[ci];
    if (c.world) continue;  // world canvases are reached by physics rays, not the pointer
    // Window points to canvas units: at scale 2, (400, 300) becomes (200, 150).
    const Vec2 q = p / c.scale;
    for (int n = c.endNode - 1; n >= c.firstNode; --n) {
      const UiNode& node = nodes[n];
      if (!node.blocksInput || node.visual.width <= 0 || node.visual.height <= 0) continue;
      // Testing the clip as well keeps the cut-off part of an element from being hit.
      if (!node.visual.Contains(q) || !node.clip.Contains(q)) continue;
      if (CatchesPointer(node)) return n;
    }
  }
  return -1;
}

SceneObject* UiService::ElementAt(Vec2 windowPoint) const {
  RefreshLayout();
  const int n = HitNode(windowPoint);
  return n < 0 ? nullptr : pass_.nodes()[n].object;
}

// Walks from the hit node up through its parents and keeps the nearest handler of each kind. They
// may differ: for a button inside a scrolling list, press can be the button and drag the list. The
// first usable handler is also the hover target, so hover is set by the time press and drag are,
// and the walk can stop. A hit on a plain panel gives a node with no handlers.
UiService::HitHandlers UiService::HandlersAt(Vec2 p) const {
  HitHandlers h;
  h.node = HitNode(p);
  for (int n = h.node; n >= 0; n = pass_.nodes()[n].parent) {
    if (!pass_.nodes()[n].hasHandler) continue;
    for (const auto& c : pass_.nodes()[n].object->components()) {
      auto* handler = AsHandler(c.get());
      if (!handler || c->IsDestroyed() || !c->enabled()) continue;
      if (!h.hover) h.hover = c.get();
      if (!h.press && handler->TakesPress()) h.press = c.get();
      if (!h.drag && handler->TakesDrag()) h.drag = c.get();
    }
    if (h.press && h.drag) break;
  }
  return h;
}

bool UiService::Interactable(Component* c) const {
  auto* handler = AsHandler(c);
  if (!handler || c->IsDestroyed() || !c->IsActiveAndEnabled() || !handler->IsInteractable()) return false;
  // The pass already holds the answer for a node it placed. For a component without a node, the
  // parents are searched for an enabled group that turns interaction off.
  const int n = pass_.NodeOf(&c->object());
  if (n >= 0) return pass_.nodes()[n].interactable;
  for (const SceneObject* o = &c->object(); o; o = o->parent())
    if (auto* g = o->GetComponent<UiGroup>(); g && g->enabled() && !g->interactable) return false;
  return true;
}

// PointerState is in window points, while handlers want units of their own canvas. At scale 2, a
// pointer at (400, 300) that moved by (10, 0) gives position (200, 150), delta (5, 0) and
// screenDelta (10, 0). A handler without a node gets scale 1 and a default rect.
UiPointerEvent UiService::MakeEvent(Component* handler, const PointerState& s, int pointerId, Vec2 screenDelta) {
  UiPointerEvent e;
  e.pointerId = pointerId;
  e.service = this;
  e.screenDelta = screenDelta;
  float scale = 1;
  const int n = pass_.NodeOf(&handler->object());
  if (n >= 0) {
    const UiNode& node = pass_.nodes()[n];
    scale = pass_.canvases()[node.canvas].scale;
    e.rect = node.visual;
  }
  e.position = s.position / scale;
  e.pressPosition = s.pressPosition / scale;
  e.delta = screenDelta / scale;
  return e;
}

void UiService::Deliver(const UiPointerInput& in) {
  // Creates the state on a pointer's first event. A touch's entry stays after its release and is
  // used again when the id returns.
  PointerState& s = pointers_[in.pointerId];
  switch (in.action) {
    case PointerAction::Down: return OnDown(s, in);
    case PointerAction::Move: return OnMove(s, in);
    case PointerAction::Up: return OnUp(s, in);
  }
}

void UiService::UpdateHover(PointerState& s, Component* target, int pointerId) {
  Component* old = s.hover.get();
  if (old == target) return;
  // Stored before the callbacks run. Exit is sent even if the old element can no longer be
  // interacted with, so it can drop its highlight; enter needs an interactable target.
  s.hover = target;
  if (auto* h = AsHandler(old); h && !old->IsDestroyed()) h->OnPointerExit(MakeEvent(old, s, pointerId, {0, 0}));
  if (auto* h = AsHandler(target); h && Interactable(target)) h->OnPointerEnter(MakeEvent(target, s, pointerId, {0, 0}));
}

void UiService::OnDown(PointerState& s, const UiPointerInput& in) {
  if (s.down) OnUp(s, in);  // a lost release: finish the old press first
  s = PointerState{};
  s.down = true;
  s.position = s.pressPosition = in.position;
  const HitHandlers h = HandlersAt(in.position);
  // True for any node that catches the pointer, even one without a handler, so a plain panel also
  // keeps touches from the game.
  s.overUi = h.node >= 0;
  UpdateHover(s, h.hover, in.pointerId);
  if (h.press && Interactable(h.press)) {
    s.press = h.press;
    AsHandler(h.press)->OnPointerDown(MakeEvent(h.press, s, in.pointerId, {0, 0}));
  }
  // Only remembered for now; OnBeginDrag waits until the pointer has moved far enough.
  if (h.drag && Interactable(h.drag)) s.drag = h.drag;
}

void UiService::OnMove(PointerState& s, const UiPointerInput& in) {
  const Vec2 delta = in.position - s.position;
  s.position = in.position;
  if (!s.down) {
    // Hover follows the mouse; a touch only exists while down.
    const HitHandlers h = HandlersAt(in.position);
    s.overUi = h.node >= 0;
    UpdateHover(s, h.hover, in.pointerId);
    return;
  }
  Component* drag = s.drag.get();
  if (!drag) return;
  // Measured from the press, not from the last move: with a threshold of 8, three moves of 3 in
  // one direction start the drag at the third, 9 points away. That event sends both OnBeginDrag
  // and OnDrag with its own delta of 3; pressPosition tells the handler the whole distance.
  if (!s.dragging && glm::length(in.position - s.pressPosition) >= dragThreshold) {
    s.dragging = true;
    // When the drag belongs to another element, the press ends here and OnUp sends it no release
    // or click, so scrolling a list by one of its buttons does not press the button. An element
    // that takes both keeps its press.
    if (Component* press = s.press.get(); press && press != drag) {
      AsHandler(press)->OnPressCancelled();
      s.press.reset();
    }
    AsHandler(drag)->OnBeginDrag(MakeEvent(drag, s, in.pointerId, delta));
  }
  if (s.dragging) AsHandler(drag)->OnDrag(MakeEvent(drag, s, in.pointerId, delta));
}

// Ends the press in a fixed order: pointer up, then the click, then the end of the drag. Pressing
// A and releasing over B gives A its pointer up without a click, and B no click either. A release
// without a press does nothing.
void UiService::OnUp(PointerState& s, const UiPointerInput& in) {
  if (!s.down) return;
  const Vec2 delta = in.position - s.position;
  s.position = in.position;
  s.down = false;
  const HitHandlers h = HandlersAt(in.position);
  if (Component* press = s.press.get()) {
    AsHandler(press)->OnPointerUp(MakeEvent(press, s, in.pointerId, delta));
    // A click needs the release over the same element, still interactable.
    if (h.press == press && Interactable(press))
      AsHandler(press)->OnPointerClick(MakeEvent(press, s, in.pointerId, delta));
  }
  if (Component* drag = s.drag.get(); drag && s.dragging)
    AsHandler(drag)->OnEndDrag(MakeEvent(drag, s, in.pointerId, delta));
  s.press.reset();
  s.drag.reset();
  s.dragging = false;
  // The mouse is still there after its button is up, so its hover moves to what is now beneath it.
  // A lifted touch is nowhere, so its hover ends.
  if (in.pointerId == kMousePointer) {
    s.overUi = h.node >= 0;
    UpdateHover(s, h.hover, in.pointerId);
  } else {
    s.overUi = false;
    UpdateHover(s, nullptr, in.pointerId);
  }
}

// Searches the current scene before the persistent one and calls the handler directly, without a
// hit test, so an element covered by another can still be clicked. The state is a local one: the
// real mouse's press and hover are left alone.
bool UiService::ClickByName(std::string_view name) {
  LayoutIf(false);
  Component* target = nullptr;
  std::vector<Component*>& found = clickScratch_;
  for (Scene* scene : {&engine_.scene(), &engine_.persistentScene()}) {
    found.clear();
    scene->FindComponents(found);
    for (Component* c : found) {
      auto* h = AsHandler(c);
      if (h && h->TakesPress() && c->object().name() == name && Interactable(c)) {
        target = c;
        break;
      }
    }
    if (target) break;
  }
  // Emptied before any handler runs, so no component pointers are left behind; the capacity
  // remains.
  found.clear();
  if (!target) {
    Log::Error("Scripted click: no active, interactable element named '{}'", Printable(name));
    return false;
  }
  PointerState s;
  const int n = pass_.NodeOf(&target->object());
  if (n >= 0) {
    const UiNode& node = pass_.nodes()[n];
    const float scale = pass_.canvases()[node.canvas].scale;
    // The centre in window points, which MakeEvent divides by the scale again: a rect at (10, 20)
    // of 100 by 40 at scale 2 gives (120, 80) here and (60, 40) in the event.
    s.position = s.pressPosition =
        Vec2(node.visual.x + node.visual.width * 0.5f, node.visual.y + node.visual.height * 0.5f) * scale;
  }
  auto* h = AsHandler(target);
  const UiPointerEvent e = MakeEvent(target, s, kMousePointer, {0, 0});
  h->OnPointerDown(e);
  h->OnPointerUp(e);
  h->OnPointerClick(e);
  return true;
}

std::optional<UiRect> UiService::LocateByName(std::string_view name) {
  LayoutIf(false);
  const auto& nodes = pass_.nodes();
  for (const UiNode& node : nodes) {
    const SceneObject* o = node.object;
    if (!o || o->name() != name || !o->activeInHierarchy()) continue;
    // The reverse of the division in HitNode: 100 by 40 canvas units at scale 2 are 200 by 80
    // points.
    const float scale = pass_.canvases()[node.canvas].scale;
    return UiRect{node.visual.x * scale, node.visual.y * scale, node.visual.width * scale, node.visual.height * scale};
  }
  return std::nullopt;
}

void UiService::LogLocation(std::string_view name) {
  const auto r = LocateByName(name);
  if (!r) {
    Log::Info("Element {} not found", Printable(name));
    return;
  }
  // Each number is rounded by itself, with halves going away from zero: 10.5 is logged as 11.
  Log::Info("Element {} at {} {} {} {}", Printable(name), static_cast<int>(std::lround(r->x)), static_cast<int>(std::lround(r->y)),
            static_cast<int>(std::lround(r->width)), static_cast<int>(std::lround(r->height)));
}

}  // namespace jm::platform
