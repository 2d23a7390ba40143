/*
 * Fills a scene with a small demo room and a control panel, using primitive meshes and one
 * synthesised sound. BuildDemoScene runs its builders in a fixed order, because the panel looks up
 * the humming object by name and ties its slider to that object's audio source; built first, the
 * panel would find no hum. The click and slider handlers outlive the function that makes them, so
 * they hold Ref handles and a shared counter instead of references to locals.
 */
#include "content/DemoScene.h"

#include <cmath>
#include <fmt/format.h>

#include "content/UiWidgets.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Outline.h"
#include "platform/render/ParticleSystem.h"
#include "platform/tween/TweenService.h"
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

Text& AddLabel(Scene& scene, SceneObject& parent, const char* name, float height, float fontSize, const char* text) {
  return UiWidgets::Label(scene, parent, name, height, fontSize, text);
}
Button& AddButton(Scene& scene, SceneObject& parent, const char* name, const char* label) {
  return UiWidgets::Button(scene, parent, name, label, 96);  // well over 48 dp on any phone
}
Slider& AddSlider(Scene& scene, SceneObject& parent, const char* name) { return UiWidgets::Slider(scene, parent, name, 72); }

void BuildPanel(Scene& scene, Engine& engine) {
  SceneObject& root = scene.CreateObject("DemoCanvas");
  auto& canvas = root.AddComponent<Canvas>();
  canvas.referenceResolution = {1920, 1080};
  canvas.sortOrder = 1;

  SceneObject& panel = scene.CreateObject("PanelDemo", &root);
  LayoutRect::Place(panel, {1, 0.5f}, {-60, 0}, {720, 640});
  auto& bg = panel.AddComponent<Image>();
  bg.color = kPanel;
  bg.cornerRadius = 32;
  auto& group = panel.AddComponent<UiGroup>();
  auto& box = panel.AddComponent<BoxLayout>();
  box.padding = {40, 36, 40, 36};
  box.spacing = 24;
  box.fitContent = true;

  AddLabel(scene, panel, "Title", 70, 60, "<b>Jaga Malam</b> <size=50%><color=#9AA0A6>demo</color></size>");
  Text& body = AddLabel(scene, panel, "Body", 100, 38,
                        "Suhu: <color=red>Tidak Normal</color>\nUang: <color=#4CD964>Rp10.000</color>");
  body.align = TextAlign::TopLeft;
  Text& count = AddLabel(scene, panel, "Count", 56, 38, "Belum ditekan");
  Button& button = AddButton(scene, panel, "BtnDemo", "Tekan");
  Text& volume = AddLabel(scene, panel, "VolumeLabel", 50, 34, "Volume: 50%");
  Slider& slider = AddSlider(scene, panel, "SliderVolume");

  Ref<Text> countRef(count), volumeRef(volume);
  // Shared, because the count must outlive this function and a copy of the handler has to go on
  // with the same number.
  auto clicks = std::make_shared<int>(0);
  button.onClick.Add([countRef, clicks] {
    ++*clicks;
    if (Text* t = countRef.get()) t->text = fmt::format("Ditekan <b>{}</b> kali", *clicks);
    Log::Info("Demo button pressed ({})", *clicks);
  });
  // The slider sets the hum's volume (the sound is built before the panel).
  SceneObject* hum = scene.Find("Dengung");
  // A scene without the hum leaves this Ref empty; the slider then still updates its label and
  // drives nothing.
  Ref<AudioSource> humRef(hum ? hum->GetComponent<AudioSource>() : nullptr);
  slider.onValueChanged.Add([volumeRef, humRef](float v) {
    // Rounded, not truncated: 0.666 gives 66.6 and shows 67%, where a plain cast would show 66%.
    if (Text* t = volumeRef.get()) t->text = fmt::format("Volume: {}%", static_cast<int>(std::lround(v * 100)));
    if (AudioSource* a = humRef.get()) a->volume = v;
  });
  // Puts the handle at the source's volume, 0.5, without running the handler above. That leaves
  // the label alone, so its first text, "Volume: 50%", has to be kept in step by hand with the
  // volume set in BuildViewAndSound.
  if (AudioSource* a = humRef.get()) slider.SetValueWithoutNotify(a->volume);
  // The panel fades in on real time, as every panel of the game does.
  UiFade::Group(TweenService::Of(engine), group, 0, 1);
}

MaterialPtr Lit(const char* name, Color c) {
  auto m = std::make_shared<Material>(name, ShadingModel::Lit);
  m->color = c;
  return m;
}

// Boxes are centred on pos, so a piece stands on the floor when y is half its height: 1.4 for the
// 2.8 walls, 0.4 for the 0.8 table. The jar is the one piece not marked static.
SceneObject& Solid(Scene& scene, const char* name, MeshPtr mesh, MaterialPtr mat, Vec3 pos, bool isStatic = true) {
  SceneObject& o = scene.CreateObject(name);
  o.transform().SetLocalPosition(pos);
  auto& r = o.AddComponent<MeshRenderer>(std::move(mesh), std::move(mat));
  r.SetStatic(isStatic);
  return o;
}

