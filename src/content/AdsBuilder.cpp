#include "content/AdsBuilder.h"

#include "content/DataAsset.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutRect.h"
#include "scenes/AdBackgroundPanel.h"
#include "scenes/BannerAdController.h"
#include "scenes/IklanManager.h"
#include "scenes/InterstitialAdController.h"
#include "scenes/RewardedAdController.h"

#ifndef JM_AD_UNIT_BANNER
#define JM_AD_UNIT_BANNER "house-banner"
#define JM_AD_UNIT_INTERSTITIAL "house-interstitial"
#define JM_AD_UNIT_REWARDED "house-rewarded"
#endif

namespace jm {

using namespace jm::platform;

namespace {
// The dimmed background and the spinner of a loading full-screen ad, over the
// game's panels and under the ad itself.
void BuildAdBackground(Scene& scene) {
  SceneObject& root = scene.CreateObject("AdBackgroundPanel");
  root.AddComponent<Canvas>().sortOrder = 900;
  auto& panel = root.AddComponent<AdBackgroundPanel>();
  SceneObject& bg = scene.CreateObject("Background", &root);
  bg.AddComponent<LayoutRect>().Stretch();
  auto& image = bg.AddComponent<Image>();
  image.color = Color(0, 0, 0, 0);
  image.raycastTarget = false;
  SceneObject& holder = scene.CreateObject("SpinnerParent", &root);
  holder.AddComponent<LayoutRect>().Stretch();
  SceneObject& spinner = scene.CreateObject("Spinner", &holder);
  LayoutRect::Place(spinner, {0.5f, 0.5f}, {0, 0}, {140, 140});
  auto& arc = spinner.AddComponent<Image>();
  arc.fill = ImageFill::Radial;
  arc.cornerRadius = 70;
  arc.color = Color(1, 0.85f, 0.4f, 1);
  arc.raycastTarget = false;
  holder.SetActive(false);
  panel.spinnerLoadingScreen = spinner;
  panel.adBackgroundPanel = image;
}
}  // namespace

void BuildAdManagers(Scene& scene) {
  if (!IklanManager::instance) scene.CreateObject("IklanManager").AddComponent<IklanManager>();
  if (!BannerAdController::instance) {
    auto& banner = scene.CreateObject("BannerAdController").AddComponent<BannerAdController>();
    banner._adUnitId = JM_AD_UNIT_BANNER;
    DataAsset::Load("ads.json").Section("banner").Read("sideClearance", banner.sideClearance);
  }
  if (!InterstitialAdController::instance)
    scene.CreateObject("InterstitialAdController").AddComponent<InterstitialAdController>()._adUnitId =
        JM_AD_UNIT_INTERSTITIAL;
  if (!RewardedAdController::instance)
    scene.CreateObject("RewardedAdController").AddComponent<RewardedAdController>()._adUnitId = JM_AD_UNIT_REWARDED;
  if (!AdBackgroundPanel::instance) BuildAdBackground(scene);
}

}  // namespace jm
