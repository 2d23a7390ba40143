#pragma once
// What the two gifts for watching an ad (the gift visitor and the reward-ad
// panel) share: the night a gift belongs to, whether ads are served at all,
// asking the facade for the ad, and booking the gift.
#include <cstdint>
#include <functional>

namespace jm {

class GameManager;

class AdGift {
 public:
  // The day of the night in progress (0 before a game has started).
  static int Tonight();
  // False with ads off (the null service, or none).
  static bool AdsServed();
  // A rewarded ad (or an interstitial) whose completion runs `reward`.
  static void Watch(bool rewardedAd, std::function<void()> reward);
  // Books the gift as the night's bonus, with its notice.
  static void Pay(GameManager& gm, std::int32_t amount);
};

}  // namespace jm
