// Whole visits in the real scene: walking in, waiting, the verdict buttons,
// walking off, the ruqyah door, the pool, and walks that cannot finish.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "VisitFixture.h"
#include "dialog/ButtonTakeAction.h"
#include "dialog/DialogManager.h"
#include "npc/BukaPintuRuqyah.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/SceneObject.h"
#include "platform/nav/NavAgent.h"
#include "platform/render/ColorHSV.h"
#include "platform/render/MeshRenderer.h"
#include "ui/CanvasManager.h"

using namespace jm;
using namespace jm::platform;

namespace {

// Adds the player's side to the visit scene: pressing a verdict button, and waiting until a judged
// visitor is inactive again.
class Visit : public test::VisitFixture {
 protected:
  // Presses a verdict button of the take-action panel as a player would.
  bool Press(const char* button) {
    // The panels are opened for each press, so a test can press at any point of a visit without
    // preparing the screen.
    gm().canvasManager->SetPanelDialog(true);
    gm().canvasManager->SetPanelTakeAction(true);
    Frames(1);  // laid out before it can be clicked
    const bool clicked = ui->ClickByName(button);
    Frames(1);
    return clicked;
  }
  // Runs until the visitor has gone back to the pool.
  bool Hidden(NpcController& npc, double limit = 40) {
    // A pooled visitor is deactivated rather than destroyed, so the reference stays usable after
    // it has gone.
    return RunUntil([&] { return !npc.object().activeInHierarchy(); }, limit);
  }
};

}  // namespace

TEST_F(Visit, AVisitorWalksToTheCounterWaitsAndSaysItsArrivalLine) {
  Start();
  NpcController* npc = NextWaiting();
  ASSERT_NE(npc, nullptr);
  const Vec3 spot = npcs().positionWaiting->transform().position();
  // The distance leaves room for an agent that stops a little short of the exact spot.
  EXPECT_LT(glm::length(npc->transform().position() - spot), 0.4f);
  EXPECT_EQ(npc->object().name(), npc->npcData.npcName);
  EXPECT_TRUE(log.Contains("Arrived: " + npc->npcData.npcName));
  EXPECT_GE(gm().dialogManager->linesPlayed(), 1);
  // The arrival line is played from the visitor's own position, so the shared voice source must
  // have been moved there.
  const auto* voice = gm().dialogManager->audioSource.get();
  EXPECT_LT(glm::length(voice->transform().position() - npc->transform().position()), 0.01f);
}

TEST_F(Visit, VerdictButtonsActOnlyOnAWaitingVisitorAndNeverTwice) {
  Start();
  // The click itself may succeed; what counts is that current() is still null once the press has
  // been handled.
  EXPECT_FALSE(Press("ButtonUsir") && current());  // nobody called yet
  EXPECT_TRUE(log.Contains("Verdict Quit ignored: no visitor is present"));
  ASSERT_TRUE(RunUntil([&] { return current() != nullptr; }, 5));
  // Kept so the test can show later that the visitor who ignored the early verdict is the same one
  // who reaches the counter.
  NpcController& walking = *current();
  ASSERT_EQ(walking.npcData.npcState, NpcState::Start);
  const int money = gm().MoneyPlayer();
  Press("ButtonKuburan");
  EXPECT_TRUE(log.Contains("is not waiting yet (Start)"));
  EXPECT_EQ(walking.npcData.npcState, NpcState::Start);
  EXPECT_EQ(gm().MoneyPlayer(), money);

  NpcController* npc = NextWaiting();
  ASSERT_EQ(npc, &walking);
  // Bookings are compared with this count, so the test doesn't depend on what was logged before.
  const int bookings = log.Count("Booking: ");
  Press("ButtonUsir");
  EXPECT_EQ(npc->npcData.npcState, NpcState::Quit);
  EXPECT_EQ(log.Count("Booking: "), bookings + 1);
  Press("ButtonUsir");  // the same visitor is gone from the counter: nothing more is booked
  EXPECT_EQ(log.Count("Booking: "), bookings + 1);
}

