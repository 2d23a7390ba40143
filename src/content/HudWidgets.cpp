/*
 * Builds two small boxes in the canvas's top right corner, one for the frame rate and one for the
 * version, and wires each display component to its text. The caller gets the frame-rate display
 * back so that it can be switched later.
 */
#include "content/HudWidgets.h"

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutRect.h"
#include "platform/ui/Text.h"
#include "ui/DisplayFPS.h"
#include "ui/DisplayVersion.h"

namespace jm {

using namespace jm::platform;

namespace {

// The text stretches over its parent, so the caller sizes and places the parent box only.
Text& SmallLabel(Scene& scene, SceneObject& parent, const char* name, float fontSize) {
  SceneObject& o = scene.CreateObject(name, &parent);
  o.AddComponent<LayoutRect>().Stretch();
  auto& t = o.AddComponent<Text>();
  t.fontSize = fontSize;
  t.wrap = false;
  t.shadowColor = Color(0, 0, 0, 0.75f);
  return t;
}

}  // namespace

DisplayFPS& BuildHudWidgets(Scene& scene, SceneObject& canvas) {
  // Under the clock at the top right: out of the way of the view and the controls.
  SceneObject& fpsBox = scene.CreateObject("DisplayFPS", &canvas);
  auto& r = LayoutRect::Place(fpsBox, {1, 0}, {-40, 100}, {190, 52});
  // With the pivot in the box's own top right corner, the offset is measured from corner to
  // corner. This box covers 100 to 152 downwards, and the version starts at 158.
  r.pivot = {1, 0};
  auto& bg = fpsBox.AddComponent<Image>();
  bg.color = Color(0, 0, 0, 0.4f);
  bg.cornerRadius = 10;
  bg.raycastTarget = false;
  auto& fps = fpsBox.AddComponent<DisplayFPS>();
  // The background and text are assigned before ShowFPS is called, so both are in place by then.
  fps.displayFpsBg = bg;
  fps.fpsText = SmallLabel(scene, fpsBox, "TextFPS", 32);
  fps.ShowFPS(true);  // the settings' default until the settings screen says otherwise

  SceneObject& version = scene.CreateObject("DisplayVersion", &canvas);
  auto& vr = LayoutRect::Place(version, {1, 0}, {-40, 158}, {190, 40});
  vr.pivot = {1, 0};
  auto& v = version.AddComponent<DisplayVersion>();
  v.versionText = SmallLabel(scene, version, "TextVersion", 26);
  v.versionText->color = Color(1, 1, 1, 0.7f);
  return fps;
}

}  // namespace jm
