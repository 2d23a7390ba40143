/*
 * Finds the ad service through the running engine; without an engine the result is null.
 */
#include "platform/ads/AdService.h"

#include "platform/core/Engine.h"

namespace jm::platform {

AdService* AdService::Find() { return Engine::HasCurrent() ? Engine::Current().GetService<AdService>() : nullptr; }

}  // namespace jm::platform
