/*
 * Draws one list entry by index, or warns once per component and gives null when there are none.
 */
#include "npc/GraveManager.h"

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"

namespace jm {

platform::SceneObject* GraveManager::GetRandomGrave() {
  if (listGrave.empty()) {
    if (!warnedEmpty_) platform::Log::Warning("GraveManager: no graves to choose from");
    warnedEmpty_ = true;
    return nullptr;
  }
  // The upper bound is exclusive: three graves give 0, 1 or 2.
  const int i = platform::Random::Shared().Range(0, static_cast<int>(listGrave.size()));
  return listGrave[static_cast<std::size_t>(i)].get();
}

}  // namespace jm
