#pragma once
// The ad service the ad controllers talk to: the one registered on the engine,
// or, when none is (a run or test without ads), a null service of its own, so
// that every load answers "no fill" and nothing is paid.
#include <memory>

namespace jm::platform {
class AdService;
class NullAdService;
}  // namespace jm::platform

namespace jm {

class AdServiceLink {
 public:
  AdServiceLink();
  ~AdServiceLink();
  AdServiceLink(const AdServiceLink&) = delete;
  AdServiceLink& operator=(const AdServiceLink&) = delete;

  platform::AdService& get();

 private:
  std::unique_ptr<platform::NullAdService> fallback_;
};

}  // namespace jm
