/*
 * Queues device events as they arrive and turns them into per-frame state, pointer events and
 * action phases at one point, OnBeginFrame. The Feed calls only append to queue_; the next frame
 * start drains it through Apply into state_ and pointerEvents_, runs the scripted commands due,
 * then updates the actions from state_. Queries such as IsKeyHeld therefore read a state that
 * device events don't change in mid-frame. Virtual controls and direct action values skip the
 * queue and are stored at once, but actions still see them only at their next update.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <cassert>

#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/Printable.h"
#include "platform/input/DefaultInputBindings.h"
#include "platform/input/InputBindingsFile.h"

namespace jm::platform {

namespace {
Input* g_input = nullptr;
}

// One queued event for every device; type decides which fields count. The Feed methods and
// RunCommand fill it by position, so the order of the fields must not change.
struct Input::RawEvent {
  enum class Type { Key, MouseButton, MouseMotion, Scroll, Touch, ReleaseAll } type;
  int code = 0;  // key or button
  bool down = false;
  // Whether a mouse event is also published in pointerEvents_ for the interface.
  bool pointerEvent = false;
  Vec2 position{0, 0};
  // Mouse motion with y down, or wheel notches for Scroll.
  Vec2 delta{0, 0};
  std::int64_t finger = 0;
  TouchPhase touchPhase = TouchPhase::Began;
};

// previous_ takes the old current service before the body replaces it, so nested instances can
// hand the place back.
Input::Input() : previous_(g_input) {
  g_input = this;
  AddDefaultActions(*this);
}

Input::~Input() {
  // An instance that is no longer current leaves g_input alone, or it would displace the newer
  // one.
  if (g_input == this) g_input = previous_;
}

Input* Input::Current() { return g_input; }

InputAction* Input::FindAction(std::string_view name) {
  for (auto& a : actions_)
    if (a->name() == name) return a.get();
  return nullptr;
}

const InputAction* Input::FindAction(std::string_view name) const {
  // The cast only avoids a second copy of the search, which changes nothing.
  return const_cast<Input*>(this)->FindAction(name);
}

InputAction& Input::GetAction(std::string_view name) {
  InputAction* a = FindAction(name);
  assert(a && "no input action of that name");
  return *a;
}

InputAction& Input::AddAction(const std::string& name, InputActionType type) {
  assert(!FindAction(name) && "input action added twice");
  // Each action has its own allocation, so references handed out stay valid while the vector
  // grows.
  actions_.push_back(std::make_unique<InputAction>(name, type));
  return *actions_.back();
}

bool Input::LoadBindings(const std::filesystem::path& path) { return InputBindingsFile::Apply(path, *this); }

bool Input::WasKeyPressedThisFrame(Key key) const {
  const int i = static_cast<int>(key);
  // Index 0 and values out of range answer false instead of reading outside the array. This tests
  // a count of presses, so a key pressed and let go within one frame is still reported.
  return i > 0 && i < kKeyCount && state_.keyDowns[i] > 0;
}

std::optional<Key> Input::AnyKeyPressedThisFrame() const {
  for (int i = 1; i < kKeyCount; ++i)
    if (state_.keyDowns[i] > 0) return static_cast<Key>(i);
  return std::nullopt;
}

bool Input::WasKeyReleasedThisFrame(Key key) const {
  const int i = static_cast<int>(key);
  return i > 0 && i < kKeyCount && state_.keyUps[i] > 0;
}

bool Input::IsKeyHeld(Key key) const {
  const int i = static_cast<int>(key);
  return i > 0 && i < kKeyCount && state_.keyHeld[i];
}

bool Input::IsMouseButtonHeld(int button) const {
  return button >= 0 && button < InputState::kMouseButtons && state_.mouseHeld[button];
}

// --- on-screen controls

bool Input::PressControl(std::string_view path) { return SetControlValue(path, {1, 0}); }
bool Input::ReleaseControl(std::string_view path) { return SetControlValue(path, {0, 0}); }

// Keys and mouse buttons join the device queue and act at the next frame start, while a virtual
// control keeps its value in state_ until it is set again. For buttons any nonzero part means
// down, so {0, 0.1} presses.
bool Input::SetControlValue(std::string_view path, Vec2 value) {
  std::string error;
  const auto c = InputControl::Parse(path, error);
  if (!c) {
    Log::Warning("Input: on-screen control ignored: {}", error);
    return false;
  }
  const bool down = value.x != 0 || value.y != 0;
  if (c->kind == ControlKind::Key) FeedKey(c->key, down);
  else if (c->kind == ControlKind::MouseButton) FeedMouseButton(c->mouseButton, down, state_.mousePosition, false);
  else if (c->kind == ControlKind::Virtual) state_.virtualControls[c->path] = value;
  else {
    Log::Warning("Input: '{}' cannot be driven by an on-screen control", path);
    return false;
  }
  return true;
}

bool Input::SetActionValue(std::string_view action, Vec2 value) {
  InputAction* a = FindAction(action);
  if (!a) {
    Log::Warning("Input: unknown action '{}'", action);
    return false;
  }
  a->SetDirectValue(value);
  return true;
}

// --- device events

void Input::FeedKey(Key key, bool down) { queue_.push_back({RawEvent::Type::Key, static_cast<int>(key), down}); }

void Input::FeedMouseButton(int button, bool down, Vec2 position, bool pointerEvent) {
  queue_.push_back({RawEvent::Type::MouseButton, button, down, pointerEvent, position});
}

void Input::FeedMouseMotion(Vec2 position, Vec2 deltaYDown, bool pointerEvent) {
  queue_.push_back({RawEvent::Type::MouseMotion, 0, false, pointerEvent, position, deltaYDown});
}

void Input::FeedScroll(Vec2 notches) { queue_.push_back({RawEvent::Type::Scroll, 0, false, false, {}, notches}); }

// Only the raw finger id is queued; ApplyTouch gives out the small id, because that depends on
// which fingers are down when the event is applied.
void Input::FeedTouch(std::int64_t finger, TouchPhase phase, Vec2 position) {
  RawEvent e{RawEvent::Type::Touch};
  e.finger = finger;
  e.touchPhase = phase;
  e.position = position;
  queue_.push_back(e);
}

void Input::FeedReleaseAll() { queue_.push_back({RawEvent::Type::ReleaseAll}); }

void Input::Pointer(PointerPhase type, int id, Vec2 position) { pointerEvents_.push_back({type, id, position}); }

// Maps device finger ids to small reusable ones, the index into fingers_. With fingers 70 and 71
// down as 0 and 1, lifting 70 frees slot 0 and the next finger gets id 0 while 71 keeps 1.
void Input::ApplyTouch(const RawEvent& e) {
  auto slot = std::find(fingers_.begin(), fingers_.end(), e.finger);
  if (e.touchPhase == TouchPhase::Began && slot == fingers_.end()) {
    // A new finger takes the lowest free small id.
    slot = std::find(fingers_.begin(), fingers_.end(), -1);
    if (slot == fingers_.end()) slot = fingers_.insert(fingers_.end(), -1);
    *slot = e.finger;
    const int id = static_cast<int>(slot - fingers_.begin());
    state_.touches.push_back({id, e.position, {0, 0}, TouchPhase::Began});
    Pointer(PointerPhase::Down, id, e.position);
    return;
  }
  if (slot == fingers_.end()) return;  // a finger we never saw go down
  const int id = static_cast<int>(slot - fingers_.begin());
  for (Touch& t : state_.touches) {
    // An ended touch can share its id with a new one in the same frame, since the slot is free at
    // once; skipping it leaves its final position alone.
    if (t.fingerId != id || t.phase == TouchPhase::Ended) continue;
    // Several moves in one frame add up: 10 to 13 to 18 gives a delta of 8.
    t.delta += e.position - t.position;
    t.position = e.position;
    // A touch that began this frame stays Began when it also moves, so readers of the list don't
    // miss its start.
    if (e.touchPhase == TouchPhase::Ended) t.phase = TouchPhase::Ended, *slot = -1;
    else if (t.phase != TouchPhase::Began) t.phase = TouchPhase::Moved;
  }
  Pointer(e.touchPhase == TouchPhase::Ended ? PointerPhase::Up : PointerPhase::Move, id, e.position);
}

void Input::Apply(const RawEvent& e) {
  switch (e.type) {
    case RawEvent::Type::Key: state_.SetKey(static_cast<Key>(e.code), e.down); break;
    case RawEvent::Type::MouseButton:
      state_.mousePosition = e.position;
      // Only a change of the held state makes a pointer event, so a repeated down or up adds none.
      // The test needs the old state and must come before SetMouseButton.
      if (e.pointerEvent && state_.mouseHeld[std::clamp(e.code, 0, 2)] != e.down)
        Pointer(e.down ? PointerPhase::Down : PointerPhase::Up, MousePointerId(e.code), e.position);
      state_.SetMouseButton(e.code, e.down);
      break;
    case RawEvent::Type::MouseMotion:
      state_.mousePosition = e.position;
      // Flips y to point up: a motion of (4, 3) adds (4, -3).
      state_.mouseDelta += Vec2{e.delta.x, -e.delta.y};
      if (e.pointerEvent) Pointer(PointerPhase::Move, MousePointerId(0), e.position);
      break;
    case RawEvent::Type::Scroll: state_.scroll += e.delta; break;
    case RawEvent::Type::Touch: ApplyTouch(e); break;
    case RawEvent::Type::ReleaseAll:
      // The interface hears every press end, so nothing stays pressed there either.
      for (const Touch& t : state_.touches)
        if (t.phase != TouchPhase::Ended) Pointer(PointerPhase::Up, t.fingerId, t.position);
      for (int b = 0; b < InputState::kMouseButtons; ++b)
        if (state_.mouseHeld[b]) Pointer(PointerPhase::Up, MousePointerId(b), state_.mousePosition);
      // Comes after both loops, which need the held buttons and live touches to know which
      // releases to send.
      state_.ReleaseAll();
      std::fill(fingers_.begin(), fingers_.end(), -1);
      break;
  }
}

// --- scripted input

bool Input::LoadScript(const std::filesystem::path& path, std::string& error) {
  auto script = ScriptedInput::Load(path, [this](std::string_view n) { return FindAction(n); }, error);
  if (!script) return false;
  script_ = std::move(*script);
  return true;
}

// Commands change the state or the action directly instead of using queue_, which this frame has
// already drained; queued, they would act a frame late.
void Input::RunCommand(const ScriptCommand& c) {
  switch (c.verb) {
    case ScriptVerb::Press:
    case ScriptVerb::Release:
      Log::Info("Input: {} {}", c.verb == ScriptVerb::Press ? "press" : "release", c.name);
      GetAction(c.name).SetDirectValue(c.verb == ScriptVerb::Press ? Vec2{1, 0} : Vec2{0, 0});
      break;
    case ScriptVerb::Axis:
      Log::Info("Input: axis {} {} {}", c.name, c.value.x, c.value.y);
      GetAction(c.name).SetDirectValue(c.value);
      break;
    case ScriptVerb::Look:
      Log::Info("Input: look {} {}", c.value.x, c.value.y);
      // Keeps the mouse where it is and sends no pointer event, so only the motion changes. The
      // value is y down here and is flipped like a device's.
      Apply({RawEvent::Type::MouseMotion, 0, false, false, state_.mousePosition, c.value});
      break;
    case ScriptVerb::Pointer: {
      // Indexed by PointerPhase, so the names must follow the order of its enumerators.
      static constexpr const char* kNames[] = {"down", "up", "move"};
      Log::Info("Input: pointer {} {} {}", c.value.x, c.value.y, kNames[static_cast<int>(c.pointer)]);
      // The zero delta moves the pointer without adding mouse motion.
      if (c.pointer == PointerPhase::Move) Apply({RawEvent::Type::MouseMotion, 0, false, true, c.value, {0, 0}});
      else Apply({RawEvent::Type::MouseButton, 0, c.pointer == PointerPhase::Down, true, c.value});
      break;
    }
    case ScriptVerb::Click:
      Log::Info("Input: click {}", Printable(c.name));
      if (!clickHandler_)
        Log::Error("Input: click '{}' (line {}): no interface service to click it", Printable(c.name), c.line);
      else
        clickHandler_(c.name);  // logs its own error when nothing has that name
      break;
    case ScriptVerb::Locate:
      if (locateHandler_) locateHandler_(c.name);
      else Log::Info("Element {} not found", Printable(c.name));
      break;
    case ScriptVerb::Key:
      Log::Info("Input: key {} {}", KeyName(c.key), c.down ? "down" : "up");
      state_.SetKey(c.key, c.down);
      break;
  }
}

void Input::RunScript(std::uint64_t frame) {
  if (!script_) return;
  for (const ScriptCommand& c : script_->TakeDue(frame)) RunCommand(c);
}

// A start is logged without its value. A tap within one frame logs both started and cancelled,
// because the release is tested separately.
void Input::Trace(const InputAction& a) {
  if (a.WasPressedThisFrame()) Log::Info("Input: {} started", a.name());
  else if (a.IsPressed()) Log::Info("Input: {} performed ({}, {})", a.name(), a.ReadVec2().x, a.ReadVec2().y);
  if (a.WasReleasedThisFrame()) Log::Info("Input: {} cancelled", a.name());
}

// The order matters: clear the last frame's edges, apply device events, run the script, then read
// the actions, so that they see all of this frame's input.
void Input::OnBeginFrame() {
  state_.BeginFrame();
  pointerEvents_.clear();
  // Swap out first: handlers may feed more events, which then wait for the next frame.
  std::vector<RawEvent> events;
  events.swap(queue_);
  for (const RawEvent& e : events) Apply(e);
  // Must be taken before events is cleared.
  const bool fed = !events.empty();
  events.clear();
  if (queue_.empty()) queue_.swap(events);  // keep the capacity: no allocation per frame
  RunScript(Time::frameCount());
  // With nothing fed and nothing held, an action at rest stays so: no need to read its bindings.
  const bool quiet = !fed && state_.AtRest();
  for (auto& a : actions_) {
    if (quiet && a->AtRest()) continue;
    const Vec2 before = a->ReadVec2();
    a->Update(state_);
    // A value held steady is not logged again each frame.
    if (traceActions_ && (a->WasPressedThisFrame() || a->WasReleasedThisFrame() || a->ReadVec2() != before)) Trace(*a);
  }
}

void Input::OnSceneUnloading(Scene& /*scene*/) {
  // The old scene's listeners hear held actions end; the new scene sees them start again.
  for (auto& a : actions_) {
    // Reset also clears the direct value, so it is saved and put back; otherwise a scripted press
    // would be lost with the scene.
    const Vec2 direct = a->directValue();
    a->Reset();
    a->SetDirectValue(direct);
  }
}

}  // namespace jm::platform
