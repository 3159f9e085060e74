#include <optional>
#include <utility>

#include "engine/base/service.h"
#include "engine/physics/physics.h"
#include "engine/render/particles/particle_system.h"
#include "engine/render/particles/wind_zone.h"
#include "engine/scene/game_object.h"
#include "engine/scene/time.h"

namespace engine {
namespace {

constexpr float kSkin = 0.005f;       // units kept from a surface, since a cast skips what it starts in
constexpr float kQuietestImpact = 1;  // units per second; slower is a particle lying or rolling
constexpr float kSwirlTempo = 0.35f;  // turns of the field per second
constexpr size_t kSmallestSwarm = 4;
constexpr float kOpenMargin = 0.5f;     // units around the swarm that it may fly into this frame
constexpr float kWholeTurns = 1 << 23;  // from here on a float holds whole numbers only

/// All the particles that moved in a frame, counted as they do.
struct LiveCount {
  int frame = -1;
  int counting = 0;
  int last = 0;
  float birthChance = 1;
};

/// Close enough to sin(2 pi turns) for swirls, at a fraction of the cost. So far out that a float holds no
/// fraction of a turn, or where there is no number, it is still.
float Wave(float turns) {
  if (!(std::abs(turns) < kWholeTurns)) return 0;
  const float x = turns - static_cast<float>(static_cast<int64_t>(turns + 1e4f) - 10000) - 0.5f;
  return 8 * x * (2 * std::abs(x) - 1);
}

/// A flow without sinks, so that particles curl about and do not gather.
Vec2 Swirl(Vec2 p, float time) {
  const float slant = Wave((p.x + p.y) * 0.71f - time * 1.3f) * 0.5f;
  return {Wave(p.y * 0.5f - time) + slant, Wave(p.x * 0.5f + time * 0.7f + 0.3f) - slant};
}

}  // namespace

int ParticleSystem::LiveParticles() {
  CountLive(0);
  return Service<LiveCount>().last;
}

void ParticleSystem::CountLive(size_t count) {
  LiveCount& live = Service<LiveCount>();
  if (const int frame = Time::FrameCount(); frame != live.frame) {
    live.frame = frame;
    live.last = std::exchange(live.counting, 0);
    live.birthChance = live.last > kParticleBudget ? static_cast<float>(kParticleBudget) / live.last : 1;
  }
  live.counting += static_cast<int>(count);
}

float ParticleSystem::BirthChance() {
  CountLive(0);
  return Service<LiveCount>().birthChance;
}

Affine ParticleSystem::ToWorld() const { return localSpace ? object->Matrix() : Affine{}; }

void ParticleSystem::MoveParticles(float seconds) {
  if (particles.empty() || seconds <= 0) return;
  CountLive(particles.size());
  const Affine toOwnSpace = ToWorld().Inverse();
  const Vec2 pull = acceleration + (gravity != 0 ? physics::Gravity() * gravity : Vec2{}) +
                    (wind != 0 ? WindZone::Acceleration() * wind : Vec2{});
  const Vec2 kick = toOwnSpace.Vector(pull) * seconds;
  const float kept = std::exp(-drag * seconds);
  const float swirlTime = std::fmod((realTime ? Time::RealNow() : Time::Now()) * kSwirlTempo, 100.f);
  const Vec2 goal = target ? toOwnSpace.Point(target->Position()) : Vec2{};
  // Where the swarm can fly without striking anything: one search then saves a cast for most of them.
  std::optional<physics::PointQueries> open;
  if (collides && !localSpace && particles.size() >= kSmallestSwarm)
    open.emplace(extent.Grown(kOpenMargin), QueryFilter(collidesWith).WithoutTriggers());

  // Survivors keep their order, so that what overlaps does not flicker.
  size_t alive = 0;
  for (Particle particle : particles) {
    const float timeLeft = particle.lifetime - particle.age;
    if (timeLeft <= seconds) {
      SetOff(Trigger::Death, particle);
      continue;
    }
    const Vec2 from = particle.position;
    particle.age += seconds;
    particle.rotation += particle.spin * seconds;
    particle.velocity = (particle.velocity + kick) * kept;
    if (target) particle.velocity = Lerp(particle.velocity, (goal - from) / timeLeft, 4 * seconds / timeLeft);
    particle.position += particle.velocity * seconds;
    if (noise != 0)
      particle.position += Swirl(from * noiseFrequency, swirlTime + particle.seed * 0.3f) * noise * seconds;
    if (collides && !(open && open->Clear(Bounds::Between(from, particle.position).Grown(kSkin))))
      Collide(particle, from);
    if (!followers.empty()) SetOff(Trigger::Flight, particle, seconds);

    Enclose(particle, alive == 0);
    particles[alive++] = particle;
  }
  particles.resize(alive);
}

void ParticleSystem::Collide(Particle& particle, Vec2 from) {
  const Affine toWorld = ToWorld();
  const auto hit = physics::Linecast(toWorld.Point(from), toWorld.Point(particle.position),
                                     QueryFilter(collidesWith).WithoutTriggers());
  if (!hit) return;

  const Vec2 velocity = toWorld.Vector(particle.velocity);
  const float into = Max(-Dot(velocity, hit->normal), 0);
  const Vec2 along = velocity + hit->normal * into;
  const Affine toOwnSpace = toWorld.Inverse();
  particle.position = toOwnSpace.Point(hit->point + hit->normal * kSkin);
  particle.velocity = toOwnSpace.Vector(along * (1 - friction) + hit->normal * into * bounce);
  particle.spin *= 1 - friction;
  particle.age += lifeLoss * particle.lifetime;
  if (into < kQuietestImpact) return;
  ++unreportedCollisions;
  SetOff(Trigger::Collision, particle);
}

void ParticleSystem::Enclose(const Particle& particle, bool first) {
  if (first) {
    extent = {particle.position, particle.position};
    largestSize = 0;
  }
  extent.Encapsulate(particle.position);
  largestSize = Max(largestSize, std::abs(particle.size));
  if (stretch > 0) extent.Encapsulate(particle.position - particle.velocity * stretch);
}

}  // namespace engine
