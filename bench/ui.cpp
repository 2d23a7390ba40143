// Interface cost of a screen full of panels: 48 rounded panels, each with a
// rich-text title, a wrapped three-line body and a button with a label, on a
// 1920x1080 design scaled to 1280x720. Measures the interface phase (layout,
// pointer events) and building the draw list, per frame, with and without a
// text that changes every frame (a clock readout), and drawn with GL on an
// offscreen 1280x720 context (llvmpipe here; glFinish counted); reports draw calls.
#include <benchmark/benchmark.h>

#include "platform/core/Engine.h"
#include <fmt/format.h>
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiService.h"
#include "platform/ui/gl/GlUiDrawer.h"
#include "platform/window/SdlWindow.h"

using namespace jm::platform;

namespace {

// Both anchors and the pivot sit on one corner, so offset is the plain distance from the parent's
// corner and size is the exact extent, whatever the parent measures.
LayoutRect& Place(SceneObject& o, float x, float y, float w, float h) {
  auto& r = o.AddComponent<LayoutRect>();
  r.anchorMin = r.anchorMax = r.pivot = {0, 0};
  r.offset = {x, y};
  r.size = {w, h};
  return r;
}

// Creates 241 objects: the canvas and five for each of the 48 panels. The returned text belongs to
// the scene, so it is valid only while that scene lives.
Text* BuildScreen(Scene& scene) {
  auto& root = scene.CreateObject("Canvas");
  root.AddComponent<Canvas>();
  Text* first = nullptr;
  for (int i = 0; i < 48; ++i) {
    auto& panel = scene.CreateObject("Panel", &root);
    // Eight columns by six rows with gaps of 10: panel 9 is column 1, row 1, at (248, 188). The
    // last panel ends at (1904, 1068), just inside 1920x1080.
    Place(panel, 10.0f + static_cast<float>(i % 8) * 238, 10.0f + static_cast<float>(i / 8) * 178, 228, 168);
    auto& bg = panel.AddComponent<Image>();
    bg.color = {0.05f, 0.05f, 0.08f, 0.95f};
    bg.cornerRadius = 14;
    auto& title = scene.CreateObject("Title", &panel);
    Place(title, 8, 6, 212, 30);
    auto& t = title.AddComponent<Text>();
    t.text = "<b>Hari</b> <color=#4CD964>Rp10.000</color>";
    t.fontSize = 22;
    if (!first) first = &t;
    auto& body = scene.CreateObject("Body", &panel);
    Place(body, 8, 38, 212, 80);
    auto& b = body.AddComponent<Text>();
    b.text = "Pengunjung menunggu di depan. Periksa suhu dan denyut nadi sebelum memutuskan.";
    b.fontSize = 16;
    b.align = TextAlign::TopLeft;
    auto& btn = scene.CreateObject("BtnOk", &panel);
    Place(btn, 8, 122, 212, 40);
    btn.AddComponent<Image>().cornerRadius = 10;
    btn.AddComponent<Button>();
    auto& label = scene.CreateObject("Label", &btn);
    label.AddComponent<LayoutRect>().Stretch();
    auto& l = label.AddComponent<Text>();
    l.text = "Usir";
    l.fontSize = 20;
    l.color = Color::Black();
  }
  return first;
}

// Needs no window or GL: the screen size is set by hand and the draw list is built but not drawn.
// One frame runs before the loop, keeping first-frame work out of the timing.
void Run(benchmark::State& state, bool draw, bool changingText) {
  Log::SetStderrEnabled(false);
  Engine engine;
  auto& ui = engine.AddService<UiService>(engine);
  ui.SetScreenSize(Vec2(1280, 720));
  Text* clock = BuildScreen(engine.scene());
  engine.RunFrame();
  if (draw) ui.BuildDrawList();  // warm the glyph atlas
  int frame = 0;
  for (auto _ : state) {
    // Set before OnInterface so the same frame's layout meets the new text. Frame 125 gives 22:05;
    // the hour runs from 20 to 28, so texts repeat after 540 frames.
    if (changingText) clock->text = fmt::format("<b>Jam</b> {:02}:{:02}", 20 + frame / 60 % 9, frame % 60);
    ++frame;
    // One pixel to the right per frame, wrapping at 1280, so the pointer event phase has a real
    // move to handle each time.
    ui.InjectPointer({kMousePointer, {static_cast<float>(frame % 1280), 300}, PointerAction::Move});
    ui.OnInterface();
    if (draw) benchmark::DoNotOptimize(ui.BuildDrawList().vertices.data());
  }
  // Built once more after timing has ended, so the counters are filled even when the loop itself
  // built no list.
  const UiDrawList& list = ui.BuildDrawList();
  state.counters["draw_calls"] = static_cast<double>(list.batches.size());
  // A quad is two triangles, hence six indices.
  state.counters["quads"] = static_cast<double>(list.indices.size() / 6);
  state.counters["elements"] = static_cast<double>(ui.layout().nodes().size());
}

void BM_UiDrawnWithGl(benchmark::State& state) {
  Log::SetStderrEnabled(false);
  WindowConfig config;
  config.vsync = false;
  std::string error;
  auto window = SdlWindow::Open(WindowMode::Offscreen, config, error);
  if (!window || !window->hasGL()) {
    state.SkipWithError("no GL context");
    return;
  }
  Window::SetCurrent(window.get());
  {
    // The inner block destroys the engine and its interface service while the window is still
    // current; only then is the current window cleared.
    Engine engine;
    auto& ui = engine.AddService<UiService>(engine);
    BuildScreen(engine.scene());
    engine.RunFrame();
    for (auto _ : state) {
      ui.OnInterface();
      ui.OnRender();
      // GL may queue commands and return early; waiting here counts the drawing itself, not just
      // its submission.
      glFinish();
    }
    if (auto* gl = dynamic_cast<GlUiDrawer*>(ui.drawer())) state.counters["draw_calls"] = gl->lastDrawCalls();
    state.counters["quads"] = static_cast<double>(ui.BuildDrawList().indices.size() / 6);
  }
  Window::SetCurrent(nullptr);
}

// The three variants differ by one step each: the second minus the first is the draw list's cost,
// the third minus the second that of the changing text.
void BM_UiLayoutAndEvents(benchmark::State& s) { Run(s, false, false); }
void BM_UiLayoutEventsAndDrawList(benchmark::State& s) { Run(s, true, false); }
void BM_UiWithAChangingText(benchmark::State& s) { Run(s, true, true); }

}  // namespace

BENCHMARK(BM_UiLayoutAndEvents)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UiLayoutEventsAndDrawList)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UiWithAChangingText)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UiDrawnWithGl)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
