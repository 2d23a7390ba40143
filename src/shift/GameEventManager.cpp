/*
 * Claims the single instance and keeps its object across scenes when it has no parent; without the
 * claim, OnCreate does nothing more.
 */
#include "shift/GameEventManager.h"

#include "platform/core/Engine.h"
#include "platform/core/OneInstance.h"
#include "platform/core/SceneObject.h"

namespace jm {

GameEventManager* GameEventManager::instance = nullptr;

void GameEventManager::OnCreate() {
  if (!platform::OneInstance::Claim(instance, *this)) return;
  if (!object().parent()) platform::Engine::Current().KeepAcrossScenes(object());
}

void GameEventManager::OnDestroyed() {
  platform::OneInstance::Release(instance, *this);
}

}  // namespace jm
