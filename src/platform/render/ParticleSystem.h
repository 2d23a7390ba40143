#pragma once
// A particle effect: simulated on the CPU in its frame tick (world space, so
// moving the emitter leaves a trail) and drawn as camera-facing soft quads.
// Play starts emitting at the settings' rate, Stop stops emitting (live
// particles fade out), Emit/Burst add particles at once.
#include <vector>

#include "platform/core/Component.h"
#include "platform/render/ParticleSettings.h"
#include "platform/render/RenderList.h"

namespace jm::platform {

struct Particle {
  Vec3 position{0};
  Vec3 velocity{0};
  float age = 0;
  float lifetime = 1;
};

class ParticleSystem : public CloneableComponent<ParticleSystem>, public RenderListed {
 public:
  ParticleSystem() = default;
  explicit ParticleSystem(const ParticleSettings& s, bool playOnCreate = false)
      : settings(s), playOnCreate_(playOnCreate) {}
  ~ParticleSystem() override;

  ParticleSettings settings;

  void Play();
  void Stop(bool clear = false);
  bool isPlaying() const { return playing_; }
  // Adds count particles now, from the emitter's position and cone.
  void Emit(int count);
  void Burst(int count) { Emit(count); }
  void Clear() { particles_.clear(); }
  // Still emitting or showing particles.
  bool isAlive() const { return playing_ || !particles_.empty(); }
  std::size_t particleCount() const { return particles_.size(); }
  const std::vector<Particle>& particles() const { return particles_; }
  // Colour and size of a particle now.
  Color ColorOf(const Particle& p) const;
  float SizeOf(const Particle& p) const;

  void OnCreate() override;
  void Tick(float dt) override;
  void OnActivated() override;
  void OnDeactivated() override;

 private:
  void Spawn();
  // The effect as it runs: a copy starts with no particles, not emitting.
  Fresh<std::vector<Particle>> particles_;
  Fresh<float> emitCarry_ = 0;
  Fresh<bool> playing_ = false;
  bool playOnCreate_ = false;
};

}  // namespace jm::platform
