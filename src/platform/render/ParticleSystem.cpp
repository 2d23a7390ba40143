/*
 * Spawns particles in world space, then ages, moves and expires them each tick. Play lets Tick
 * spawn at the settings' rate, while Emit adds particles even when stopped. Colour and size are
 * worked out from age on demand, so editing the settings also changes live particles.
 */
#include "platform/render/ParticleSystem.h"

#include <cmath>

#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/render/RenderList.h"

namespace jm::platform {

ParticleSystem::~ParticleSystem() { RenderList<ParticleSystem>::Remove(this); }
void ParticleSystem::OnActivated() { RenderList<ParticleSystem>::Add(this); }
void ParticleSystem::OnDeactivated() { RenderList<ParticleSystem>::Remove(this); }

void ParticleSystem::OnCreate() {
  if (playOnCreate_) Play();
}

void ParticleSystem::Play() {
  playing_ = true;
  emitCarry_ = 0;
}

void ParticleSystem::Stop(bool clear) {
  playing_ = false;
  if (clear) particles_.clear();
}

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count; ++i) Spawn();
}

void ParticleSystem::Spawn() {
  // Spawns beyond the cap are dropped silently: Emit(100) with 500 of 512 alive adds 12.
  if (static_cast<int>(particles_.size()) >= settings.maxParticles) return;
  Random& rng = Random::Shared();
  // A direction inside the cone around +Z, in the emitter's space.
  const float half = glm::radians(std::clamp(settings.coneAngle, 0.0f, 180.0f));
  // Drawing the cosine evenly spreads directions evenly over the cone's cap; drawing the angle
  // would crowd them around the axis.
  const float cosT = 1 - rng.Value() * (1 - std::cos(half));
  const float sinT = std::sqrt(std::max(0.0f, 1 - cosT * cosT));
  const float phi = rng.Range(0.0f, 6.2831853f);
  const Vec3 local(sinT * std::cos(phi), sinT * std::sin(phi), cosT);
  const float speed = settings.speed * (1 + settings.speedJitter * rng.Range(-1.0f, 1.0f));
  Particle p;
  p.position = transform().position();
  p.velocity = transform().TransformDirection(local) * speed;
  // Jitter only shortens life: 1 s with jitter 0.3 gives 0.7 to 1 s. The floor keeps age /
  // lifetime from dividing by zero.
  p.lifetime = std::max(0.01f, settings.lifetime * (1 - settings.lifetimeJitter * rng.Value()));
  particles_.push_back(p);
}

void ParticleSystem::Tick(float dt) {
  if (playing_ && settings.rate > 0) {
    emitCarry_ += settings.rate * dt;
    // The fraction carries over: rate 20 at 0.016 s adds 0.32 a tick, so the fourth tick spawns
    // one and keeps 0.28.
    const int n = static_cast<int>(emitCarry_);
    emitCarry_ -= n;
    Emit(n);
  }
  if (playing_ && !settings.looping && settings.rate > 0 && particles_.empty()) playing_ = false;
  // Without the clamp, a long tick with strong drag would make the factor negative and reverse the
  // motion.
  const float dragFactor = std::max(0.0f, 1 - settings.drag * dt);
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity = (p.velocity + settings.gravity * dt) * dragFactor;
    p.position += p.velocity * dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
}

Color ParticleSystem::ColorOf(const Particle& p) const {
  const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
  const Color& a = settings.startColor;
  const Color& b = settings.endColor;
  return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

float ParticleSystem::SizeOf(const Particle& p) const {
  return Lerp(settings.startSize, settings.endSize, std::clamp(p.age / p.lifetime, 0.0f, 1.0f));
}

}  // namespace jm::platform
