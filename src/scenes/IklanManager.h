#pragma once
// The ad facade: the one way the game asks for ads. The banner shows in
// "Gameplay" only; full-screen ads come only when the player asks for one
// (a gift), never over a visitor's questioning, the night report or the day
// transition, and never before the first night has begun. One instance, kept
// across scene loads.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace jm::platform {
class Canvas;
class Scene;
}

namespace jm {

class IklanManager : public platform::Component {
 public:
  static IklanManager* instance;
  static constexpr const char* kGameplayScene = "Gameplay";
  static constexpr double kBannerCanvasDelay = 2.5;

  void BannerShowAd();
  // onComplete runs once, when a shown interstitial closes.
  void InterstitialShowAd(std::function<void()> onComplete = {});
  // onComplete runs once, when a shown rewarded ad has granted its reward.
  void RewardedShowAd(std::function<void()> onComplete = {});
  // Puts the banner's canvases behind the game's.
  void GetTheBannerCanvas();
  // Whether a full-screen ad may come now; `why` says why not.
  bool FullScreenAllowed(std::string& why) const;

  void OnCreate() override;
  void OnDestroyed() override;
  // BannerShowAd hears the scene loader's OnSceneFinishLoaded while enabled.
  void OnActivated() override;
  void OnDeactivated() override;
  // A scene that started without the loader (the program's first) gets its
  // banner call here.
  void Tick(float dt) override;

 private:
  std::vector<platform::Canvas*> bannerLookUp_;
  bool Refused(const char* kind) const;

  platform::Connection sceneLoaded_;

  const platform::Scene* seenScene_ = nullptr;
  std::string seenName_;
};

}  // namespace jm
