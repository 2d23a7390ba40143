#pragma once
// The standard shell of a panel, for every panel of the gameplay scene: a
// full-screen background that fades in and catches touches, a content box
// that grows from nothing, and the panel's PanelAnimation (pointer and freeze
// ownership come with it). Buttons made here are at least kMinTouch tall and
// wide (48 dp on a phone: 126 px at 2340x1080, the same share of the height at
// other sizes). On a screen too small for the box (a 4:3 tablet, a short wide
// window) the box and what sits beside it (children of the box's parent) shrink
// to fit (PanelFit). The panel is built closed (inactive); open it through
// CanvasManager.
//
//   PanelShell shell = BuildPanelShell(scene, {"PanelShop", {1600, 860}, true});
//   AddCloseButton(scene, shell, "ButtonTutupToko", "Tutup", [c] { c->SetPanelShop(false); });
//   canvas.panelShop = shell.root;
#include <functional>
#include <string>

#include "platform/core/Math.h"

namespace jm::platform {
class Scene;
class SceneObject;
class Image;
class Text;
class Button;
}  // namespace jm::platform

namespace jm {

class PanelAnimation;

struct PanelShellDef {
  std::string name;                   // the panel's scene object ("PanelShop")
  platform::Vec2 contentSize{1400, 800};  // canvas units; the canvas is at least 978 tall
  bool freezeTime = false;
  bool closeOnEscape = true;           // Escape runs the close button's action
  float fadeValue = 0.95f;             // the background's alpha when open
  platform::Color background{0.02f, 0.02f, 0.03f, 1};
  platform::Color box{0.12f, 0.12f, 0.15f, 0.97f};
};

struct PanelShell {
  platform::SceneObject* root = nullptr;     // carries the PanelAnimation
  platform::Image* background = nullptr;     // the faded, full-screen part
  platform::SceneObject* content = nullptr;  // the scaled box (root/Fit/Content); build the panel's content in it
  PanelAnimation* animation = nullptr;
};

// Canvas units: 48 dp on a phone-sized screen.
inline constexpr float kMinTouch = 126;

// The canvas all panels live on, above the HUD and the on-screen controls.
platform::SceneObject& PanelCanvas(platform::Scene& scene);
PanelShell BuildPanelShell(platform::Scene& scene, const PanelShellDef& def);

// A labelled button named `name` (what scripted clicks and `locate` use),
// anchored at `anchor` of its parent; the size grows to kMinTouch where smaller.
platform::Button& PanelButton(platform::Scene& scene, platform::SceneObject& parent, const std::string& name,
                              const std::string& label, platform::Vec2 offset, platform::Vec2 size,
                              platform::Vec2 anchor = {0.5f, 0.5f});
// The shell's close button at the top right of its box; Escape does the same.
platform::Button& AddCloseButton(platform::Scene& scene, PanelShell& shell, const std::string& name,
                                 const std::string& label, std::function<void()> close);
// A text in `parent`, centred on `offset` from `anchor`.
platform::Text& PanelText(platform::Scene& scene, platform::SceneObject& parent, const std::string& name,
                          const std::string& text, float fontSize, platform::Vec2 offset, platform::Vec2 size,
                          platform::Vec2 anchor = {0.5f, 0.5f});

}  // namespace jm
