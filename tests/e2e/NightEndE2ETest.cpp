// A whole night's end played through scripted input only, in the game's own
// headless services: walk to the counter, question and judge visitors by
// clicking the dialog, go to bed, read the report, start day 2. And the faint
// at 05:00 with no input at all, which must also lead to day 2.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>
#include <utility>

#include "content/Scenes.h"
#include "content/VisitLayout.h"
#include "dialog/DialogChoiceButton.h"
#include "dialog/DialogManager.h"
#include "npc/NpcController.h"
#include "npc/NpcManager.h"
#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/SceneRegistry.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/nav/Navigation.h"
#include "platform/physics/Physics.h"
#include "platform/store/DataFolder.h"
#include "platform/store/PrefsStore.h"
#include "platform/store/TextFile.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiService.h"
#include "shift/GameManager.h"
#include "shift/Helper.h"
#include "shift/TimeManager.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "ui/CanvasManager.h"
#include "ui/PanelDayTransition.h"
#include "ui/PanelResult.h"

namespace jm::test {
namespace {

using namespace jm::platform;

// Each test boots the Gameplay scene in its own engine and data folder, and the helpers move time
// on by running frames by hand. A check therefore sees the state left by the last frame run.
class NightEndE2E : public ::testing::Test {
 protected:
  NightEndE2E() {
    DataFolder::Set(dir.path());
    PrefsStore::ResetShared();
    RegisterScenes(registry);
    EngineConfig cfg;
    cfg.seed = 21;
    engine = std::make_unique<Engine>(cfg);
    input = &engine->AddService<Input>();
    engine->AddService<Physics>();
    engine->AddService<Navigation>(true, VisitNavSettings());
    AudioConfig audio;
    audio.backend = AudioBackendKind::Headless;
    engine->AddService<Audio>(audio);
    engine->AddService<UiService>(*engine);
    engine->SetSceneRegistry(&registry);
    EXPECT_TRUE(engine->LoadScene("Gameplay"));
    engine->RunFrame();
  }
  ~NightEndE2E() override {
    engine.reset();
    PrefsStore::ResetShared();
  }

