#pragma once
// A figure in the house that offers a gift for watching an ad, with its own
// small offer panel. Each figure gives at most once a night, and only for an ad
// watched to its end; with ads off it stays away. The concrete gift is the
// derived class's (OnReward pays it, ChangeKeteranganValue names it).
#include <string>
#include <utility>

#include "npc/OfferNpc.h"
#include "platform/core/Object.h"

namespace jm::platform {
class Button;
class Image;
class SceneObject;
class Text;
}  // namespace jm::platform

namespace jm {

class NPCRewardAd : public OfferNpc {
 public:
  static constexpr const char* kGivenTonight = "Hadiah malam ini sudah kamu terima. Datang lagi besok malam, ya.";

  platform::Ref<platform::Image> animatedPanel;    // the offer panel's background
  platform::Ref<platform::SceneObject> animatedBG;  // the offer panel's scaled content
  platform::Ref<platform::Text> keteranganText;
  platform::Ref<platform::Button> buttonTontonIklan;  // hidden once tonight's gift is given
  bool rewardedAd = true;  // false: an interstitial
  std::string typeKey = "#Type";
  std::string valueKey = "#Key";
  std::string keterangan;
  int paidDay = 0;  // the day whose gift has been given

  virtual void OnReward() = 0;
  virtual std::pair<std::string, std::string> ChangeKeteranganValue() = 0;

  void OpenPanel() override;
  void ClosePanel();
  void GiveReward();
  void ChangeKeterangan(std::string& text);
  // True while tonight's gift can still be had.
  bool GiftAvailable() const;

  void OnFirstFrame() override;
  // A new night brings the offer back.
  void Tick(float dt) override;

 protected:
  NPCRewardAd() = default;
  // Marks tonight's gift as given; false when it already was.
  bool TakeTonightsGift();
  void ShowOffer();

 private:
  int shownDay_ = -1;
};

}  // namespace jm
