#include "shift/GameEventManager.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace jm {

GameEventManager* GameEventManager::instance = nullptr;

void GameEventManager::OnCreate() {
  if (instance && instance != this) {
    scene().Destroy(object());
    return;
  }
  instance = this;
  if (!object().parent()) platform::Engine::Current().KeepAcrossScenes(object());
}

void GameEventManager::OnDestroyed() {
  if (instance == this) instance = nullptr;
}

}  // namespace jm
