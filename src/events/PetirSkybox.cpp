/*
 * Drives the lightning with one endless routine: it records the sun's resting light, waits a
 * second, then repeats thunder, a strike and a random pause. Full strikes write the sky and sun
 * through Set, while reduced ones go through Ease, which limits each change first. The resting
 * values must be recorded before the first strike, because the fades return to them.
 */
#include "events/PetirSkybox.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Clock.h"
#include "platform/core/Random.h"
#include "platform/render/Light.h"
#include "platform/render/Renderer.h"
#include "settings/AudioManager.h"

namespace jm {

using namespace jm::platform;

namespace {
Color Mix(const Color& a, const Color& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
// Stops at the target and does not pass it: with a limit of 0.45, going from 1 to 1.3 gives 1.3,
// and from 1 to 2.5 gives 1.45.
float Step(float from, float to, float most) { return from + std::clamp(to - from, -most, most); }
}  // namespace

void PetirSkybox::OnFirstFrame() {
  scareLevel = ScareIntensity::Read();
  Random copy = Random::Shared();
  rng_.Seed(copy.NextU64() ^ 0x50E7125C7B0Full);
  StartRoutine(LightningEffectRoutine());
}

void PetirSkybox::OnDeactivated() {
  // Only the sky is put back: the sun keeps whatever the strike left it at.
  if (skyboxMaterial) skyboxMaterial->SetFloat(kExposure, 1);
}

Light* PetirSkybox::Sun() {
  // The assigned light comes first, then the render settings' sun; the result is null when there
  // is neither, so callers check it.
  if (Light* l = sunLight.get()) return l;
  Renderer* r = Renderer::Current();
  return r ? r->settings().sun.get() : nullptr;
}

float PetirSkybox::Exposure() const { return skyboxMaterial ? skyboxMaterial->GetFloat(kExposure) : 1.0f; }

void PetirSkybox::Set(float exposure, float sunIntensity, const Color& sunColour) {
  if (skyboxMaterial) skyboxMaterial->SetFloat(kExposure, exposure);
  if (Light* sun = Sun()) {
    sun->intensity = sunIntensity;
    sun->color = sunColour;
  }
}

void PetirSkybox::Ease(float exposure, float sunIntensity, const Color& sunColour) {
  const Light* sun = Sun();
  const float e = Step(Exposure(), exposure, kMaxStep);
  const float s = sun ? Step(sun->intensity, sunIntensity, kMaxStep) : sunIntensity;
  Set(e, s, sunColour);
}

Routine PetirSkybox::LightningEffectRoutine() {
  if (const Light* sun = Sun()) {
    restColour_ = sun->color;
    restIntensity_ = sun->intensity;
  }
  co_await Wait(1.0);
  while (true) {
    if (AudioManager* audio = AudioManager::instance) audio->PlaySFX("Petir", false);
    ++strikes;
    // The level is tested once per strike, so a change made during a strike takes effect with the
    // next one.
    if (scareLevel == ScareLevel::Reduced) co_await ReducedStrike();
    else co_await FullStrike();
    co_await Wait(rng_.Range(minMaxInterval.x, minMaxInterval.y));
  }
}

Routine PetirSkybox::FullStrike() {
  Random& rng = rng_;
  // The bound is drawn again at every test: two to four flickers.
  for (int i = 0; i < rng.Range(2, 5); ++i) {
    // One value serves both sky and sun; at the default intensity of 2.5 it lies between 0.75 and
    // 1.25.
    const float f = rng.Range(0.3f * lightningIntensity, 0.5f * lightningIntensity);
    Set(f, f, lightningColor);
    co_await Wait(0.05);
    Set(1, restIntensity_, restColour_);
    co_await Wait(0.05);
  }
  Set(lightningIntensity, kFlashSun, lightningColor);
  co_await Wait(lightningDuration);
  float timer = 0;
  do {
    timer += Time::deltaTime();
    // Halfway through the fade, at 0.25 seconds, t is 0.5 and an exposure of 2.5 has come down to
    // 1.75.
    const float t = std::clamp(timer / kFade, 0.0f, 1.0f);
    if (t >= 1) Set(1, restIntensity_, restColour_);  // exactly at rest, whatever the rounding
    else Set(lightningIntensity + (1 - lightningIntensity) * t, kFlashSun + (restIntensity_ - kFlashSun) * t,
        Mix(lightningColor, restColour_, t));
    co_await NextFrame{};
  } while (timer < kFade);
}

// One flash: up over kReducedRise, held, down over the fade, every frame's change
// held to kMaxStep; it ends once the sky and the sun are back at rest.
Routine PetirSkybox::ReducedStrike() {
  const float peakExposure = std::min(lightningIntensity, kReducedExposure);
  // The max keeps a bright sun from dimming during the flash: a resting intensity of 2 stays at 2
  // and does not fall to 1.4.
  const float peakSun = std::max(restIntensity_, std::min(kFlashSun, kReducedSun));
  const float hold = kReducedRise + lightningDuration, end = hold + kFade;
  float timer = 0;
  while (true) {
    timer += Time::deltaTime();
    float k = 1;  // share of the flash at this moment
    // With the defaults the rise ends at 0.15 seconds, the hold at 0.25 and the fade at 0.75. At
    // 0.5 seconds k is 0.5, which makes the target exposure 1.4.
    if (timer < kReducedRise) k = timer / kReducedRise;
    else if (timer > hold) k = std::max(0.0f, 1 - (timer - hold) / kFade);
    Ease(1 + (peakExposure - 1) * k, restIntensity_ + (peakSun - restIntensity_) * k,
         Mix(restColour_, lightningColor, k));
    const Light* sun = Sun();
    // The time test prevents an end at the very start, when sky and sun are also at rest. The
    // equality tests then give a lagging value more frames to step back.
    if (timer >= end && Exposure() == 1 && (!sun || sun->intensity == restIntensity_)) co_return;
    co_await NextFrame{};
  }
}

}  // namespace jm
