#pragma once
// The interface toolkit's service. Each frame (interface phase) it lays out
// the canvases again if anything they read changed, then delivers the pointer
// input queued since the last frame; in the render phase it builds the draw
// list and hands it to the drawer, if there is one (none headless: hit tests
// and events still run, and a frame with no pointer input leaves the layout
// to whoever reads it next). It must be added after the renderer so that it
// draws over the 3D frame.
//
// Pointer input comes in window points (y down) from whoever owns the mouse
// and touches (the input service), through InjectPointer; scripted clicks go
// through ClickByName. On-screen controls send their values to the control
// sink (onControl, and ControlValue for polling).
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Service.h"
#include "platform/core/Signal.h"
#include "platform/ui/LayoutRect.h"
#include "platform/ui/UiPointerEvent.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiLayoutPass.h"

namespace jm::platform {

class Engine;
class Component;
class UiDrawer;
class Input;

enum class PointerAction { Down, Up, Move };

struct UiPointerInput {
  int pointerId = kMousePointer;
  Vec2 position{0, 0};  // window points, y down
  PointerAction action = PointerAction::Move;
};

class UiService : public Service, public LayoutRefresher {
 public:
  explicit UiService(Engine& engine);
  ~UiService() override;

  void OnInterface() override;
  void OnRender() override;
  void OnSceneUnloading(Scene& scene) override;

  // Queued; delivered in order in the next interface phase.
  void InjectPointer(const UiPointerInput& input);
  // Clicks the first active, interactable element whose scene object has this
  // name (the scripted "click NAME" command). Logs an error when there is none.
  bool ClickByName(std::string_view name);
  // The window rectangle (points, origin top-left) of the first active element
  // named `name` that the last layout placed; none when there is no such element.
  std::optional<UiRect> LocateByName(std::string_view name);
  // The scripted "locate NAME": logs "Element NAME at X Y W H" or "Element NAME not found".
  void LogLocation(std::string_view name);
  // True while the pointer is over (or pressing) an element that takes input:
  // a touch on a button is not also a look or a shot.
  bool IsPointerOverUi(int pointerId) const;
  // The topmost element that catches a pointer at this window point (after layout).
  SceneObject* ElementAt(Vec2 windowPoint) const;

  // Lays out now. The interface phase, scripted clicks and look-ups lay out
  // only when something changed (UiLayoutPass::Refresh).
  void Layout();
  const UiLayoutPass& layout() const {
    RefreshLayout();
    return pass_;
  }
  // Lays out if the layout was left out of date and anything changed since.
  void RefreshLayout() const override {
    if (stale_) LayoutIf(false);
  }
  // The window's size in points, 1280x720 with no window; tests may fix it.
  Vec2 screenSize() const;
  void SetScreenSize(std::optional<Vec2> size) { screenOverride_ = size; }
  // World canvases that face the camera turn toward this point.
  void SetCameraPosition(std::optional<Vec3> position) { camera_ = position; }

  // Replaces the drawer chosen by itself (GL when the window has a context).
  void SetDrawer(UiDrawer* drawer) { drawer_ = drawer; }
  UiDrawer* drawer() const { return drawer_; }
  // Builds (and returns) this frame's draw list; with no drawer it is built
  // only when asked for (benchmarks, tests).
  const UiDrawList& BuildDrawList();

  // On-screen controls report here: path ("<Keyboard>/1"), value; the input
  // service, when there is one, sees it as that device control.
  void SendControl(const std::string& path, Vec2 value);
  // A look drag (window points, y down) for an input action; each frame's sum
  // drives the action (y up), then it returns to 0.
  void AddLook(const std::string& action, Vec2 delta);
  Vec2 ControlValue(const std::string& path) const;
  Signal<const std::string&, Vec2> onControl;

  float dragThreshold = 8;  // window points before a press becomes a drag

 private:
  struct PointerState {
    bool down = false;
    Vec2 position{0, 0};
    Vec2 pressPosition{0, 0};
    Ref<Component> press, drag, hover;
    bool dragging = false;
    bool overUi = false;
  };
  struct HitHandlers {
    int node = -1;
    Component* press = nullptr;
    Component* drag = nullptr;
    Component* hover = nullptr;
  };
  void LayoutIf(bool always) const;
  void HookInput();
  void TakeInput();
  void FlushLook();
  void Deliver(const UiPointerInput& input);
  void OnDown(PointerState& s, const UiPointerInput& in);
  void OnMove(PointerState& s, const UiPointerInput& in);
  void OnUp(PointerState& s, const UiPointerInput& in);
  void UpdateHover(PointerState& s, Component* target, int pointerId);
  int HitNode(Vec2 windowPoint) const;
  HitHandlers HandlersAt(Vec2 windowPoint) const;
  bool Interactable(Component* handler) const;
  UiPointerEvent MakeEvent(Component* handler, const PointerState& s, int pointerId, Vec2 screenDelta);

  Engine& engine_;
  // The layout is kept up to date lazily: headless, a frame without pointer
  // input leaves it stale until something reads it.
  mutable UiLayoutPass pass_;
  std::vector<Component*> clickScratch_;  // kept between scripted clicks: its room stays
  std::uint64_t clickRoomRevision_ = 0;   // the scenes' structure clickScratch_ was sized for
  mutable bool stale_ = false;
  UiDrawList drawList_;
  std::vector<UiPointerInput> queue_, batch_;
  std::unordered_map<int, PointerState> pointers_;
  std::unordered_map<std::string, Vec2> controls_;
  std::unordered_map<std::string, Vec2> look_;
  Input* hookedInput_ = nullptr;
  std::optional<Vec2> screenOverride_;
  std::optional<Vec3> camera_;
  UiDrawer* drawer_ = nullptr;
  std::unique_ptr<UiDrawer> ownDrawer_;
};

}  // namespace jm::platform