TEST_F(Visit, EachVerdictSendsTheVisitorToItsGoalAndOnlyTheRuqyahRoomScreams) {
  Start();
  Audio& audio = Audio::Current();
  std::vector<std::int16_t> samples(8000, 1000);
  const AudioClip& scream = audio.AddClip(std::make_unique<AudioClip>("test-scream", 8000, 1, std::move(samples)));
  auto& effects = AudioManager::instance->SFXSounds;
  // Old entries of that name go first, leaving the test clip as the only "Screaming" sound; its
  // voices can then be recognised by the clip's pointer.
  std::erase_if(effects, [](const SFX& e) { return e.name == "Screaming"; });
  effects.push_back(SFX{"Screaming", {&scream}, 1});
  auto screams = [&] {
    int n = 0;
    for (const AudioVoice& v : audio.voices()) n += v.clip == &scream;
    return n;
  };
  struct Case {
    const char* button;
    SceneObject* goal;
    int screams;
  };
  // Ruqyah comes last, so its scream cannot still be among the voices when a case that expects
  // none is checked.
  const Case cases[] = {{"ButtonUsir", npcs().positionQuit.get(), 0},
                        {"ButtonKuburan", npcs().positionGrave.get(), 0},
                        {"ButtonRuqyah", npcs().positionRuqyah.get(), 1}};
  BukaPintuRuqyah* door = engine->scene().FindComponent<BukaPintuRuqyah>();
  ASSERT_NE(door, nullptr);
  for (const Case& c : cases) {
    NpcController* npc = NextWaiting();
    ASSERT_NE(npc, nullptr) << c.button;
    Press(c.button);
    bool doorOpened = false;
    Vec3 last = npc->transform().position();
    // The condition also records what is lost by the end: whether the door was ever open, since it
    // is shut again afterwards, and the last position seen while the visitor was still active.
    ASSERT_TRUE(RunUntil([&] {
      doorOpened |= door->isOpened;
      if (!npc->object().activeInHierarchy()) return true;
      last = npc->transform().position();
      return false;
    }, 40)) << c.button;
    EXPECT_LT(glm::length(last - c.goal->transform().position()), 0.6f) << c.button;
    EXPECT_EQ(screams(), c.screams) << c.button;
    EXPECT_EQ(doorOpened, c.screams == 1) << c.button;
    EXPECT_FALSE(door->isOpened) << "the door shuts behind the visitor";
  }
  // Without this, a stuck visitor that was simply moved to its goal would pass the distance check
  // above.
  EXPECT_EQ(log.Count("cannot reach its goal"), 0);
}

TEST_F(Visit, ThePoolReusesAHiddenVisitorOfTheSameGenderOnly) {
  Start();
  NpcSpawner& spawner = *npcs().npcSpawner;
  std::map<NpcController*, NpcGender> genderOf;
  // None of the six is hidden in between, so none is free for reuse and six different visitors
  // must come back.
  for (int i = 0; i < 6; ++i) {
    NpcController* n = spawner.SpawnNpc();
    ASSERT_NE(n, nullptr);
    genderOf[n] = n->npcData.npcGender;
  }
  ASSERT_EQ(genderOf.size(), 6u);
  for (auto& [n, g] : genderOf) n->HideNpc();
  const std::size_t size = spawner.listNpcInHierarchy.size();
  // Hiding each visitor straight away frees it for the next draw, so twenty more calls add no
  // copies.
  for (int i = 0; i < 20; ++i) {
    NpcController* n = spawner.SpawnNpc();
    ASSERT_TRUE(genderOf.contains(n)) << "a free visitor of the drawn gender was there";
    EXPECT_EQ(n->npcData.npcGender, genderOf[n]);
    n->HideNpc();
  }
  EXPECT_EQ(spawner.listNpcInHierarchy.size(), size);

  // With every woman busy, a woman is a new copy of the woman's template.
  for (auto& [n, g] : genderOf)
    if (g == NpcGender::Woman) n->object().SetActive(true);
  NpcController* n = nullptr;
  // The gender is drawn, so this repeats until a woman comes. Men are hidden again at once to stay
  // reusable, which is why the pool may grow by one only.
  for (int i = 0; i < 40 && (!n || n->npcData.npcGender != NpcGender::Woman); ++i) {
    n = spawner.SpawnNpc();
    if (n->npcData.npcGender == NpcGender::Man) n->HideNpc();
  }
  ASSERT_EQ(n->npcData.npcGender, NpcGender::Woman);
  EXPECT_FALSE(genderOf.contains(n));
  EXPECT_EQ(spawner.listNpcInHierarchy.size(), size + 1);
  EXPECT_EQ(spawner.listNpcInHierarchy.back().get(), n);
}

