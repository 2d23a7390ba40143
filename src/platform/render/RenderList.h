#pragma once
// The live, active instances of one drawn component type, kept by the
// components themselves (added when activated, removed when deactivated or
// freed) so the renderer never searches the scene.
#include <algorithm>
#include <vector>

namespace jm::platform {

template <typename T>
class RenderList {
 public:
  static std::vector<T*>& Items() {
    static std::vector<T*> items;
    return items;
  }
  static void Add(T* item) {
    auto& v = Items();
    if (std::find(v.begin(), v.end(), item) == v.end()) v.push_back(item);
  }
  static void Remove(T* item) { std::erase(Items(), item); }
};

}  // namespace jm::platform
