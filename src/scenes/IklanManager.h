#pragma once
// The ad facade. One instance, kept across scene loads. Until the ad service is
// built in, requests are logged and counted and no ad plays, so no completion
// runs.
#include <functional>

#include "platform/core/Component.h"

namespace jm {

class IklanManager : public platform::Component {
 public:
  static IklanManager* Instance;

  int rewardedRequests = 0;

  void RewardedShowAd(std::function<void()> onComplete = {});

  void OnCreate() override;
  void OnDestroyed() override;
};

}  // namespace jm
