/*
 * Looks for a registered service on every call, so one that appears later replaces the fallback,
 * which is created once and therefore warns once per link.
 */
#include "scenes/AdServiceLink.h"

#include "platform/ads/NullAdService.h"
#include "platform/core/Log.h"

namespace jm {

AdServiceLink::AdServiceLink() = default;
AdServiceLink::~AdServiceLink() = default;

platform::AdService& AdServiceLink::get() {
  if (platform::AdService* s = platform::AdService::Find()) return *s;
  if (!fallback_) {
    platform::Log::Warning("Ads: no ad service in this run; every ad load reports no fill");
    fallback_ = std::make_unique<platform::NullAdService>();
  }
  return *fallback_;
}

}  // namespace jm
