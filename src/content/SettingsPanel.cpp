#include "content/SettingsPanel.h"

#include <cmath>

#include <fmt/format.h>

#include "content/UiWidgets.h"
#include "platform/core/Scene.h"
#include "platform/ui/BoxLayout.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiGroup.h"
#include "settings/KeyRebinder.h"
#include "settings/SettingManager.h"
#include "settings/SettingSingleton.h"
#include "settings/SettingsSaveData.h"

namespace jm {

using namespace jm::platform;
using S = SettingsSaveData;

namespace {

constexpr float kColumnWidth = 560;

SceneObject& Column(Scene& scene, SceneObject& parent, const char* name, const char* heading) {
  SceneObject& col = scene.CreateObject(name, &parent);
  LayoutRect::Place(col, {0, 0}, {0, 0}, {kColumnWidth, 0});
  auto& box = col.AddComponent<BoxLayout>();
  box.spacing = 8;
  UiWidgets::Label(scene, col, "Heading", 56, 40, heading).color = UiWidgets::kAccent;
  return col;
}

// A slider row whose shown value is the far distance in metres, not the index.
void ShowDrawDistanceInMetres(Slider& slider) {
  Text* shown = slider.object().parent()->FindChild("SliderDrawDistanceLabel")->FindChild("Value")->GetComponent<Text>();
  Ref<Text> ref(shown);
  slider.onValueChanged.Add([ref](float v) {
    if (Text* t = ref.get())
      t->text = fmt::format("{} m", SettingManager::kDrawDistances[static_cast<std::size_t>(SettingManager::DrawDistanceIndex(v))]);
  });
}

void BuildGeneral(Scene& scene, SceneObject& parent, SettingManager& m) {
  SceneObject& col = Column(scene, parent, "ColumnUmum", "Umum");
  m.BGMSlider = UiWidgets::SliderRow(scene, col, "SliderBGM", "Musik", S::kVolumeMin, S::kVolumeMax);
  m.SFXSlider = UiWidgets::SliderRow(scene, col, "SliderSFX", "Efek suara", S::kVolumeMin, S::kVolumeMax);
  m.sensitivitySlider =
      UiWidgets::SliderRow(scene, col, "SliderSensitivity", "Kepekaan kamera", S::kSensitivityMin, S::kSensitivityMax);
  m.resolutionSlider =
      UiWidgets::SliderRow(scene, col, "SliderResolution", "Resolusi (per 10)", S::kResolutionMin, S::kResolutionMax);
  Slider& draw = UiWidgets::SliderRow(scene, col, "SliderDrawDistance", "Jarak pandang", S::kDrawDistanceMin,
                                      S::kDrawDistanceMax);
  ShowDrawDistanceInMetres(draw);
  m.drawDistanceSlider = draw;
}

void BuildMore(Scene& scene, SceneObject& parent, SettingManager& m) {
  SceneObject& col = Column(scene, parent, "ColumnLainnya", "Tampilan & main");
  m.shadowToggle = UiWidgets::Toggle(scene, col, "ToggleShadow", "Bayangan");
  m.showFPSToggle = UiWidgets::Toggle(scene, col, "ToggleFPS", "Tampilkan FPS");
  m.fovSlider = UiWidgets::SliderRow(scene, col, "SliderFov", "Sudut pandang", S::kFovMin, S::kFovMax);
  m.fullscreenToggle = UiWidgets::Toggle(scene, col, "ToggleFullscreen", "Layar penuh");
  m.invertYToggle = UiWidgets::Toggle(scene, col, "ToggleInvertY", "Balik arah atas-bawah");
  m.subtitlesToggle = UiWidgets::Toggle(scene, col, "ToggleSubtitles", "Teks percakapan");
  m.scareReducedToggle = UiWidgets::Toggle(scene, col, "ToggleScareReduced", "Kurangi kejutan");
  m.pauseOnFocusLossToggle = UiWidgets::Toggle(scene, col, "TogglePauseOnFocusLoss", "Jeda saat jendela ditinggal");
}

void BuildKeys(Scene& scene, SceneObject& parent) {
  SceneObject& col = Column(scene, parent, "ColumnTombol", "Tombol");
  auto& keys = col.AddComponent<KeyRebinder>();
  static constexpr std::pair<const char*, const char*> kActions[] = {
      {"Interact", "Interaksi"}, {"Throw", "Lempar"}, {"Sprint", "Lari"}, {"Pause", "Jeda"}, {"Fullscreen", "Layar penuh"}};
  for (const auto& [action, label] : kActions) {
    Button& b = UiWidgets::Button(scene, col, fmt::format("ButtonBind{}", action).c_str(), label, 80,
                                  Color(1, 1, 1, 0.14f));
    Text* text = b.object().FindChild("Label")->GetComponent<Text>();
    text->color = Color::White();
    text->bold = false;
    text->fontSize = 38;
    keys.rows.push_back({action, label, b, text});
  }
  Text& message = UiWidgets::Label(scene, col, "TextBindingMessage", 96, 32, "");
  message.align = TextAlign::TopLeft;
  keys.message = message;
  UiWidgets::Label(scene, col, "TextLanguage", 48, 34, "Bahasa: Indonesia").color = Color(0.75f, 0.78f, 0.82f, 1);
}

void BuildButtons(Scene& scene, SceneObject& parent, SettingManager& m) {
  SceneObject& row = scene.CreateObject("Buttons", &parent);
  auto& r = LayoutRect::Place(row, {0.5f, 1}, {0, -36}, {0, 96});
  r.anchorMin = {0, 1};
  r.anchorMax = {1, 1};
  r.pivot = {0.5f, 1};
  r.size = {-80, 96};
  auto& box = row.AddComponent<BoxLayout>();
  box.axis = LayoutAxis::Horizontal;
  box.spacing = 40;
  box.childAlignment = TextAlign::Right;
  Button& back = UiWidgets::Button(scene, row, "ButtonKembali", "Kembali", 96, Color(0.75f, 0.75f, 0.78f, 1));
  back.object().GetComponent<LayoutRect>()->size = {360, 96};
  Button& apply = UiWidgets::Button(scene, row, "ButtonTerapkan", "Terapkan");
  apply.object().GetComponent<LayoutRect>()->size = {360, 96};
  Ref<SettingManager> self(m);
  apply.onClick.Add([self] {
    if (SettingManager* s = self.get()) s->ApplySettings();
  });
  back.onClick.Add([self] {
    if (SettingManager* s = self.get()) {
      s->RevertSettings();
      s->OpenScreen(false);
    }
  });
}

}  // namespace

SettingManager& BuildSettingsPanel(Scene& scene, SceneObject& canvas) {
  scene.CreateObject("SettingSingleton").AddComponent<SettingSingleton>();
  SceneObject& root = scene.CreateObject("SettingManager", &canvas);
  root.AddComponent<LayoutRect>().Stretch();
  auto& m = root.AddComponent<SettingManager>();

  SceneObject& panel = scene.CreateObject("PanelSetting", &root);
  panel.AddComponent<LayoutRect>().Stretch();
  panel.AddComponent<Image>().color = Color(0, 0, 0, 0.95f);
  panel.AddComponent<UiGroup>();
  m.panel = panel;

  SceneObject& content = scene.CreateObject("Content", &panel);
  LayoutRect::Place(content, {0.5f, 0.5f}, {0, 0}, {1840, 960});
  auto& bg = content.AddComponent<Image>();
  bg.color = UiWidgets::kPanel;
  bg.cornerRadius = 32;
  SceneObject& title = scene.CreateObject("Title", &content);
  LayoutRect::Place(title, {0, 0}, {60, 28}, {800, 72}).pivot = {0, 0};
  auto& t = title.AddComponent<Text>();
  t.text = "<b>Pengaturan</b>";
  t.fontSize = 56;
  t.align = TextAlign::Left;

  SceneObject& columns = scene.CreateObject("Columns", &content);
  auto& cr = columns.AddComponent<LayoutRect>();
  cr.Stretch();
  cr.offset = {0, 24};
  cr.size = {-80, -280};
  auto& box = columns.AddComponent<BoxLayout>();
  box.axis = LayoutAxis::Horizontal;
  box.spacing = 40;
  BuildGeneral(scene, columns, m);
  BuildMore(scene, columns, m);
  BuildKeys(scene, columns);
  BuildButtons(scene, content, m);
  panel.SetActive(false);
  return m;
}

}  // namespace jm
