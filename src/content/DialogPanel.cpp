#include "content/DialogPanel.h"

#include <string>
#include <vector>

#include <fmt/format.h>

#include "content/DataAsset.h"
#include "content/VoiceBank.h"
#include "dialog/ButtonTakeAction.h"
#include "dialog/DialogChoiceButton.h"
#include "dialog/DialogManager.h"
#include "dialog/TitleDialogPosition.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/BoxLayout.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutRect.h"
#include "platform/ui/Text.h"
#include "ui/CanvasManager.h"
#include "ui/Subtitle.h"

namespace jm {

using namespace jm::platform;

namespace {

// Light enough to keep the visitor in sight while questioning it.
const Color kPanel{0.05f, 0.05f, 0.07f, 0.35f};
const Color kBox{0.12f, 0.12f, 0.15f, 0.96f};
const Color kButton{0.22f, 0.24f, 0.3f, 1};

LayoutRect& Rect(SceneObject& o, Vec2 anchor, Vec2 offset, Vec2 size) {
  auto& r = o.AddComponent<LayoutRect>();
  r.anchorMin = r.anchorMax = r.pivot = anchor;
  r.offset = offset;
  r.size = size;
  return r;
}

Text& Label(Scene& scene, SceneObject& parent, const std::string& text, float fontSize) {
  SceneObject& o = scene.CreateObject("Text", &parent);
  o.AddComponent<LayoutRect>().Stretch();
  auto& t = o.AddComponent<Text>();
  t.text = text;
  t.fontSize = fontSize;
  return t;
}

// A named button with a label; the name is what scripted clicks use.
Button& MakeButton(Scene& scene, SceneObject& parent, const std::string& name, const std::string& label, Vec2 offset,
                   Vec2 size) {
  SceneObject& o = scene.CreateObject(name, &parent);
  Rect(o, {0.5f, 0.5f}, offset, size);
  auto& image = o.AddComponent<Image>();
  image.color = kButton;
  image.cornerRadius = 12;
  Label(scene, o, label, 36);
  return o.AddComponent<Button>();
}

SceneObject& PanelRoot(Scene& scene, SceneObject& parent, const char* name, const Color& color) {
  SceneObject& o = scene.CreateObject(name, &parent);
  o.AddComponent<LayoutRect>().Stretch();
  o.AddComponent<Image>().color = color;
  o.SetActive(false);
  return o;
}

void AddClose(Button& b, CanvasManager& canvas, bool dialogToo) {
  Ref<CanvasManager> c(canvas);
  b.onClick.Add([c, dialogToo] {
    if (!c) return;
    c->SetPanelQuestion(false);
    c->SetPanelTakeAction(false);
    if (dialogToo) c->SetPanelDialog(false);
  });
}

void BuildQuestions(Scene& scene, SceneObject& panel, DialogManager& dialog, const VoiceBank& voices) {
  SceneObject& box = scene.CreateObject("QuestionBox", &panel);
  Rect(box, {0.5f, 0.5f}, {0, 0}, {1300, 480});
  box.AddComponent<Image>().color = kBox;
  // Only the visitor's few questions are active; the layout stacks just those.
  auto& stack = box.AddComponent<BoxLayout>();
  stack.padding = {50, 40, 50, 40};
  stack.spacing = 30;
  const auto& questions = voices.questions();
  for (std::size_t i = 0; i < questions.size(); ++i) {
    Button& b = MakeButton(scene, box, fmt::format("ButtonQuestion{}", i), "", {0, 0}, {1200, 110});
    auto& choice = b.object().AddComponent<DialogChoiceButton>();
    choice.textQuestion = b.object().GetComponentInChildren<Text>(true);
    choice.question = questions[i].text;
    choice.normalVoice = questions[i].voices[0];
    choice.possesedVoice = questions[i].voices[1];
    choice.suspiciusVoice = questions[i].voices[2];
    choice.ghostVoice = questions[i].voices[3];
    Ref<DialogChoiceButton> ref(choice);
    b.onClick.Add([ref] {
      if (ref) ref->PlaySound();
    });
    dialog.listButtonChoice.emplace_back(choice);
  }
}

void BuildVerdicts(Scene& scene, SceneObject& panel, CanvasManager& canvas) {
  SceneObject& box = scene.CreateObject("TakeActionBox", &panel);
  Rect(box, {0.5f, 0.5f}, {0, 0}, {1300, 420});
  box.AddComponent<Image>().color = kBox;
  struct Verdict {
    const char* name;
    const char* label;
    NpcAction action;
  };
  const Verdict verdicts[] = {{"ButtonUsir", "Suruh Pulang", NpcAction::Quit},
                              {"ButtonRuqyah", "Ruqyah", NpcAction::Ruqyah},
                              {"ButtonKuburan", "Ke Kuburan", NpcAction::Grave}};
  float x = -420;
  for (const Verdict& v : verdicts) {
    Button& b = MakeButton(scene, box, v.name, v.label, {x, -40}, {380, 140});
    b.object().AddComponent<ButtonTakeAction>().guessNpcType = v.action;
    AddClose(b, canvas, true);  // the visitor is leaving: nothing more to ask
    x += 420;
  }
  AddClose(MakeButton(scene, box, "ButtonBatal", "Batal", {0, 140}, {300, 90}), canvas, false);
}

// The subtitle band over every other interface but the notices.
void BuildSubtitle(Scene& scene, DialogManager& dialog, const VoiceBank& voices) {
  SceneObject& root = scene.CreateObject("SubtitleCanvas");
  root.AddComponent<Canvas>().sortOrder = 50;
  auto& subtitle = root.AddComponent<Subtitle>();
  subtitle.dialog = dialog;
  subtitle.lineTexts = voices.lineTexts();
  SceneObject& band = scene.CreateObject("SubtitleBand", &root);
  auto& r = Rect(band, {0.5f, 1}, {0, -70}, {1500, 150});
  r.pivot = {0.5f, 1};
  auto& shade = band.AddComponent<Image>();
  shade.color = Color(0, 0, 0, 0.55f);
  shade.cornerRadius = 24;
  shade.raycastTarget = false;
  SceneObject& words = scene.CreateObject("SubtitleText", &band);
  auto& wr = words.AddComponent<LayoutRect>();
  wr.Stretch();
  wr.size = {-80, -24};
  auto& t = words.AddComponent<Text>();
  t.fontSize = 46;
  subtitle.band = band;
  subtitle.text = t;
  band.SetActive(false);
}

}  // namespace

void BuildDialogPanel(Scene& scene, CanvasManager& canvas, DialogManager& dialog, const DataAsset& config) {
  VoiceBank voices = VoiceBank::Load(config);
  dialog.questionCount = voices.questionCount();
  voices.FillDialog(dialog);

  SceneObject& voice = scene.CreateObject("VoiceChannel");
  auto& source = voice.AddComponent<AudioSource>();
  source.spatial = true;
  source.minDistance = 2;
  source.maxDistance = 25;
  source.group = "SFX";
  dialog.audioSource = source;

  SceneObject& panel = PanelRoot(scene, canvas.object(), "PanelDialog", kPanel);
  SceneObject& content = scene.CreateObject("Content", &panel);
  auto& contentRect = Rect(content, {0.5f, 0.5f}, {0, 80}, {1100, 420});
  content.AddComponent<Image>().color = kBox;
  SceneObject& title = scene.CreateObject("Title", &panel);
  Rect(title, {0.5f, 0.5f}, {0, 0}, {1100, 80});
  Label(scene, title, "Dialog", 48).bold = true;
  auto& titlePosition = title.AddComponent<TitleDialogPosition>();
  titlePosition.rectContent = contentRect;
  titlePosition.offsetY = 10;

  Ref<CanvasManager> c(canvas);
  MakeButton(scene, content, "ButtonTanya", "Tanya", {-300, 0}, {420, 140}).onClick.Add([c] {
    if (c) c->SetPanelQuestion(true);
  });
  MakeButton(scene, content, "ButtonPutuskan", "Putuskan", {300, 0}, {420, 140}).onClick.Add([c] {
    if (c) c->SetPanelTakeAction(true);
  });
  AddClose(MakeButton(scene, panel, "ButtonTutup", "Tutup", {0, 400}, {300, 90}), canvas, true);

  SceneObject& questions = PanelRoot(scene, panel, "PanelQuestion", Color(0, 0, 0, 0.25f));
  BuildQuestions(scene, questions, dialog, voices);
  SceneObject& verdicts = PanelRoot(scene, panel, "PanelTakeAction", Color(0, 0, 0, 0.6f));
  BuildVerdicts(scene, verdicts, canvas);

  BuildSubtitle(scene, dialog, voices);
  canvas.panelDialog = panel;
  canvas.panelQuestion = questions;
  canvas.panelTakeAction = verdicts;
}

}  // namespace jm
