// Judging a verdict against the visitor's true type: who is right, what is
// paid or charged, and what the notice says.
#include <gtest/gtest.h>

#include <set>

#include "npc/NpcController.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "shift/CoreManager.h"
#include "shift/GameManager.h"
#include "support/LogCapture.h"

using namespace jm;
using namespace jm::platform;

namespace {

// The small scene a verdict needs: the two managers and one visitor that is never walked anywhere.
// Equal pitch bounds fix its voice pitch at 1.
struct VerdictRig {
  VerdictRig() {
    Random::Shared().Seed(17);
    Scene& s = engine.scene();
    s.BeginBatch();
    gm = &s.CreateObject("GameManager").AddComponent<GameManager>();
    s.CreateObject("CoreManager").AddComponent<CoreManager>();
    npc = &s.CreateObject("Visitor").AddComponent<NpcController>();
    npc->npcData.minPicth = npc->npcData.maxPicth = 1;
    s.EndBatch();
    // The day feeds the amounts: on day 4 it adds 4 x 1000 to a payment and 4 x 500 to a
    // compensation.
    gm->day = 4;
  }
  // A fresh visit of the given type, waiting at the counter, then the verdict.
  void Judge(NpcType type, NpcAction action, NpcGender gender = NpcGender::Man) {
    // SetUp has to come first, since the type and state written next replace what it leaves. The
    // state must be Waiting or PlayerGuess would not book the verdict.
    npc->SetUp(gender, false);
    npc->npcData.npcType = type;
    npc->npcData.npcState = NpcState::Waiting;
    npc->PlayerGuess(action);
  }

  // Declared before the engine, so it is destroyed after it and outlives whatever the engine does
  // while shutting down.
  test::LogCapture log;
  Engine engine;
  GameManager* gm;
  NpcController* npc;
};

}  // namespace

TEST(Verdict, RightAndWrongFollowTheTrueTypeAndTheNoticeNamesIt) {
  struct Case {
    NpcType type;
    NpcAction action;
    NpcGender gender;
    const char* notice;
  };
  // Each notice stops at the sign before the amount, because the amount itself is drawn.
  const Case cases[] = {
      {NpcType::Normal, NpcAction::Quit, NpcGender::Man, "Notice: Kamu Benar!, Dia Pria Normal +Rp"},
      {NpcType::Normal, NpcAction::Grave, NpcGender::Woman, "Notice: Kamu Salah!, Dia Wanita Normal -Rp"},
      {NpcType::Possesed, NpcAction::Ruqyah, NpcGender::Man, "Notice: Kamu Benar!, Dia Pria Kesurupan +Rp"},
      {NpcType::Possesed, NpcAction::Quit, NpcGender::Woman, "Notice: Kamu Salah!, Dia Wanita Kesurupan -Rp"},
      {NpcType::Suspicius, NpcAction::Grave, NpcGender::Man, "Notice: Kamu Benar!, Dia Pria Mencurigakan +Rp"},
      {NpcType::Suspicius, NpcAction::Ruqyah, NpcGender::Man, "Notice: Kamu Salah!, Dia Pria Mencurigakan -Rp"},
      {NpcType::Ghost, NpcAction::Grave, NpcGender::Woman, "Notice: Kamu Benar!, Dia Wanita Hantu +Rp"},
      {NpcType::Ghost, NpcAction::Ruqyah, NpcGender::Woman, "Notice: Kamu Salah!, Dia Wanita Hantu -Rp"},
  };
  VerdictRig rig;
  for (const Case& c : cases) {
    // Enough money that a compensation is charged in full, and cleared results, so the sums below
    // belong to this case alone.
    rig.gm->SetMoneyPlayer(1000000);
    rig.gm->resultData.ResetData();
    rig.Judge(c.type, c.action, c.gender);
    const bool right = std::string(c.notice).find("Benar") != std::string::npos;
    EXPECT_EQ(rig.gm->MoneyPlayer() > 1000000, right) << c.notice;
    EXPECT_EQ(rig.gm->resultData.visitorIncome > 0, right) << c.notice;
    EXPECT_EQ(rig.gm->resultData.feeCost > 0, !right) << c.notice;
    // The log is not cleared between cases, but the eight notices all differ, so an earlier case
    // cannot satisfy a later one.
    EXPECT_TRUE(rig.log.Contains(c.notice)) << c.notice;
    EXPECT_EQ(rig.npc->npcData.npcState, NpcState::Quit);
  }
}

TEST(Verdict, PaymentAndCompensationGrowWithTheDayInStepsOfAHundred) {
  VerdictRig rig;
  rig.npc->amountPaymentInK = 50;
  rig.npc->amountCompensationInK = 20;
  std::set<int> pays, costs;
  // Both ends of each range are expected exactly, so 400 rounds must hit them; the rig's fixed
  // seed makes that repeatable.
  for (int i = 0; i < 400; ++i) {
    rig.gm->SetMoneyPlayer(1000000);
    rig.Judge(NpcType::Normal, NpcAction::Quit);
    pays.insert(rig.gm->MoneyPlayer() - 1000000);
    // Put back to the same sum, so the difference measures the compensation without the payment
    // just made.
    rig.gm->SetMoneyPlayer(1000000);
    rig.Judge(NpcType::Normal, NpcAction::Ruqyah);
    costs.insert(1000000 - rig.gm->MoneyPlayer());
  }
  EXPECT_EQ(*pays.begin(), 9000);  // 50..99 hundreds + 4 days x 1000
  EXPECT_EQ(*pays.rbegin(), 13900);
  EXPECT_EQ(*costs.begin(), 4000);  // 20..39 hundreds + 4 days x 500
  EXPECT_EQ(*costs.rbegin(), 5900);
  for (int v : pays) EXPECT_EQ(v % 100, 0);
  for (int v : costs) EXPECT_EQ(v % 100, 0);
}

TEST(Verdict, AWrongVerdictNeverTakesTheMoneyBelowZeroButBooksTheWholeCompensation) {
  VerdictRig rig;
  rig.gm->SetMoneyPlayer(1000);
  rig.Judge(NpcType::Ghost, NpcAction::Quit);
  EXPECT_EQ(rig.gm->MoneyPlayer(), 0);
  // Only the purse stops at zero: with 1000 in hand, the books still show at least 4000.
  EXPECT_GE(rig.gm->resultData.feeCost, 4000);
}

TEST(Verdict, AVisitorIsJudgedOnceAndOnlyWhileWaiting) {
  VerdictRig rig;
  rig.gm->SetMoneyPlayer(50000);
  rig.npc->SetUp(NpcGender::Man, false);
  rig.npc->npcData.npcState = NpcState::Start;
  rig.npc->PlayerGuess(NpcAction::Quit);
  EXPECT_EQ(rig.log.Count("Booking: "), 0);
  rig.npc->npcData.npcState = NpcState::Waiting;
  rig.npc->PlayerGuess(NpcAction::Quit);
  rig.npc->PlayerGuess(NpcAction::Grave);
  // The first verdict has already moved the visitor out of Waiting, so neither the second guess
  // nor NpcEnd books again, and the first guess stays on record.
  rig.npc->NpcEnd();
  EXPECT_EQ(rig.log.Count("Booking: "), 1);
  EXPECT_EQ(rig.npc->playerGuessNpc, NpcAction::Quit);
}
