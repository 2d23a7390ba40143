/*
 * Gives interface tests a ready engine, scene builders and pointer helpers. Test classes derive
 * from it, build a canvas, hang elements under it and then drive input through the interface
 * service, which reacts as frames run. The builders only create objects and set fields, so a test
 * runs a frame before it reads computed rectangles. Positions are in canvas units and pointer
 * positions in screen points; the two match while the reference resolution equals the screen size.
 */
#pragma once
// A headless engine with the interface service and a fixed 1280x720 screen,
// plus small builders for canvases and elements.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiService.h"

namespace jm::test {

class UiFixture : public ::testing::Test {
 protected:
  UiFixture() : ui(engine.AddService<platform::UiService>(engine)) { ui.SetScreenSize(platform::Vec2(1280, 720)); }

  platform::SceneObject& MakeCanvas(const std::string& name, int sortOrder = 0, platform::Vec2 ref = {1280, 720}) {
    auto& o = engine.scene().CreateObject(name);
    auto& c = o.AddComponent<platform::Canvas>();
    c.referenceResolution = ref;
    c.sortOrder = sortOrder;
    return o;
  }

  // An element at (x, y) of size (w, h) from its parent's top-left.
  platform::SceneObject& MakeRect(platform::SceneObject& parent, const std::string& name, float x, float y, float w,
                                  float h) {
    auto& o = engine.scene().CreateObject(name, &parent);
    auto& r = o.AddComponent<platform::LayoutRect>();
    r.anchorMin = r.anchorMax = {0, 0};
    r.pivot = {0, 0};
    r.offset = {x, y};
    r.size = {w, h};
    return o;
  }

  platform::SceneObject& MakePanel(platform::SceneObject& parent, const std::string& name, float x, float y, float w,
                                   float h) {
    auto& o = MakeRect(parent, name, x, y, w, h);
    o.AddComponent<platform::Image>().color = {0, 0, 0, 0.95f};
    return o;
  }

  platform::Button& MakeButton(platform::SceneObject& parent, const std::string& name, float x, float y, int* clicks) {
    auto& o = MakePanel(parent, name, x, y, 200, 80);
    auto& b = o.AddComponent<platform::Button>();
    // With a null counter the button still exists and can be hit, but nothing counts its clicks.
    if (clicks) b.onClick.Add([clicks] { ++*clicks; });
    return b;
  }

  void Tap(platform::Vec2 p, int pointer = platform::kMousePointer) {
    ui.InjectPointer({pointer, p, platform::PointerAction::Down});
    ui.InjectPointer({pointer, p, platform::PointerAction::Up});
    engine.RunFrame();
  }

  void Drag(platform::Vec2 from, platform::Vec2 to, int steps = 5, int pointer = platform::kMousePointer) {
    ui.InjectPointer({pointer, from, platform::PointerAction::Down});
    engine.RunFrame();
    for (int i = 1; i <= steps; ++i) {
      // The cast keeps the division in floating point; integer division would give 0 until the
      // last step. From x 150 to 250 in 5 steps the moves land at 170, 190, 210, 230 and 250.
      ui.InjectPointer({pointer, from + (to - from) * (static_cast<float>(i) / steps), platform::PointerAction::Move});
      engine.RunFrame();
    }
    ui.InjectPointer({pointer, to, platform::PointerAction::Up});
    engine.RunFrame();
  }

  // Must stay declared before ui, whose initializer adds the service to this engine.
  platform::Engine engine;
  platform::UiService& ui;
};

}  // namespace jm::test
