/*
 * Compares two accounts of one game: the log, whose lines a sink hands to OnLine, and the live
 * objects, which Check reads. OnLine keeps the expected money and the night's tallies; Check holds
 * them against GameManager, then looks at visitors, panels and the time scale. The counters of
 * frames and game seconds rely on one Check per frame run. Broken rules go through Fail, which
 * adds the frame number.
 */
#include "BotInvariants.h"

#include <algorithm>
#include <climits>
#include <regex>

#include "npc/NpcController.h"
#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"
#include "scenes/AdBackgroundPanel.h"
#include "scenes/FullScreenAdSession.h"
#include "shift/GameManager.h"
#include "ui/PanelAnimation.h"

namespace jm::bot {

using namespace jm::platform;

BotInvariants::BotInvariants() {
  // The sink captures this, so the destructor has to remove it before the object goes.
  sink_ = Log::AddSink([this](LogLevel, std::string_view line) { OnLine(line); });
}

BotInvariants::~BotInvariants() { Log::RemoveSink(sink_); }

void BotInvariants::Fail(const std::string& what) {
  const std::string kind = what.substr(0, what.find(':'));
  // The kind is the text before the first colon, so all "money" failures share one count. The
  // first three are kept; later ones are only counted.
  if (++failureKinds_[kind] > 3) return;
  failures_.push_back("frame " + std::to_string(Time::frameCount()) + ": " + what);
}

// The booking lines move the money; a night's first line says what it starts with.
void BotInvariants::OnLine(std::string_view line) {
  static const std::regex booking(R"(Booking: (income|cost) index (\d+) amount (-?\d+) money (-?\d+))");
  static const std::regex night(R"(Night of day (\d+) begins with money (-?\d+))");
  std::cmatch m;
  if (std::regex_search(line.begin(), line.end(), m, night)) {
    const std::int64_t money = std::stoll(m[2]);
    if (expected_ >= 0 && money != expected_)
      Fail("money: the night begins with " + std::to_string(money) + ", the bookings say " + std::to_string(expected_));
    expected_ = money;
    night_ = {};
    return;
  }
  if (!std::regex_search(line.begin(), line.end(), m, booking)) return;
  ++bookings_;
  const bool income = m[1] == "income";
  const int index = std::stoi(m[2]);
  const std::int64_t amount = std::stoll(m[3]), money = std::stoll(m[4]);
  // Before the first night line there is no known balance, so a booking is counted and tallied but
  // its money is not checked.
  if (expected_ >= 0) {
    // Money stops at 0 and at the largest 32-bit value: with 100 held, a cost of 150 must leave 0,
    // not -50.
    const std::int64_t want = std::clamp<std::int64_t>(expected_ + (income ? amount : -amount), 0, INT32_MAX);
    if (money != want)
      Fail("money: a booking of " + std::to_string(amount) + " left " + std::to_string(money) + ", not " +
           std::to_string(want));
    // Taking over the logged money even after a mismatch keeps one wrong booking from failing all
    // that follow.
    expected_ = money;
  }
  // The tallies add the full amount, even where the clamp above cut the change in money. An index
  // other than 1 or 2 moves the money but enters no tally.
  if (index == 1) (income ? night_.visitor : night_.expense) += amount;
  if (index == 2) (income ? night_.bonus : night_.fee) += amount;
}

void BotInvariants::Check() {
  ++frames_;
  CheckMoney();
  CheckVisitors();
  CheckPanels();
  CheckTime();
}

void BotInvariants::CheckMoney() {
  const GameManager* gm = GameManager::Instance;
  if (!gm || !gm->HasGame()) return;
  if (gm->MoneyPlayer() < 0) Fail("money: negative " + std::to_string(gm->MoneyPlayer()));
  if (expected_ >= 0 && gm->MoneyPlayer() != expected_)
    Fail("money: " + std::to_string(gm->MoneyPlayer()) + " held, the bookings say " + std::to_string(expected_));
  const ResultData& r = gm->resultData;
  if (expected_ >= 0 && (r.visitorIncome != night_.visitor || r.bonusIncome != night_.bonus ||
                         r.expenseCost != night_.expense || r.feeCost != night_.fee))
    Fail("tallies: " + std::to_string(r.visitorIncome) + "/" + std::to_string(r.bonusIncome) + "/" +
         std::to_string(r.expenseCost) + "/" + std::to_string(r.feeCost) + " against the night's bookings " +
         std::to_string(night_.visitor) + "/" + std::to_string(night_.bonus) + "/" + std::to_string(night_.expense) +
         "/" + std::to_string(night_.fee));
}

void BotInvariants::CheckVisitors() {
  if (!Engine::HasCurrent()) return;
  std::vector<NpcController*> visitors;
  Engine::Current().scene().FindComponents(visitors);
  int current = 0;
  const double dt = Time::deltaTime();
  for (NpcController* v : visitors) {
    const int state = static_cast<int>(v->npcData.npcState);
    // A judged visitor no longer counts, so the next one may arrive while it is still walking out.
    if (!v->isMainMenu && !v->judged() && v->npcData.npcState != NpcState::Quit) ++current;
    // A new entry starts at state 0 with 0 seconds. The time grows by game time, so a frozen game
    // adds nothing, and the test below is true only on the frame that crosses 90 seconds, which
    // gives one report per stay.
    auto& [was, seconds] = visitorState_[v];
    if (was != state) was = state, seconds = 0;
    else seconds += dt;
    // Waiting lasts as long as the player takes; walking in and out is bounded.
    if (v->npcData.npcState != NpcState::Waiting && seconds > kVisitorBoundSeconds && seconds - dt <= kVisitorBoundSeconds)
      Fail("visitor: " + v->object().name() + " stuck in state " + std::to_string(state));
  }
  if (current > 1) Fail("visitor: " + std::to_string(current) + " current at once");
  // Entries are keyed by address, so those of vanished visitors are dropped before a new one at
  // the same address could inherit their time.
  std::erase_if(visitorState_, [&](const auto& e) {
    return std::find(visitors.begin(), visitors.end(), static_cast<const NpcController*>(e.first)) == visitors.end();
  });
}

void BotInvariants::CheckPanels() {
  if (!Engine::HasCurrent()) return;
  std::vector<PanelAnimation*> panels;
  Engine::Current().scene().FindComponents(panels, true);
  Engine::Current().persistentScene().FindComponents(panels, true);
  for (PanelAnimation* p : panels) {
    const auto state = p->state();
    int& moving = panelMoving_[p];
    moving = state == PanelAnimation::State::Opening || state == PanelAnimation::State::Closing ? moving + 1 : 0;
    // Equality reports a stuck panel once. Going straight from opening to closing does not reset
    // the count, but 15 frames of each make 30, still under the bound of 45.
    if (moving == kPanelBoundFrames) Fail("panel: " + p->object().name() + " half open");
    const Image* background = p->panelContent.get();
    if (state == PanelAnimation::State::Closed && p->object().activeInHierarchy() && background &&
        background->color.a > 0.01f)
      Fail("panel: " + p->object().name() + " shows while closed");
    if (state == PanelAnimation::State::Open && !p->object().activeSelf())
      Fail("panel: " + p->object().name() + " open while hidden");
  }
  std::erase_if(panelMoving_, [&](const auto& e) {
    return std::find(panels.begin(), panels.end(), static_cast<const PanelAnimation*>(e.first)) == panels.end();
  });
}

void BotInvariants::CheckTime() {
  const bool adRunning = FullScreenAdSession::AnyRunning();
  // The dimmed background belongs to a full-screen ad that loads or plays.
  const AdBackgroundPanel* background = AdBackgroundPanel::instance;
  // Counts frames in a row, so a background that outlasts its ad by one or two frames passes; the
  // third is reported, once.
  adBackgroundAlone_ = background && background->isOpen() && !adRunning ? adBackgroundAlone_ + 1 : 0;
  if (adBackgroundAlone_ == 3) Fail("ads: the ad background is open with no ad");
  if (Time::timeScale() != 0 || adRunning || !Engine::HasCurrent()) return;
  std::vector<PanelAnimation*> panels;
  Engine::Current().scene().FindComponents(panels);
  Engine::Current().persistentScene().FindComponents(panels);
  // A panel still opening or closing also accounts for the stopped time. Unlike the counters
  // above, this check fails again on each frame, and only the limit in Fail keeps the list short.
  const bool frozenByPanel = std::any_of(panels.begin(), panels.end(), [](const PanelAnimation* p) {
    return p->freezeTime && p->state() != PanelAnimation::State::Closed;
  });
  if (!frozenByPanel) Fail("time: the time scale is 0 with no freezing panel or full-screen ad open");
}

}  // namespace jm::bot
