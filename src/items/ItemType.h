#pragma once
// The shop category an item definition is listed under.
#include <cstdint>

namespace jm {

enum class ItemType : std::int32_t { Interact = 0, Consumable = 1, Other = 2 };

}  // namespace jm
