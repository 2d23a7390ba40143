/*
 * Looks up an event by index; past the end it returns one shared empty record, whose reward and
 * penalty are 0.
 */
#include "shift/EventData.h"

#include "platform/core/Log.h"

namespace jm {

const EventData& EventData::At(const std::vector<EventData>& list, std::size_t index) {
  static const EventData empty;
  if (index < list.size()) return list[index];
  platform::Log::Warning("Event record {} is missing ({} loaded); it pays and charges nothing", index, list.size());
  return empty;
}

}  // namespace jm
