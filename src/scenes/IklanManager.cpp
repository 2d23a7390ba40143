#include "scenes/IklanManager.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace jm {

IklanManager* IklanManager::Instance = nullptr;

void IklanManager::OnCreate() {
  if (Instance && Instance != this) {
    scene().Destroy(object());
    return;
  }
  Instance = this;
  if (!object().parent()) platform::Engine::Current().KeepAcrossScenes(object());
}

void IklanManager::OnDestroyed() {
  if (Instance == this) Instance = nullptr;
}

void IklanManager::RewardedShowAd(std::function<void()> /*onComplete*/) {
  ++rewardedRequests;
  platform::Log::Info("Rewarded ad requested; no ad service is built in yet");
}

}  // namespace jm
