#pragma once
// The night events' authored content: their records and tuning from
// data/events.json, and (built into the gameplay scene) the ritual figure, the
// pig demon with its candle, the smoke and the lightning sky.
#include <vector>

#include "events/EventData.h"

namespace jm {

class DataAsset;

// The "listEventData" records of data/events.json, in file order. A record with a
// bad field keeps that field's default and is logged; a missing file gives none.
std::vector<EventData> LoadEventData();
std::vector<EventData> ReadEventData(const DataAsset& data);

}  // namespace jm
