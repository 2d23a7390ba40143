/*
 * Builds each preset from default settings and overrides some fields, so the rest, such as
 * maxParticles, keep the header's values. Presets with rate 0 show nothing until Emit or Burst is
 * called. The end colours all have zero alpha, so particles fade out instead of vanishing.
 */
#include "platform/render/ParticleSettings.h"

namespace jm::platform {

ParticleSettings ParticleSettings::Spray() {
  ParticleSettings s;
  // At 120 a second living at most 0.6 s, about 72 are alive at once, well under the cap of 512.
  s.rate = 120;
  s.lifetime = 0.6f;
  s.speed = 4;
  s.coneAngle = 8;
  s.startSize = 0.04f;
  s.endSize = 0.12f;
  s.startColor = {0.8f, 0.9f, 1.0f, 0.7f};
  s.endColor = {0.8f, 0.9f, 1.0f, 0};
  s.gravity = {0, -2, 0};
  s.drag = 1.5f;
  return s;
}

ParticleSettings ParticleSettings::Splash() {
  ParticleSettings s;
  s.rate = 0;
  s.looping = false;
  s.lifetime = 0.7f;
  s.speed = 2.5f;
  s.coneAngle = 35;
  s.startSize = 0.06f;
  s.endSize = 0.03f;
  s.startColor = {0.6f, 0.8f, 0.95f, 0.9f};
  s.endColor = {0.6f, 0.8f, 0.95f, 0};
  return s;
}

ParticleSettings ParticleSettings::Smoke() {
  ParticleSettings s;
  s.rate = 12;
  s.lifetime = 3;
  s.speed = 0.4f;
  s.coneAngle = 25;
  s.startSize = 0.2f;
  s.endSize = 0.8f;
  s.startColor = {0.5f, 0.5f, 0.52f, 0.5f};
  s.endColor = {0.4f, 0.4f, 0.42f, 0};
  // Positive Y makes the particles rise.
  s.gravity = {0, 0.3f, 0};
  s.drag = 0.5f;
  return s;
}

ParticleSettings ParticleSettings::Sparks() {
  ParticleSettings s;
  s.rate = 0;
  s.looping = false;
  s.lifetime = 0.5f;
  s.speed = 5;
  s.coneAngle = 60;
  s.startSize = 0.05f;
  s.endSize = 0.01f;
  s.startColor = {1.0f, 0.8f, 0.3f, 1};
  s.endColor = {1.0f, 0.3f, 0.05f, 0};
  s.additive = true;
  return s;
}

ParticleSettings ParticleSettings::Dust() {
  ParticleSettings s;
  s.rate = 4;
  s.lifetime = 6;
  s.speed = 0.05f;
  // A half-angle of 180 degrees covers the whole sphere of directions.
  s.coneAngle = 180;
  s.startSize = 0.02f;
  s.endSize = 0.02f;
  s.startColor = {0.9f, 0.85f, 0.7f, 0.35f};
  s.endColor = {0.9f, 0.85f, 0.7f, 0};
  s.gravity = {0, 0, 0};
  return s;
}

}  // namespace jm::platform
