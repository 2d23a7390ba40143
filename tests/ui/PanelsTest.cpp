// Panels of the gameplay scene: who holds the pointer and the time, Escape,
// and the once-only end of a night, driven by clicks and scripted keys.
#include <gtest/gtest.h>

#include "platform/core/SceneObject.h"
#include "shift/TimeManager.h"
#include "ui/PanelsFixture.h"

using namespace jm;
using namespace jm::platform;

namespace {

using Setter = void (CanvasManager::*)(bool);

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

TEST_F(PanelsTest, ClosingOneFrozenPanelLeavesTimeStillWhileAnotherIsOpen) {
  Start();
  canvas().SetPanelSleep(true);
  canvas().SetPanelComingSoon(true);  // two panels in one frame
  Settle();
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

TEST_F(PanelsTest, APanelTurnedAroundMidAnimationEndsWhereItWasLastSent) {
  Start();
  canvas().SetPanelSleep(true);
  Frames(3);
  canvas().SetPanelSleep(false);  // closed while opening
  canvas().SetPanelSleep(true);   // and opened again while closing
  canvas().SetPanelSleep(true);   // twice
  Settle();
  EXPECT_TRUE(CanvasManager::IsOpen(canvas().panelSleep));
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

TEST_F(PanelsTest, APanelThatIsNotBuiltShowsTheComingSoonPanel) {
  Start();
  canvas().panelShop = nullptr;
  canvas().SetPanelShop(true);
  EXPECT_TRUE(log.Contains("Panel 'PanelShop' is not built; showing the coming-soon panel"));
  EXPECT_TRUE(CanvasManager::IsOpen(canvas().panelComingSoon));
  canvas().SetPanelShop(false);
  EXPECT_TRUE(CanvasManager::IsOpen(canvas().panelComingSoon));
}
