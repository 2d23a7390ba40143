#pragma once
// The live, active instances of one drawn component type, kept by the
// components themselves (added when activated, removed when deactivated or
// freed) so the renderer never searches the scene.
//
// Each instance knows its place in the list (RenderListed), so adding and
// removing cost the same however many there are. A removed one leaves a hole
// that is closed, keeping the order, the next time the list is read: taking
// thousands away at once walks the list once.
#include <cstddef>
#include <vector>

#include "platform/core/Fresh.h"

namespace jm::platform {

template <typename T>
class RenderList;

// Base of a type kept in a RenderList: where it stands there. A copy is in no list.
class RenderListed {
 protected:
  ~RenderListed() = default;

 private:
  template <typename>
  friend class RenderList;
  static constexpr std::size_t kNotListed = static_cast<std::size_t>(-1);
  Fresh<std::size_t> renderListSlot_ = kNotListed;
};

template <typename T>
class RenderList {
 public:
  static std::vector<T*>& Items() {
    State& s = Get();
    if (s.holes != 0) Close(s);
    return s.items;
  }
  static void Add(T* item) {
    RenderListed& l = *item;
    if (l.renderListSlot_ != RenderListed::kNotListed) return;
    State& s = Get();
    l.renderListSlot_ = s.items.size();
    s.items.push_back(item);
  }
  static void Remove(T* item) {
    RenderListed& l = *item;
    if (l.renderListSlot_ == RenderListed::kNotListed) return;
    State& s = Get();
    s.items[l.renderListSlot_] = nullptr;
    l.renderListSlot_ = RenderListed::kNotListed;
    ++s.holes;
  }

 private:
  struct State {
    std::vector<T*> items;
    std::size_t holes = 0;
  };
  static State& Get() {
    static State state;
    return state;
  }
  static void Close(State& s) {
    std::size_t kept = 0;
    for (T* item : s.items) {
      if (!item) continue;
      static_cast<RenderListed&>(*item).renderListSlot_ = kept;
      s.items[kept++] = item;
    }
    s.items.resize(kept);
    s.holes = 0;
  }
};

}  // namespace jm::platform
