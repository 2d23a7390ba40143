/*
 * Works out the name a new aside copy takes, reaching storage only through the caller's Ops.
 */
#include "platform/store/AsideSlots.h"

#include "platform/core/Log.h"

namespace jm::platform {

std::string AsideSlots::Name(const std::string& base, int index) {
  return index == 0 ? base + ".bad" : base + ".bad" + std::to_string(index + 1);
}

std::string AsideSlots::Next(const std::string& base, int limit, const Ops& ops) {
  for (int i = 0; i < limit; ++i)
    if (!ops.taken(Name(base, i))) return Name(base, i);
  const std::string oldest = Name(base, 0);
  if (!ops.drop(oldest)) return {};
  Log::Warning("Dropped the oldest copy kept aside, '{}': at most {} are kept", oldest, limit);
  // Going upward, each move lands in a place just vacated: with limit 3, ".bad2" becomes ".bad",
  // then ".bad3" becomes ".bad2", and ".bad3" is returned.
  for (int i = 1; i < limit; ++i)
    if (!ops.move(Name(base, i), Name(base, i - 1))) return {};
  return Name(base, limit - 1);
}

}  // namespace jm::platform