TEST_F(Visit, OnlyOneVisitorComesWhileOneIsOnTheWay) {
  Start();
  npcs().TrySpawnNpc();  // the night's set-up already called one
  EXPECT_TRUE(log.Contains("Cant Spawn: a visitor is already on the way"));
  ASSERT_NE(NextWaiting(), nullptr);
  // Counts over the whole pool, since current() alone would not reveal a second visitor walking
  // about.
  int active = 0;
  for (const auto& ref : npcs().npcSpawner->listNpcInHierarchy) active += ref->object().activeInHierarchy();
  EXPECT_EQ(active, 1);
}

TEST_F(Visit, NoVisitorIsCalledOnceTheNightIsOver) {
  Start();
  ASSERT_NE(NextWaiting(), nullptr);
  // Set before ResetNpc, so a call for the next visitor that follows the reset already finds the
  // night over.
  gm().timeManager->isDayEnd = true;
  npcs().ResetNpc();
  npcs().TrySpawnNpc();
  EXPECT_TRUE(log.Contains("Cant Spawn"));
  // Leaves time for a delayed call to show itself before the counter is checked.
  Seconds(3);
  EXPECT_EQ(current(), nullptr);
}

TEST_F(Visit, AWalkThatCannotFinishIsRecoveredAndTheNightGoesOn) {
  Start();
  // A goal far off the mesh: the visitor goes back to the pool at once.
  npcs().positionQuit->transform().SetPosition({100, 0, 100});
  NpcController* first = NextWaiting();
  ASSERT_NE(first, nullptr);
  Press("ButtonUsir");
  // One second is far less than the limit given to a normal walk, so the visitor must have been
  // given up rather than have walked off.
  EXPECT_TRUE(Hidden(*first, 1));
  EXPECT_TRUE(log.Contains("the goal is off the mesh; back to the pool"));

  // Pushed just off the mesh: put back on it, and the walk goes on.
  ASSERT_TRUE(RunUntil([&] { return current() && current()->object().activeInHierarchy(); }, 5));
  NpcController& second = *current();
  // Lets the visitor get under way, so the push below interrupts a walk in progress.
  Seconds(2);
  second.transform().SetPosition({17.6f, 0, 6});
  ASSERT_NE(NextWaiting(), nullptr);
  EXPECT_TRUE(log.Contains("was off the navigation mesh; put back on it"));
  EXPECT_EQ(current(), &second);

  // Rooted to the spot while walking off: after the stuck bound it is moved to its goal.
  npcs().positionQuit->transform().SetPosition({-3, 0, 14});
  // With no speed the visitor keeps a reachable goal but makes no progress, so the stuck bound has
  // to end the walk; the two extra seconds are margin.
  second.agent->def().speed = 0;
  Press("ButtonKuburan");
  EXPECT_TRUE(Hidden(second, NpcController::kStuckSeconds + 2));
  EXPECT_TRUE(log.Contains("cannot reach its goal (stuck); moved to it"));
  // Visitors are reused, so one left without speed could block the counter on a later visit.
  second.agent->def().speed = 1.6f;
  EXPECT_NE(NextWaiting(), nullptr);
}

TEST_F(Visit, InTheMainMenuVisitorsComeAndGoByThemselvesWithNoMoneyOrNotice) {
  Start();
  npcs().npcSpawner->isMainMenu = true;  // before the first visitor is called
  std::set<NpcController*> left;
  NpcController* seen = nullptr;
  // A visitor counts as left once another has taken its place. The set holds pointers, so a pooled
  // visitor that returns counts once, and reaching three takes three different copies.
  RunUntil([&] {
    NpcController* n = current();
    if (n && n != seen) {
      if (seen) left.insert(seen);
      seen = n;
    }
    return left.size() >= 3;
  }, 90);
  EXPECT_GE(left.size(), 3u);
  EXPECT_EQ(log.Count("Booking: "), 0);
  EXPECT_EQ(log.Count("Notice: Kamu"), 0);
  EXPECT_EQ(log.Count("cannot reach its goal"), 0);
}

