#include "platform/core/Object.h"

#include <vector>

namespace jm::platform {

namespace {
struct Slot {
  Object* object = nullptr;
  std::uint32_t generation = 1;
};
struct Table {
  std::vector<Slot> slots{Slot{}};  // slot 0 stays empty
  std::vector<std::uint32_t> free;
  std::size_t live = 0;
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
  }
  t.slots[index].object = this;
  id_ = {index, t.slots[index].generation};
  ++t.live;
}

Object::~Object() {
  Table& t = TheTable();
  Slot& s = t.slots[id_.index];
  s.object = nullptr;
  ++s.generation;
  t.free.push_back(id_.index);
  --t.live;
}

Object* Object::Resolve(ObjectId id) {
  const Table& t = TheTable();
  if (id.index == 0 || id.index >= t.slots.size()) return nullptr;
  const Slot& s = t.slots[id.index];
  return s.generation == id.generation ? s.object : nullptr;
}

std::size_t Object::LiveCount() { return TheTable().live; }

}  // namespace jm::platform
