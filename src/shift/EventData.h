#pragma once
// One night event as the warning board shows it and the scheduler settles it:
// what it is called, what the player must do, and the Rupiah it pays when the
// player stops it or charges when it runs its course. Loaded from data/events.json;
// element 0 is the grave ritual, element 1 the pig demon.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace jm {

class EventData {
 public:
  static constexpr std::size_t kPesugihan = 0;
  static constexpr std::size_t kBabi = 1;

  std::string title;
  std::string description;
  std::int32_t reward = 0;
  std::int32_t penalty = 0;

  // The record at `index`, or (logged) an empty one that books nothing when the
  // list is short, so a broken data file never reads past the list.
  static const EventData& At(const std::vector<EventData>& list, std::size_t index);
};

}  // namespace jm
