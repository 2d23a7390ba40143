/*
 * Builds the settings screen once, then leaves it to the SettingManager, which gets references to
 * the sliders and toggles, the panel root and the "not applied" note. BuildSettingsPanel sets the
 * order: holder, manager and shell, then three empty pages, their rows, the tabs over them and the
 * bottom buttons. The key rows go to a KeyRebinder on their own page instead of to the manager.
 * After the build, control runs through click handlers that hold Refs and test them before use.
 */
#include "content/SettingsPanel.h"

#include <array>
#include <cmath>
#include <memory>

#include <fmt/format.h>

#include "content/PanelShell.h"
#include "content/UiWidgets.h"
#include "platform/core/Scene.h"
#include "platform/ui/BoxLayout.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "settings/KeyRebinder.h"
#include "settings/SettingManager.h"
#include "settings/SettingSingleton.h"
#include "settings/SettingsSaveData.h"
#include "ui/PanelAnimation.h"

namespace jm {

using namespace jm::platform;
using S = SettingsSaveData;

namespace {

constexpr Vec2 kContent{1840, 960};
// Two columns and the gap between them make 800 + 80 + 800 = 1680, which is the page's width: the
// box's 1840 less 160. Change one of these numbers and the others must follow.
constexpr float kColumnWidth = 800;
const Color kTabOn = UiWidgets::kAccent;
const Color kTabOff{0.24f, 0.26f, 0.32f, 1};

// A page of two columns under the tabs; only the chosen page shows.
struct Page {
  // Plain pointers to objects made in the scene; a Page owns nothing and serves during the build.
  SceneObject* root = nullptr;
  SceneObject* left = nullptr;
  SceneObject* right = nullptr;
};

// Fixes the width and leaves the height at 0; the rows bring their own heights and the BoxLayout
// sets them 14 apart.
SceneObject& Column(Scene& scene, SceneObject& parent, const char* name) {
  SceneObject& col = scene.CreateObject(name, &parent);
  LayoutRect::Place(col, {0, 0}, {0, 0}, {kColumnWidth, 0});
  col.AddComponent<BoxLayout>().spacing = 14;
  return col;
}

// Makes an empty page with its two columns side by side. The Build functions fill the columns, and
// BuildTabs decides which page is active.
Page MakePage(Scene& scene, SceneObject& content, const char* name) {
  Page p;
  p.root = &scene.CreateObject(name, &content);
  auto& r = p.root->AddComponent<LayoutRect>();
  r.Stretch();
  // A page 620 tall centred in the box's 960 would span 170 to 790; the shift by -6 makes that 164
  // to 784. The tabs end at 36 + 126 = 162 and the bottom buttons begin at 960 - 36 - 126 = 798,
  // so the page touches neither.
  r.offset = {0, -6};
  r.size = {-160, -kContent.y + 620};  // between the tabs and the bottom buttons
  auto& box = p.root->AddComponent<BoxLayout>();
  box.axis = LayoutAxis::Horizontal;
  box.spacing = 80;
  p.left = &Column(scene, *p.root, "Left");
  p.right = &Column(scene, *p.root, "Right");
  return p;
}

// The slider's value is a step, not a distance: the manager's own index function picks the entry
// of its table, so the label uses the same list of distances as the manager.
std::string Metres(float v) {
  return fmt::format("{} m", SettingManager::kDrawDistances[static_cast<std::size_t>(SettingManager::DrawDistanceIndex(v))]);
}
// One slider step is ten percent: 7 shows as "70%".
std::string Percent(float v) { return fmt::format("{}%", static_cast<int>(std::lround(v * 10))); }

// Fills the first page and hands each control to the manager field of its kind. Ranges come from
// the save data's limits, so the sliders span exactly what those constants allow. Resolution and
// draw distance pass a formatter; the other sliders show the plain whole number.
void BuildSoundAndView(Scene& scene, const Page& p, SettingManager& m) {
  m.BGMSlider = UiWidgets::SliderRow(scene, *p.left, "SliderBGM", "Musik", S::kVolumeMin, S::kVolumeMax);
  m.SFXSlider = UiWidgets::SliderRow(scene, *p.left, "SliderSFX", "Efek suara", S::kVolumeMin, S::kVolumeMax);
  m.sensitivitySlider = UiWidgets::SliderRow(scene, *p.left, "SliderSensitivity", "Kepekaan kamera",
                                             S::kSensitivityMin, S::kSensitivityMax);
  m.shadowToggle = UiWidgets::Toggle(scene, *p.left, "ToggleShadow", "Bayangan");
  m.resolutionSlider = UiWidgets::SliderRow(scene, *p.right, "SliderResolution", "Resolusi", S::kResolutionMin,
                                            S::kResolutionMax, Percent);
  m.drawDistanceSlider = UiWidgets::SliderRow(scene, *p.right, "SliderDrawDistance", "Jarak pandang",
                                              S::kDrawDistanceMin, S::kDrawDistanceMax, Metres);
  m.fovSlider = UiWidgets::SliderRow(scene, *p.right, "SliderFov", "Sudut pandang", S::kFovMin, S::kFovMax);
  m.showFPSToggle = UiWidgets::Toggle(scene, *p.right, "ToggleFPS", "Tampilkan FPS");
}

// Fills the second page in the same way, with toggles alone. The language line is a label without
// a control, so the manager gets no reference to it.
void BuildPlay(Scene& scene, const Page& p, SettingManager& m) {
  m.subtitlesToggle = UiWidgets::Toggle(scene, *p.left, "ToggleSubtitles", "Teks percakapan");
  m.scareReducedToggle = UiWidgets::Toggle(scene, *p.left, "ToggleScareReduced", "Kurangi kejutan");
  m.invertYToggle = UiWidgets::Toggle(scene, *p.left, "ToggleInvertY", "Balik arah atas-bawah");
  m.hintsToggle = UiWidgets::Toggle(scene, *p.left, "ToggleHints", "Petunjuk malam pertama");
  m.fullscreenToggle = UiWidgets::Toggle(scene, *p.right, "ToggleFullscreen", "Layar penuh");
  m.pauseOnFocusLossToggle = UiWidgets::Toggle(scene, *p.right, "TogglePauseOnFocusLoss", "Jeda saat jendela ditinggal");
  Text& lang = UiWidgets::Label(scene, *p.right, "TextLanguage", UiWidgets::kRowHeight, 38, "Bahasa: Indonesia");
  lang.color = Color(0.75f, 0.78f, 0.82f, 1);
}

// Makes one button per action and gives the KeyRebinder, for each, the action's name, the label
// shown, the button and its text. The action string also ends the object's name, as in
// "ButtonBindThrow", so renaming an action renames its button.
void BuildKeys(Scene& scene, const Page& p) {
  auto& keys = p.root->AddComponent<KeyRebinder>();
  static constexpr std::pair<const char*, const char*> kActions[] = {
      {"Interact", "Interaksi"}, {"Throw", "Lempar"}, {"Sprint", "Lari"}, {"Pause", "Jeda"}, {"Fullscreen", "Layar penuh"}};
  int i = 0;
  for (const auto& [action, label] : kActions) {
    // The count goes up after the comparison, so rows 0 to 2 (Interact, Throw, Sprint) go left and
    // rows 3 and 4 (Pause, Fullscreen) go right.
    SceneObject& col = i++ < 3 ? *p.left : *p.right;
    Button& b = UiWidgets::Button(scene, col, fmt::format("ButtonBind{}", action).c_str(), label,
                                  UiWidgets::kRowHeight, Color(1, 1, 1, 0.14f));
    // "Label" is the child UiWidgets::Button creates for its caption. Its bold black style is
    // meant for a filled button, so it is changed to plain white for this nearly clear background.
    Text* text = b.object().FindChild("Label")->GetComponent<Text>();
    text->color = Color::White();
    text->bold = false;
    text->fontSize = 40;
    keys.rows.push_back({action, label, b, text});
  }
  // Starts empty below the two right-hand rows; the KeyRebinder holds it as its message text.
  Text& message = UiWidgets::Label(scene, *p.right, "TextBindingMessage", UiWidgets::kRowHeight, 34, "");
  message.align = TextAlign::TopLeft;
  keys.message = message;
}

// Three tabs over the pages; the first page shows at the start.
void BuildTabs(Scene& scene, SceneObject& content, const std::array<Page, 3>& pages) {
  static constexpr const char* kNames[] = {"TabSuara", "TabPermainan", "TabTombol"};
  static constexpr const char* kLabels[] = {"Suara & Tampilan", "Permainan", "Tombol"};
  // The three handlers share one array of tab images and one of page roots. Each handler is added
  // while the arrays are still being filled, so they must be shared by pointer: a copy taken for
  // the first tab would lack the other two.
  auto tabs = std::make_shared<std::array<Ref<Image>, 3>>();
  auto roots = std::make_shared<std::array<Ref<SceneObject>, 3>>();
  for (int i = 0; i < 3; ++i) {
    Button& tab = PanelButton(scene, content, kNames[i], kLabels[i], {80 + i * 580.0f, 36}, {540, kMinTouch}, {0, 0});
    // With the pivot at its top left corner a tab's offset is that corner: tabs start at x = 80,
    // 660 and 1240, each 540 wide with 40 between them.
    tab.object().GetComponent<LayoutRect>()->pivot = {0, 0};
    (*tabs)[static_cast<std::size_t>(i)] = tab.object().GetComponent<Image>();
    (*roots)[static_cast<std::size_t>(i)] = pages[static_cast<std::size_t>(i)].root;
    // A click goes over all three tabs and sets each page and colour anew, so it needs no record
    // of the tab chosen before, and clicking the open tab changes nothing.
    tab.onClick.Add([tabs, roots, i] {
      for (std::size_t k = 0; k < 3; ++k) {
        if (SceneObject* r = (*roots)[k].get()) r->SetActive(static_cast<int>(k) == i);
        if (Image* t = (*tabs)[k].get()) t->color = static_cast<int>(k) == i ? kTabOn : kTabOff;
      }
    });
    tab.object().GetComponent<Image>()->color = i == 0 ? kTabOn : kTabOff;
    if (i > 0) pages[static_cast<std::size_t>(i)].root->SetActive(false);
  }
}

// Adds the way out, the apply button and the note for changes not yet applied.
void BuildButtons(Scene& scene, PanelShell& shell, SettingManager& m) {
  Ref<SettingManager> self(m);
  // One action serves both the back button and Escape, so the two ways out cannot differ.
  auto back = [self] {
    if (SettingManager* s = self.get()) s->OpenScreen(false);  // shutting it puts back what was not applied
  };
  PanelButton(scene, *shell.content, "ButtonKembali", "Kembali", {-480, -36}, {400, kMinTouch}, {1, 1})
      .onClick.Add(back);
  Button& apply = PanelButton(scene, *shell.content, "ButtonTerapkan", "Terapkan", {-60, -36}, {400, kMinTouch}, {1, 1});
  apply.object().GetComponent<Image>()->color = UiWidgets::kAccent;
  // PanelButton's caption child is called "Text", unlike the "Label" of UiWidgets::Button.
  apply.object().FindChild("Text")->GetComponent<Text>()->color = Color::Black();
  apply.onClick.Add([self] {
    if (SettingManager* s = self.get()) s->ApplySettings();
  });
  // The negative offsets count from the box's bottom right corner to the button's own. Apply
  // covers x = 1380 to 1780 and back 960 to 1360, which leaves 20 between them.
  for (const char* name : {"ButtonKembali", "ButtonTerapkan"})
    shell.content->FindChild(name)->GetComponent<LayoutRect>()->pivot = {1, 1};
  // Set by hand because this panel has no AddCloseButton, which would otherwise tie Escape to its
  // action.
  shell.animation->closeAction = back;  // Escape (the phone's Back) leaves without applying
  // Left of the buttons, amber as every warning; words, not colour alone.
  Text& note = PanelText(scene, *shell.content, "TextBelumDiterapkan", "Belum diterapkan: tekan Terapkan untuk menyimpan",
                         34, {80, -36}, {780, kMinTouch}, {0, 1});
  note.object().GetComponent<LayoutRect>()->pivot = {0, 1};
  note.align = TextAlign::Left;
  note.wrap = true;
  note.color = Color(1, 0.75f, 0.3f, 1);
  // Hidden until the manager, which keeps it as pendingNote, has something to warn of.
  note.object().SetActive(false);
  m.pendingNote = note.object();
}

}  // namespace

SettingManager& BuildSettingsPanel(Scene& scene) {
  scene.CreateObject("SettingSingleton").AddComponent<SettingSingleton>();
  // Active while the panel is shut: it applies the record at the scene's start.
  auto& m = scene.CreateObject("SettingManager").AddComponent<SettingManager>();
  // The third value is freezeTime: the game's time stands still while the settings are open.
  PanelShell shell = BuildPanelShell(scene, {"PanelSetting", kContent, true});
  m.panel = shell.root;
  // The order must match the tab names and labels in BuildTabs, since tab i opens pages[i].
  const std::array<Page, 3> pages = {MakePage(scene, *shell.content, "PageSuara"),
                                     MakePage(scene, *shell.content, "PagePermainan"),
                                     MakePage(scene, *shell.content, "PageTombol")};
  BuildSoundAndView(scene, pages[0], m);
  BuildPlay(scene, pages[1], m);
  BuildKeys(scene, pages[2]);
  BuildTabs(scene, *shell.content, pages);
  BuildButtons(scene, shell, m);
  return m;
}

}  // namespace jm
