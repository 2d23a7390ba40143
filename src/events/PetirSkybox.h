#pragma once
// Lightning over the night sky: at random pauses the thunder ("Petir") plays,
// the sky's "_Exposure" and the sun light flicker, flash once brightly and fade
// back. At reduced scare intensity a strike is one soft flash instead, and
// neither the exposure nor the sun's intensity moves by more than kMaxStep in a
// frame. Runs from its first frame for the life of its scene object.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/core/Routine.h"
#include "platform/render/Material.h"
#include "settings/ScareIntensity.h"
#include "settings/SettingsTarget.h"

namespace jm::platform {
class Light;
}

namespace jm {

class PetirSkybox : public platform::Component, public SettingsTarget {
 public:
  static constexpr const char* kExposure = "_Exposure";
  static constexpr float kFlashSun = 2.5f;
  static constexpr float kFade = 0.5f;
  // Reduced intensity: the largest change of exposure or sun intensity in one
  // frame, the flash's peaks and how long it takes to rise.
  static constexpr float kMaxStep = 0.45f;
  static constexpr float kReducedExposure = 1.8f;
  static constexpr float kReducedSun = 1.4f;
  static constexpr float kReducedRise = 0.15f;

  platform::MaterialPtr skyboxMaterial;
  float lightningIntensity = 2.5f;
  float lightningDuration = 0.1f;
  platform::Vec2 minMaxInterval{2, 15};
  platform::Color lightningColor = platform::Color::White();
  // The sun light it drives; none: the render settings' sun at the first strike.
  platform::Ref<platform::Light> sunLight;
  // Read from the preference store on the first frame.
  ScareLevel scareLevel = ScareLevel::Full;
  void ApplyScareLevel(ScareLevel level) override { scareLevel = level; }
  int strikes = 0;  // thunders played since the first frame

  void OnFirstFrame() override;
  void OnDeactivated() override;

 private:
  platform::Routine LightningEffectRoutine();
  platform::Routine FullStrike();
  platform::Routine ReducedStrike();
  void Set(float exposure, float sunIntensity, const platform::Color& sunColour);
  // Reduced: moves toward the values by at most kMaxStep each.
  void Ease(float exposure, float sunIntensity, const platform::Color& sunColour);
  platform::Light* Sun();
  float Exposure() const;

  platform::Color restColour_ = platform::Color::White();
  float restIntensity_ = 1;
  // The sky's own draws, seeded from a copy of the shared generator: a seeded run
  // repeats its lightning, and the strikes never shift the night's other draws.
  platform::Random rng_;
};

}  // namespace jm
