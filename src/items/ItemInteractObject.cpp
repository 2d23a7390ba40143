/*
 * Turns the fixture's kind into one CanvasManager call; without a GameManager or a canvas the
 * interaction does nothing.
 */
#include "items/ItemInteractObject.h"

#include "shift/GameManager.h"
#include "ui/CanvasManager.h"

namespace jm {

void ItemInteractObject::Interacted() {
  CanvasManager* canvas = GameManager::Instance ? GameManager::Instance->canvasManager.get() : nullptr;
  if (!canvas) return;
  // There is no default, so a new kind opens nothing until it gets its own case here.
  switch (interactItem) {
    case InteractItem::Sleep: canvas->SetPanelSleep(true); break;
    case InteractItem::Shop: canvas->SetPanelShop(true); break;
    case InteractItem::BoardAnomaly: canvas->SetPanelAnomaly(true); break;
    case InteractItem::BoardWarning: canvas->SetPanelWarning(true); break;
    case InteractItem::ComingSoon: canvas->SetPanelComingSoon(true); break;
    case InteractItem::RewardAd: canvas->SetPanelRewardAd(true); break;
  }
}

}  // namespace jm