TEST_F(Visit, AVisitorThatCannotReachTheCounterMakesWayForTheNext) {
  Start();
  SceneObject& spot = *npcs().positionWaiting;
  const Vec3 counter = spot.transform().position();
  spot.transform().SetPosition({0, 0, 80});  // far off the mesh
  // Long enough for at least two visitors in a row to be called and given up.
  Seconds(3.5);
  EXPECT_GE(log.Count("the goal is off the mesh; back to the pool"), 2) << "each lost visitor is replaced";
  // With the counter back in place, the next visitor must arrive, which shows that the failed
  // walks did not stop the calls.
  spot.transform().SetPosition(counter);
  EXPECT_NE(NextWaiting(), nullptr);
}

// The tints belong to the visitor being called: one judged and walking off in
// view keeps its eyes and skin when the next is called, so its looks never
// tell the type of the next; and a tinted skin is its dressed colour tinted once.
TEST_F(Visit, ADepartingVisitorKeepsItsLooksWhenTheNextIsCalled) {
  Start(33);
  // Finds the skin's variant by its mesh and reads the colour from the variant's shared material,
  // because the visitor's own material may already carry a tint.
  const auto dressedSkin = [&](const NpcController& n) {
    const SkinMeshNpcSetting& looks = npcs().listSkinSetting[n.npcData.npcGender == NpcGender::Man ? 0 : 1];
    for (const auto& variant : looks.ListFor(NpcSkinMesh::Body))
      if (variant && variant->mesh() == n.skinRend->mesh()) return variant->sharedMaterial()->color;
    ADD_FAILURE() << "the skin wears no known variant";
    return Color();
  };
  int hauntedNext = 0, tintedNext = 0;
  NpcController* npc = NextWaiting();
  for (int visit = 0; visit < 12 && npc; ++visit) {
    SCOPED_TRACE(testing::Message() << "visit " << visit << ", " << npc->npcData.npcName);
    // Copied by value before the next visitor is called, so a later change to the materials shows
    // up in the comparison.
    const Color eyes = npc->mataRend->material().color, skin = npc->skinRend->material().color;
    ASSERT_TRUE(Press("ButtonUsir"));
    ASSERT_TRUE(RunUntil([&] { return current() && current() != npc; }, 5));
    NpcController& next = *current();
    ASSERT_TRUE(npc->object().activeInHierarchy()) << "still walking off when the next is called";
    EXPECT_EQ(npc->mataRend->material().color, eyes);
    EXPECT_EQ(npc->skinRend->material().color, skin);

    const NpcType type = next.npcData.npcType;
    const bool haunted = type == NpcType::Ghost || type == NpcType::Possesed;
    hauntedNext += haunted;
    const Color nextSkin = next.skinRend->material().color, base = dressedSkin(next);
    // A different colour means a tint. With a base saturation of 0.4, a Ghost gets 0.4 x 0.25 =
    // 0.1, so green and blue are 0.9; tinting that result again would give 0.025 and 0.975.
    // Possesed halves it to 0.2, giving 0.8.
    if (nextSkin != base) {
      ++tintedNext;
      ASSERT_TRUE(haunted);
      float h, s, v;
      RGBToHSV(base, h, s, v);
      const Color once = HSVToRGB(0, s * (type == NpcType::Ghost ? 0.25f : 0.5f), 1);
      EXPECT_NEAR(nextSkin.g, once.g, 1e-5f) << "tinted once, from the dressed colour";
      EXPECT_NEAR(nextSkin.b, once.b, 1e-5f);
    }
    npc = NextWaiting();
  }
  // A null here means the calls dried up and the loop ended early, so the counts below would cover
  // fewer visits than planned.
  ASSERT_NE(npc, nullptr);
  // These minimums keep the test from passing on a run of plain visitors, where no tint could have
  // leaked.
  EXPECT_GE(hauntedNext, 3) << "the case that gave the next visitor away came up";
  EXPECT_GE(tintedNext, 1) << "and a tint with it";
}
