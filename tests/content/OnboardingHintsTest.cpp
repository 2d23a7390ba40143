// The first night teaches itself: a scripted first night in the real scene
// (real player, tools, visitor and clock) meets each moment once and sees its
// hint then; the next night, after a restart, meets them all again and sees none.
#include "content/HouseFixtures.h"
#include "content/OnboardingHints.h"
#include "events/EventManager.h"
#include "items/ItemTemperature.h"
#include "items/ItemsFixture.h"
#include "platform/store/TextFile.h"
#include "platform/ui/LayoutRect.h"
#include "platform/ui/Text.h"
#include "shift/TimeManager.h"
#include "ui/CanvasManager.h"

namespace jm::test {
namespace {

using namespace jm::platform;

class FirstNightHints : public ItemsFixture {
 protected:
  OnboardingHints& hints() { return *engine->scene().FindComponent<OnboardingHints>(); }
  bool BoxShown() { return hints().box && hints().box->activeSelf(); }
  // Waits for the hint `id` to come up (true), then for it to go.
  bool Await(const std::string& id) {
    const bool up = RunUntil([&] { return hints().showing() == id && BoxShown(); }, 9);
    EXPECT_TRUE(!up || FitsItsBox()) << id << ": " << hints().text->text;
    RunUntil([&] { return !BoxShown(); }, OnboardingHints::kShowSeconds + 1);
    return up;
  }
  // The words of the hint shown stay inside its box.
  bool FitsItsBox() {
    const Text& t = *hints().text;
    const UiRect room = t.object().GetComponent<LayoutRect>()->rect();
    return t.LayoutIn({room.width, room.height}).size().y <= room.height + 0.5f;
  }
  // No hint comes up within a few seconds.
  bool Quiet() { return !RunUntil([&] { return BoxShown(); }, 3); }

  // Each moment of a first night, in the order a player meets them; `check`
  // runs after each with the hint id that moment teaches.
  void PlayNight(const std::function<void(const char*)>& check) {
    check("papan");  // the board is pointed out as the night starts
    NpcController& npc = FaceWaitingVisitor();
    check("pengunjung");
    Interact();  // talk to the visitor
    ASSERT_TRUE(gm().canvasManager->panelDialog->activeSelf());
    check("pertanyaan");
    gm().canvasManager->SetPanelDialog(false);
    Frames(20);
    auto& thermo = One<ItemTemperature>("Termometer");
    Clear(thermo, kRoom);
    PickUp(thermo);
    ASSERT_EQ(player->holdItem.get(), &thermo);
    check("alat");
    FaceWaitingVisitor();
    Interact();  // raise it at the visitor
    check("bacaan");
    Interact();
    Frames(40);
    ASSERT_EQ(NpcManager::Instance->npcCurrent.get(), &npc);
    gm().SetNpcAction(NpcAction::Quit);
    check("vonis");
    gm().eventManager->ShowPesugihanAnomaly();
    check("kejadian");
    gm().eventManager->StopAllEvent();
    gm().timeManager->timer = 2.99f;  // a step before 03:00, the first warning
    check("peringatan");
    PlacePlayer(HouseFixtures::kBed + Vec3(-1.3f, 0, 0.2f));
    LookAt(HouseFixtures::kBed + Vec3(0, 0.45f, 0));
    check("kasur");
  }
};

TEST_F(FirstNightHints, EachHintShowsOnceAtItsMomentAndNeverOnTheSecondNight) {
  Start();
  std::vector<std::string> seen;
  PlayNight([&](const char* id) {
    EXPECT_TRUE(Await(id)) << id << " did not come up at its moment";
    seen.push_back(id);
    if (std::string(id) == "vonis") {
      const std::string& text = hints().text->text;
      EXPECT_TRUE(text.find("Rp") != std::string::npos) << "it says what the verdict paid: " << text;
    }
  });
  for (const std::string& id : seen) EXPECT_EQ(log.Count("Hint: " + id), 1) << id;
  EXPECT_EQ(log.Count("Hint: "), static_cast<int>(seen.size())) << "no hint came twice or out of its moment";

  // The next night, after a restart: every moment again, no hint.
  engine.reset();
  PrefsStore::ResetShared();
  startDay = 2;
  const int before = log.Count("Hint: ");
  Start();
  PlayNight([&](const char* id) { EXPECT_TRUE(Quiet()) << id << " showed again"; });
  EXPECT_EQ(log.Count("Hint: "), before);
}

TEST_F(FirstNightHints, AnOpenPanelHoldsTheHintHiddenUntilItCloses) {
  Start();
  ASSERT_TRUE(RunUntil([&] { return hints().showing() == "papan" && BoxShown(); }, 9));
  gm().canvasManager->SetPanelShop(true);
  Frames(5);
  EXPECT_FALSE(BoxShown()) << "the hint would cover the shop's title";
  Seconds(OnboardingHints::kShowSeconds + 1);
  EXPECT_FALSE(BoxShown());
  gm().canvasManager->SetPanelShop(false);
  EXPECT_TRUE(RunUntil([&] { return BoxShown(); }, 2)) << "the hint comes back when the panel closes";
  EXPECT_EQ(hints().showing(), "papan") << "the time behind the panel did not count";
}

TEST_F(FirstNightHints, TheSettingsSwitchTurnsThemAllOff) {
  ASSERT_TRUE(TextFile::WriteAtomic(dir.path() / "settings.json", "{\"hints\": false}\n"));
  Start();
  PlayNight([&](const char* id) { EXPECT_TRUE(Quiet()) << id << " showed with hints off"; });
  EXPECT_EQ(log.Count("Hint: "), 0);
  EXPECT_FALSE(hints().WasShown("papan")) << "a hint switched off is not spent: it can still teach later";
}

}  // namespace
}  // namespace jm::test
