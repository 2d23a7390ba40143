#pragma once
// Base of scene objects and components: a slot in one generation-checked table,
// so that handles (Ref<T>) go empty when their target is destroyed.
#include <cstddef>
#include <cstdint>

namespace jm::platform {

class Object;

namespace object_table {
// The table's slots as Resolve reads them, kept by Object.cpp: handles are
// resolved millions of times a night, inline and with no start-up check.
struct Slot {
  Object* object = nullptr;
  std::uint32_t generation = 1;
};
extern const Slot* g_slots;
extern std::size_t g_count;
}  // namespace object_table

struct ObjectId {
  std::uint32_t index = 0;  // 0 is never a live slot
  std::uint32_t generation = 0;
  friend bool operator==(const ObjectId&, const ObjectId&) = default;
};

class Object {
 public:
  Object();
  virtual ~Object();
  Object& operator=(const Object&) = delete;

  ObjectId id() const { return id_; }

  // The live object in a slot, or null when it has been destroyed.
  static Object* Resolve(ObjectId id) {
    if (id.index == 0 || id.index >= object_table::g_count) return nullptr;
    const object_table::Slot& s = object_table::g_slots[id.index];
    return s.generation == id.generation ? s.object : nullptr;
  }
  static std::size_t LiveCount();

 protected:
  // A copy (a component's, for Instantiate) is a new object: a slot of its
  // own, so handles to the original never reach it.
  Object(const Object&) : Object() {}

 private:
  ObjectId id_;
};

// A non-owning handle that is empty once its target is gone.
template <typename T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : id_(target ? static_cast<const Object*>(target)->id() : ObjectId{}) {}
  Ref(T& target) : Ref(&target) {}

  T* get() const { return static_cast<T*>(Object::Resolve(id_)); }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return id_ == o.id_; }
  bool operator==(const T* p) const { return get() == p; }
  void reset() { id_ = {}; }
  ObjectId id() const { return id_; }

 private:
  ObjectId id_;
};

}  // namespace jm::platform
