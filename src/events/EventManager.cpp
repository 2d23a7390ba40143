#include "events/EventManager.h"

namespace jm {

void EventManager::SetRandomEvent() {
  isEventArmed = true;
  ++armedCount;
}

void EventManager::StopAllEvent() {}

}  // namespace jm
