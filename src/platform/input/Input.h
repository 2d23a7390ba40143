#pragma once
// The input service: named actions read from keyboard, mouse, touches,
// on-screen controls and scripted input, key tests, the touch list, the mouse
// position and the frame's pointer events for the interface toolkit. Game code
// needs no device headers: Input::Current()->GetAction("Move").ReadVec2().
//
// Timing: everything that happened since the last frame (device events pumped
// by the window, presses of on-screen controls, scripted commands of this frame)
// is applied at the start of the frame, then every action is read and raises its
// phases. Positions are window coordinates, origin top-left, y down; the mouse
// motion of the "Look" action ("<Mouse>/delta") is y up.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Service.h"
#include "platform/input/InputAction.h"
#include "platform/input/InputState.h"
#include "platform/input/InputPointerEvent.h"
#include "platform/input/ScriptedInput.h"

namespace jm::platform {

class Input : public Service {
 public:
  // Creates the game's actions with their built-in desktop bindings.
  Input();
  ~Input() override;
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;

  // The input service of the running engine, or null when none is installed.
  static Input* Current();

  // --- actions
  InputAction* FindAction(std::string_view name);
  const InputAction* FindAction(std::string_view name) const;
  // The action of that name; a missing name is a programmer error (asserts).
  InputAction& GetAction(std::string_view name);
  InputAction& AddAction(const std::string& name, InputActionType type);
  const std::vector<std::unique_ptr<InputAction>>& actions() const { return actions_; }
  // Reads a bindings file (see data/input_bindings.json). Bad entries are logged
  // and skipped; an action with no usable entry keeps its built-in bindings.
  // False (logged) when the file cannot be read or is not JSON; nothing changes then.
  bool LoadBindings(const std::filesystem::path& path);

  // --- keys. IsKeyDown: the key went down during this frame (the test keys
  // Escape and O); IsKeyHeld: it is down now.
  bool IsKeyDown(Key key) const { return WasKeyPressedThisFrame(key); }
  bool WasKeyPressedThisFrame(Key key) const;
  bool WasKeyReleasedThisFrame(Key key) const;
  bool IsKeyHeld(Key key) const;
  // The first key (in Key order) that went down during this frame, if any.
  std::optional<Key> AnyKeyPressedThisFrame() const;

  // --- pointer and touches
  Vec2 mousePosition() const { return state_.mousePosition; }
  Vec2 mouseDelta() const { return state_.mouseDelta; }
  bool IsMouseButtonHeld(int button) const;
  const std::vector<Touch>& touches() const { return state_.touches; }
  int touchCount() const { return static_cast<int>(state_.touches.size()); }
  // This frame's pointer presses, releases and moves, in the order they happened.
  const std::vector<InputPointerEvent>& pointerEvents() const { return pointerEvents_; }

  // --- on-screen controls: act exactly like the device control of that path
  // ("<Keyboard>/3" presses the key 3; "<Gamepad>/leftStick" is a stick).
  // False (logged) for a path that is not a control path.
  bool PressControl(std::string_view path);
  bool ReleaseControl(std::string_view path);
  bool SetControlValue(std::string_view path, Vec2 value);
  // Drives an action directly until set back to (0, 0). False for an unknown action.
  bool SetActionValue(std::string_view action, Vec2 value);

  // --- device events, fed by the window backend; applied at the next frame start.
  void FeedKey(Key key, bool down);
  void FeedMouseButton(int button, bool down, Vec2 position, bool pointerEvent);
  void FeedMouseMotion(Vec2 position, Vec2 deltaYDown, bool pointerEvent);
  void FeedScroll(Vec2 notches);
  void FeedTouch(std::int64_t finger, TouchPhase phase, Vec2 position);
  // Focus lost: every key, button and touch is let go.
  void FeedReleaseAll();

  // --- scripted input
  // Reads a scripted input file; on failure returns false and sets error (with the line).
  bool LoadScript(const std::filesystem::path& path, std::string& error);
  void SetScript(ScriptedInput script) { script_ = std::move(script); }
  // Who clicks interface elements by scene-object name (the interface service).
  // Returns whether an active, interactable element was found and clicked; it
  // logs its own error when none was. With no handler a click logs an error.
  using ClickHandler = std::function<bool(std::string_view name)>;
  void SetClickHandler(ClickHandler handler) { clickHandler_ = std::move(handler); }
  // Who answers "locate NAME" (the interface service): it logs the element's rectangle.
  using LocateHandler = std::function<void(std::string_view name)>;
  void SetLocateHandler(LocateHandler handler) { locateHandler_ = std::move(handler); }
  // Logs every action phase (on with --input, so a run's log shows what it did).
  void SetTraceActions(bool on) { traceActions_ = on; }

  void OnBeginFrame() override;
  void OnSceneUnloading(Scene& scene) override;

 private:
  struct RawEvent;
  void Apply(const RawEvent& e);
  void ApplyTouch(const RawEvent& e);
  void RunScript(std::uint64_t frame);
  void RunCommand(const ScriptCommand& c);
  void Trace(const InputAction& a);
  void Pointer(PointerPhase type, int id, Vec2 position);

  std::vector<std::unique_ptr<InputAction>> actions_;
  InputState state_;
  std::vector<RawEvent> queue_;
  std::vector<InputPointerEvent> pointerEvents_;
  std::vector<std::int64_t> fingers_;  // device finger id per small finger id (-1: free)
  std::optional<ScriptedInput> script_;
  ClickHandler clickHandler_;
  LocateHandler locateHandler_;
  bool traceActions_ = false;
  Input* previous_ = nullptr;
};

}  // namespace jm::platform
