#include "content/EventContent.h"

#include "content/DataAsset.h"

namespace jm {

std::vector<EventData> ReadEventData(const DataAsset& data) {
  std::vector<EventData> list;
  for (const DataAsset& record : data.Sections("listEventData")) {
    EventData& e = list.emplace_back();
    record.Read("title", e.title);
    record.Read("description", e.description);
    record.Read("reward", e.reward);
    record.Read("penalty", e.penalty);
  }
  return list;
}

std::vector<EventData> LoadEventData() { return ReadEventData(DataAsset::Load("events.json")); }

}  // namespace jm
