#pragma once
// The definition record of an item that a night event hands out. It is an item
// definition like any other; nothing tells the two apart.
#include "items/ItemPickUpSO.h"

namespace jm {

class ItemEventSO : public ItemPickUpSO {};

}  // namespace jm