  GameManager& gm() { return *GameManager::Instance; }
  CanvasManager& canvas() { return *gm().canvasManager; }
  // Null unless a visitor stands waiting with no verdict yet; without the judged() test the second
  // round could pick up the visitor it has just judged.
  NpcController* Waiting() {
    NpcController* v = NpcManager::Instance ? NpcManager::Instance->npcCurrent.get() : nullptr;
    return v && v->npcData.npcState == NpcState::Waiting && !v->judged() ? v : nullptr;
  }
  // Plays a script whose frames count from now, up to its last command and one frame more.
  void Play(const std::string& text) {
    // Frame numbers in the text are the engine's own frame count; nothing is shifted here, so Do
    // and From add the current count beforehand.
    std::string error;
    auto parsed = ScriptedInput::Parse(text, "night", [&](std::string_view n) { return input->FindAction(n); }, error);
    ASSERT_TRUE(parsed) << error;
    // Read before the script is moved away. With the count at 100 and the last command at 104, the
    // loop below stops at 105; an empty script runs one frame.
    const std::uint64_t end = parsed->commands().empty() ? Time::frameCount() : parsed->commands().back().frame;
    input->SetScript(std::move(*parsed));
    while (Time::frameCount() <= end) engine->RunFrame();
  }
  void Do(std::initializer_list<std::pair<int, std::string>> lines) {
    std::string text;
    std::uint64_t at = Time::frameCount();
    // Each number is the wait after the command before it: from frame 500, waits of 20, 1 and 1
    // give frames 520, 521 and 522.
    for (const auto& [after, command] : lines) text += std::to_string(at += after) + " " + command + "\n";
    Play(text);
  }
  bool RunUntil(const std::function<bool()>& done, int frames) {
    // The condition is tested before each frame and once more after the last, so one that already
    // holds costs no frame and one met by the final frame still counts.
    for (int i = 0; i < frames && !done(); ++i) engine->RunFrame();
    return done();
  }
  std::string FirstQuestion() {
    // Takes the first active question button in the list, since a click finds its target by name;
    // the result is empty if none is active.
    for (const auto& ref : gm().dialogManager->listButtonChoice)
      if (ref && ref->object().activeInHierarchy()) return ref->object().name();
    return {};
  }
  std::string SavedGame() {
    PrefsStore::ResetShared();
    return PrefsStore::Shared().GetString("SaveGame");
  }
  // The report's lines once counted, against the night's tallies and rent.
  void ExpectReport(const ResultData& night, std::int32_t rent) {
    PanelResult& report = *canvas().panelResult->GetComponent<PanelResult>();
    ASSERT_TRUE(RunUntil([&] { return report.counted(); }, 8 * 60)) << "the six count-ups end";
    auto money = [](std::int32_t v) { return ": Rp" + Helper::TurnToIDRValue(v); };
    EXPECT_EQ(report.textDay->text, "Hari Ke : 1");
    EXPECT_EQ(report.textCostRent->text, "Sewa" + money(-rent));
    EXPECT_EQ(report.textCostExpense->text, "Pengeluaran" + money(-night.expenseCost));
    EXPECT_EQ(report.textCostFee->text, "Denda" + money(-night.feeCost));
    EXPECT_EQ(report.textIncomeVisitor->text, "Pengunjung" + money(night.visitorIncome));
    EXPECT_EQ(report.textIncomeBonus->text, "Bonus" + money(night.bonusIncome));
    // Expenses have a line of their own but are left out of the total: income 100, bonus 20, rent
    // 30, fee 10 and expenses 15 give 80.
    EXPECT_EQ(report.textTotalMoney->text,
              "Total Pendapatan" + money(night.visitorIncome + night.bonusIncome - rent - night.feeCost));
  }
  // Leaves the report by its button and checks the new day as the player and the saved game see it.
  void ExpectDayTwo(std::int32_t moneyAtEnd) {
    Do({{1, "click ButtonLanjut"}, {1, "click ButtonLanjut"}});  // a double tap
    // RunUntil tests first, so this relies on the click having shown the transition panel before
    // Do returns; were it still hidden, the wait would end at once.
    ASSERT_TRUE(RunUntil([&] { return !canvas().panelDayTransition->object().activeSelf(); }, 4 * 60));
    EXPECT_EQ(canvas().panelDayTransition->textDay->text, "Hari Ke : 2");
    EXPECT_EQ(gm().day, 2);
    EXPECT_EQ(canvas().textDay->text, "Hari: 2");
    EXPECT_EQ(log.Count("Night of day 2 begins with money " + std::to_string(moneyAtEnd)), 1);
    EXPECT_EQ(log.Count("Night of day 3"), 0) << "no day skipped";
    EXPECT_NE(SavedGame().find("\"countDay\":2"), std::string::npos) << SavedGame();
    EXPECT_FALSE(gm().timeManager->isDayEnd) << "the second night runs";
  }

