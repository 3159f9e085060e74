/*
 * Simulates bullets as routines that run on ConnectedBehaviour. Each pass of BallisticIteration
 * weighs the bullet's remaining strength, then takes one of three paths: a small step inside a
 * body, a free flight until the next frame, or a strike that ends in a ricochet, a penetration or
 * a stop. The Bullet carries position, speed and distance between passes, and its previousCollider
 * lets entry and exit be told once per body. Damage, pushes, charge, splashes and explosions are
 * dealt along the way.
 */
#include "weapons/ballistics/ballistics_emitter.h"

#include "core/messages.h"
#include "core/physical/physical_behaviour.h"
#include "core/utils/numbers.h"
#include "engine/physics/physics.h"
#include "engine/reflect/describe.h"
#include "engine/render/shapes/line_renderer.h"
#include "weapons/ballistics/bullet_tracer_pool.h"
#include "world/environment/lava.h"
#include "world/environment/water.h"

namespace game {
namespace {

/// A bullet ends when its share of the starting speed, weighed by distance, is down to this.
constexpr float kSpentStrength = 0.1f;
constexpr float kLeastSpeedShare = 0.05f;
constexpr float kPauseAfterHit = 0.01f;  // seconds

/// Of a material that is neither soft nor brittle.
constexpr float kFullHardness = 9;
constexpr float kPushWhileInside = 4;
constexpr float kPushOnHit = 1.5f;
constexpr float kMaxImpact = 1.5f;

/// Softness and brittleness count this many times against a ricochet.
constexpr float kRicochetYield = 150;
constexpr float kLeastRicochetChance = 0.05f;
constexpr float kRicochetScatter = 0.1f;
constexpr float kRicochetDepth = 0.02f;

/// The share of a free flight that counts as distance.
constexpr float kFlightWear = 0.1f;
constexpr float kLeastSplashDistance = 0.5f;
constexpr float kExplosionLead = 0.5f;

float Yield(const PhysicalBehaviour& body) {
  // Softness 0.7 with brittleness 0.6 counts as 1, which leaves no material hardness at all.
  return Clamp01(body.Properties->Softness + body.Properties->Brittleness);
}

}  // namespace

STRUCT(BallisticsEmitter) {
  type.Runtime(FIELDS(Cartridge, MaxRange, DoTraversal, Charge, ExplosiveRound, ExplodeAtHitPoint));
}

/// Lives in its routine, so that the tracer goes back however the routine ends.
struct BallisticsEmitter::Bullet {
  Vec2 origin;
  Vec2 direction;
  // Loses the hardness at each step through matter and may fall below zero; the strength
  // calculation puts a floor under its share.
  float speed;
  Ref<LineRenderer> tracer;
  // Counts steps, strikes and ricochets. Free flight leaves it alone and is bounded by
  // totalDistance instead.
  uint32_t iteration = 0;
  float totalDistance = 0;
  /// What it was last inside.
  Ref<Collider> previousCollider = nullptr;
  bool shouldDoSplash = true;
  bool canExplode = true;

  ~Bullet() {
    // Both can be gone when the routine is torn down along with the scene.
    if (tracer && BulletTracerPool::Instance) BulletTracerPool::Instance->Return(tracer->object);
  }