// A small room open toward the camera: tiled floor, plaster walls, a table
// with an outlined jar on it.
void BuildRoom(Scene& scene) {
  const auto wall = Lit("Plaster", {0.78f, 0.84f, 0.74f, 1});
  Solid(scene, "Floor", MeshFactory::Plane(8, 8), Lit("Tile", {0.55f, 0.5f, 0.45f, 1}), {0, 0, 0});
  Solid(scene, "WallBack", MeshFactory::Box({8, 2.8f, 0.1f}), wall, {0, 1.4f, 4});
  Solid(scene, "WallLeft", MeshFactory::Box({0.1f, 2.8f, 8}), wall, {-4, 1.4f, 0});
  Solid(scene, "WallRight", MeshFactory::Box({0.1f, 2.8f, 8}), wall, {4, 1.4f, 0});
  Solid(scene, "Table", MeshFactory::Box({1.6f, 0.8f, 0.9f}), Lit("Wood", {0.35f, 0.22f, 0.12f, 1}), {-0.8f, 0.4f, 2});
  // The table top is at 0.8 and the jar is 0.45 tall, so a centre at 1.03 leaves its base at
  // 0.805, a hair above the wood, where the two faces cannot coincide and flicker.
  SceneObject& jar = Solid(scene, "Botol", MeshFactory::Cylinder(0.15f, 0.45f), Lit("Glass", {0.3f, 0.7f, 0.9f, 1}),
                           {-0.8f, 1.03f, 2}, false);
  jar.AddComponent<Outline>();
}

void BuildLights(Scene& scene) {
  // Cold moonlight through the open side, with the sun's shadow.
  SceneObject& sun = scene.CreateObject("Moon");
  sun.transform().SetLocalEulerAngles({40, 30, 0});
  auto& moon = sun.AddComponent<Light>(LightType::Directional);
  moon.color = {0.55f, 0.62f, 0.8f, 1};
  moon.intensity = 0.6f;
  moon.shadows = LightShadows::Soft;
  // A warm spot from the ceiling onto the table.
  SceneObject& spot = scene.CreateObject("Lampu");
  // Shares x and z with the table, the jar, the dust and the hum, so move them together. Pitched
  // 90 degrees, the spot looks straight down from just under the top of the 2.8 walls.
  spot.transform().SetLocalPosition({-0.8f, 2.7f, 2});
  spot.transform().SetLocalEulerAngles({90, 0, 0});
  auto& lamp = spot.AddComponent<Light>(LightType::Spot);
  lamp.color = {1, 0.78f, 0.55f, 1};
  lamp.intensity = 2.5f;
  lamp.range = 6;
  lamp.spotAngle = 70;
  // Dust drifting in the lamp's cone.
  SceneObject& dust = scene.CreateObject("Debu");
  dust.transform().SetLocalPosition({-0.8f, 1.8f, 2});
  dust.AddComponent<ParticleSystem>(ParticleSettings::Dust(), true);
}

// The camera with the listener, and the tube light's hum on a loop.
void BuildViewAndSound(Scene& scene) {
  SceneObject& eye = scene.CreateObject("Kamera");
  eye.transform().SetLocalPosition({0, 1.6f, -3});
  eye.transform().SetLocalEulerAngles({10, 0, 0});
  auto& cam = eye.AddComponent<Camera>();
  cam.isMain = true;
  eye.AddComponent<AudioListener>();

  // A 100 Hz hum with its overtone, made here: one second loops seamlessly.
  static const AudioClip hum = [] {
    constexpr int kRate = 22050;
    std::vector<std::int16_t> samples(kRate);
    // Both tones fit whole cycles into the 22050 samples, 100 and 200 of them, so the last sample
    // runs on into the first without a click; 100.5 Hz would break the loop. The amplitudes add up
    // to at most 2500, well inside the 16-bit limit of 32767.
    for (int i = 0; i < kRate; ++i) {
      const double t = static_cast<double>(i) / kRate;
      samples[i] = static_cast<std::int16_t>(1800 * std::sin(2 * M_PI * 100 * t) + 700 * std::sin(2 * M_PI * 200 * t));
    }
    return AudioClip("TubeHum", kRate, 1, std::move(samples));
  }();
  SceneObject& tube = scene.CreateObject("Dengung");
  tube.transform().SetLocalPosition({-0.8f, 2.7f, 2});
  auto& src = tube.AddComponent<AudioSource>();
  // The source is given the clip's address, so the clip is a static: made once, on the first
  // build, and still there after this function returns.
  src.clip = &hum;
  src.loop = true;
  src.spatial = true;
  src.volume = 0.5f;
  src.Play();
}

// A label in the room that turns to face the viewer.
void BuildWorldLabel(Scene& scene) {
  SceneObject& o = scene.CreateObject("LabelSumur");
  o.transform().SetLocalPosition({0, 1.6f, 2});
  // Scales canvas units to world units: 400 by 100 at 0.005 make a label 2 wide and 0.5 high, with
  // the 72-unit text 0.36 tall.
  o.transform().SetLocalScale(Vec3(0.005f));
  auto& c = o.AddComponent<Canvas>();
  c.space = CanvasSpace::World;
  c.faceCamera = true;
  LayoutRect::Place(o, {0.5f, 0.5f}, {0, 0}, {400, 100}).pivot = {0.5f, 0.5f};
  SceneObject& text = scene.CreateObject("Text", &o);
  text.AddComponent<LayoutRect>().Stretch();
  auto& t = text.AddComponent<Text>();
  t.text = "<color=#7FDBFF>Sumur</color>";
  t.fontSize = 72;
}

}  // namespace

void BuildDemoScene(Scene& scene, Engine& engine) {
  BuildRoom(scene);
  BuildLights(scene);
  BuildViewAndSound(scene);
  BuildPanel(scene, engine);
  BuildWorldLabel(scene);
}

}  // namespace jm
