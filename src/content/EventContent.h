#pragma once
// The night events' authored content: their records and tuning from
// data/events.json, the ritual figure kneeling with its candles, incense and
// bar, the pig demon with its candle, the smoke, and the lightning sky.
#include <vector>

#include "shift/EventData.h"

namespace jm::platform {
class Scene;
class SceneObject;
}  // namespace jm::platform

namespace jm {

class DataAsset;
class EventManager;

// The "listEventData" records of data/events.json, in file order. A record with a
// bad field keeps that field's default and is logged; a missing file gives none.
std::vector<EventData> LoadEventData();
std::vector<EventData> ReadEventData(const DataAsset& data);

// Builds the two events (hidden until they start) and the lightning sky, and
// hands them to `events`. `player` is what the pig walks at.
void BuildEvents(platform::Scene& scene, EventManager& events, platform::SceneObject& player);

}  // namespace jm
