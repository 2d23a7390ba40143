#pragma once
// The reward-ad panel behind the reward-ad sign: money for watching an ad, at
// most once a night, booked as the night's bonus. With ads off it says that no
// ad is available.
#include <cstdint>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace jm::platform {
class Button;
class Text;
}  // namespace jm::platform

namespace jm {

class PanelRewardAd : public platform::Component {
 public:
  static constexpr const char* kNoAd = "Tidak Ada Iklan Yang Tersedia";
  static constexpr const char* kGivenTonight = "Hadiah iklan malam ini sudah kamu terima. Datang lagi besok malam, ya.";

  platform::Ref<platform::Text> textKeterangan;
  platform::Ref<platform::Button> buttonTontonIklan;  // hidden while there is nothing to watch for
  bool rewardedAd = true;
  std::int32_t amountReward = 0;
  int paidDay = 0;  // the day whose gift has been given

  void GiveReward();
  void OnReward();
  bool GiftAvailable() const;

  void OnFirstFrame() override;
  // The offer follows the night (given tonight, or a new night).
  void OnActivated() override;

 private:
  void ShowOffer();
  std::string offer_;
};

}  // namespace jm
