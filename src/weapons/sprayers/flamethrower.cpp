/*
 * Sprays fire or extinguishant in timed steps while the object is used continuously. OnFrame
 * follows the start, duration and end of use, runs the sound and calls SprayStep when enough time
 * has built up. SprayStep releases a pooled particle and calls Affect at the centre and wherever a
 * ray of the fan hits; Affect then heats and ignites, or puts out, the bodies around that point
 * and pushes them.
 */
#include "weapons/sprayers/flamethrower.h"

#include "core/physical/physical_behaviour.h"
#include "core/pools/object_pool.h"
#include "core/utils/random.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/collider.h"
#include "engine/physics/queries.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/describe.h"

namespace game {
namespace {

constexpr float kSprayInterval = 0.02f;  // seconds
constexpr float kRayRadius = 0.05f;
constexpr float kTouchRadius = 0.1f;
constexpr int kBufferSize = 32;
/// Degrees a second given at heat capacity 1.
constexpr float kHeatRate = 2;
constexpr float kMaxPush = 0.2f;

// One list shared by all flamethrowers, so its storage is reused. Affect overwrites it, and
// therefore must not be entered again while it is looping over it.
Overlaps& Buffer() {
  static Overlaps buffer;
  return buffer;
}

}  // namespace

ENUM(FlamethrowerBehaviour::SprayEffect, Ignite, Extinguish);

COMPONENT(FlamethrowerBehaviour) {
  type.Authored(FIELDS(particlePrefab, Muzzle, IgnitionSound, IgnitionSource, Effect, LayerMask, Point,
                       RayCount, Range, Angle));
  type.Operations(METHODS(SprayStep));
}

void FlamethrowerBehaviour::OnCreate() { phys = object->GetComponent<PhysicalBehaviour>(); }

void FlamethrowerBehaviour::OnFrame() {
  time += Time::Delta();
  if (!phys) return;
  if (phys->StartedBeingUsedContinuously() && IgnitionSource) {
    IgnitionSource->PlayOneShot(IgnitionSound);
    IgnitionSource->Play();
    // A random place in the loop keeps several throwers started together from sounding in unison.
    if (IgnitionSource->clip) IgnitionSource->SetPlaybackTime(Random::Value() * IgnitionSource->clip->length);
    time = 0;
  }
  // Wetness holds back the spray but not the sound, which follows use alone.
  if (phys->IsBeingUsedContinuously() && phys->Wetness <= 0) {
    // Counted twice while spraying, as it always has been: a step comes at every frame of 25 a second or
    // more.
    time += Time::Delta();
    if (time > kSprayInterval) {
      // The remainder is dropped, so a frame makes one step at most. At 120 frames a second the
      // doubled count passes 0.02 on the second frame, and a step comes every other frame.
      time = 0;
      SprayStep();
    }
  }
  if (phys->StoppedBeingUsedContinuously() && IgnitionSource && IgnitionSource->IsPlaying())
    IgnitionSource->Stop();
}

void FlamethrowerBehaviour::SprayStep() {
  const Vec2 scale = object->LocalScale();
  const Vec2 muzzle = Muzzle ? Muzzle->Position() : object->TransformPoint(Point);
  const Vec2 sprayDirection = (Muzzle ? Muzzle->Right() : object->Right()) * scale.x;
  if (particlePrefab && PoolGenerator::Instance)
    if (const Ref<GameObject> particle = PoolGenerator::Instance->RequestPrefab(particlePrefab, muzzle)) {
      particle->SetRight(sprayDirection);
      // The sign of scale.x is already in sprayDirection; keeping it in the scale too would flip
      // the particle twice.
      particle->SetLocalScale({std::abs(scale.x), scale.y});
    }

  // Rays start from Point even when a Muzzle places the particle.
  const Vec2 centre = object->TransformPoint(Point);
  Affect(centre, sprayDirection);
  // A mirrored object keeps its rotation, so half a turn is added to make the fan face the way it
  // does. With 16 rays over 30 degrees, the rays run from -15 to 13.125 in steps of 1.875.
  const float start = object->Rotation() + (scale.x > 0 ? 0 : 180);
  for (int i = 0; i < RayCount; ++i) {
    // i / RayCount, so the fan leans a ray's width to one side.
    const float degrees = start + static_cast<float>(i) / static_cast<float>(RayCount) * Angle - Angle / 2;
    const Vec2 direction = FromAngle(degrees);
    if (const std::optional<RayHit> hit =
            physics::CircleCast(centre, kRayRadius, direction, Range, LayerMask))
      Affect(hit->point, direction);
  }
}

void FlamethrowerBehaviour::Affect(Vec2 point, Vec2 direction) {
  Overlaps& touched = Buffer();
  touched = physics::OverlapCircle(point, kTouchRadius, QueryFilter().AtMost(kBufferSize));
  for (const Ref<Collider>& collider : touched) {
    if (!collider || collider->object->IsWithin(object)) continue;
    const Ref<PhysicalBehaviour> body = PhysicalBehaviour::Of(collider->object);
    if (!body) continue;
    if (Effect == SprayEffect::Ignite) {
      // Added per call, so a body reached by several rays warms several times in one step. With a
      // frame of 0.02 seconds and heat capacity 2, a call adds 0.02 degrees.
      body->Temperature += kHeatRate * Time::Delta() / body->GetHeatCapacity();
      body->Ignite(point);
      // Ignite may not take, so the intensity is raised only on a body that is burning.
      if (body->OnFire()) body->BurnIntensity = 1;
    } else {
      body->Extinguish();
      body->BurnIntensity = 0;
    }
    if (body->rigidbody) body->rigidbody->AddForce(direction * Random::Range(0, kMaxPush));
  }
}

}  // namespace game
