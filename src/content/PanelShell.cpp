/*
 * Builds the common frame of a panel and the texts and buttons inside it. Each panel is a root on
 * one shared canvas, holding a full-screen dim and a Fit object around the content box; callers
 * add their own parts to shell.content. The frame is made in its closed state, and the
 * PanelAnimation on the root is handed the pieces to animate. The scene owns the objects, and
 * PanelShell only points at them.
 */
#include "content/PanelShell.h"

#include <algorithm>

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiGroup.h"
#include "ui/PanelAnimation.h"
#include "ui/PanelFit.h"

namespace jm {

using namespace jm::platform;

namespace {

constexpr const char* kPanelCanvas = "PanelCanvas";
const Color kButton{0.24f, 0.26f, 0.32f, 1};
const Color kClose{0.42f, 0.16f, 0.14f, 1};

}  // namespace

// The first caller makes the canvas and later ones find it by name, so no other object in the
// scene may carry that name.
SceneObject& PanelCanvas(Scene& scene) {
  if (SceneObject* found = scene.Find(kPanelCanvas)) return *found;
  SceneObject& panels = scene.CreateObject(kPanelCanvas);
  panels.AddComponent<Canvas>().sortOrder = 10;
  return panels;
}

PanelShell BuildPanelShell(Scene& scene, const PanelShellDef& def) {
  PanelShell shell;
  SceneObject& root = scene.CreateObject(def.name, &PanelCanvas(scene));
  root.AddComponent<LayoutRect>().Stretch();
  root.AddComponent<UiGroup>();
  // The dim covers the whole screen, a phone's cut-out bands too; the box stays clear of them.
  SceneObject& backdrop = scene.CreateObject("Backdrop", &root);
  backdrop.AddComponent<LayoutRect>().coverScreen = true;
  auto& background = backdrop.AddComponent<Image>();
  background.color = def.background.WithAlpha(0);
  background.raycastTarget = false;
  // The box and whatever sits beside it shrink together on a screen too small for them.
  SceneObject& fit = scene.CreateObject("Fit", &root);
  fit.AddComponent<LayoutRect>().Stretch();
  fit.AddComponent<PanelFit>();
  SceneObject& content = scene.CreateObject("Content", &fit);
  LayoutRect::Place(content, {0.5f, 0.5f}, {0, 0}, def.contentSize);
  auto& box = content.AddComponent<Image>();
  box.color = def.box;
  box.cornerRadius = 28;
  // Scale 0 here and alpha 0 on the dim are the closed look. The alpha in def.background is
  // dropped; the animation gets def.fadeValue instead.
  content.transform().SetLocalScale(Vec3(0));
  auto& anim = root.AddComponent<PanelAnimation>();
  // Mind the field names: panelContent takes the dim's Image, and panelParent takes the content
  // box.
  anim.panelContent = background;
  anim.panelParent = content;
  anim.freezeTime = def.freezeTime;
  anim.fadeValue = def.fadeValue;
  anim.closeOnEscape = def.closeOnEscape;
  root.SetActive(false);
  shell.root = &root;
  shell.background = &background;
  shell.content = &content;
  shell.animation = &anim;
  return shell;
}

Text& PanelText(Scene& scene, SceneObject& parent, const std::string& name, const std::string& text, float fontSize,
                Vec2 offset, Vec2 size, Vec2 anchor) {
  SceneObject& o = scene.CreateObject(name, &parent);
  LayoutRect::Place(o, anchor, offset, size);
  auto& t = o.AddComponent<Text>();
  t.text = text;
  t.fontSize = fontSize;
  t.raycastTarget = false;
  return t;
}

Button& PanelButton(Scene& scene, SceneObject& parent, const std::string& name, const std::string& label,
                    Vec2 offset, Vec2 size, Vec2 anchor) {
  SceneObject& o = scene.CreateObject(name, &parent);
  // Both sides are raised to at least kMinTouch, so a smaller size yields a bigger button than
  // asked for.
  LayoutRect::Place(o, anchor, offset, {std::max(size.x, kMinTouch), std::max(size.y, kMinTouch)});
  auto& image = o.AddComponent<Image>();
  image.color = kButton;
  image.cornerRadius = 18;
  SceneObject& text = scene.CreateObject("Text", &o);
  text.AddComponent<LayoutRect>().Stretch();
  auto& t = text.AddComponent<Text>();
  t.text = label;
  t.fontSize = 44;
  // Touches pass the label by and reach the Image on the button's own object.
  t.raycastTarget = false;
  return o.AddComponent<Button>();
}

Button& AddCloseButton(Scene& scene, PanelShell& shell, const std::string& name, const std::string& label,
                       std::function<void()> close) {
  Button& b = PanelButton(scene, *shell.content, name, label, {-24, 24}, {240, kMinTouch}, {1, 0});
  b.object().GetComponent<Image>()->color = kClose;
  // onClick gets a copy and closeAction the original, so the move has to come last. A closeAction
  // set earlier is replaced.
  b.onClick.Add(close);
  shell.animation->closeAction = std::move(close);
  return b;
}

}  // namespace jm
