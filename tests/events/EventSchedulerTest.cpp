// Whole evenings of the real "Gameplay" scene, headless, from saved games of
// several days and several seeds: what the scheduler arms, what fires and what
// the player is told.
#include <set>
#include <string>

#include "events/EventBabiNgepet.h"
#include "events/EventManager.h"
#include "events/EventPesugihan.h"
#include "shift/TimeManager.h"
#include "support/GameplayFixture.h"

namespace jm::test {
namespace {

constexpr const char* kRitualNotice = "Notice: <color=red>Ada Ritual Pesugihan Di Kuburan, Ayo Lempari Batu!!!</color>";
constexpr const char* kBabiNotice = "Notice: <color=red>Ada babi ngepet, cepat cari dan padamkan lilinnya!!!</color>";

enum class Fired { Nothing, Ritual, Babi };

// What one run observed. The armed fields are a snapshot taken after the first frame; firedAt
// stays at -1 when no event was seen to fire.
struct Evening {
  bool armed = false;
  int hour = 0, minute = 0;
  Fired fired = Fired::Nothing;
  float firedAt = -1;  // the clock, in hours
};

class EventScheduler : public GameplayFixture {
 protected:
  EventScheduler() : GameplayFixture("events") {}

  // Writes the save that the next engine loads, so it must run after the store is reset and before
  // the scene is loaded. A failed ASSERT leaves only this function, not the calling test.
  static void SaveDay(int day) {
    auto& store = platform::PrefsStore::Shared();
    store.SetString("SaveGame", "{\"countDay\":" + std::to_string(day) +
                                    ",\"playerMoney\":40000,\"amountWater\":20,\"listIdItemOwned\":[\"Senter\"]}");
    store.SetInt("IsNewPlayer", 1);
    ASSERT_TRUE(store.Save());
  }

  // Runs the evening of `day` until the clock passes 00:05, with a clock ten
  // times quicker than the designer's (the scheduler only hears its steps).
  Evening Run(int day, std::uint64_t seed) {
    engine.reset();
    platform::PrefsStore::ResetShared();
    SaveDay(day);
    NewEngine(seed);
    EXPECT_TRUE(LoadGameplay());
    TimeManager& clock = *gm().timeManager;
    clock.timeStep = 0.05f;
    EventManager& events = *gm().eventManager;
    Evening e;
    Frames(1);
    e.armed = events.isEventArmed;
    e.hour = events.hourEvent;
    e.minute = events.minuteEvent;
    bool pastMidnight = false;
    // The timer wraps at midnight, so a value below 1 marks the new day. The flag has to come
    // first in the test: an evening value such as 20.0 already exceeds 0.09, which is 5.4 minutes
    // past midnight. The cap of 3600 frames keeps a stopped clock from hanging the run.
    for (int i = 0; i < 60 * 60 && !(pastMidnight && clock.timer >= 0.09f); ++i) {
      Frames(1);
      pastMidnight = pastMidnight || clock.timer < 1;
      // Once a kind is recorded, later frames leave it and its time alone.
      if (e.fired != Fired::Nothing || !events.hasTriggeredEvent) continue;
      e.firedAt = clock.timer;
      // The event is identified by which one is active on this frame, with the pig tested first.
      e.fired = events.eventBabi->isActive ? Fired::Babi : events.eventPesugihan->isActive ? Fired::Ritual : Fired::Nothing;
    }
    EXPECT_TRUE(pastMidnight);
    return e;
  }
};

TEST_F(EventScheduler, NothingIsArmedOrFiresOnTheFirstTwoNightsNotEvenAtMidnight) {
  for (int day : {1, 2}) {
    for (std::uint64_t seed : {1u, 2u, 3u}) {
      SCOPED_TRACE(testing::Message() << "day " << day << ", seed " << seed);
      const Evening e = Run(day, seed);
      EXPECT_FALSE(e.armed);
      EXPECT_EQ(e.fired, Fired::Nothing);
      EXPECT_FALSE(gm().eventManager->hasTriggeredEvent);
    }
  }
  EXPECT_FALSE(log.Contains("Night event fires"));
  EXPECT_FALSE(log.Contains(kRitualNotice));
  EXPECT_FALSE(log.Contains(kBabiNotice));
}

TEST_F(EventScheduler, FromDayThreeTheArmedMinuteOfTheEveningFiresTheRitualUntilDaySixThenEither) {
  struct Case {
    int day;
    bool babiPossible;
    std::uint64_t seeds;
  };
  // Days 6 and 10 get more seeds because both kinds must turn up among them.
  const Case cases[] = {{3, false, 3}, {5, false, 3}, {6, true, 6}, {10, true, 6}};
  for (const Case& c : cases) {
    std::set<Fired> seen;
    for (std::uint64_t seed = 1; seed <= c.seeds; ++seed) {
      SCOPED_TRACE(testing::Message() << "day " << c.day << ", seed " << seed);
      const Evening e = Run(c.day, seed);
      ASSERT_TRUE(e.armed);
      EXPECT_GE(e.hour, 20);
      EXPECT_LE(e.hour, 23);
      EXPECT_GE(e.minute, 0);
      EXPECT_LE(e.minute, 59);
      ASSERT_NE(e.fired, Fired::Nothing) << "armed for " << e.hour << ":" << e.minute;
      // The armed minute, seen on the step that reaches it.
      EXPECT_NEAR(e.firedAt, static_cast<float>(e.hour) + static_cast<float>(e.minute) / 60.0f, 1.5f / 60.0f);
      EXPECT_TRUE(log.Contains(e.fired == Fired::Ritual ? kRitualNotice : kBabiNotice));
      seen.insert(e.fired);
    }
    // The whole set is compared, so a kind that never came up fails as surely as one that should
    // not have.
    if (c.babiPossible) EXPECT_EQ(seen, (std::set<Fired>{Fired::Ritual, Fired::Babi})) << "day " << c.day;
    else EXPECT_EQ(seen, std::set<Fired>{Fired::Ritual}) << "day " << c.day;
  }
}

}  // namespace
}  // namespace jm::test
