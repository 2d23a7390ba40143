/*
 * Gives each Object a slot in one shared table and a generation number that outdates old ids.
 * Construction takes a freed slot or appends one, and destruction empties it and queues it for
 * reuse. Resolve reads the table through two published globals.
 */
#include "platform/core/Object.h"

#include <vector>

namespace jm::platform {

namespace object_table {
const Slot* g_slots = nullptr;
std::size_t g_count = 0;
}  // namespace object_table

namespace {
struct Table {
  std::vector<object_table::Slot> slots{object_table::Slot{}};  // slot 0 stays empty
  std::vector<std::uint32_t> free;
  std::size_t live = 0;
  // Where Resolve reads; again after the slots moved.
  void Publish() {
    object_table::g_slots = slots.data();
    object_table::g_count = slots.size();
  }
  // Once the table is gone, a count of 0 makes Resolve return null instead of reading freed slots.
  ~Table() {
    object_table::g_slots = nullptr;
    object_table::g_count = 0;
  }
};
Table& TheTable() {
  static Table t;
  return t;
}
}  // namespace

Object::Object() {
  Table& t = TheTable();
  std::uint32_t index;
  if (!t.free.empty()) {
    index = t.free.back();
    t.free.pop_back();
  } else {
    index = static_cast<std::uint32_t>(t.slots.size());
    t.slots.push_back({});
    // push_back may have moved the slots, so the published pointer and count must be renewed.
    t.Publish();
  }
  t.slots[index].object = this;
  id_ = {index, t.slots[index].generation};
  ++t.live;
}

Object::~Object() {
  Table& t = TheTable();
  object_table::Slot& s = t.slots[id_.index];
  s.object = nullptr;
  // An id of generation 1 stops matching here, even after a new object takes the slot with
  // generation 2.
  ++s.generation;
  t.free.push_back(id_.index);
  --t.live;
}

std::size_t Object::LiveCount() { return TheTable().live; }

}  // namespace jm::platform
