// Panels of the gameplay scene: who holds the pointer and the time, Escape,
// and the once-only end of a night, driven by clicks and scripted keys.
#include <gtest/gtest.h>

#include <algorithm>

#include "npc/NpcController.h"
#include "npc/NpcManager.h"
#include "platform/audio/Audio.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "shift/TimeManager.h"
#include "ui/PanelAnimation.h"
#include "ui/PanelsFixture.h"

using namespace jm;
using namespace jm::platform;

namespace {

using Setter = void (CanvasManager::*)(bool);

// One row of the panel table. The name serves both as the text in the log lines and as the name of
// the object under PanelCanvas, so it has to match both.
struct PanelCase {
  const char* name;
  Setter set;
  bool freezes;
};

// Every panel built in this scene, and whether it holds game time still.
const PanelCase kPanels[] = {
    {"PanelDialog", &CanvasManager::SetPanelDialog, false},
    {"PanelSleep", &CanvasManager::SetPanelSleep, true},
    {"PanelComingSoon", &CanvasManager::SetPanelComingSoon, true},
    {"PanelPause", &CanvasManager::SetPanelPause, true},
    {"PanelResult", &CanvasManager::SetPanelResult, false},
};

class PanelsTest : public test::PanelsFixture {};

}  // namespace

// Follows each panel through four moments. The pointer is freed as soon as the panel is asked to
// open, but time freezes only once the opening animation has ended, and it runs again only after
// the closing one has. A panel that does not freeze keeps the scale at 1 throughout.
TEST_F(PanelsTest, EachPanelHoldsThePointerWhileOpenAndFreezesTimeOnlyIfItShould) {
  Start();
  for (const PanelCase& c : kPanels) {
    SCOPED_TRACE(c.name);
    (canvas().*c.set)(true);
    EXPECT_TRUE(log.Contains(std::string("Panel open: ") + c.name));
    EXPECT_TRUE(PanelOwners::PointerFree());
    EXPECT_EQ(Time::timeScale(), 1.0) << "time runs on while a panel opens";
    Settle();
    EXPECT_EQ(Time::timeScale(), c.freezes ? 0.0 : 1.0);
    (canvas().*c.set)(false);
    EXPECT_EQ(Time::timeScale(), c.freezes ? 0.0 : 1.0) << "and stays frozen while it closes";
    Settle();
    EXPECT_TRUE(log.Contains(std::string("Panel closed: ") + c.name));
    EXPECT_FALSE(PanelOwners::PointerFree());
    EXPECT_EQ(Time::timeScale(), 1.0);
    EXPECT_FALSE(engine->scene().Find("PanelCanvas")->FindChild(c.name)->activeSelf());
  }
}

// The freeze and the free pointer belong to the open panels together: closing one must not release
// them while another still holds them, and closing the last must release both.
TEST_F(PanelsTest, ClosingOneFrozenPanelLeavesTimeStillWhileAnotherIsOpen) {
  Start();
  canvas().SetPanelSleep(true);
  canvas().SetPanelComingSoon(true);  // two panels in one frame
  Settle();
  // Taken once both panels have settled, because time still runs during the opening animation and
  // the clock would move on a little.
  const float clock = gm().timeManager->timer;
  canvas().SetPanelSleep(false);
  Seconds(2);
  EXPECT_EQ(Time::timeScale(), 0.0);
  EXPECT_TRUE(PanelOwners::PointerFree());
  EXPECT_FLOAT_EQ(gm().timeManager->timer, clock) << "the night clock stands still";
  canvas().SetPanelComingSoon(false);
  Settle();
  EXPECT_EQ(Time::timeScale(), 1.0);
  EXPECT_FALSE(PanelOwners::PointerFree());
  Seconds(1);
  EXPECT_GT(gm().timeManager->timer, clock);
}

// The last request wins, whatever the animation was doing. The reversals and the repeated request
// must neither leave the panel half scaled nor log a second opening, and a repeated close must not
// log a second closing.
TEST_F(PanelsTest, APanelTurnedAroundMidAnimationEndsWhereItWasLastSent) {
  Start();
  canvas().SetPanelSleep(true);
  Frames(3);
  canvas().SetPanelSleep(false);  // closed while opening
  canvas().SetPanelSleep(true);   // and opened again while closing
  canvas().SetPanelSleep(true);   // twice
  Settle();
  EXPECT_TRUE(CanvasManager::IsOpen(canvas().panelSleep));
  // Full scale shows that the opening animation really finished; being open alone would also hold
  // for a panel stuck part of the way.
  EXPECT_EQ(canvas().panelSleep->GetComponent<PanelAnimation>()->panelParent->transform().localScale(), Vec3(1));
  EXPECT_EQ(Time::timeScale(), 0.0);
  EXPECT_EQ(log.Count("Panel open: PanelSleep"), 1);
  canvas().SetPanelSleep(false);
  Frames(3);
  EXPECT_FALSE(Click("ButtonTidur")) << "a closing panel takes no clicks";
  Settle();
  canvas().SetPanelSleep(false);  // closing a closed panel changes nothing
  EXPECT_FALSE(canvas().panelSleep->activeSelf());
  EXPECT_EQ(log.Count("Panel closed: PanelSleep"), 1);
  EXPECT_EQ(Time::timeScale(), 1.0);
  EXPECT_FALSE(gm().nightEnded());
}

