/*
 * Decides when ads may appear and passes the requests on to the banner, interstitial and rewarded
 * controllers. A scene change reaches BannerShowAd by the loader's event or by the comparison in
 * Tick; it notes the scene it has handled, so that Tick does not serve the same one again.
 * Full-screen requests first go through Refused, which asks FullScreenAllowed about the night and
 * the open panels, and only then to a controller. A request turned down here drops its onComplete
 * unrun.
 */
#include "scenes/IklanManager.h"

#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/OneInstance.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "scenes/ASyncSceneLoader.h"
#include "scenes/BannerAdController.h"
#include "scenes/InterstitialAdController.h"
#include "scenes/RewardedAdController.h"
#include "shift/GameManager.h"
#include "shift/TimeManager.h"
#include "ui/CanvasManager.h"
#include "ui/PanelDayTransition.h"

namespace jm {

using namespace jm::platform;

IklanManager* IklanManager::instance = nullptr;

void IklanManager::OnCreate() {
  if (!OneInstance::Claim(instance, *this)) return;
  if (!object().parent()) Engine::Current().KeepAcrossScenes(object());
}

void IklanManager::OnDestroyed() { OneInstance::Release(instance, *this); }

void IklanManager::OnActivated() {
  // The connected() test keeps a second activation from adding another listener, which would ask
  // for the banner twice per load.
  if (!sceneLoaded_.connected()) sceneLoaded_ = Listen(ASyncSceneLoader::OnSceneFinishLoaded, [this] { BannerShowAd(); });
}

void IklanManager::OnDeactivated() { sceneLoaded_.Disconnect(); }

void IklanManager::Tick(float /*dt*/) {
  const Scene& scene = Engine::Current().scene();
  // Both address and name are compared, as a new scene may sit at the old address, or the same
  // object may carry a new name. seenScene_ starts as null, so the first tick calls BannerShowAd
  // unless the loader's event came before it.
  if (&scene != seenScene_ || scene.name() != seenName_) BannerShowAd();
}

void IklanManager::BannerShowAd() {
  const Scene& scene = Engine::Current().scene();
  // Noted before the controller is looked up: without a banner controller, Tick would otherwise
  // call this again on every tick.
  seenScene_ = &scene;
  seenName_ = scene.name();
  BannerAdController* banner = BannerAdController::instance;
  if (!banner) return;
  if (Engine::Current().scene().name() == kGameplayScene) {
    banner->ShowAd();
    // The look-up's room, for every component the scenes hold now.
    bannerLookUp_.reserve(Engine::Current().scene().ComponentCount() + Engine::Current().persistentScene().ComponentCount());
    // The banner may still be loading at this point, so the search for its canvas waits 2.5
    // seconds.
    Engine::Current().scheduler().Schedule(kBannerCanvasDelay, [this] { GetTheBannerCanvas(); }, this);
  } else {
    banner->HideAd();
  }
}

void IklanManager::GetTheBannerCanvas() {
  std::vector<Canvas*>& canvases = bannerLookUp_;  // its room is kept from one call to the next
  for (Scene* scene : {&Engine::Current().scene(), &Engine::Current().persistentScene()}) {
    canvases.clear();
    scene->FindComponents(canvases);
    // The name match is case-sensitive and takes active objects only; -1 sorts below a canvas left
    // at 0.
    for (Canvas* c : canvases)
      if (c->object().activeInHierarchy() && c->object().name().find("BANNER") != std::string::npos) c->sortOrder = -1;
  }
}

namespace {
bool Open(const Ref<SceneObject>& panel) { return panel && panel->activeInHierarchy(); }
}  // namespace

bool IklanManager::FullScreenAllowed(std::string& why) const {
  const GameManager* gm = GameManager::Instance;
  const TimeManager* clock = gm ? gm->timeManager.get() : nullptr;
  // A missing manager or clock, or a day below 1, refuses the ad. A missing CanvasManager further
  // down merely skips the panel checks, so the ad is then allowed.
  if (!gm || !clock || gm->day < 1) {
    why = "the first night has not begun";
    return false;
  }
  if (clock->isDayEnd) {
    why = "the night is over";
    return false;
  }
  if (const CanvasManager* canvas = gm->canvasManager.get()) {
    if (Open(canvas->panelDialog) || Open(canvas->panelQuestion) || Open(canvas->panelTakeAction)) {
      why = "a visitor is being questioned";
      return false;
    }
    const PanelDayTransition* transition = canvas->panelDayTransition.get();
    if (Open(canvas->panelResult) || (transition && transition->object().activeInHierarchy())) {
      why = "the day is changing";
      return false;
    }
  }
  return true;
}

bool IklanManager::Refused(const char* kind) const {
  std::string why;
  if (FullScreenAllowed(why)) return false;
  Log::Warning("{} ad refused: {}.", kind, why);
  return true;
}

void IklanManager::InterstitialShowAd(std::function<void()> onComplete) {
  if (Refused("Interstitial")) return;
  if (InterstitialAdController* c = InterstitialAdController::instance) {
    c->ShowAd(std::move(onComplete));
    return;
  }
  // With no ad to show there is nothing to reward.
  Log::Error("Interstitial ad requested, but there is no interstitial controller.");
}

void IklanManager::RewardedShowAd(std::function<void()> onComplete) {
  if (Refused("Rewarded")) return;
  if (RewardedAdController* c = RewardedAdController::instance) {
    c->ShowAd(std::move(onComplete));
    return;
  }
  Log::Error("Rewarded ad requested, but there is no rewarded controller.");
}

}  // namespace jm