  TempDir dir{"night-end"};
  LogCapture log;
  SceneRegistry registry;
  std::unique_ptr<Engine> engine;
  Input* input = nullptr;
};

// The bed's route runs by the counter: its walk there, and from there on to the bed.
struct BedRoute {
  std::string toCounter, toBed;
};
// Lines up to the split keep their frames; later ones are counted from it. With the split at 353,
// a command at 353 stays in the first part and one at 360 moves to the second as frame 7.
BedRoute SplitBedRoute(const std::string& text, std::uint64_t atCounter) {
  BedRoute r;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    if (line.empty() || line[0] == '#') continue;
    const std::uint64_t frame = std::stoull(line);
    const std::string rest = line.substr(line.find(' ') + 1);
    if (frame <= atCounter) r.toCounter += line + "\n";
    else r.toBed += std::to_string(frame - atCounter) + " " + rest + "\n";
  }
  return r;
}
// Frames in `text` count from 1 = the next frame.
std::string From(std::uint64_t now, const std::string& text) {
  // At frame 5000, "7 axis Move 0 1" becomes "5007 axis Move 0 1". No line is skipped, so each
  // needs a number and a space, as SplitBedRoute leaves them.
  std::istringstream lines(text);
  std::string out;
  for (std::string line; std::getline(lines, line);)
    out += std::to_string(now + std::stoull(line)) + line.substr(line.find(' ')) + "\n";
  return out;
}

TEST_F(NightEndE2E, JudgingTwoVisitorsByClicksThenSleepingEndsTheNightAndStartsDayTwo) {
  const auto route = TextFile::Read(std::string(JM_SOURCE_DIR) + "/tests/e2e/player_route_bed.txt");
  ASSERT_TRUE(route);
  // The split frame belongs to the recorded walk in the route file; if that file changes, this
  // number has to change with it.
  const BedRoute bed = SplitBedRoute(*route, 353);
  Play(bed.toCounter);
  for (int visitor = 0; visitor < 2; ++visitor) {
    SCOPED_TRACE(visitor);
    ASSERT_TRUE(RunUntil([&] { return Waiting() != nullptr; }, 40 * 60));
    Do({{2, "press Interact"}, {2, "release Interact"}});
    ASSERT_TRUE(CanvasManager::IsOpen(canvas().panelDialog)) << "facing the visitor, interacting opens the dialog";
    const int lines = gm().dialogManager->linesPlayed();
    Do({{20, "click ButtonTanya"}});
    // FirstQuestion runs while the argument is built, before Do runs any frame, so the click on
    // ButtonTanya has to be played by a Do of its own.
    Do({{20, "click " + FirstQuestion()}});
    EXPECT_EQ(gm().dialogManager->linesPlayed(), lines + 1) << "the question plays its answer";
    EXPECT_FALSE(CanvasManager::IsOpen(canvas().panelQuestion)) << "a question asked closes the questions";
    Do({{60, "click ButtonPutuskan"}, {20, "click ButtonUsir"}});
    Do({{20, "click ButtonUsir"}});  // a second tap on the closing panel
    EXPECT_FALSE(CanvasManager::IsOpen(canvas().panelDialog)) << "the verdict closes the dialog";
  }
  EXPECT_EQ(log.Count("Notice: Kamu "), 2) << "two verdicts, each booked once";
  EXPECT_EQ(log.Count("Scripted click: no active, interactable element named 'ButtonUsir'"), 2)
      << "the second taps found a closing panel";
  // The shorter text also matches the two misses above, so a total of two means no other click up
  // to here missed its button.
  EXPECT_EQ(log.Count("Scripted click: no active"), 2);

  // To bed before 05:00; interacting with it opens the sleep panel.
  ASSERT_GE(gm().timeManager->timer, 20.0f);
  // The waits for visitors take no fixed number of frames, so the rest of the route is placed
  // relative to now.
  Play(From(Time::frameCount(), bed.toBed));
  ASSERT_TRUE(RunUntil([&] { return CanvasManager::IsOpen(canvas().panelSleep); }, 60));
  EXPECT_TRUE(log.Contains("Panel open: PanelSleep"));
  // Copied before the sleep click ends the night, so the report is held against figures taken
  // beforehand.
  const ResultData night = gm().resultData;
  const std::int32_t rent = gm().feeRent + gm().day * gm().modifierFeeRent;
  const std::int32_t money = gm().MoneyPlayer();
  Do({{20, "click ButtonTidur"}, {1, "press Pause"}, {1, "release Pause"}});
  EXPECT_FALSE(canvas().isPaused()) << "Escape does nothing at the night's end";
  ExpectReport(night, rent);
  EXPECT_EQ(gm().MoneyPlayer(), money) << "the rent is shown, not taken";
  ExpectDayTwo(money);
}

TEST_F(NightEndE2E, WithNoInputTheFaintAtFiveEndsTheNightAndTheReportLeadsToDayTwo) {
  ASSERT_TRUE(RunUntil([&] { return gm().nightEnded(); }, 300 * 60));
  EXPECT_EQ(gm().resultData.feeCost, GameManager::kFaintFee);
  // Taken after the night's end, unlike in the sleep test, because the faint itself adds the fee.
  const ResultData night = gm().resultData;
  const std::int32_t rent = gm().GetFeeRent();
  ExpectReport(night, rent);
  ExpectDayTwo(gm().MoneyPlayer());
}

}  // namespace
}  // namespace jm::test
