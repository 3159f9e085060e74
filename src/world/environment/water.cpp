/*
 * Runs a body of water that is liquid, frozen or evaporated according to the ambient temperature.
 * As a liquid it goes through the world's bodies each step, pushes those with points inside its
 * trigger, then heats or cools and wets them. As ice it holds the bodies it caught until they are
 * pulled out or it thaws. UpdateTemperatureState makes the change between states, and the step
 * only acts on the state it finds. All waters share one list for look-ups and one flag that tells
 * whether any body was marked as submerged.
 */
#include "world/environment/water.h"

#include <algorithm>
#include <cmath>

#include "bodies/alive_behaviour.h"
#include "core/freeze_stack.h"
#include "core/global.h"
#include "core/messages.h"
#include "core/physical/physical_behaviour.h"
#include "core/pools/object_pool.h"
#include "core/utils/random.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/describe.h"
#include "engine/render/particles/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "frontend/settings/preferences.h"

namespace game {
namespace {

constexpr std::string_view kSizzlePath = "Audio/water_sizzle";

// The push and the drag grow with depth: d = |depth| ^ 0.25, within these.
constexpr float kDepthExponent = 0.25f;
// A depth of 1 unit or less gives 1, 16 units give 2, and 8 is reached at 4096 units.
constexpr float kLeastDepthFactor = 1;
constexpr float kMostDepthFactor = 8;
constexpr float kShallowDrag = 0.4f;  // drag scale at depth factor 1; twice that at 8

constexpr float kDragSpeedFactor = 0.2f;  // of the squared speed, in base and exponent
constexpr float kLeastDragFactor = 0.6f;
constexpr float kSeriesBelow = 0.05f;  // of the scaled squared speed

/// Most points drift slowly, and for them a short series gives the power to within a float's precision.
inline float DragFactor(Vec2 velocity, float drag) {
  // Both branches work out (1 + s) ^ (s × drag), where s is 0.2 × speed². The series takes over
  // below a speed of 0.5: it expands ln(1 + s) to three terms and the exponential to its square. A
  // drag of -1 at speed 2 gives 1.8 ^ -0.8, about 0.62. With a drag of zero or more the power is
  // at least 1, so the clamp returns 1.
  const float speed = kDragSpeedFactor * LengthSquared(velocity);
  float factor = 0;
  if (speed < kSeriesBelow) {
    const float exponent = drag * speed * speed * (1 - speed * (0.5f - speed * (1.f / 3)));
    factor = 1 + exponent * (1 + exponent * 0.5f);
  } else {
    factor = std::pow(1 + speed, speed * drag);
  }
  return Clamp(factor, kLeastDragFactor, 1);
}

constexpr float kHeatExchange = 0.05f;  // share of the difference per step, times the material's speed
constexpr float kWettingPerStep = 0.1f;
constexpr float kScaldedBurn = 0.5f;
constexpr float kScaldingPain = 15;
constexpr float kSizzleAboveWaterTemperature = 2;  // times

// Ice takes a body in which this share of its points lies.
constexpr float kFrozenShare = 0.05f;

constexpr float kLeastSplashSpeed = 0.75f;  // vertical, units per second
constexpr float kLeastSplashStrength = 0.2f;
constexpr float kMostSplashStrength = 25;
constexpr float kSplashVolumeDivisor = 15;
constexpr float kMostSplashRadius = 4;
constexpr float kSplashSizePerRadius = 2.5f;
constexpr float kSplashSizeSpread = 1.4f;  // the size is multiplied by 1 up to this

const Symbol kTemperature("_Temperature");

struct AllWaters : std::vector<Ref<WaterBehaviour>> {};
struct WaterMarks {
  bool any = false;
};

}  // namespace

COMPONENT(WaterBehaviour) {
  type.Saved(FIELDS(Drag, Buoyancy, LocalSurfaceLevel));
  type.Authored(FIELDS(ObjectsToBeActiveIfWater, Splash, BoilingWaterSound, Trigger, Layers, Ice));
  type.Runtime(FIELDS(Ignore, SpriteRenderer, wasFrozen, waterSizzles, frozenInIce));
  type.Operations(METHODS(UpdateTemperatureState, SetFrozen, SetEvaporated));
  // Entering and leaving share one handler, which does not tell them apart.
  type.Receives<msg::OnTriggerEnter2D>(&Self::DoSplash);
  type.Receives<msg::OnTriggerExit2D>(&Self::DoSplash);
}

COMPONENT(FrozenInIceBehaviour) { type.Runtime(FIELDS(shouldRotOriginal)); }

std::vector<Ref<WaterBehaviour>>& WaterBehaviour::waters() { return Service<AllWaters>(); }

// Reading clears the flag, so a second call returns false until some water marks a body again.
bool WaterBehaviour::TakeMarks() { return std::exchange(Service<WaterMarks>().any, false); }

float WaterBehaviour::AmbientTemperature() { return PhysicalBehaviour::AmbientTemperature; }

bool WaterBehaviour::IsPointUnderWater(Vec2 point) {
  if (IsFrozen() || IsEvaporated()) return false;
  for (const Ref<WaterBehaviour>& water : waters())
    if (water && water->object->IsActive() && water->IsPointInsideWater(point)) return true;
  return false;
}

// Unlike IsPointUnderWater, this does not look at the state, so it also finds water that is frozen
// or evaporated. Where waters overlap, the one registered first wins.
Ref<WaterBehaviour> WaterBehaviour::GetWaterAtPoint(Vec2 point) {
  for (const Ref<WaterBehaviour>& water : waters())
    if (water && water->object->IsActive() && water->IsPointInsideWater(point)) return water;
  return nullptr;
}

// ---- Life

void WaterBehaviour::OnCreate() {
  waters().push_back(this);
  // Found now, not on the first frame: the map's environment may change the state before then.
  SpriteRenderer = object->GetComponent<engine::SpriteRenderer>();
  spriteMask = object->GetComponentInChildren<SpriteMask>(Search::IncludeInactive);
}

void WaterBehaviour::OnFirstFrame() {
  if (!SpriteRenderer) SpriteRenderer = object->GetComponent<engine::SpriteRenderer>();
  if (object->IsActive()) waterSizzles = LoadAll<AudioClip>(kSizzlePath);
  // Brings sprite, sound and ice in line with the temperature, and if it is freezing catches the
  // bodies already present.
  UpdateTemperatureState();
}

void WaterBehaviour::OnDestroy() {
  // Sweeps out dead references as well as this water.
  std::erase_if(waters(), [this](const Ref<WaterBehaviour>& water) { return !water || water.Get() == this; });
}

void WaterBehaviour::OnBeforeDraw() {
  if (SpriteRenderer) SpriteRenderer->values.SetFloat(kTemperature, AmbientTemperature());
}

// ---- Queries

float WaterBehaviour::GetGlobalSurfaceLevel() const {
  // Only the height of one transformed point is used, so the surface counts as level even when the
  // object is turned.
  return object->TransformPoint({0, LocalSurfaceLevel}).y;
}

bool WaterBehaviour::IsPointInsideWater(Vec2 point) const { return Trigger && Trigger->Contains(point); }

float WaterBehaviour::GetDragFactor(Vec2 velocity) const { return DragFactor(velocity, Drag); }

void WaterBehaviour::IgnoreObject(Ref<GameObject> target) {
  // The physics pairs are changed only when the target is new to the set, so repeated calls do
  // nothing more.
  if (target && Ignore.insert(target).second) SetIgnoring(target, true);
}

void WaterBehaviour::StopIgnoringObject(Ref<GameObject> target) {
  if (target && Ignore.erase(target) > 0) SetIgnoring(target, false);
}

void WaterBehaviour::SetIgnoring(Ref<GameObject> target, bool ignore) {
  if (!Trigger) return;
  // Covers the colliders that the target and its children have now, switched off or not. One added
  // later is not covered.
  for (const Ref<Collider> collider : target->GetComponentsInChildren<Collider>(Search::IncludeInactive))
    physics::IgnoreCollision(collider, Trigger, ignore);
}

// ---- The physics step

void WaterBehaviour::ManagedFixedUpdate() {
  if (!Trigger || IsEvaporated()) return;
  if (IsFrozen())
    StepFrozen();
  else
    StepLiquid();
}

void WaterBehaviour::StepFrozen() {
  const float ambient = AmbientTemperature();
  if (Ice) Ice->Temperature = ambient;
  // The point tests run on even frames only; putting out fire and wetting happen on every step.
  const bool testsPoints = Time::FrameCount() % 2 == 0;

  for (const Ref<PhysicalBehaviour>& held : frozenInIce) {
    if (!held) continue;
    PhysicalBehaviour& body = *held;
    if (body.OnFire()) body.Extinguish();
    body.Wetness = 1;
    if (!testsPoints) continue;

    // The ice lets go of a body only once. One that was dragged out stays listed, and wet, until the thaw.
    const Ref<FrozenInIceBehaviour> marker = body.object->GetComponent<FrozenInIceBehaviour>();
    // A marker on its way out can still be found. Without this check the body would be released
    // again, with a second request to unfreeze.
    if (!marker || marker->IsBeingDestroyed()) continue;
    const Affine& pose = body.object->Matrix();
    // One point left in the ice is enough to stay held, although being caught takes a larger
    // share.
    const bool inside = std::ranges::any_of(
        body.LocalColliderGridPoints, [&](Vec2 point) { return IsPointInsideWater(pose.Point(point)); });
    if (!inside) Release(body);
  }
}

void WaterBehaviour::StepLiquid() {
  const float ambient = AmbientTemperature();
  const float surface = GetGlobalSurfaceLevel();
  const Bounds water = Trigger->WorldBounds();
  // A box that is not turned fills its bounds, which spares the finer test of each point. The trigger may
  // lie on a child of its own turn.
  const bool fillsBounds =
      dynamic_cast<const BoxCollider*>(Trigger.Get()) && std::fmod(Trigger->object->Rotation(), 90.f) == 0;

  for (const Ref<PhysicalBehaviour>& registered : Global::main->PhysicalObjectsInWorld) {
    PhysicalBehaviour* body = registered.Get();
    if (!body || (!Ignore.empty() && Ignore.contains(body->object))) continue;
    // Each body hears of the last water ticked, whether it is in it or not.
    body->CurrentWaterSurfaceLevel = surface;
    // Cheap tests come before the points are walked. A body without points must not reach Soak,
    // which divides by their number.
    if (body->LocalColliderGridPoints.empty() || !body->rigidbody || !ReachOf(*body).Intersects(water))
      continue;
    // Heat exchange sees water no hotter than boiling, while Soak gets the real ambient
    // temperature to decide whether bodies still float.
    if (Soak(*body, water, fillsBounds, surface, ambient))
      AffectSubmerged(*body, Min(ambient, kBoilingPoint));
  }
}

Bounds WaterBehaviour::ReachOf(const PhysicalBehaviour& body) const {
  if (body.colliders.empty()) return body.spriteRenderer ? body.spriteRenderer->WorldBounds() : Bounds{};
  // Starts from a real collider, so that the place of a default box does not enter the union.
  Bounds reach = body.colliders.front()->WorldBounds();
  for (const Ref<Collider>& collider : body.colliders) reach.Encapsulate(collider->WorldBounds());
  return reach;
}

// Adds the drag and lift of every point in the water and returns whether there was one. The body
// changes only after the loop, so all points see the same velocity.
bool WaterBehaviour::Soak(PhysicalBehaviour& body, const Bounds& water, bool fillsBounds, float surface,
                          float ambient) {
  Rigidbody& rigidbody = *body.rigidbody;
  const float mass = rigidbody.Mass();
  const float count = static_cast<float>(body.LocalColliderGridPoints.size());
  // The absolute value is needed because a negative number to a fractional power is not a number.
  // Depth is measured from the object's position, so a body centred above the surface has one too.
  const float depth = Clamp(std::pow(std::abs(body.object->Position().y - surface), kDepthExponent),
                            kLeastDepthFactor, kMostDepthFactor);
  // Each point carries an equal part of the mass, so a body with half its points in the water gets
  // half the lift.
  const Vec2 lift =
      Vec2{0, 1} * (Buoyancy * depth * (mass / count) * body.Properties->Buoyancy * body.BuoyancyModifier);
  // Rises from 0.4 at depth factor 1 to 0.8 at 8; a factor of 2 gives about 0.46.
  const float dragScale =
      kShallowDrag * (1 + Clamp01((depth - kLeastDepthFactor) / (kMostDepthFactor - kLeastDepthFactor)));
  // At boiling point and above the lift is gone, but the drag stays.
  const bool floats = ambient < kBoilingPoint;

  // The forces at the points add up to one force and one torque, which the body is given once.
  const Affine& pose = body.object->Matrix();
  const Vec2 centre = rigidbody.WorldCentreOfMass(), linear = rigidbody.Velocity();
  // The speed of a point is arm × spin, which holds only in radians: 90 degrees per second at an
  // arm of 1 is about 1.57 units per second.
  const float spin = rigidbody.AngularVelocity() * kDegToRad;
  Vec2 force;
  float torque = 0;
  bool anyInside = false;
  for (const Vec2 local : body.LocalColliderGridPoints) {
    const Vec2 point = pose.Point(local);
    if (!water.Contains(point) || (!fillsBounds && !Trigger->Contains(point))) continue;
    anyInside = true;
    const Vec2 arm = point - centre;
    const Vec2 velocity = linear + Vec2{-spin * arm.y, spin * arm.x};
    // Unlike the lift, this is not divided by the number of points, so each further point in the
    // water adds to the braking.
    Vec2 push = velocity * -(dragScale * DragFactor(velocity, Drag) * mass);
    if (floats) push += lift;
    force += push;
    torque += Cross(arm, push);
  }
  if (anyInside) {
    rigidbody.AddForce(force);
    rigidbody.AddTorque(torque);
  }
  return anyInside;
}

void WaterBehaviour::AffectSubmerged(PhysicalBehaviour& body, float waterTemperature) const {
  // Counted once per water and step, so a body lying in two waters is marked, wetted and heated by
  // both.
  ++body.underwaterMarkings;
  Service<WaterMarks>().any = true;
  const bool wasUnderWater = body.IsUnderWater;

  // The temperature comes in capped at boiling point, so this holds just when the surroundings are
  // at least that hot. The pain is sent again on every step for each submerged part.
  if (waterTemperature >= kBoilingPoint) {
    if (const Ref<AliveBehaviour> living = AliveBehaviour::AliveByTransform(body.object->Root())) {
      body.BurnProgress = Max(body.BurnProgress, kScaldedBurn);
      living->object->Send<msg::AddPain>(kScaldingPain);
    }
  }

  // With a multiplier of 1, a body at 500 in water at 20 loses 5% of the difference and ends the
  // step at 476.
  const float share = Clamp01(kHeatExchange * body.Properties->HeatTransferSpeedMultiplier);
  body.Temperature += (waterTemperature - body.Temperature) * share;
  // Tested after the cooling above, and only for a body not yet known to be under water, so one
  // that stays in does not hiss on each step.
  if (body.Temperature > kSizzleAboveWaterTemperature * waterTemperature && !wasUnderWater &&
      body.Temperature >= kBoilingPoint) {
    body.PlayClipOnce(Utils::PickRandom(waterSizzles));
    body.Sizzle(false);
  }

  body.Wetness += kWettingPerStep;
  body.object->Send<msg::WaterImpact>(Length(body.rigidbody->Velocity()));
}

// Undoes one capture: its marker and its one freeze request go together. Callers check the marker
// first, so that this happens once.
void WaterBehaviour::Release(PhysicalBehaviour& body) const {
  if (const Ref<FrozenInIceBehaviour> marker = body.object->GetComponent<FrozenInIceBehaviour>())
    Destroy(marker);
  FreezeStackController::RequestUnfreeze(body.rigidbody);
}

// ---- States

void WaterBehaviour::UpdateTemperatureState() {
  // The ice goes off first in every case; SetFrozen turns it on again after the bodies are caught.
  if (Ice) Ice->object->SetActive(false);
  if (IsFrozen()) {
    SetFrozen();
    return;
  }

  if (wasFrozen) {
    for (const Ref<PhysicalBehaviour>& held : frozenInIce) {
      if (!held) continue;
      const Ref<FrozenInIceBehaviour> marker = held->object->GetComponent<FrozenInIceBehaviour>();
      // Bodies that were dragged out of the ice have lost their marker and were unfrozen then.
      if (marker && !marker->IsBeingDestroyed()) Release(*held);
    }
    wasFrozen = false;
    // Capture skips listed bodies, so they can be caught by the next frost only once the list is
    // empty.
    frozenInIce.clear();
  }

  if (IsEvaporated()) {
    SetEvaporated();
  } else {
    if (BoilingWaterSound) BoilingWaterSound->SetActive(IsBoiling());
    UpdateObjectsToBeActiveIfWater(true);
  }
}

// May run again while frozen: bodies already listed are passed over and new ones are caught.
// Letting them go is left to UpdateTemperatureState.
void WaterBehaviour::SetFrozen() {
  if (BoilingWaterSound) BoilingWaterSound->SetActive(false);
  wasFrozen = true;
  // Outside the sandbox, as in the map editor, there are no bodies to hold.
  if (Global::main) Capture(AmbientTemperature());

  UpdateObjectsToBeActiveIfWater(false);
  // Must follow the call above, which hides the sprite along with the liquid's objects. The mask
  // stays off.
  if (SpriteRenderer) SpriteRenderer->enabled = true;
  if (Ice) Ice->object->SetActive(true);
}

void WaterBehaviour::Capture(float ambient) {
  for (const Ref<PhysicalBehaviour>& registered : Global::main->PhysicalObjectsInWorld) {
    PhysicalBehaviour* body = registered.Get();
    if (!body || !Trigger || body->object->GetLayer() == Layer::Bounds ||
        body->LocalColliderGridPoints.empty() || (!Ignore.empty() && Ignore.contains(body->object)) ||
        std::ranges::find(frozenInIce, registered) != frozenInIce.end())
      continue;

    const Affine& pose = body->object->Matrix();
    const float count = static_cast<float>(body->LocalColliderGridPoints.size());
    int inside = 0;
    for (const Vec2 local : body->LocalColliderGridPoints) {
      if (!IsPointInsideWater(pose.Point(local))) continue;
      // With 20 points or fewer the first one inside is enough; with 40 it takes two, as 1/40 is
      // below 0.05.
      if (static_cast<float>(++inside) / count < kFrozenShare) continue;

      // Motion is cleared before the freeze is requested, so the old speed is not there to resume
      // at the thaw.
      body->rigidbody->SetVelocity({});
      body->rigidbody->SetAngularVelocity(0);
      FreezeStackController::RequestFreeze(body->rigidbody);
      frozenInIce.push_back(registered);
      body->object->AddComponent<FrozenInIceBehaviour>();
      // A warmer body drops to the ice's temperature at once, while a colder one keeps its own.
      body->Temperature = Min(body->Temperature, ambient);
      break;
    }
  }
}

// Does not free bodies held in ice; UpdateTemperatureState does that before it calls this.
void WaterBehaviour::SetEvaporated() {
  if (BoilingWaterSound) BoilingWaterSound->SetActive(false);
  UpdateObjectsToBeActiveIfWater(false);
}

void WaterBehaviour::UpdateObjectsToBeActiveIfWater(bool active) {
  for (const Ref<GameObject>& shown : ObjectsToBeActiveIfWater)
    if (shown) shown->SetActive(active);
  if (SpriteRenderer) SpriteRenderer->enabled = active;
  if (spriteMask) spriteMask->enabled = active;
}

// ---- Splashes

void WaterBehaviour::DoSplash(Ref<Collider> other) {
  if (IsEvaporated() || IsFrozen() || !other || other->IsTrigger() || !Splash || !Trigger ||
      !UserPreferenceManager::Current().FancyEffects || Ignore.contains(other->object))
    return;
  const Ref<PhysicalBehaviour> body = PhysicalBehaviour::Of(other->object);
  if (!body || !body->rigidbody) return;

  const Vec2 velocity = body->rigidbody->Velocity();
  // Only vertical speed counts here, so a body that slides in sideways makes no splash.
  if (std::abs(velocity.y) < kLeastSplashSpeed) return;
  const Ref<GameObject> splash =
      SpawnEffect(Splash, Trigger->WorldBounds().ClosestPoint(other->object->Position()));
  if (!splash) return;
  // The spray always points upwards and leans with the motion: a body moving at (2, -5) gives the
  // direction (2, 5).
  splash->SetUp({velocity.x, std::abs(velocity.y)});

  // Half of speed times mass: 3 units of mass at speed 4 give 6, and so a volume of 0.4.
  const float strength =
      Clamp(Length(velocity) * 0.5f * body->rigidbody->Mass(), kLeastSplashStrength, kMostSplashStrength);
  if (const Ref<AudioSource> sound = splash->GetComponent<AudioSource>())
    sound->volume = strength / kSplashVolumeDivisor;

  const float radius = Min(other->WorldBounds().Extents().x, kMostSplashRadius);
  for (const Ref<ParticleSystem> particles : splash->GetComponentsInChildren<ParticleSystem>()) {
    particles->radius = radius;
    // The random factor is drawn for each particle system; a radius of 1 gives a size between 2.5
    // and 3.5.
    particles->size.ScaleTo(kSplashSizePerRadius * radius * Random::Range(1, kSplashSizeSpread));
    particles->speed.ScaleTo(strength);
  }
}

}  // namespace game
