// The end of a night through its panels: the bed's panel, the report's six
// count-ups over the day transition, and the next day, each exactly once.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/SceneObject.h"
#include "platform/ui/Text.h"
#include "shift/TimeManager.h"
#include "ui/PanelDayTransition.h"
#include "ui/PanelResult.h"
#include "ui/PanelsFixture.h"

using namespace jm;
using namespace jm::platform;

namespace {

class NightEndTest : public test::PanelsFixture {
 protected:
  PanelResult& report() { return *canvas().panelResult->GetComponent<PanelResult>(); }
  // Takes a pointer to member, so the table of expected texts can name each line of the report and
  // read it through one loop.
  std::string Line(Ref<Text> PanelResult::*line) { return (report().*line)->text; }
  // Position among the parent's children, used to compare drawing order: a later sibling draws
  // over an earlier one. The object must have a parent.
  int IndexIn(SceneObject& o) {
    const auto& siblings = o.parent()->children();
    for (std::size_t i = 0; i < siblings.size(); ++i)
      if (siblings[i].get() == &o) return static_cast<int>(i);
    return -1;
  }
};

}  // namespace

// The total is visitor income plus bonus, less rent and fee: 30000 + 4000 - 60000 - 10000 =
// -36000. The expense of 25000 has its own line but stays out of the sum; counting it again would
// give -61000.
TEST_F(NightEndTest, TheReportCountsUpToTheTalliesAndRentAboveTheDayTransition) {
  Start();
  gm().feeRent = 50000;
  gm().modifierFeeRent = 10000;  // day 1: a rent of 60000
  // The first argument picks the report line: for income 1 is the visitors and 2 the bonus, for
  // cost 1 is the expense and 2 the fee.
  gm().AddIncome(1, 30000);
  gm().AddIncome(2, 4000);
  gm().AddCost(2, 10000);
  gm().AddCost(1, 25000);
  canvas().SetPanelSleep(true);
  Settle();
  ASSERT_TRUE(Click("ButtonTidur"));
  Frames(1);
  EXPECT_FALSE(CanvasManager::IsOpen(canvas().panelSleep)) << "the bed's panel goes with the night";
  EXPECT_EQ(report().textDay->text, "Hari Ke : 1");
  Seconds(0.5);
  // Half a second in, the rent must lie strictly between its start and its end while the total
  // still reads zero, which shows that the lines do not all count together.
  const std::string counting = Line(&PanelResult::textCostRent);
  EXPECT_NE(counting, "Sewa: Rp0");
  EXPECT_NE(counting, "Sewa: Rp-60.000") << "the first line is still counting";
  EXPECT_EQ(Line(&PanelResult::textTotalMoney), "Total Pendapatan: Rp0");
  EXPECT_FALSE(report().counted());
  Seconds(6);
  EXPECT_TRUE(report().counted());
  const std::pair<Ref<Text> PanelResult::*, const char*> lines[] = {
      {&PanelResult::textCostRent, "Sewa: Rp-60.000"},
      {&PanelResult::textCostExpense, "Pengeluaran: Rp-25.000"},
      {&PanelResult::textCostFee, "Denda: Rp-10.000"},
      {&PanelResult::textIncomeVisitor, "Pengunjung: Rp30.000"},
      {&PanelResult::textIncomeBonus, "Bonus: Rp4.000"},
      {&PanelResult::textTotalMoney, "Total Pendapatan: Rp-36.000"},  // the expenses are not in it
  };
  for (const auto& [line, want] : lines) EXPECT_EQ(Line(line), want);
  SceneObject& transition = canvas().panelDayTransition->object();
  ASSERT_TRUE(transition.activeInHierarchy());
  EXPECT_GT(IndexIn(*canvas().panelResult), IndexIn(transition)) << "the report draws over the transition";
  EXPECT_TRUE(PanelOwners::PointerFree()) << "the report's button takes the pointer";
}

// Repeats each step by button and by direct call, since GoSleep(), PlayerPingsan() and NextDay()
// can be reached without the panel whose closing blocks a second click.
TEST_F(NightEndTest, SleepAndTheNextDayHappenOnceHoweverOftenTheirButtonsArePressed) {
  Start();
  // Read before going to bed and compared twice: after the late faint, and in the log line that
  // opens day 2.
  const int money = gm().MoneyPlayer();
  canvas().SetPanelSleep(true);
  Frames(2);  // mid-animation
  ASSERT_TRUE(Click("ButtonTidur"));
  EXPECT_FALSE(Click("ButtonTidur")) << "the closing panel takes no second tap";
  gm().GoSleep();
  Escape();  // during the day transition
  EXPECT_FALSE(canvas().isPaused());
  Seconds(10.5);  // past where a scheduled faint would come
  gm().PlayerPingsan();  // a faint after sleeping
  EXPECT_EQ(log.Count("Night of day 1 ends"), 1);
  EXPECT_EQ(gm().MoneyPlayer(), money) << "no faint fee after going to bed";
  Escape();  // during the report
  EXPECT_FALSE(canvas().isPaused());
  EXPECT_EQ(Time::timeScale(), 1.0);
  ASSERT_TRUE(Click("ButtonLanjut"));
  EXPECT_FALSE(Click("ButtonLanjut")) << "the report is closing";
  gm().NextDay();
  EXPECT_EQ(gm().day, 2);
  // The count covers the whole log, so a second start of day 2 with this same amount would make it
  // 2 and fail.
  EXPECT_EQ(log.Count("Night of day 2 begins with money " + std::to_string(money)), 1);
  EXPECT_NE(SavedGame().find("\"countDay\":2"), std::string::npos) << "each new day is saved at once";
  // Lets the closing report and the transition run out before checking that both objects are off,
  // the pointer is captured again and the day has not moved on once more.
  Seconds(2.2);
  EXPECT_EQ(canvas().panelDayTransition->textDay->text, "Hari Ke : 2");
  EXPECT_FALSE(canvas().panelDayTransition->object().activeSelf());
  EXPECT_FALSE(canvas().panelResult->activeSelf());
  EXPECT_FALSE(PanelOwners::PointerFree());
  EXPECT_EQ(Time::timeScale(), 1.0);
  EXPECT_FALSE(gm().timeManager->isDayEnd);
  EXPECT_EQ(gm().day, 2) << "no day skipped";
}