  void ShowTracer(bool show) const {
    if (tracer) tracer->enabled = show;
  }
  void LayTracer(float length) const {
    if (!tracer) return;
    tracer->object->SetPosition(origin);
    tracer->object->SetRight(direction);
    // The object is turned along the flight, so the end point lies on its own right axis.
    tracer->positions[1] = kRight * length;
  }
  /// Ends a counted leg.
  void Advance(Vec2 to, float distance, Ref<Collider> inside) {
    origin = to;
    totalDistance += distance;
    previousCollider = inside;
    ++iteration;
  }
};

float BallisticsEmitter::DamageMultiplierByDistance(float distance) {
  if (distance <= 0) return 10;
  // Falls from 10 at the muzzle to about 2.4 at distance 1 and 0.95 at 10, and is held at 0.5 far
  // out.
  return Clamp(1.5f / distance + 0.7f / ((0.8f - distance) * 0.992f + distance), 0.5f, 10);
}

float BallisticsEmitter::SpeedMultiplierByDistance(float distance) {
  // The inner floor caps this at 10 up to distance 0.05. It is 1 at distance 5 and 0.1 at 500.
  return 1 / Max(std::sqrt(0.2f * distance), 0.1f);
}

float BallisticsEmitter::GetDamageForDistance(float totalDistance) const {
  return DamageMultiplierByDistance(totalDistance) * Cartridge->Damage;
}

float BallisticsEmitter::CalculateHardness(const PhysicalBehaviour& body) const {
  // A yield of 0.25 keeps 6.75 of the full 9, times the multiplier, on top of the material's own
  // absorption.
  return body.Properties->BulletSpeedAbsorptionPower +
         MaterialHardnessMultiplier * kFullHardness * (1 - Yield(body));
}

Vec2 BallisticsEmitter::RandomisedAngle() const {
  return Random::InsideUnitCircle() * Cartridge->PenetrationRandomAngleMultiplier;
}

void BallisticsEmitter::RandomiseCourse(float dampening, float diversion, Vec2& direction, float& speed) {
  // The time step scales the scatter, so a longer frame bends the course further.
  direction = Normalised(direction + Random::InsideUnitCircle() * (Time::Delta() * diversion));
  speed *= 1 - Clamp01(Utils::GetLerpFactorDeltaTime(dampening, Time::Delta()));
}

void BallisticsEmitter::Emit(Vec2 origin, Vec2 direction) {
  // ConnectedBehaviour must be set, so this cannot follow Dispose. The direction is normalised
  // because step lengths and the ricochet angle rely on a unit vector.
  ConnectedBehaviour->StartRoutine(BallisticIteration(origin, Normalised(direction)));
}

void BallisticsEmitter::Dispose() {
  ConnectedBehaviour = nullptr;
  Cartridge = {};
  BulletEntryCallback = BulletExitCallback = BulletRicochetCallback = nullptr;
}

Ref<LineRenderer> BallisticsEmitter::CreateTracer(Vec2 origin, Vec2 direction) {
  // Null is a valid result: the Bullet's tracer methods all do nothing without one.
  if (!DoTraversal || !RenderTracersIfTraversal || !BulletTracerPool::Instance) return nullptr;
  const Ref<GameObject> instance = BulletTracerPool::Instance->Request(origin);
  if (!instance) return nullptr;

  instance->SetRight(direction);
  const Ref<LineRenderer> line = instance->GetComponent<LineRenderer>();
  // An earlier bullet may have returned the line hidden and shortened, so visibility and length
  // are set again.
  line->enabled = true;
  line->width = TracerWidth;
  line->positions[1] = kRight * MaxRange;
  OnTracerCreation(line);
  return line;
}

Routine BallisticsEmitter::BallisticIteration(Vec2 origin, Vec2 direction) {
  Bullet bullet{origin, direction, Cartridge->StartSpeed, CreateTracer(origin, direction)};

  while (bullet.iteration < MaxBallisticsIterations && bullet.totalDistance < MaxTotalDistance) {
    if (LavaBehaviour::IsPointInLava(bullet.origin))
      RandomiseCourse(1, 20, bullet.direction, bullet.speed);
    else if (WaterBehaviour::IsPointUnderWater(bullet.origin))
      RandomiseCourse(0.99999f, 10, bullet.direction, bullet.speed);

    // At full speed, strength reaches the limit of 0.1 at distance 500. At the least share of 0.05
    // it does so at 1.25, so a bullet slowed to nothing still ends, though only after some
    // distance.
    const float strength = Clamp(bullet.speed / Cartridge->StartSpeed, kLeastSpeedShare, 1) *
                           SpeedMultiplierByDistance(bullet.totalDistance);
    if (strength <= kSpentStrength) break;
    // Strength can reach 10 near the muzzle; damage to bodies takes at most 1 of it.
    const float share = Clamp01(strength);

    if (const Ref<Collider> enclosing = FindEnclosing(bullet.origin)) {
      // There is no wait here, so a body is crossed within one frame. Each step is counted, which
      // bounds the loop.
      StepThrough(bullet, enclosing, share);
      continue;
    }
    // Outside every body now. If the last leg ended inside one, it is told of the exit before
    // anything new is hit.
    Leave(bullet, share * GetDamageForDistance(ThicknessStepSize + bullet.totalDistance));
    bullet.ShowTracer(true);

    const std::optional<RayHit> hit = LookAhead(bullet);
    // A hit on something without a PhysicalBehaviour is treated as a miss.
    const Ref<PhysicalBehaviour> body = hit ? PhysicalBehaviour::Of(hit->object) : nullptr;
    if (!body) {
      if (!DoTraversal) break;
      FlyFreely(bullet, strength);
      co_await EndOfFrame();
      continue;
    }

    // The body may be gone after the pause.
    const float hardness = CalculateHardness(*body);
    const bool penetrable = body->BulletPenetration;
    const float damage = share * GetDamageForDistance(bullet.totalDistance + hit->distance);
    Strike(bullet, *hit, *body, damage);
    co_await Seconds(kPauseAfterHit);

    // Has to come before the bullet moves, since it tests the leg that led to the hit.
    bullet.shouldDoSplash = !TestForWaterHit(bullet.origin, bullet.direction, damage, bullet.shouldDoSplash);
    if (body && ShouldRicochet(bullet.direction, *hit, *body)) {
      RicochetBullet(bullet, *hit);
    } else if (penetrable) {
      // The bullet resumes one step inside. A wall 4.5 steps thick, met head-on, thus costs the
      // hardness five times: once here and four times in StepThrough.
      bullet.speed -= hardness;
      bullet.Advance(hit->point + bullet.direction * ThicknessStepSize, hit->distance, hit->collider);
    } else {
      break;
    }
  }
}

bool BallisticsEmitter::IsOwn(Ref<GameObject> object) const {
  // Everything under the shooter's root is ignored, so a weapon does not hit itself or what it is
  // attached to.
  return object->Root() == ConnectedBehaviour->object->Root();
}

Ref<Collider> BallisticsEmitter::FindEnclosing(Vec2 point) const {
  // The test for a PhysicalBehaviour is what allows StepThrough to dereference it unchecked.
  for (Ref<Collider> collider : physics::OverlapPoint(point, QueryFilter(LayersToHit).WithoutTriggers()))
    if (!IsOwn(collider->object) && PhysicalBehaviour::Of(collider->object)) return collider;
  return nullptr;
}

std::optional<RayHit> BallisticsEmitter::LookAhead(const Bullet& bullet) const {
  const QueryFilter solids = QueryFilter(LayersToHit).WithoutTriggers();
  const std::optional<RayHit> first = physics::Raycast(bullet.origin, bullet.direction, MaxRange, solids);
  // The costlier cast for all hits is made only when the shooter's own object is in the way. Its
  // first foreign hit is taken, which relies on the hits coming in order of distance.
  if (!first || !IsOwn(first->object)) return first;
  for (const RayHit& hit : physics::RaycastAll(bullet.origin, bullet.direction, MaxRange, solids))
    if (!IsOwn(hit.object)) return hit;
  return std::nullopt;
}

void BallisticsEmitter::StepThrough(Bullet& bullet, Ref<Collider> collider, float strength) {
  const PhysicalBehaviour& body = *PhysicalBehaviour::Of(collider->object);
  const float hardness = CalculateHardness(body);
  // After a strike the collider is already recorded, so this is skipped and the body is not shot
  // twice. It runs when a bullet starts inside a body or passes straight from one into another.
  if (collider != bullet.previousCollider) {
    bullet.ShowTracer(false);
    const float damage = strength * GetDamageForDistance(ThicknessStepSize + bullet.totalDistance);
    Leave(bullet, damage);
    collider->object->Send<msg::Shot>({-bullet.direction, bullet.origin, damage, true, Cartridge});
    ReportEntry(bullet, {collider, bullet.direction, bullet.direction, bullet.origin});
  }

  const float push = Cartridge->ImpactForce * hardness * ThicknessStepSize * ImpactForceMultiplier;
  body.rigidbody->AddForceAt(bullet.direction * (push * kPushWhileInside), bullet.origin);
  bullet.Advance(bullet.origin + bullet.direction * ThicknessStepSize, ThicknessStepSize, collider);
  bullet.direction += RandomisedAngle();
  bullet.speed -= hardness;
  bullet.shouldDoSplash = true;
}

void BallisticsEmitter::Leave(const Bullet& bullet, float damage) const {
  const Ref<Collider> left = bullet.previousCollider;
  if (!left) return;
  // The bullet has already stepped past the surface, so the exit is placed one step back.
  const Vec2 point = bullet.origin - bullet.direction * ThicknessStepSize;
  left->object->Send<msg::ExitShot>({bullet.direction, point, damage, true, Cartridge});
  if (BulletExitCallback) BulletExitCallback({left, bullet.direction, bullet.direction, point});
}

void BallisticsEmitter::Strike(Bullet& bullet, const RayHit& hit, PhysicalBehaviour& body, float damage) {
  // An impact force of 0.1 against hardness 9 gives 0.9; against 20 it is cut from 2 to 1.5.
  // Hardness below 1 does not weaken the push.
  const float impact = Clamp(Cartridge->ImpactForce * Max(1, CalculateHardness(body)), 0, kMaxImpact);
  body.rigidbody->AddForceAt(bullet.direction * (ImpactForceMultiplier * impact * kPushOnHit), bullet.origin);
  body.object->Send<msg::Shot>({hit.normal, hit.point, damage, true, Cartridge});
  // The charge can only rise: 5 at a resistance of 0.5 offers 2.5, and a body already at 4 keeps
  // its 4.
  body.SetCharge(Max(body.Charge(), Charge * body.EnergyWireResistance));
  ReportEntry(bullet, {hit.collider, hit.normal, bullet.direction, hit.point});
  bullet.LayTracer(hit.distance);
}

void BallisticsEmitter::ReportEntry(Bullet& bullet, const CallbackParams& entry) {
  if (BulletEntryCallback) BulletEntryCallback(entry);
  BulletEntryEvent(entry);
  if (!bullet.canExplode || !ExplosiveRound) return;

  // A bullet explodes once at most, on its first entry; a ricochet also uses up the chance.
  bullet.canExplode = false;
  // Works on a copy, so the emitter's parameters keep their own position.
  ExplosionCreator::ExplosionParameters blast = ExplosiveRoundParams;
  blast.Position = entry.Position + bullet.direction * (ExplodeAtHitPoint ? 0 : kExplosionLead);
  ExplosionCreator::Explode(blast);
}

bool BallisticsEmitter::ShouldRicochet(Vec2 incoming, const RayHit& hit,
                                       const PhysicalBehaviour& body) const {
  // Grazing hits favour a ricochet. With a dot product of 0.2, an unyielding body gives 0.8; a
  // yield of 0.004 already takes off 0.6 and leaves 0.2.
  const float chance = 1 - std::abs(Dot(incoming, hit.normal)) - Yield(body) * kRicochetYield;
  return hit.object && chance > kLeastRicochetChance && Random::Value() < chance * RicochetChanceMultiplier;
}

void BallisticsEmitter::RicochetBullet(Bullet& bullet, const RayHit& hit) const {
  if (BulletRicochetCallback) BulletRicochetCallback({hit.collider, hit.normal, bullet.direction, hit.point});
  bullet.direction = Reflect(bullet.direction, hit.normal) + kRicochetScatter * RandomisedAngle();
  bullet.Advance(hit.point - kRicochetDepth * hit.normal, hit.distance, hit.collider);
  bullet.shouldDoSplash = true;
  bullet.canExplode = false;
}

void BallisticsEmitter::FlyFreely(Bullet& bullet, float strength) const {
  const float frames = Time::Delta() * 60;
  // At 60 frames a second, a strength of 0.25 covers half of MaxRange. With a range of 100 that is
  // 50 flown, of which 5 count as distance.
  const float traversal = MaxRange * Min(1, std::sqrt(strength) * frames);
  bullet.LayTracer(Clamp01(strength) * MaxRange);
  bullet.totalDistance += kFlightWear * traversal;
  const float damage = strength * GetDamageForDistance(bullet.totalDistance);
  bullet.shouldDoSplash = !TestForWaterHit(bullet.origin, bullet.direction, damage, bullet.shouldDoSplash);

  // The power makes the drop depend on elapsed time: about 0.0007 of the way towards straight down
  // per sixtieth of a second, times the multiplier.
  const float drop = Clamp01(BulletDropMultiplier * (1 - std::pow(0.999f, frames)) * 0.7f);
  bullet.direction = Normalised(Lerp(bullet.direction, kDown, drop));
  bullet.origin += bullet.direction * traversal;
  // The bullet is in the open, so the next pass must not report another exit.
  bullet.previousCollider = nullptr;
}

bool BallisticsEmitter::TestForWaterHit(Vec2 origin, Vec2 direction, float damage, bool sendMessage) const {
  const std::optional<RayHit> hit = physics::Raycast(origin, direction, MaxRange, WaterLayer);
  // The result says whether water lies ahead, even when no message is sent. Callers store its
  // opposite, so one stretch of water splashes once, and a test that finds none arms the next
  // splash.
  if (!hit || hit->distance <= kLeastSplashDistance || hit->object->GetLayer() != Layer::Water) return false;
  if (sendMessage) hit->object->Send<msg::Shot>({hit->normal, hit->point, damage, true, Cartridge});
  return true;
}

}  // namespace game
