#include "items/RefillAirSumur.h"

#include <algorithm>

#include <fmt/format.h>

#include "items/ItemWater.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Text.h"
#include "settings/AudioManager.h"

namespace jm {

using namespace jm::platform;

namespace {
constexpr int kSplashBurst = 24;  // a splash is one burst, not a stream
}  // namespace

void RefillAirSumur::OnVolumeEnter(Collider& other) {
  if (ParticleSystem* splash = splashVFX.get()) {
    const Vec3 at = other.transform().position();
    splash->transform().SetPosition(Vec3(at.x, transform().position().y, at.z));
    splash->Play();
    splash->Burst(kSplashBurst);
  }
  if (AudioManager* audio = AudioManager::instance) audio->PlaySFX("Water Splash", true);
  ItemWater* bottle = other.object().GetComponentInParent<ItemWater>();
  if (!bottle) return;
  // Water is only ever moved: a bottle somehow below empty counts as empty.
  const std::int32_t missing = bottle->maxCapacity - std::clamp(bottle->currentCapacity, 0, bottle->maxCapacity);
  // The well never fills a bottle in part.
  if (missing <= 0 || currentAirSumur < missing) return;
  bottle->currentCapacity = bottle->maxCapacity;
  bottle->SetTextCapacity();
  SetWater(currentAirSumur - missing);
}

void RefillAirSumur::SetWater(std::int32_t amount) {
  currentAirSumur = amount;
  if (Text* t = textSisaAirSumur.get()) t->text = TextSisaAirnya();
}

void RefillAirSumur::RefillWater() { SetWater(maxAirSumur); }

std::string RefillAirSumur::TextSisaAirnya() const {
  return fmt::format("Kapasitas Air Yang Tersedia\n<b><color=#00FFFF><size=100%>{}/{}</size></color></b>",
                     currentAirSumur, maxAirSumur);
}

}  // namespace jm
