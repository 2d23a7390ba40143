#include "content/DemoScene.h"

#include <cmath>
#include <fmt/format.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/ui/BoxLayout.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFade.h"
#include "platform/ui/UiGroup.h"

namespace jm {

using namespace jm::platform;

namespace {

constexpr Color kPanel{0.06f, 0.06f, 0.09f, 0.95f};
constexpr Color kAccent{0.30f, 0.85f, 0.45f, 1};

LayoutRect& Place(SceneObject& o, Vec2 anchor, Vec2 offset, Vec2 size) {
  auto& r = o.AddComponent<LayoutRect>();
  r.anchorMin = r.anchorMax = r.pivot = anchor;
  r.offset = offset;
  r.size = size;
  return r;
}

Text& AddLabel(Scene& scene, SceneObject& parent, const char* name, float height, float fontSize, const char* text) {
  SceneObject& o = scene.CreateObject(name, &parent);
  Place(o, {0, 0}, {0, 0}, {0, height});
  auto& t = o.AddComponent<Text>();
  t.text = text;
  t.fontSize = fontSize;
  t.align = TextAlign::Left;
  return t;
}

Button& AddButton(Scene& scene, SceneObject& parent, const char* name, const char* label) {
  SceneObject& o = scene.CreateObject(name, &parent);
  Place(o, {0, 0}, {0, 0}, {0, 96});  // well over 48 dp on any phone
  auto& bg = o.AddComponent<Image>();
  bg.color = kAccent;
  bg.cornerRadius = 20;
  auto& b = o.AddComponent<Button>();
  SceneObject& l = scene.CreateObject("Label", &o);
  l.AddComponent<LayoutRect>().Stretch();
  auto& t = l.AddComponent<Text>();
  t.text = label;
  t.fontSize = 44;
  t.bold = true;
  t.color = Color::Black();
  return b;
}

Slider& AddSlider(Scene& scene, SceneObject& parent, const char* name) {
  SceneObject& o = scene.CreateObject(name, &parent);
  Place(o, {0, 0}, {0, 0}, {0, 72});
  auto& track = o.AddComponent<Image>();
  track.color = {1, 1, 1, 0.15f};
  track.cornerRadius = 36;
  auto& s = o.AddComponent<Slider>();
  SceneObject& fill = scene.CreateObject("Fill", &o);
  auto& fr = fill.AddComponent<LayoutRect>();
  fr.Stretch();
  auto& fi = fill.AddComponent<Image>();
  fi.color = kAccent.WithAlpha(0.8f);
  fi.cornerRadius = 36;
  fi.raycastTarget = false;
  SceneObject& handle = scene.CreateObject("Handle", &o);
  auto& hr = handle.AddComponent<LayoutRect>();
  hr.anchorMin = {0, 0};
  hr.anchorMax = {0, 1};
  hr.size = {72, 0};
  auto& hi = handle.AddComponent<Image>();
  hi.cornerRadius = 36;
  hi.raycastTarget = false;
  s.fillRect = &fr;
  s.handleRect = &hr;
  return s;
}

void BuildPanel(Scene& scene, Engine& engine) {
  SceneObject& root = scene.CreateObject("DemoCanvas");
  auto& canvas = root.AddComponent<Canvas>();
  canvas.referenceResolution = {1920, 1080};
  canvas.sortOrder = 1;

  SceneObject& panel = scene.CreateObject("PanelDemo", &root);
  Place(panel, {1, 0.5f}, {-60, 0}, {720, 640});
  auto& bg = panel.AddComponent<Image>();
  bg.color = kPanel;
  bg.cornerRadius = 32;
  auto& group = panel.AddComponent<UiGroup>();
  auto& box = panel.AddComponent<BoxLayout>();
  box.padding = {40, 36, 40, 36};
  box.spacing = 24;

  AddLabel(scene, panel, "Title", 70, 60, "<b>Jaga Malam</b> <size=50%><color=#9AA0A6>demo</color></size>");
  Text& body = AddLabel(scene, panel, "Body", 150, 38,
                        "Suhu: <color=red>Tidak Normal</color>\nUang: <color=#4CD964>Rp10.000</color>");
  body.align = TextAlign::TopLeft;
  Text& count = AddLabel(scene, panel, "Count", 56, 38, "Belum ditekan");
  Button& button = AddButton(scene, panel, "BtnDemo", "Tekan");
  Text& volume = AddLabel(scene, panel, "VolumeLabel", 50, 34, "Volume: 50%");
  Slider& slider = AddSlider(scene, panel, "SliderVolume");
  slider.SetValueWithoutNotify(0.5f);

  Ref<Text> countRef(count), volumeRef(volume);
  auto clicks = std::make_shared<int>(0);
  button.onClick.Add([countRef, clicks] {
    ++*clicks;
    if (Text* t = countRef.get()) t->text = fmt::format("Ditekan <b>{}</b> kali", *clicks);
    Log::Info("Demo button pressed ({})", *clicks);
  });
  slider.onValueChanged.Add([volumeRef](float v) {
    if (Text* t = volumeRef.get()) t->text = fmt::format("Volume: {}%", static_cast<int>(std::lround(v * 100)));
  });
  // The panel fades in on real time, as every panel of the game does.
  UiFade::Group(engine.tweens(), group, 0, 1);
}

// A label in the room that turns to face the viewer.
void BuildWorldLabel(Scene& scene) {
  SceneObject& o = scene.CreateObject("LabelSumur");
  o.transform().SetLocalPosition({0, 1.6f, 2});
  o.transform().SetLocalScale(Vec3(0.005f));
  auto& c = o.AddComponent<Canvas>();
  c.space = CanvasSpace::World;
  c.faceCamera = true;
  Place(o, {0.5f, 0.5f}, {0, 0}, {400, 100}).pivot = {0.5f, 0.5f};
  SceneObject& text = scene.CreateObject("Text", &o);
  text.AddComponent<LayoutRect>().Stretch();
  auto& t = text.AddComponent<Text>();
  t.text = "<color=#7FDBFF>Sumur</color>";
  t.fontSize = 72;
}

}  // namespace

void BuildDemoScene(Scene& scene, Engine& engine) {
  BuildPanel(scene, engine);
  BuildWorldLabel(scene);
}

}  // namespace jm
