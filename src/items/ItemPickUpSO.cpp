/*
 * Matches a record by exact, case-sensitive comparison of its name.
 */
#include "items/ItemPickUpSO.h"

namespace jm {

bool ItemPickUpSO::Matches(const std::string& name) const { return nameItem == name; }

}  // namespace jm
