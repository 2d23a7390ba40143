// Two whole nights of the headless "Gameplay" scene at 1/60 s. Each visitor that
// waits is questioned and judged through the real buttons of the dialog, by
// the rule a player with the tools would use; the log and the money must tell
// the same story.
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <string>

#include "VisitFixture.h"
#include "dialog/DialogChoiceButton.h"
#include "dialog/DialogManager.h"
#include "platform/core/SceneObject.h"
#include "ui/CanvasManager.h"

using namespace jm;
using namespace jm::platform;

namespace {

// Reads the visitor as the thermometer and pulse meter would.
const char* VerdictButton(const NpcData& d) {
  if (d.npcPulse == 0 || d.npcTemperature < 30 || d.npcTemperature > 43) return "ButtonKuburan";
  if (d.npcPulse >= 100 || d.npcPulse < 60 || d.npcTemperature > 38 || d.npcTemperature < 35) return "ButtonRuqyah";
  return "ButtonUsir";
}

bool RightVerdict(NpcType type, const std::string& button) {
  switch (type) {
    case NpcType::Normal: return button == "ButtonUsir";
    case NpcType::Possesed: return button == "ButtonRuqyah";
    default: return button == "ButtonKuburan";
  }
}

struct Judged {
  NpcController* npc;
  std::string notice;  // what the player must be told
  double judgedAt;
  bool hidden = false;
};

class NightVisits : public test::VisitFixture {
 protected:
  // The first shown question of the visitor's dialog.
  std::string FirstQuestion() {
    for (const auto& ref : gm().dialogManager->listButtonChoice)
      if (ref && ref->object().activeSelf()) return ref->object().name();
    return {};
  }

  // Questions and judges the waiting visitor through the dialog's buttons.
  Judged Judge(NpcController& npc) {
    CanvasManager& canvas = *gm().canvasManager;
    canvas.SetPanelDialog(true);  // the player's interaction opens it
    Frames(1);
    EXPECT_TRUE(ui->ClickByName("ButtonTanya"));
    Frames(1);
    const int lines = gm().dialogManager->linesPlayed();
    EXPECT_TRUE(ui->ClickByName(FirstQuestion()));
    EXPECT_EQ(gm().dialogManager->linesPlayed(), lines + 1) << "the question plays its answer";
    Frames(30);
    EXPECT_TRUE(ui->ClickByName("ButtonPutuskan"));
    Frames(1);
    const std::string button = VerdictButton(npc.npcData);
    const bool right = RightVerdict(npc.npcData.npcType, button);
    const std::string who = npc.npcData.GetNpcTypeString();
    EXPECT_TRUE(ui->ClickByName(button));
    Judged j{&npc, std::string("Notice: ") + (right ? "Kamu Benar!, Dia " : "Kamu Salah!, Dia ") + who,
             Time::time()};
    EXPECT_FALSE(CanvasManager::IsOpen(canvas.panelDialog)) << "the dialog closes with the verdict";
    return j;
  }

  // Plays the night until the clock ends it; returns every visitor judged.
  std::vector<Judged> PlayNight() {
    std::vector<Judged> judged;
    while (!gm().timeManager->isDayEnd && Time::time() < 2000) {
      Frames(1);
      for (Judged& j : judged)
        if (!j.hidden && !j.npc->object().activeInHierarchy()) {
          j.hidden = true;
          EXPECT_LT(Time::time() - j.judgedAt, 30.0) << "a judged visitor reaches its goal in bounded time";
        }
      if (CurrentWaiting() && !current()->judged()) judged.push_back(Judge(*current()));
    }
    Seconds(40);  // those still walking off reach their goals
    for (Judged& j : judged) EXPECT_TRUE(j.hidden || !j.npc->object().activeInHierarchy());
    return judged;
  }

  // Sum of the booking lines logged from line `from` on, by kind.
  std::map<std::string, long> Bookings(int from) {
    std::map<std::string, long> sum;
    const std::regex line(R"(Booking: (income|cost) index (\d) amount (\d+) money)");
    for (std::size_t i = static_cast<std::size_t>(from); i < log.lines.size(); ++i) {
      std::smatch m;
      if (std::regex_search(log.lines[i], m, line)) sum[m[1].str() + m[2].str()] += std::stol(m[3].str());
    }
    return sum;
  }
};

}  // namespace

TEST_F(NightVisits, EveryVisitorOfTwoNightsIsJudgedBookedAndReturnsToThePool) {
  Start(2026);
  for (int night = 1; night <= 2; ++night) {
    const int firstLine = static_cast<int>(log.lines.size());
    const int moneyBefore = gm().MoneyPlayer();
    const std::vector<Judged> judged = PlayNight();
    ASSERT_GE(judged.size(), 12u) << "a night brings a steady stream of visitors";

    // The log has each arrival, and each verdict notice names the true type.
    EXPECT_GE(log.Count("Arrived: "), static_cast<int>(judged.size()));
    int from = firstLine;
    for (const Judged& j : judged) {
      const int at = log.IndexOf(j.notice, from);
      EXPECT_GE(at, 0) << j.notice;
      from = std::max(from, at);
    }
    EXPECT_EQ(log.Count("cannot reach its goal"), 0);

    // The tallies and the money add up to the bookings exactly.
    auto booked = Bookings(firstLine);
    const ResultData& r = gm().resultData;
    EXPECT_EQ(r.visitorIncome, booked["income1"]);
    EXPECT_EQ(r.feeCost, booked["cost2"]);
    EXPECT_EQ(r.bonusIncome, booked["income2"]);
    EXPECT_EQ(r.expenseCost, booked["cost1"]);
    const long expected = moneyBefore + booked["income1"] + booked["income2"] - booked["cost1"] - booked["cost2"];
    EXPECT_EQ(gm().MoneyPlayer(), std::max(0L, expected));

    // Every visitor is back in the pool; the pool stays small.
    for (const auto& ref : npcs().npcSpawner->listNpcInHierarchy)
      EXPECT_FALSE(ref->object().activeInHierarchy() && ref->judged());
    EXPECT_LE(npcs().npcSpawner->listNpcInHierarchy.size(), 8u);
    gm().NextDay();  // the report's button
    Frames(1);
  }
}
