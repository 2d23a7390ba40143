/*
 * Reads event records two ways, from the shipped data and from small inline JSON, and checks both
 * the values and the messages logged on the way. Each test creates its LogCapture before the read,
 * so that messages from the read itself are caught.
 */
#include <gtest/gtest.h>

#include "content/DataAsset.h"
#include "content/EventContent.h"
#include "shift/EventData.h"
#include "support/LogCapture.h"

using namespace jm;

TEST(EventData, TheShippedFileHoldsTheRitualThenThePigDemonWithMoneyOnBothSides) {
  test::LogCapture log;
  const std::vector<EventData> list = LoadEventData();
  // Stops the test here on a wrong count, since the indexing below is unchecked.
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[EventData::kPesugihan].title, "Ritual Pesugihan");
  EXPECT_EQ(list[EventData::kBabi].title, "Babi Ngepet");
  for (const EventData& e : list) {
    EXPECT_FALSE(e.description.empty());
    EXPECT_GT(e.reward, 0);
    EXPECT_GT(e.penalty, 0);
  }
  EXPECT_EQ(log.Count("Data file"), 0);
}

TEST(EventData, ABadFieldKeepsItsDefaultAndAShortListReadsAsAnEmptyRecord) {
  test::LogCapture log;
  const std::vector<EventData> list = ReadEventData(DataAsset::FromText(
      "data/e.json", R"({"listEventData": [{"title": "A", "description": "d", "reward": "lots", "penalty": 5}]})"));
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].title, "A");
  EXPECT_EQ(list[0].reward, 0);
  EXPECT_EQ(list[0].penalty, 5);
  EXPECT_TRUE(log.Contains("'listEventData[0].reward' has the wrong type"));
  // kBabi is index 1 and the list holds only index 0, so the lookup falls past the end.
  const EventData& missing = EventData::At(list, EventData::kBabi);
  EXPECT_EQ(missing.reward, 0);
  EXPECT_EQ(missing.penalty, 0);
  EXPECT_TRUE(log.Contains("Event record 1 is missing (1 loaded)"));
  EXPECT_TRUE(ReadEventData(DataAsset::FromText("data/none.json", "{}")).empty());
}