// A null panel pointer stands for a panel the scene lacks. Asking to open it brings up the
// coming-soon panel instead, while asking to close it leaves that panel alone, so it has to be
// closed in its own right.
TEST_F(PanelsTest, APanelThatIsNotBuiltShowsTheComingSoonPanel) {
  Start();
  canvas().panelShop = nullptr;
  canvas().SetPanelShop(true);
  EXPECT_TRUE(log.Contains("Panel 'PanelShop' is not built; showing the coming-soon panel"));
  EXPECT_TRUE(CanvasManager::IsOpen(canvas().panelComingSoon));
  canvas().SetPanelShop(false);
  EXPECT_TRUE(CanvasManager::IsOpen(canvas().panelComingSoon));
}

// Walks through the order in which Escape picks its target. Each press closes one layer only:
// coming soon before pause, the question panel before the dialog. With nothing left to close, it
// toggles the pause.
TEST_F(PanelsTest, EscapeClosesTheLatestPanelWithACloseControlElseTogglesThePause) {
  Start();
  Escape();
  EXPECT_TRUE(canvas().isPaused());
  Settle();
  EXPECT_EQ(Time::timeScale(), 0.0);
  ASSERT_TRUE(Click("ButtonPengaturan"));  // coming soon, over the pause panel
  Settle();
  Escape();
  Settle();
  EXPECT_FALSE(CanvasManager::IsOpen(canvas().panelComingSoon));
  EXPECT_TRUE(canvas().isPaused()) << "the pause panel is still there";
  EXPECT_EQ(Time::timeScale(), 0.0);
  Escape();
  Settle();
  EXPECT_FALSE(canvas().isPaused());
  EXPECT_EQ(Time::timeScale(), 1.0);
  EXPECT_TRUE(window->mouseCaptured());
  EXPECT_TRUE(log.Contains("Pointer free"));
  // Searches from the first "Pointer free" onward, so a capture logged at the start of the game
  // does not count. The line above has to hold first: a missing text gives -1, which IndexOf
  // treats as a search from the beginning.
  EXPECT_GT(log.IndexOf("Pointer captured", log.IndexOf("Pointer free")), 0);

  // A panel of the night closes first; the dialog's question panel before the dialog.
  canvas().SetPanelSleep(true);
  Settle();
  Escape();
  Settle();
  EXPECT_FALSE(CanvasManager::IsOpen(canvas().panelSleep));
  EXPECT_FALSE(canvas().isPaused());
  canvas().SetPanelDialog(true);
  Frames(1);
  ASSERT_TRUE(Click("ButtonTanya"));
  Settle();
  Escape();
  Settle();
  EXPECT_FALSE(CanvasManager::IsOpen(canvas().panelQuestion));
  EXPECT_TRUE(CanvasManager::IsOpen(canvas().panelDialog));
  Escape();
  Settle();
  EXPECT_FALSE(CanvasManager::IsOpen(canvas().panelDialog));
  EXPECT_FALSE(canvas().isPaused());
  EXPECT_FALSE(PanelOwners::PointerFree());
}

// No frame runs between a simulated window event and the checks right after it, so the pause, the
// mute and the save must all happen inside the event itself. Work put off to the next frame would
// fail here.
TEST_F(PanelsTest, LosingTheWindowPausesAtOnceSavesTheGameAndSilencesTheSound) {
  Start();
  Seconds(1);
  window->SimulateFocus(false);
  EXPECT_TRUE(canvas().isPaused());
  EXPECT_EQ(Time::timeScale(), 0.0) << "still at once, not after the panel's animation";
  EXPECT_TRUE(Audio::Current().silenced());
  EXPECT_FALSE(window->mouseCaptured());
  EXPECT_NE(SavedGame().find("\"countDay\":1"), std::string::npos) << SavedGame();
  // The clock is read after the pause, then compared three seconds later to show that the night
  // does not go on in the background.
  const float clock = gm().timeManager->timer;
  Seconds(3);
  EXPECT_FLOAT_EQ(gm().timeManager->timer, clock);
  window->SimulateFocus(true);
  EXPECT_FALSE(Audio::Current().silenced());
  EXPECT_TRUE(canvas().isPaused()) << "the player resumes";
  ASSERT_TRUE(Click("ButtonLanjutkan"));
  Settle();
  EXPECT_EQ(Time::timeScale(), 1.0);
  EXPECT_TRUE(window->mouseCaptured());
  // Minimising is tried without a focus change beforehand, so it has to pause the game by itself.
  window->SimulateMinimized(true);
  EXPECT_TRUE(canvas().isPaused());
  EXPECT_EQ(Time::timeScale(), 0.0);
}

