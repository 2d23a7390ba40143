#pragma once
// The pig demon: a pig starts at a grave and walks at the player on the
// navigation mesh, and its candle burns near that grave. Holy water on the
// candle drives it away; a pig that reaches the player takes money. The pig and
// the candle are parts of this scene object and show and hide with it.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace jm::platform {
class SceneObject;
}

namespace jm {

class ObjectBabi;

class EventBabiNgepet : public platform::Component {
 public:
  platform::Ref<platform::SceneObject> objectLilin;  // the candle, tagged "Candle"
  platform::Ref<ObjectBabi> objectBabi;
  platform::Vec3 offsetPosition{0, 0, 0};  // the candle's offset from the grave, world space
  platform::Ref<platform::SceneObject> effectSmoke;  // spawn template
  bool isActive = false;

  void StartEvent(platform::SceneObject& posGrave);
  void StopEvent();
};

}  // namespace jm
