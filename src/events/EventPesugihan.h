#pragma once
// The grave ritual: a figure kneels beside a grave while a bar fills. A thrown
// stone ("Batu") that hits the ritual's solid collider breaks it; a full bar
// completes it. Each stone that breaks it is used up: destroyed and taken off
// the owned items, so the saved game does not bring it back.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace jm::platform {
class Animator;
class Image;
class SceneObject;
}  // namespace jm::platform

namespace jm {

class EventPesugihan : public platform::Component {
 public:
  static constexpr const char* kStoneName = "Batu";

  float duration = 45;   // seconds the player has to break the ritual
  float _duration = 0;   // seconds since the start
  bool isActive = false;
  platform::Ref<platform::Image> imageSlider;  // fill 0..1: the elapsed share of duration
  platform::Ref<platform::Animator> animNpc;   // triggers "Anim0", "Anim1", "Anim2"
  platform::Ref<platform::SceneObject> effectSmoke;  // spawn template

  void StartAnomaly();
  void StopEvent();
  void Tick(float dt) override;
  void OnContact(const platform::Contact& contact) override;
  void SetFill(float amount);

 private:
  void BrokenBy(platform::SceneObject& stone, const std::string& name);
};

}  // namespace jm
