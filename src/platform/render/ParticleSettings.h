#pragma once
// How a particle effect looks and moves. Presets for the game's effects.
#include "platform/core/Math.h"

namespace jm::platform {

struct ParticleSettings {
  float rate = 20;            // particles per second while playing (0: bursts only)
  float lifetime = 1;         // seconds
  float lifetimeJitter = 0.3f;  // share of the lifetime drawn at random
  float speed = 2;            // metres per second along the emit cone
  float speedJitter = 0.3f;
  float coneAngle = 20;       // degrees around the object's forward (+Z)
  float startSize = 0.08f;
  float endSize = 0.02f;
  Color startColor = Color::White();
  Color endColor{1, 1, 1, 0};
  Vec3 gravity{0, -9.81f, 0};
  float drag = 0;             // share of speed lost per second
  bool additive = false;      // glowing (sparks) rather than blended
  bool looping = true;        // keeps emitting at `rate` once played
  int maxParticles = 512;

  static ParticleSettings Spray();
  static ParticleSettings Splash();
  static ParticleSettings Smoke();
  static ParticleSettings Sparks();
  static ParticleSettings Dust();
};

}  // namespace jm::platform