// Phones, desktop windows and a 4:3 tablet: a box too big for the screen
// shrinks to fit, its buttons stay a finger wide and clear of each other.
TEST_F(PanelsTest, EveryButtonOfEveryPanelIsAFingerWideAndOnScreenAtEverySize) {
  struct Size {
    int w, h;
  };
  // The smaller of the two screen ratios sets the finger width. At 1280x720 both are 2/3, giving
  // 84 - 0.5 = 83.5 pixels; at 2048x1536 the width decides with 1.067, giving about 133.9. The
  // half pixel leaves room for rounding.
  const Size sizes[] = {{1280, 720}, {1920, 1080}, {2340, 1080}, {2400, 1080}, {1600, 720}, {2048, 1536}};
  for (const Size size : sizes) {
    SCOPED_TRACE(testing::Message() << size.w << "x" << size.h);
    Start(11, size.w, size.h);
    ui->SetScreenSize(Vec2(static_cast<float>(size.w), static_cast<float>(size.h)));
    // 48 dp: 126 px on a 1080-pixel-tall phone, the same share of a screen
    // as big as the 1920x1080 the panels are drawn for.
    const float finger =
        126.0f * std::min(static_cast<float>(size.h) / 1080.0f, static_cast<float>(size.w) / 1920.0f) - 0.5f;
    const Setter opens[] = {&CanvasManager::SetPanelSleep,   &CanvasManager::SetPanelComingSoon,
                            &CanvasManager::SetPanelPause,   &CanvasManager::SetPanelResult,
                            &CanvasManager::SetPanelDialog,  &CanvasManager::SetPanelQuestion,
                            &CanvasManager::SetPanelTakeAction, &CanvasManager::SetPanelShop,
                            &CanvasManager::SetPanelSetting, &CanvasManager::SetPanelAnomaly,
                            &CanvasManager::SetPanelWarning};
    // The night's first visitor brings its few questions.
    ASSERT_TRUE(RunUntil([] { return NpcManager::Instance && NpcManager::Instance->npcCurrent; }, 10));
    // All panels are opened together, so a single pass over the buttons measures every one of
    // them, including those covered by a later panel.
    for (Setter open : opens) (canvas().*open)(true);
    Settle();
    std::vector<Button*> buttons;
    engine->scene().Find("PanelCanvas")->GetComponentsInChildren(buttons);
    struct Placed {
      const PanelAnimation* panel;
      std::string name;
      UiRect r;
    };
    std::vector<Placed> placed;
    for (Button* b : buttons) {
      const auto r = ui->LocateByName(b->object().name());
      // A button that cannot be located is passed over; the minimum count after the loop keeps the
      // test from succeeding with most of them skipped.
      if (!r) continue;
      SCOPED_TRACE(b->object().name());
      EXPECT_GE(r->width, finger);
      EXPECT_GE(r->height, finger);
      EXPECT_GE(r->x, 0);
      EXPECT_GE(r->y, 0);
      EXPECT_LE(r->x + r->width, size.w);
      EXPECT_LE(r->y + r->height, size.h);
      placed.push_back({b->object().GetComponentInParent<PanelAnimation>(), b->object().name(), *r});
    }
    EXPECT_GE(placed.size(), 30u) << "sleep 2, coming soon 1, pause 4, report 1, dialog 3, questions, verdicts 4, "
                                     "shop, settings, the two boards";
    // A name that two panels use is located as its first; only unique ones are compared.
    const auto unique = [&](const std::string& n) {
      return std::count_if(placed.begin(), placed.end(), [&](const Placed& p) { return p.name == n; }) == 1;
    };
    // Starting j after i visits each pair once and never compares a button with itself.
    for (std::size_t i = 0; i < placed.size(); ++i)
      for (std::size_t j = i + 1; j < placed.size(); ++j) {
        const Placed &a = placed[i], &b = placed[j];
        // A panel over another covers it whole.
        if (a.panel != b.panel || !unique(a.name) || !unique(b.name)) continue;
        // The shared length on each axis, negative when there is a gap. Spans 100 to 200 and 180
        // to 300 share min(200, 300) - max(100, 180) = 20. Buttons overlap only if both axes share
        // more than one pixel, so touching edges pass.
        const float across = std::min(a.r.x + a.r.width, b.r.x + b.r.width) - std::max(a.r.x, b.r.x);
        const float down = std::min(a.r.y + a.r.height, b.r.y + b.r.height) - std::max(a.r.y, b.r.y);
        EXPECT_FALSE(across > 1 && down > 1) << a.name << " overlaps " << b.name;
      }
    Script({{1, "locate ButtonTidur"}, {1, "locate NoSuchThing"}});
    Frames(2);
    EXPECT_TRUE(log.Contains("Element ButtonTidur at "));
    EXPECT_TRUE(log.Contains("Element NoSuchThing not found"));
    // The next round's Start() replaces the window before it makes a new engine, so the old engine
    // is torn down here while its window still exists.
    engine.reset();
  }
}
