#include "content/DialogPanel.h"

#include <string>
#include <vector>

#include <fmt/format.h>

#include "content/DataAsset.h"
#include "content/PanelShell.h"
#include "content/VoiceBank.h"
#include "dialog/ButtonTakeAction.h"
#include "dialog/DialogChoiceButton.h"
#include "dialog/DialogManager.h"
#include "dialog/Subtitle.h"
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
#include "ui/HiddenUnderPanels.h"
#include "ui/PanelAnimation.h"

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
  Button& b = PanelButton(scene, parent, name, label, offset, size);
  b.object().GetComponent<Image>()->color = kButton;
  return b;
}

// A dialog panel on the standard shell; Escape runs `close`.
PanelShell DialogShell(Scene& scene, const char* name, const Color& color, Vec2 box, std::function<void()> close) {
  PanelShellDef def{name, box};
  def.background = color.WithAlpha(1);
  def.fadeValue = color.a;
  def.box = kBox;
  PanelShell shell = BuildPanelShell(scene, def);
  shell.animation->closeAction = std::move(close);
  return shell;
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

// The questions' box: the visitor's few questions stacked at its left, the way
// back to the dialog at its top right, inside it so it never meets the HUD.
constexpr Vec2 kQuestionBox{1600, 450};
constexpr float kBackWidth = 260;

void BuildQuestions(Scene& scene, SceneObject& box, CanvasManager& canvas, DialogManager& dialog,
                    const VoiceBank& voices) {
  SceneObject& list = scene.CreateObject("Questions", &box);
  auto& lr = list.AddComponent<LayoutRect>();
  lr.Stretch();
  lr.pivot = {0, 0.5f};
  lr.size = {-(kBackWidth + 40), 0};
  // Only the visitor's few questions are active; the layout stacks just those.
  auto& stack = list.AddComponent<BoxLayout>();
  stack.padding = {40, 20, 24, 20};
  stack.spacing = 16;
  const auto& questions = voices.questions();
  for (std::size_t i = 0; i < questions.size(); ++i) {
    Button& b = MakeButton(scene, list, fmt::format("ButtonQuestion{}", i), "", {0, 0}, {1200, kMinTouch});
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
  Ref<CanvasManager> c(canvas);
  Button& back = PanelButton(scene, box, "ButtonKembali", "Kembali", {-40, 20}, {kBackWidth, kMinTouch}, {1, 0});
  back.object().GetComponent<Image>()->color = kButton;
  back.onClick.Add([c] {
    if (c) c->SetPanelQuestion(false);
  });
}

void BuildVerdicts(Scene& scene, SceneObject& box, CanvasManager& canvas) {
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
    Button& b = MakeButton(scene, box, v.name, v.label, {x, -75}, {380, 150});
    b.object().AddComponent<ButtonTakeAction>().guessNpcType = v.action;
    AddClose(b, canvas, true);  // the visitor is leaving: nothing more to ask
    x += 420;
  }
  AddClose(MakeButton(scene, box, "ButtonBatal", "Batal", {0, 115}, {300, kMinTouch}), canvas, false);
}

// The subtitle band over every other interface but the notices.
void BuildSubtitle(Scene& scene, DialogManager& dialog, const VoiceBank& voices,
                   std::initializer_list<const PanelShell*> dialogPanels) {
  SceneObject& root = scene.CreateObject("SubtitleCanvas");
  root.AddComponent<Canvas>().sortOrder = 50;
  auto& subtitle = root.AddComponent<Subtitle>();
  subtitle.dialog = dialog;
  subtitle.lineTexts = voices.lineTexts();
  for (const PanelShell* p : dialogPanels) subtitle.shownOver.emplace_back(*p->animation);  // the answers show over them
  SceneObject& band = scene.CreateObject("SubtitleBand", &root);
  // Above the bag bar, below where the raised tools show their readings;
  // narrower while the touch stick shows, clear of it at the bottom left.
  auto& r = Rect(band, {0.5f, 1}, {0, -166}, {1500, 132});
  subtitle.touchBandWidth = 1000;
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
  t.fontSize = 42;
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

  Ref<CanvasManager> c(canvas);
  auto closeAll = [c] {
    if (!c) return;
    c->SetPanelQuestion(false);
    c->SetPanelTakeAction(false);
    c->SetPanelDialog(false);
  };
  // Every box of the dialog sits between the HUD's top line and the subtitle
  // band over the bag, on a 1080-unit-tall canvas as on a 978-unit phone one;
  // this one below the visitor's face.
  PanelShell shell = DialogShell(scene, "PanelDialog", kPanel, {1240, 230}, closeAll);
  SceneObject& panel = *shell.root;
  SceneObject& content = *shell.content;
  auto& contentRect = *content.GetComponent<LayoutRect>();
  contentRect.offset = {0, 60};
  SceneObject& title = scene.CreateObject("Title", &panel);
  Rect(title, {0.5f, 0.5f}, {0, 0}, {1100, 80});
  Text& titleText = Label(scene, title, "Dialog", 48);
  titleText.bold = true;
  titleText.shadowColor = Color(0, 0, 0, 0.8f);  // over the lamp-lit wall behind the visitor
  auto& titlePosition = title.AddComponent<TitleDialogPosition>();
  titlePosition.titleText = titleText;
  titlePosition.rectContent = contentRect;
  titlePosition.offsetY = -130;  // just above the box

  MakeButton(scene, content, "ButtonTanya", "Tanya", {-390, 0}, {420, 150}).onClick.Add([c] {
    if (c) c->SetPanelQuestion(true);
  });
  MakeButton(scene, content, "ButtonPutuskan", "Putuskan", {70, 0}, {420, 150}).onClick.Add([c] {
    if (c) c->SetPanelTakeAction(true);
  });
  Button& close = MakeButton(scene, content, "ButtonTutup", "Tutup", {440, 0}, {240, 150});
  close.object().GetComponent<Image>()->color = Color(0.42f, 0.16f, 0.14f, 1);
  close.onClick.Add(closeAll);

  PanelShell questions = DialogShell(scene, "PanelQuestion", Color(0, 0, 0, 0.25f), kQuestionBox, [c] {
    if (c) c->SetPanelQuestion(false);
  });
  questions.root->SetParent(&panel, false);
  BuildQuestions(scene, *questions.content, canvas, dialog, voices);
  questions.content->GetComponent<LayoutRect>()->offset = {0, -95};
  PanelShell verdicts = DialogShell(scene, "PanelTakeAction", Color(0, 0, 0, 0.6f), {1300, 420}, [c] {
    if (c) {
      c->SetPanelQuestion(false);
      c->SetPanelTakeAction(false);
    }
  });
  verdicts.root->SetParent(&panel, false);
  verdicts.content->GetComponent<LayoutRect>()->offset = {0, -60};
  BuildVerdicts(scene, *verdicts.content, canvas);

  // The questions and the verdicts take the dialog box's place while they show.
  auto& swap = panel.AddComponent<HiddenUnderPanels>();
  swap.targets.emplace_back(content);
  swap.targets.emplace_back(title);  // it names the box, and would show through the one over it
  swap.panels.emplace_back(*questions.animation);
  swap.panels.emplace_back(*verdicts.animation);

  BuildSubtitle(scene, dialog, voices, {&shell, &questions, &verdicts});
  canvas.panelDialog = panel;
  canvas.panelQuestion = *questions.root;
  canvas.panelTakeAction = *verdicts.root;
}

}  // namespace jm
