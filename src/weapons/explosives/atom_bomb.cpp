/*
 * Swaps a bomb for an explosion object and runs the components of such explosions. On its first
 * frame a blast component walks the world's list of bodies once and heats them by squared
 * distance; after that, rings grow frame by frame, pushing bodies, shaking the camera and raising
 * smoke. Two kinds of blast stand side by side: one weighs cover and sends EMP messages, the other
 * ignites the bodies regardless and sends break messages as its ring passes. Many distances are
 * kept squared, so thresholds compared with them are in squared units.
 */
#include "weapons/explosives/atom_bomb.h"

#include <cmath>
#include <limits>

#include "core/behaviours/timers.h"
#include "core/global.h"
#include "core/messages.h"
#include "core/physical/physical_behaviour.h"
#include "core/physical/physical_properties.h"
#include "core/utils/random.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/effector.h"
#include "engine/physics/queries.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/describe.h"
#include "engine/render/camera.h"
#include "engine/render/particles/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "frontend/stats/local_stats.h"
#include "world/view/camera_shake.h"

namespace game {
namespace {

constexpr float kTriggerImpulse = 30;
constexpr float kVaporisedTemperature = 10000;  // degrees
constexpr float kHeatCap = 10000;               // degrees, at a multiplier of 1
// The heat is 28125000 / q at a multiplier of 1: 100 units away, q is 10000 and the heat 2812.5.
// Nearer than about 53 units the cap holds, and beyond about 237 the floor of 500.
constexpr float kHeatAtUnitReach = 100;         // degrees, at q = kHeatReach
constexpr float kHeatReach = 281250;            // squared units
constexpr float kLeastHeat = 500;               // degrees, for every unshielded body
constexpr int kShieldHits = 8;
/// The squared distance to the camera within which the passing ring shakes it hardest.
constexpr float kRingShakeBand = 40000;
constexpr int kPushAwayDirections = 8;
// The older blast.
constexpr float kOldHeat = 10000;
// 0.2 * 281250 / q reaches 1 at about 237 units, so anything nearer is burnt through.
constexpr float kOldBurn = 0.2f;
constexpr float kOldShakeRadius = 600;
constexpr float kOldShakeInfluence = 0.1f;
constexpr float kOldRingBand = 10000;  // squared units
constexpr float kOldRingIntensity = 0.1f;

/// Shared by every nuclear blast; filled and read within one call.
RayHits& ShieldHits() {
  static RayHits hits;
  return hits;
}

}  // namespace

COMPONENT(AtomBombBehaviour) {
  type.Authored(FIELDS(ExplosionPrefab));
  type.Receives<msg::Use>(&AtomBombBehaviour::Use);
  type.Receives<msg::OnCollisionEnter2D>(&AtomBombBehaviour::OnCollisionEnter2D);
}

void AtomBombBehaviour::Use() {
  // Twice in one frame, by two hard contacts or a contact and a use, is still one blast.
  if (!enabled || detonated || object->IsBeingDestroyed()) return;
  detonated = true;
  NonSteamStatManager::Stats().Increment(NonSteamStatManager::NuclearExplosions);
  // The blast is an object of its own, so it outlives the bomb destroyed next.
  Instantiate(ExplosionPrefab, object->Position());
  Destroy(object);
}

void AtomBombBehaviour::OnCollisionEnter2D(const Collision& collision) {
  if (collision.contacts[0].normalImpulse > kTriggerImpulse) Use();
}

COMPONENT(NewAtomBombExplosionBehaviour) {
  type.Authored(FIELDS(ShockwaveCollider, ShockwaveSprite, ShockwaveGrowth, PointEffector));
  type.Saved(FIELDS(MaxForceMagnitude, MinForceMagnitude, MinColliderSize, MaxColliderSize, SpeedMultiplier,
                    ShakeIntensity, VaporisationDistance, TemperatureMultiplier, EmpChance));
  type.Operations(METHODS(ExpandShockwave, ShakeScreen));
}

void NewAtomBombExplosionBehaviour::OnFirstFrame() {
  if (!Global::main) return;
  const Vec2 centre = object->Position();
  const float vaporisation = VaporisationDistance * VaporisationDistance;
  std::vector<Ref<PhysicalBehaviour>>& bodies = Global::main->PhysicalObjectsInWorld;
  // By index: bodies that remove themselves on a pulse shorten the list as it is walked.
  for (size_t i = 0; i < bodies.size(); ++i) {  // NOLINT(modernize-loop-convert)
    const Ref<PhysicalBehaviour> body = bodies[i];
    if (!body) continue;
    const Vec2 position = body->object->Position();
    const float q = DistanceSquared(centre, position);
    // Vaporising ignores cover, because the sight line is only tested further down. The softness
    // is the chance of removal: 0.3 removes about three in ten, and a body without Properties is
    // not removed.
    if (q < vaporisation) {
      body->Temperature = kVaporisedTemperature;
      const float softness = body->Properties ? body->Properties->Softness : 0;
      const Ref<GameObject> root = body->object->Root();
      if (Random::Value() < softness && root && body->Deletable && body->Disintegratable &&
          !body->isDisintegrated) {
        Destroy(root);
        continue;
      }
    }

    RayHits& hits = ShieldHits();
    // At most eight hits come back; cover that is not among them does not count.
    hits = physics::LinecastAll(centre, position, QueryFilter().AtMost(kShieldHits));
    bool shielded = false;
    for (const RayHit& hit : hits) {
      if (hit.object == body->object || hit.object == object) continue;
      const Ref<PhysicalBehaviour> cover = PhysicalBehaviour::Of(hit.object);
      if (cover && cover->AbsorbsLasers) {
        shielded = true;
        break;
      }
    }

    // Sent before the shield check, so cover does not stop it. A receiver may remove the body,
    // hence the second test of body below.
    if (Random::Value() < EmpChance) body->object->Send<msg::OnEMPHit>();
    if (shielded || !body) continue;
    // Max keeps q above 0 for a body exactly at the centre; the cap then decides.
    const float target = Min(
        TemperatureMultiplier * kHeatCap,
        kHeatAtUnitReach / (Max(q, std::numeric_limits<float>::min()) / kHeatReach) * TemperatureMultiplier);
    // Only ever raises: a body at 1200 with a target of 700 stays at 1200.
    body->Temperature = Max(body->Temperature, Max(target, kLeastHeat));
  }
}

void NewAtomBombExplosionBehaviour::OnFrame() {
  const float progress = ShockwaveGrowth.Evaluate(time * SpeedMultiplier);
  // ShakeScreen reads the collider's radius, so the ring has to grow first.
  ExpandShockwave(progress);
  ShakeScreen(progress);
  time += Time::Delta();
}

// With sizes 10 and 110, a progress of 0.25 gives a radius of 35, while the force has gone a
// quarter of the way from its maximum to its minimum.
void NewAtomBombExplosionBehaviour::ExpandShockwave(float progress) {
  const float c = Clamp01(progress);
  const float radius = MinColliderSize + c * (MaxColliderSize - MinColliderSize);
  if (ShockwaveCollider) ShockwaveCollider->SetRadius(radius);
  if (PointEffector)
    PointEffector->forceMagnitude = MaxForceMagnitude + c * (MinForceMagnitude - MaxForceMagnitude);
  if (ShockwaveSprite) {
    ShockwaveSprite->object->SetLocalScale({2 * radius, 2 * radius});
    ShockwaveSprite->color.a = 1 - progress;
  }
}

void NewAtomBombExplosionBehaviour::ShakeScreen(float progress) {
  if (!CameraShakeBehaviour::main) return;
  const Vec2 centre = object->Position();
  const float k = (1 - progress) * ShakeIntensity;
  const float r = ShockwaveCollider ? ShockwaveCollider->Radius() : MinColliderSize;
  const Ref<Camera> camera = Camera::Main();
  const float d2 = camera ? DistanceSquared(camera->object->Position(), centre) : 0;
  // The difference is between squares: with the ring at 300 and the camera at 250, 90000 - 62500 =
  // 27500 leaves 12500 of the 40000. In plain units the band gets thinner as the ring grows, to
  // about 20 either side at 1000.
  CameraShakeBehaviour::main->Shake(k * Max(kRingShakeBand - std::abs(r * r - d2), 0), centre, 0);
  CameraShakeBehaviour::main->Shake(k, centre, 1);
}

COMPONENT(NukeShockwaveBehaviour) {
  type.Authored(FIELDS(Renderer, ParticleSystem, ShockwaveEffectMask));
  type.Saved(FIELDS(Duration, SizeMultiplier, GrowingCurve, RayCount, PushAwayDistance, RangeFragment,
                    DoShockwaveSmoke));
  type.Operations(METHODS(PushAway, SpawnParticles));
}

void NukeShockwaveBehaviour::OnFirstFrame() {
  startSize = object->LocalScale().x;
  if (Renderer) startColor = Renderer->color;
  if (!DoShockwaveSmoke) return;
  for (int i = 0; i < kPushAwayDirections; ++i) {
    // Each call starts from where the last one left the object, so the order of directions affects
    // where it ends up.
    PushAway(FromAngle(static_cast<float>(i) * 45));
  }
}

void NukeShockwaveBehaviour::PushAway(Vec2 direction) {
  const Vec2 position = object->Position();
  // With a distance of 10 and a surface at 4, it backs off by 6 and is then 10 away.
  if (const std::optional<RayHit> hit =
          physics::Raycast(position, direction, PushAwayDistance, ShockwaveEffectMask))
    object->SetPosition(position - direction * (PushAwayDistance - hit->distance));
}

void NukeShockwaveBehaviour::OnFrame() {
  t += Time::Delta();
  const float p = t / Duration;
  const float size = GrowingCurve.Evaluate(p) * SizeMultiplier + startSize;
  object->SetLocalScale({size, size});
  if (Renderer) Renderer->color = Lerp(startColor, Color{0, 0, 0, 1}, Clamp01(p));
  currentRange = size;
  currentProgress = p;
  // Only the component stops; the object stays at its final size.
  if (t > Duration) enabled = false;
}

void NukeShockwaveBehaviour::OnPhysicsStep() {
  if (DoShockwaveSmoke && Renderer) SpawnParticles(Renderer->WorldBounds().Extents().x);
}

void NukeShockwaveBehaviour::SpawnParticles(float range) {
  // 36 rays at a progress of 0.25 become 9, 40 degrees apart. There is at least one, even at the
  // start.
  const int n = Max(1, static_cast<int>(std::ceil(currentProgress * static_cast<float>(RayCount))));
  const Vec2 centre = object->Position();
  for (int i = 0; i < n; ++i) {
    const Vec2 direction = FromAngle(static_cast<float>(i) / static_cast<float>(n) * 360);
    // The ray covers only the last RangeFragment before the edge, so particles appear where the
    // ring is passing now, not at everything inside it.
    if (const std::optional<RayHit> hit = physics::Raycast(centre + direction * (range - RangeFragment),
                                                           direction, RangeFragment, ShockwaveEffectMask);
        hit && ParticleSystem)
      ParticleSystem->Emit({.position = hit->point});
  }
}

COMPONENT(AtomBombExplosionBehaviour) {
  type.Authored(FIELDS(ShockwaveCollider, DeleteAfterTime, ShockwaveRenderer));
  type.Saved(FIELDS(ShockwaveStrength, InverseSquareLawMultiplier));
  type.Receives<msg::OnTriggerEnter2D>(&AtomBombExplosionBehaviour::OnTriggerEnter2D);
}

void AtomBombExplosionBehaviour::OnFirstFrame() {
  if (!Global::main) return;
  const Vec2 centre = object->Position();
  std::vector<Ref<PhysicalBehaviour>>& bodies = Global::main->PhysicalObjectsInWorld;
  // By index: what burns may leave the list, or add to it, as it is walked.
  for (size_t i = 0; i < bodies.size(); ++i) {  // NOLINT(modernize-loop-convert)
    const Ref<PhysicalBehaviour> body = bodies[i];
    if (!body) continue;
    body->Ignite(true);
    const float q = Max(DistanceSquared(centre, body->object->Position()), std::numeric_limits<float>::min());
    body->Temperature += kOldHeat / q;
    // Takes a share of what is left to burn, so progress cannot pass 1: with 0.4 burnt, q = 225000
    // gives 0.25 of the other 0.6, for 0.55.
    body->BurnProgress += Min(kOldBurn / (q / kHeatReach), 1) * (1 - body->BurnProgress);
  }
}

void AtomBombExplosionBehaviour::OnAfterFrame() {
  if (!ShockwaveRenderer || !ShockwaveCollider) return;
  const float radius = ShockwaveRenderer->WorldBounds().Extents().x;
  ShockwaveCollider->SetRadius(radius);
  // Holds the radius squared, ready for the squared distance in OnTriggerEnter2D.
  lastRadius = radius * radius;
  if (CameraShakeBehaviour::main)
    CameraShakeBehaviour::main->Shake(Max(kOldShakeRadius - radius, 0), object->Position(),
                                      kOldShakeInfluence);
}

void AtomBombExplosionBehaviour::OnTriggerEnter2D(Ref<Collider> collider) {
  const Ref<PhysicalBehaviour> body = PhysicalBehaviour::Of(collider->object);
  if (!body) return;
  const Vec2 centre = object->Position();
  const float a = DistanceSquared(centre, body->object->Position());
  // Skips bodies away from the ring's edge: at a radius of 100, one at 140 differs by 9600 and is
  // hit, one at 150 by 12500 and is not.
  if (std::abs(lastRadius - a) > kOldRingBand) return;
  const Vec2 u = Normalised(body->object->Position() - centre);
  // A multiplier of 0 gives full strength at any distance. At 1 the strength is divided by a, so
  // 10 units away leaves a hundredth; within 1 unit nothing is lost.
  const float f = ShockwaveStrength / ((Max(a, 1) - 1) * Clamp01(InverseSquareLawMultiplier) + 1);
  if (body->rigidbody) body->rigidbody->AddImpulse(u * f * body->rigidbody->Mass());
  body->object->Send<msg::Break>(u * f);
}

COMPONENT(ShockwaveBehaviour) { type.Saved(FIELDS(Duration, SizeMultiplier, GrowingCurve)); }

void ShockwaveBehaviour::OnFirstFrame() {
  startSize = object->LocalScale().x;
  renderer = object->GetComponent<engine::Renderer>();
  if (renderer) renderer->enabled = false;
}

void ShockwaveBehaviour::OnFrame() {
  static const Symbol kIntensity("_Intensity");
  t += Time::Delta();
  const float p = t / Duration;
  const float size = GrowingCurve.Evaluate(p) * SizeMultiplier + startSize;
  object->SetLocalScale({size, size});
  // Fades evenly from 0.1: at half the duration it is 0.05.
  if (renderer) renderer->values.SetFloat(kIntensity, (1 - p) * kOldRingIntensity);
  // Unlike NukeShockwaveBehaviour, this removes the whole object when done.
  if (t > Duration) Destroy(object);
}

}  // namespace game
