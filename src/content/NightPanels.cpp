/*
 * Builds the screens that interrupt or end a night and leaves each in its CanvasManager ref. Four
 * of them fill a shell from BuildPanelShell with texts and buttons; the day transition is a bare
 * black cover. All start inactive. Button callbacks run long after the builders have returned, so
 * they capture Refs that they check, or look up a singleton when pressed. OrderPanels reads the
 * same CanvasManager refs, so it has to run after every panel it should place has been assigned.
 */
#include "content/NightPanels.h"

#include "content/PanelShell.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiGroup.h"
#include "shift/GameManager.h"
#include "scenes/ASyncSceneLoader.h"
#include "shift/SaveManager.h"
#include "ui/CanvasManager.h"
#include "ui/PanelAnimation.h"
#include "ui/PanelDayTransition.h"
#include "ui/PanelResult.h"
#include "ui/PauseManager.h"

namespace jm {

using namespace jm::platform;

namespace {

const Color kGood{0.16f, 0.4f, 0.22f, 1};

// Anchors run from {0, 0} at the box's top left to {1, 1} at its bottom right, and y grows
// downwards. So {0.5, 0} with a positive y hangs from the top edge, while the buttons' {0.5, 1}
// with y = -50 stand off the bottom edge.
Text& Title(Scene& scene, PanelShell& shell, const char* text, float y) {
  Text& t = PanelText(scene, *shell.content, "Title", text, 60, {0, y}, {900, 90}, {0.5f, 0});
  t.bold = true;
  return t;
}

void BuildSleep(Scene& scene, CanvasManager& canvas) {
  PanelShell shell = BuildPanelShell(scene, {"PanelSleep", {1100, 560}, true});
  Ref<CanvasManager> c(canvas);
  Title(scene, shell, "Tidur", 50);
  PanelText(scene, *shell.content, "Message", "Tidur sekarang dan akhiri malam ini?", 46, {0, -30}, {1000, 120});
  Button& sleep = PanelButton(scene, *shell.content, "ButtonTidur", "Tidur", {-230, -50}, {400, kMinTouch}, {0.5f, 1});
  sleep.object().GetComponent<Image>()->color = kGood;
  sleep.onClick.Add([] {
    if (GameManager* gm = GameManager::Instance) gm->GoSleep();
  });
  // One closure serves both the button and closeAction, so either way out goes through the
  // CanvasManager.
  auto cancel = [c] {
    if (c) c->SetPanelSleep(false);
  };
  PanelButton(scene, *shell.content, "ButtonBatalTidur", "Batal", {230, -50}, {400, kMinTouch}, {0.5f, 1})
      .onClick.Add(cancel);
  shell.animation->closeAction = cancel;
  canvas.panelSleep = shell.root;
}

void BuildComingSoon(Scene& scene, CanvasManager& canvas) {
  PanelShell shell = BuildPanelShell(scene, {"PanelComingSoon", {1100, 520}, true});
  Ref<CanvasManager> c(canvas);
  Title(scene, shell, "Segera Hadir", 50);
  PanelText(scene, *shell.content, "Message", "Fitur ini sedang disiapkan. Nantikan, ya!", 46, {0, 0}, {1000, 120});
  auto close = [c] {
    if (c) c->SetPanelComingSoon(false);
  };
  PanelButton(scene, *shell.content, "ButtonTutupComingSoon", "Tutup", {0, -50}, {400, kMinTouch}, {0.5f, 1})
      .onClick.Add(close);
  shell.animation->closeAction = close;
  canvas.panelComingSoon = shell.root;
}

void BuildPause(Scene& scene, CanvasManager& canvas) {
  PanelShell shell = BuildPanelShell(scene, {"PanelPause", {900, 860}, true});
  // Escape is heard while the panel is shut, so the manager lives outside it.
  auto& pause = scene.CreateObject("PauseManager").AddComponent<PauseManager>();
  pause.canvasManager = canvas;
  Ref<PauseManager> p(pause);
  Ref<CanvasManager> c(canvas);
  Title(scene, shell, "Jeda", 40);
  // Unlike the sleep and coming-soon panels, this one closes through its PauseManager.
  auto resume = [p] {
    if (p) p->ClosePanel();
  };
  struct Entry {
    const char* name;
    const char* label;
    std::function<void()> action;
  };
  // Listed top to bottom. Pengaturan does not close the pause panel itself; OrderPanels places the
  // settings after it, so they draw on top.
  const Entry entries[] = {
      {"ButtonLanjutkan", "Lanjutkan", resume},
      {"ButtonPengaturan", "Pengaturan", [c] { if (c) c->SetPanelSetting(true); }},
      // The night so far is saved first, as quitting would save it.
      {"ButtonMenuUtama", "Menu Utama", [] {
         if (SaveManager* save = SaveManager::Instance) save->SaveData();
         if (ASyncSceneLoader* loader = ASyncSceneLoader::instance) loader->LoadSceneBtn("MainMenu");
       }},
      // The quit hooks write the saved game before the program ends.
      {"ButtonKeluar", "Keluar", [] { if (Engine::HasCurrent()) Engine::Current().Quit(); }},
  };
  // Each button sits kMinTouch + 36 below the one before, which leaves a gap of 36. The box stays
  // 860 high however long the list is, so check the fit when adding an entry.
  float y = 170;
  for (const Entry& e : entries) {
    PanelButton(scene, *shell.content, e.name, e.label, {0, y}, {640, kMinTouch}, {0.5f, 0}).onClick.Add(e.action);
    y += kMinTouch + 36;
  }
  shell.animation->closeAction = resume;
  canvas.panelPause = shell.root;
}

void BuildResult(Scene& scene, CanvasManager& canvas) {
  PanelShellDef def{"PanelResult", {1300, 900}, false, false};
  PanelShell shell = BuildPanelShell(scene, def);
  auto& report = shell.root->AddComponent<PanelResult>();
  Title(scene, shell, "Laporan Malam", 30);
  report.textDay = PanelText(scene, *shell.content, "TextDay", "", 48, {0, 120}, {1100, 70}, {0.5f, 0});
  // The two arrays run in parallel: names[i] names the object whose Text is stored through
  // lines[i]. A new row needs an entry at the same index in both, a higher loop count, and new
  // indexes for the total's spacing and bold type.
  Ref<Text>* lines[] = {&report.textCostRent,      &report.textCostExpense, &report.textCostFee,
                        &report.textIncomeVisitor, &report.textIncomeBonus, &report.textTotalMoney};
  const char* names[] = {"TextCostRent",      "TextCostExpense", "TextCostFee",
                         "TextIncomeVisitor", "TextIncomeBonus", "TextTotalMoney"};
  // Rows land at 210, 282, 354, 426 and 498; the wider step after i = 4 puts the bold total at
  // 588, set apart from the items.
  float y = 210;
  for (int i = 0; i < 6; ++i) {
    Text& t = PanelText(scene, *shell.content, names[i], "", 46, {120, y}, {1060, 66}, {0, 0});
    t.align = TextAlign::Left;
    t.bold = i == 5;
    *lines[i] = t;
    y += i == 4 ? 90 : 72;
  }
  Button& next = PanelButton(scene, *shell.content, "ButtonLanjut", "Lanjut", {0, -40}, {480, kMinTouch}, {0.5f, 1});
  next.object().GetComponent<Image>()->color = kGood;
  next.onClick.Add([] {
    if (GameManager* gm = GameManager::Instance) gm->NextDay();
  });
  canvas.panelResult = shell.root;
}

// The CanvasManager ref holds the PanelDayTransition component here, not the scene object as for
// the other panels, so OrderPanels has to fetch the object from it.
void BuildDayTransition(Scene& scene, CanvasManager& canvas) {
  SceneObject& o = scene.CreateObject("PanelDayTransition", &PanelCanvas(scene));
  o.AddComponent<LayoutRect>().coverScreen = true;  // black to the edges, a phone's cut-out bands too
  o.AddComponent<Image>().color = Color(0, 0, 0, 1);
  auto& panel = o.AddComponent<PanelDayTransition>();
  panel.canvasGroup = o.AddComponent<UiGroup>();
  Text& day = PanelText(scene, o, "TextDay", "", 80, {0, 0}, {1200, 140});
  day.bold = true;
  panel.textDay = day;
  o.SetActive(false);
  canvas.panelDayTransition = panel;
}

}  // namespace

void BuildNightPanels(Scene& scene, CanvasManager& canvas) {
  BuildSleep(scene, canvas);
  BuildComingSoon(scene, canvas);
  BuildPause(scene, canvas);
  BuildResult(scene, canvas);
  BuildDayTransition(scene, canvas);
}

void OrderPanels(Scene& scene, CanvasManager& canvas) {
  SceneObject& panels = PanelCanvas(scene);
  SceneObject* transition = canvas.panelDayTransition ? &canvas.panelDayTransition->object() : nullptr;
  for (SceneObject* panel :
       {canvas.panelDialog.get(), canvas.panelAnomaly.get(), canvas.panelWarning.get(), canvas.panelShop.get(),
        canvas.panelRewardAd.get(), canvas.panelSleep.get(), canvas.panelPause.get(), canvas.panelSetting.get(),
        canvas.panelComingSoon.get(), transition, canvas.panelResult.get()}) {
    if (!panel) continue;
    // Detaching first makes the second call append the panel as the last child, so after the loop
    // the listed panels stand in list order, whatever order they were built in. With the report
    // before sleep, sleep moves to the end, then the report moves behind it.
    panel->SetParent(nullptr, false);
    panel->SetParent(&panels, false);
  }
}

}  // namespace jm
