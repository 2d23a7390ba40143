/*
 * Checks the visitor record without an engine or scene: its label, its reset, and the pitch,
 * traits and name that a set-up draws. Cases fill an NpcData through its public fields or SetUpNpc
 * and read the fields back. The pitch and name cases seed the shared Random first, so their draws
 * repeat from run to run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "npc/NpcData.h"
#include "platform/core/Random.h"

using jm::NpcData;
using jm::NpcGender;
using jm::NpcState;
using jm::NpcType;

TEST(NpcData, TypeStringNamesGenderAndTrueType) {
  struct Case {
    NpcGender gender;
    NpcType type;
    const char* expected;
  };
  // The last two rows fix the fallbacks: a gender that is not Man reads as "Wanita", and an
  // unknown type adds nothing, which leaves "Pria " with its trailing space.
  const Case cases[] = {
      {NpcGender::Man, NpcType::Possesed, "Pria Kesurupan"},
      {NpcGender::Woman, NpcType::Ghost, "Wanita Hantu"},
      {NpcGender::Man, NpcType::Suspicius, "Pria Mencurigakan"},
      {NpcGender::Woman, NpcType::Normal, "Wanita Normal"},
      {static_cast<NpcGender>(5), NpcType::Normal, "Wanita Normal"},
      {NpcGender::Man, static_cast<NpcType>(9), "Pria "},
  };
  for (const Case& c : cases) {
    NpcData d;
    d.npcGender = c.gender;
    d.npcType = c.type;
    EXPECT_EQ(d.GetNpcTypeString(), c.expected);
  }
}

TEST(NpcData, ResetClearsTheVisitButKeepsGenderAndPitch) {
  NpcData d;
  d.minPicth = d.maxPicth = 1.2f;
  d.SetUpNpc(NpcType::Ghost, NpcGender::Woman);
  // Moved off Start by hand, so the Start expected below has to come from ResetData.
  d.npcState = NpcState::Quit;
  d.ResetData();
  EXPECT_EQ(d.npcName, "");
  EXPECT_EQ(d.npcType, NpcType::Normal);
  EXPECT_EQ(d.npcState, NpcState::Start);
  EXPECT_EQ(d.npcPulse, 0);
  EXPECT_EQ(d.npcTemperature, 0);
  EXPECT_EQ(d.npcGender, NpcGender::Woman);
  EXPECT_FLOAT_EQ(d.npcPitch, 1.2f);
}

TEST(NpcData, PitchComesFromTheBoundsAndEqualBoundsFixIt) {
  jm::platform::Random::Shared().Seed(3);
  NpcData d;
  d.SetUpNpc(NpcType::Normal, NpcGender::Man);
  EXPECT_EQ(d.npcPitch, 0.0f);  // bounds left at 0
  d.minPicth = d.maxPicth = 1;
  d.SetUpNpc(NpcType::Normal, NpcGender::Man);
  EXPECT_EQ(d.npcPitch, 1.0f);
  d.minPicth = 0.8f;
  d.maxPicth = 1.2f;
  for (int i = 0; i < 200; ++i) {
    d.SetUpNpc(NpcType::Normal, NpcGender::Man);
    EXPECT_GE(d.npcPitch, 0.8f);
    EXPECT_LE(d.npcPitch, 1.2f);
  }
}

TEST(NpcData, AnUnknownTypeKeepsThePreviousTraits) {
  NpcData d;
  d.SetUpNpc(NpcType::Ghost, NpcGender::Man);
  // Traits are drawn, so the test compares with saved values rather than fixed numbers.
  const int pulse = d.npcPulse;
  const float temp = d.npcTemperature;
  d.SetUpNpc(static_cast<NpcType>(7), NpcGender::Man);
  EXPECT_EQ(d.npcPulse, pulse);
  EXPECT_EQ(d.npcTemperature, temp);
}

TEST(NpcData, NamesComeFromTheGendersOwnListsOfFiftyDistinctNames) {
  const auto& men = NpcData::DefaultManNames();
  const auto& women = NpcData::DefaultWomanNames();
  ASSERT_EQ(men.size(), 50u);
  ASSERT_EQ(women.size(), 50u);
  // The set drops duplicates, so it reaches 100 only if no name repeats within a list or across
  // the two.
  std::set<std::string> all(men.begin(), men.end());
  all.insert(women.begin(), women.end());
  EXPECT_EQ(all.size(), 100u);
  EXPECT_EQ(men.front(), "Asep Londok");
  EXPECT_EQ(women.back(), "Umi Tepung");

  jm::platform::Random::Shared().Seed(11);
  std::set<std::string> seenMen, seenWomen;
  NpcData d;
  // An even draw gives each of the 50 names about 40 turns in 2000, so a name that never shows up
  // means the draw cannot reach it.
  for (int i = 0; i < 2000; ++i) {
    d.SetUpNpc(NpcType::Normal, NpcGender::Man);
    ASSERT_NE(std::find(men.begin(), men.end(), d.npcName), men.end());
    seenMen.insert(d.npcName);
    d.SetUpNpc(NpcType::Normal, NpcGender::Woman);
    ASSERT_NE(std::find(women.begin(), women.end(), d.npcName), women.end());
    seenWomen.insert(d.npcName);
  }
  EXPECT_EQ(seenMen.size(), 50u);
  EXPECT_EQ(seenWomen.size(), 50u);
}
