#pragma once
// A player made of code. It plays the real game through the player's own
// controls (the move stick, the mouse look, the interact, throw and bag keys,
// the interface's buttons) and knows only what a player can see: the texts of
// the interface, the tools' displays, the subtitles, the notices, and where
// things stand in the world. It shops, picks up its tools, questions and
// measures each visitor, judges by the anomaly board, breaks up rituals, puts
// out the pig demon's candle, refills the holy water at the well (and the well
// at the shop), goes to bed before 05:00, reads the night report and starts the
// next day.
#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "BotJudge.h"
#include "platform/core/Math.h"

namespace jm {
class ItemPickUp;
}

namespace jm::bot {

class BotGame;

struct BotOptions {
  Strategy strategy = Strategy::Tools;
  // Random choices (the soak): wander, ask some questions, judge at random now and then.
  bool randomChoices = false;
  std::uint64_t choiceSeed = 1;
  // The hour (on the clock, after midnight) from which no visitor is taken and the bot goes
  // to bed: an hour and a half before the faint, time for a walk back from the graveyard.
  double bedHour = 3.5;
};

// What the bot saw of one night, read off the interface.
struct NightSeen {
  int day = 0;             // from the HUD
  int moneyAtStart = 0;    // from the HUD, as the night starts
  int moneyAtReport = 0;   // from the HUD, under the report
  int right = 0, wrong = 0;   // verdict notices
  int judgedWithBothTools = 0, rightWithBothTools = 0;
  std::vector<std::string> reportLines;  // the six count-up lines, in order
  std::vector<std::string> notices;
  std::vector<std::string> bought;
  bool slept = false;      // the night ended by the sleep panel's button
  bool fainted = false;
  int events = 0, eventsStopped = 0;  // from the notices: started, and broken up or sent away
  int pigs = 0, pigsSentAway = 0;     // of them the pig demon's
};

class BotPlayer {
 public:
  BotPlayer(BotGame& game, const BotOptions& options);

  // Called after every frame the bot runs (the soak's invariants).
  std::function<void()> onFrame;

  // Plays from the start of a night to the next night's start (the report's
  // button pressed and the new day shown). False when the game stalled.
  bool PlayNight(NightSeen& seen);
  std::uint64_t frames() const;
  const std::string& failure() const { return failure_; }

 private:
  // ---- hands
  void Frame(int n = 1);
  void Tap(const char* action);
  void Move(float forward);
  bool Click(const std::string& name);
  bool TurnTo(const platform::Vec3& target, int maxFrames = 40);
  bool WalkTo(const platform::Vec3& target, float tolerance = 0.3f, double seconds = 40);
  void SelectSlot(int slot);  // 1..3
  // ---- eyes
  platform::Vec3 Feet() const;
  platform::Vec3 Eye() const;
  std::string Crosshair() const;
  bool InteractShown() const;
  int Money() const;
  double Clock() const;  // hours, from the HUD; 24+ after midnight
  bool PanelOpen(const char* name) const;
  platform::Vec3 Place(const char* name) const;
  ItemPickUp* LyingItem(const std::string& name) const;
  bool Holding(const std::string& name) const;
  bool InBag(const std::string& name) const;
  std::optional<Reading> ReadHeldDisplay();
  // Water left and room, as the bottle's own display and the well's label show them.
  std::optional<std::pair<int, int>> BottleWater() const;
  std::optional<std::pair<int, int>> WellWater() const;
  void WatchNotices();
  // ---- errands
  bool StartOfNight(NightSeen& seen);
  void Shop(NightSeen& seen);
  bool PickUp(const std::string& name, int slot);
  bool GoToCounter();
  void GoOutside();
  void GoInside();
  bool AwaitVisitor();
  void Visit(NightSeen& seen);
  std::optional<Reading> Measure(int slot);
  void AskQuestions(Clues& clues);
  bool Judge(NpcAction verdict, NightSeen& seen, bool bothTools);
  void Wander();
  void WatchGiftAd();
  void HandleEvents(NightSeen& seen);
  void BreakRitual();
  void DouseCandle();
  std::optional<platform::Vec3> Drawn(const char* event, const char* part = nullptr) const;
  bool PigTooClose() const;
  bool NoticeSince(std::size_t from, const char* text) const;
  void Push(const platform::Vec3& direction, float amount);
  std::vector<platform::Vec3> PlacesRound(
      const platform::Vec3& centre, float radius,
      const std::function<bool(const platform::Vec3&, const std::vector<platform::Vec3>&)>& keep) const;
  float Clearance(const std::vector<platform::Vec3>& way, const platform::Vec3& p) const;
  std::optional<platform::Vec3> SprayPlace(const platform::Vec3& candle, int skip) const;
  bool Spray(const platform::Vec3& candle, std::size_t from);
  void ThrowAwayHeld();
  void RefillBottle();
  void StackAnother(const char* name);
  void PutAtHand();
  void KeepAtHand(const char* name);
  bool Sleep(NightSeen& seen);
  bool ReadReport(NightSeen& seen);
  bool Owns(const std::string& name) const;
  int StonesOwned() const;
  bool EventPending() const;
  bool Stall(const std::string& what);

  BotGame& game_;
  BotOptions options_;
  std::mt19937_64 choices_;
  std::string lastNotice_;
  std::vector<std::string> notices_;  // seen since the last look
  std::vector<std::string> owned_;    // what the bot bought or found lying on the shelf
  std::string failure_;
  bool hasThermometer_ = false, hasPulse_ = false;
  bool routing_ = false;  // walking the back way now
  bool toBed_ = false;    // on the way to bed: no errand stops that walk
  bool wary_ = false;     // on the pig errand: a walk stops when the pig comes near
};

}  // namespace jm::bot
