#include "scenes/IklanManager.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/OneInstance.h"
#include "platform/core/SceneObject.h"

namespace jm {

IklanManager* IklanManager::Instance = nullptr;

void IklanManager::OnCreate() {
  if (!platform::OneInstance::Claim(Instance, *this)) return;
  if (!object().parent()) platform::Engine::Current().KeepAcrossScenes(object());
}

void IklanManager::OnDestroyed() {
  platform::OneInstance::Release(Instance, *this);
}

void IklanManager::RewardedShowAd(std::function<void()> /*onComplete*/) {
  ++rewardedRequests;
  platform::Log::Info("Rewarded ad requested; no ad service is built in yet");
}

}  // namespace jm
