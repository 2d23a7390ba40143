// The normal bounds the gameplay scene reads from its data decide what the
// thermometer and the pulse meter call "Normal": they must never mislead.
#include <gtest/gtest.h>

#include "NightFixture.h"
#include "npc/NpcData.h"
#include "platform/core/Random.h"
#include "shift/GameData.h"

using namespace jm;

namespace {

// Takes the bounds from the loaded scene, so a change to the game's data is tested along with the
// code that reads it.
class GameDataTest : public test::NightFixture {};

}  // namespace

TEST_F(GameDataTest, EveryOrdinaryVisitorReadsNormalAndEveryPossessedOrGhostOneDoesNot) {
  Start();
  const GameData& bounds = *gm().gameData;
  // Seeding after Start gives the same 1000 visitors on each run, whatever was drawn while the
  // scene loaded.
  platform::Random::Shared().Seed(20261226);
  const NpcType types[] = {NpcType::Normal, NpcType::Suspicius, NpcType::Possesed, NpcType::Ghost};
  NpcData d;
  int normalTemperatureOfPossessed = 0;
  for (int i = 0; i < 1000; ++i) {
    // The upper limit has to be exclusive: index 4 would lie past the end of the four types.
    const NpcType type = types[platform::Random::Shared().Range(0, 4)];
    d.SetUpNpc(type, i % 2 ? NpcGender::Man : NpcGender::Woman);
    const bool temperatureNormal = bounds.IsNormalTemperature(d.npcTemperature);
    const bool pulseNormal = bounds.IsNormalPulse(d.npcPulse);
    if (type == NpcType::Normal || type == NpcType::Suspicius) {
      EXPECT_TRUE(temperatureNormal && pulseNormal)
          << ToString(type) << " visitor " << i << ": " << d.npcTemperature << " deg, " << d.npcPulse << " bpm";
    } else {
      // One normal reading is allowed here, as long as the other gives the visitor away.
      EXPECT_FALSE(temperatureNormal && pulseNormal)
          << ToString(type) << " visitor " << i << ": " << d.npcTemperature << " deg, " << d.npcPulse << " bpm";
      // The bool adds 0 or 1, so this counts the possessed and ghost visitors whose temperature
      // alone looks normal.
      normalTemperatureOfPossessed += temperatureNormal;
    }
  }
  // Only a possessed visitor drawn at exactly a bound could read a normal temperature.
  EXPECT_LE(normalTemperatureOfPossessed, 2);
}

TEST_F(GameDataTest, TheBoundsEndPointsAreNormalAndTheirNeighboursAreNot) {
  Start();
  const GameData& bounds = *gm().gameData;
  struct Temperature {
    float degrees;
    bool normal;
  };
  // 34.95 and 38.05 lie a twentieth of a degree outside the range, close enough to catch a
  // comparison that rounds or allows slack.
  const Temperature temperatures[] = {{35.0f, true},   {38.0f, true},   {36.5f, true},  {34.95f, false},
                                      {38.05f, false}, {30.0f, false},  {43.0f, false}, {0.0f, false},
                                      {60.0f, false}};
  for (const Temperature& c : temperatures)
    EXPECT_EQ(bounds.IsNormalTemperature(c.degrees), c.normal) << c.degrees << " deg";
  struct Pulse {
    int bpm;
    bool normal;
  };
  // The pulse is a whole number, so the edges are neighbours: 59 is out and 60 is in, 99 is in and
  // 100 is out.
  const Pulse pulses[] = {{60, true},   {99, true},   {75, true},   {59, false}, {100, false},
                          {40, false},  {119, false}, {120, false}, {0, false}};
  for (const Pulse& c : pulses) EXPECT_EQ(bounds.IsNormalPulse(c.bpm), c.normal) << c.bpm << " bpm";
}
