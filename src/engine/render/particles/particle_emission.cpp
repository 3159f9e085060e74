/*
 * Creates particles from rates, bursts, direct calls to Emit and events in a parent's system, and
 * every route ends in Spawn. RunEmission turns the time and distance of a frame into births, while
 * SetOff turns what one particle does into births in the followers. Each route passes a Birth with
 * what is special to it, and Spawn combines that with a point from PickShapePoint and the system's
 * start values. Places and velocities are worked out in the world, then stored in the object's
 * space if localSpace is set.
 */
#include <utility>

#include "engine/render/particles/particle_random.h"
#include "engine/render/particles/particle_system.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"

namespace engine {
namespace {

constexpr int kPixelTries = 64;
constexpr int kLeastOpaqueAlpha = 128;

bool IsOpaque(const Sprite& sprite, Vec2i pixel) {
  return sprite.Pixel(pixel.x, pixel.y).a >= kLeastOpaqueAlpha;
}

/// The middle of a sprite that seems to have none.
Vec2i PickOpaquePixel(const Sprite& sprite, RandomStream& random) {
  for (int attempt = 0; attempt < kPixelTries; ++attempt) {
    const Vec2i pixel{random.RangeInt(0, sprite.Width()), random.RangeInt(0, sprite.Height())};
    if (IsOpaque(sprite, pixel)) return pixel;
  }
  return {sprite.Width() / 2, sprite.Height() / 2};
}

/// One of the four ways along the axes, so that each side of the sprite is met as often as it is long.
Vec2i PickWayOut(const Sprite& sprite, RandomStream& random) {
  const int sign = random.Value() < 0.5f ? -1 : 1;
  return random.RangeInt(0, sprite.Width() + sprite.Height()) < sprite.Width() ? Vec2i{0, sign}
                                                                               : Vec2i{sign, 0};
}

/// Rounds up or down by chance, so that the mean is kept.
int RoundByChance(float count, RandomStream& random) {
  const int whole = FloorToInt(count);
  // 2.3 gives 3 when the draw is below 0.3 and 2 otherwise, so many bursts average 2.3.
  return whole + (random.Value() < count - static_cast<float>(whole));
}

float MeanScale(const GameObject& object) {
  const Vec2 scale = Abs(object.WorldScale());
  return (scale.x + scale.y) / 2;
}

}  // namespace

void ParticleSystem::Emit(int count) {
  for (int i = Min(count, maxParticles); i > 0; --i) Spawn({});
}

void ParticleSystem::Emit(const Overrides& overrides) { Spawn({.overrides = overrides}); }

void ParticleSystem::RunEmission(float seconds) {
  const Vec2 position = object->Position();
  // The first run after a start or a reset has no earlier position and counts as standing still,
  // so a jump to a new place earns no particles.
  const Vec2 moved = position - lastPosition.value_or(position);
  lastPosition = position;
  const Vec2 velocity = seconds > 0 ? moved / seconds : Vec2{};

  const float before = clock;
  clock += seconds;
  if (clock < 0) return;
  // Only the part of the frame after the delay and before the end counts: a clock going from -0.05
  // to 0.05 gives 0.05. It is taken before the clock wraps below, which would spoil the
  // difference.
  const float emitting = (loop ? clock : Min(clock, duration)) - Max(before, 0);
  if (loop && duration > 0 && clock >= duration) {
    clock = std::fmod(clock, duration);
    burstDone = false;
  }
  // Marks the burst as done even with emission off, so that switching it on later does not release
  // an old one.
  const bool bursts = !std::exchange(burstDone, true);
  if (!emissionEnabled) return;
  if (bursts) EmitBurst({.sourceVelocity = velocity});
  if (emitting <= 0) return;

  const float earned = rate * emitting + ratePerDistance * Length(moved);
  if (!(earned > 0)) return;
  owed += Min(earned, maxParticles);
  const int count = FloorToInt(owed);
  owed -= static_cast<float>(count);
  // Each starts where and when it fell due within the frame, or a fast emitter would leave clumps.
  for (int i = count - 1; i >= 0; --i) {
    // With 0.4 owed and 2.1 earned, two are born and 0.5 stays owed. They fell due 1.5 / 2.1 and
    // 0.5 / 2.1 of the emitting time ago, the older one first.
    const float ago = Clamp01((static_cast<float>(i) + owed) / Min(earned, maxParticles));
    Spawn({.offset = localSpace ? Vec2{} : -moved * ago,
           .sourceVelocity = velocity,
           .headStart = ago * emitting});
  }
}

void ParticleSystem::EmitBurst(const Birth& birth) {
  float count = burst.Pick(ParticleRandom());
  if (burstPerArea > 0 && spriteSource && spriteSource->sprite) {
    const Vec2 extents = spriteSource->sprite->Size() * Abs(spriteSource->object->WorldScale());
    count += burstPerArea * extents.x * extents.y;
  }
  for (int i = RoundByChance(Min(count, maxParticles), ParticleRandom()); i > 0; --i) Spawn(birth);
}

ParticleSystem::ShapePoint ParticleSystem::PickShapePoint() const {
  RandomStream& random = ParticleRandom();
  const auto placed = [&](Vec2 point, Vec2 outward) {
    return ShapePoint{object->TransformPoint(point), Normalised(object->TransformVector(outward))};
  };

  switch (shape) {
    case Shape::Disc:
    case Shape::Ring: {
      const Vec2 outward = random.OnUnitCircle();
      // The square root spreads points evenly by area: a draw of 0.25 lands at half the radius,
      // within which a quarter of the disc lies.
      return placed(outward * radius * (shape == Shape::Disc ? std::sqrt(random.Value()) : 1), outward);
    }
    case Shape::Line: return placed({random.Range(-radius, radius), 0}, kUp);
    case Shape::Box: {
      const Vec2 point = Vec2{random.Range(-0.5f, 0.5f), random.Range(-0.5f, 0.5f)} * box;
      return placed(point, point);
    }
    case Shape::Sprite:
    case Shape::SpriteOutline: break;
  }
  if (!spriteSource || !spriteSource->sprite) return placed({}, random.OnUnitCircle());

  const Sprite& sprite = *spriteSource->sprite;
  Vec2i pixel = PickOpaquePixel(sprite, random);
  Vec2i wayOut{};
  if (shape == Shape::SpriteOutline) {
    wayOut = PickWayOut(sprite, random);
    while (IsOpaque(sprite, pixel + wayOut)) pixel += wayOut;
  }
  const Vec2 flip{spriteSource->flipX ? -1 : 1, spriteSource->flipY ? -1 : 1};
  // Pixel 0 of 10, at 10 pixels per unit and with the pivot at 0.5, lies at 0.05 - 0.5 = -0.45.
  // The flip comes after this, so it mirrors about the pivot.
  const Vec2 point = (Vec2(pixel) + 0.5f) / sprite.pixelsPerUnit - sprite.pivot * sprite.Size();
  const Affine& matrix = spriteSource->object->Matrix();
  const Vec2 outward = shape == Shape::SpriteOutline ? Vec2(wayOut) : point;
  return {matrix.Point(point * flip), Normalised(matrix.Vector(outward * flip))};
}

void ParticleSystem::Spawn(const Birth& birth) {
  if (ParticleCount() >= maxParticles || !IsActiveAndEnabled()) return;
  RandomStream& random = ParticleRandom();
  if (const float chance = BirthChance(); chance < 1 && random.Value() >= chance) return;
  const Affine& matrix = object->Matrix();
  const Affine toOwnSpace = localSpace ? matrix.Inverse() : Affine{};
  // In local space the inverse matrix takes the scale out again, so it is put in here first: speed
  // 2 at scale 3 is 6 in the world and 2 once stored.
  const float scale = scaled || localSpace ? MeanScale(*object) : 1;

  const ShapePoint start = PickShapePoint();
  Vec2 heading = FromAngle(direction + spread * random.Range(-0.5f, 0.5f));
  if (aim == Aim::Local) heading = Normalised(matrix.Vector(heading));
  if (aim == Aim::Outward) heading = start.outward * heading.x + Perpendicular(start.outward) * heading.y;
  const Vec2 velocity = heading * speed.Pick(random) * scale + birth.sourceVelocity * inheritVelocity;

  Particle particle{
      .position = toOwnSpace.Point(birth.overrides.position.value_or(start.position + birth.offset)),
      .velocity = toOwnSpace.Vector(velocity),
      .color = birth.overrides.color.value_or(color) * birth.tint * palette.Evaluate(random.Value()),
      .age = birth.headStart,
      .lifetime = lifetime.Pick(random),
      .size = birth.overrides.size.value_or(size.Pick(random)) * birth.sizeFactor * (localSpace ? 1 : scale),
      .rotation = rotation.Pick(random) + (localSpace || aim == Aim::World ? 0 : AngleOf(matrix.x)),
      .spin = spin.Pick(random),
      .seed = random.Value(),
  };
  particle.position += particle.velocity * birth.headStart;
  if (birth.overrides.rotation)
    particle.rotation = *birth.overrides.rotation - (localSpace ? object->Rotation() : 0);
  if (colorSource) {
    const Vec2i pixel = PickOpaquePixel(*colorSource, random);
    particle.color = particle.color * colorSource->Pixel(pixel.x, pixel.y).ToColor().WithAlpha(1);
  }
  // The negated test also turns away a lifetime that is not a number. One bad position would spoil
  // the extent of the whole swarm.
  if (!(particle.lifetime > 0) || !IsFinite(particle.position) || !std::isfinite(particle.size)) return;

  // Comes before push_back, since an empty list is the sign to start the extent afresh.
  Enclose(particle, particles.empty());
  particles.push_back(particle);
  SetEmpty(false);
  // Emit and triggers also reach systems that sleep, which would otherwise hold the particle
  // without moving it.
  Wake();
  SetOff(Trigger::Birth, particle);
}

void ParticleSystem::SetOff(Trigger event, const Particle& particle, float seconds) {
  for (const Ref<ParticleSystem> follower : followers) {
    if (!follower || follower->trigger != event || !follower->emissionEnabled) continue;
    // A rate of 30 over 0.01 seconds is a chance of 0.3 for each flying particle, as no fraction
    // is carried over from frame to frame.
    const int inFlight =
        event == Trigger::Flight ? RoundByChance(follower->rate * seconds, ParticleRandom()) : 0;
    if (event == Trigger::Flight && inFlight <= 0) continue;

    const Affine toWorld = ToWorld();
    // Spawn adds the offset to a point of the follower's shape, which moves the shape from the
    // follower's object to the particle.
    const Birth birth{
        .offset = toWorld.Point(particle.position) - follower->object->Position(),
        .sourceVelocity = toWorld.Vector(particle.velocity),
        // The particle's size has the object's scale in it already.
        .sizeFactor =
            !follower->inheritSize ? 1 : particle.size / (scaled && !localSpace ? MeanScale(*object) : 1),
        .tint = follower->inheritColor ? particle.color : colors::kWhite,
    };
    if (event != Trigger::Flight) follower->EmitBurst(birth);
    for (int i = Min(inFlight, follower->maxParticles); i > 0; --i) follower->Spawn(birth);
  }
}

}  // namespace engine
