#pragma once
// Arms one night event per night and stops running ones. Drawing the event and
// its hour, and the events themselves, come with the night-event work.
#include <vector>

#include "events/EventData.h"
#include "platform/core/Component.h"

namespace jm {

class EventManager : public platform::Component {
 public:
  bool isEventArmed = false;
  int armedCount = 0;
  std::vector<EventData> listEventData;  // [0] the grave ritual, [1] the pig demon

  void SetRandomEvent();
  void StopAllEvent();
};

}  // namespace jm
