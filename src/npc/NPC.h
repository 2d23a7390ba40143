#pragma once
// Base of every character the player meets (visitors, gift givers): knows the
// main camera and the player, both found on the first frame. A derived class
// with first-frame work of its own calls NPC::OnFirstFrame first.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace jm::platform {
class Camera;
class SceneObject;
}  // namespace jm::platform

namespace jm {

class Player;

class NPC : public platform::Component {
 public:
  // Found as the visitor starts.
  platform::Fresh<platform::Ref<platform::Camera>> mainCam;
  platform::Fresh<platform::Ref<Player>> player;

  void OnFirstFrame() override;

 protected:
  NPC() = default;
  NPC(const NPC&) = default;
};

}  // namespace jm
