/*
 * Runs a shot as a routine in three stages: a charge-up delay, a ray that is cast anew at each
 * step, and a blast at the ray's end. At each step the cannon recoils, the visuals follow the
 * barrel, `Affect` harms the body that was met and `HeatAir` warms the grid cells along the ray.
 * `isBusy` lets one shot run at a time; it is set when a shot starts and cleared when it ends or
 * is cut off.
 */
#include "weapons/beams/ray_cannon.h"

#include <cstdlib>

#include "bodies/limb/limb_behaviour.h"
#include "bodies/skin/skin_material_handler.h"
#include "core/global.h"
#include "core/messages.h"
#include "core/physical/physical_behaviour.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/describe.h"
#include "engine/render/particles/particle_system.h"
#include "engine/render/shapes/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "frontend/settings/preferences.h"
#include "machines/signals/activation_propagation.h"
#include "world/environment/ambient_temperature_grid.h"
#include "world/environment/water.h"
#include "world/view/camera_shake.h"

namespace game {
namespace {

constexpr float kReach = 10000;
constexpr float kRest = 0.5f;  // seconds after the blast
/// Degrees given to a body at each step, drawn from this range (the upper bound is left out).
constexpr int kLeastHeat = 40, kMostHeat = 60;
constexpr float kPush = 5;  // force against the surface
/// A roll above this cuts the body, and another one crushes a limb.
constexpr float kCutRoll = 0.95f;
constexpr float kLimbHeat = 5;
constexpr float kBurnMark = 40;

}  // namespace

COMPONENT(RayCannonBehaviour) {
  type.Saved(FIELDS(localBarrelPosition, localBarrelDirection, isBusy));
  type.Authored(FIELDS(PhysicalBehaviour, RayRenderer, MuzzleParticles, ImpactParticles, ChargeUpParticles,
                       AudioSource, CannonClip, GlowSprite, LayerMask, RayCastWidth, RayDelay, RayDuration,
                       ShakeIntensity, AmbientTemperatureIncrease, Recoil, ExplosionParams, ExplosionPrefab));
  type.Receives<msg::Use>(&RayCannonBehaviour::Use);
}

Vec2 RayCannonBehaviour::BarrelPosition() const {
  if (!PhysicalBehaviour || !PhysicalBehaviour->rigidbody) return object->TransformPoint(localBarrelPosition);
  // The body's space is taken to be unscaled, so the local scale is applied by hand;
  // `TransformPoint` above is given the bare position.
  return PhysicalBehaviour->rigidbody->WorldPoint(localBarrelPosition * object->LocalScale());
}

Vec2 RayCannonBehaviour::BarrelDirection() const {
  const Vec2 direction = PhysicalBehaviour && PhysicalBehaviour->rigidbody
                             ? PhysicalBehaviour->rigidbody->WorldVector(localBarrelDirection)
                             : object->TransformDirection(localBarrelDirection);
  // An x scale of -1 turns the direction round, so a mirrored cannon fires the other way.
  return direction * object->LocalScale().x;
}

void RayCannonBehaviour::OnFirstFrame() {
  // A cannon copied or saved in the middle of a shot comes back without the shot that made it busy.
  isBusy = false;
  HideRay();
}

void RayCannonBehaviour::OnDisable() {
  // A stopped shot never reaches its own clean-up, so that is done here. Without it the ray would
  // stay visible and the cannon busy.
  StopAllRoutines();
  if (AudioSource) AudioSource->Stop();
  HideRay();
  isBusy = false;
}

void RayCannonBehaviour::HideRay() {
  if (RayRenderer) RayRenderer->enabled = false;
  if (GlowSprite) GlowSprite->enabled = false;
  if (MuzzleParticles) MuzzleParticles->Stop();
  if (ImpactParticles) ImpactParticles->Stop();
}

void RayCannonBehaviour::Use(const ActivationPropagation&) { Shoot(); }

void RayCannonBehaviour::Shoot() {
  if (IsActiveAndEnabled()) StartRoutine(ShotRoutine());
}

Vec2 RayCannonBehaviour::CastRay(Vec2 barrel, Vec2 direction, std::optional<RayHit>& hit) const {
  // Overwrites `hit` at each call and leaves it empty on a miss, when the far end of the reach
  // stands in for the point.
  hit = physics::CircleCast(barrel, RayCastWidth, direction, kReach, LayerMask);
  return hit ? hit->point : barrel + kReach * direction;
}

Routine RayCannonBehaviour::ShotRoutine() {
  // A use during the delay or the ray ends here; it neither restarts the shot nor queues another.
  if (isBusy) co_return;
  isBusy = true;
  if (AudioSource) AudioSource->PlayOneShot(CannonClip);
  if (ChargeUpParticles) ChargeUpParticles->Play();
  co_await Seconds(RayDelay);

  if (RayRenderer) RayRenderer->enabled = true;
  if (GlowSprite) GlowSprite->enabled = true;
  if (ImpactParticles) ImpactParticles->Play();
  if (MuzzleParticles) MuzzleParticles->Play();
  // Read once, so a change of this setting takes effect with the next shot.
  const bool heatsAir = UserPreferenceManager::Current().AmbientTemperatureTransfer;
  std::optional<RayHit> hit;
  // The first recoil needs a direction before the loop works one out, and the blast needs both
  // values if the duration is zero.
  Vec2 barrel = BarrelPosition(), direction = BarrelDirection();
  for (float t = 0; t < RayDuration; t += Time::kStep) {
    if (PhysicalBehaviour && PhysicalBehaviour->rigidbody)
      PhysicalBehaviour->rigidbody->AddForce(-Recoil * direction);
    barrel = BarrelPosition();
    direction = BarrelDirection();
    const Vec2 end = CastRay(barrel, direction, hit);
    if (ImpactParticles) ImpactParticles->object->SetPosition(end);
    if (RayRenderer) RayRenderer->positions[1] = RayRenderer->object->InverseTransformPoint(end);
    if (CameraShakeBehaviour::main) CameraShakeBehaviour::main->Shake(ShakeIntensity, object->Position());
    if (GlowSprite) {
      GlowSprite->object->SetPosition((barrel + end) / 2);
      // Without a hit the glow shrinks to nothing, though the ray is still drawn to its full
      // reach.
      const float length = hit ? hit->distance : 0;
      GlowSprite->object->SetLocalScale({length, length});
    }
    if (hit && Global::main)
      if (const Ref<game::PhysicalBehaviour> body =
              Global::main->PhysicalObjectsInWorldByTransform.Find(hit->object))
        Affect(*body, hit->point, hit->normal);
    if (heatsAir) HeatAir(barrel, end);
    // One step of waiting for each pass keeps the passes in line with the time counted in `t`, so
    // the total heat and force follow the duration and not the frame rate.
    co_await NextStep();
  }

  // From where the ray last was, so that a cannon swung while it burns blasts the end of the ray the player
  // saw.
  const Vec2 end = CastRay(barrel, direction, hit);
  ExplosionParams.Position = end;
  ExplosionCreator::CreateExplosionWithWater(WaterBehaviour::IsPointUnderWater(end), ExplosionParams, true);
  ExplosionCreator::CreatePulseExplosion(end, ExplosionParams.FragmentForce, ExplosionParams.Range, false,
                                         true);
  if (ExplosionPrefab) Instantiate(ExplosionPrefab, end);

  HideRay();
  isBusy = false;
  co_await Seconds(kRest);
}

void RayCannonBehaviour::Affect(game::PhysicalBehaviour& body, Vec2 point, Vec2 normal) {
  if (body.isDisintegrated) return;
  if (body.SimulateTemperature)
    body.Temperature += static_cast<float>(Random::RangeInt(kLeastHeat, kMostHeat));
  // Against the normal means into the surface: a normal of (-1, 0) gives a force of (5, 0).
  if (body.rigidbody && body.rigidbody->IsDynamic()) body.rigidbody->AddForceAt(-kPush * normal, point);
  if (Random::Value() > kCutRoll) body.object->Send<msg::Slice>();
  if (const Ref<LimbBehaviour> limb = body.object->GetComponent<LimbBehaviour>()) {
    limb->InternalTemperature += kLimbHeat;
    if (limb->SkinMaterialHandler)
      limb->SkinMaterialHandler->AddDamagePoint(DamageType::Burn, point, kBurnMark);
    // This is a roll of its own, so a limb can be crushed without having been cut, or the other
    // way round.
    if (Random::Value() > kCutRoll) limb->Crush();
  }
}

void RayCannonBehaviour::HeatAir(Vec2 from, Vec2 to) {
  const Ref<AmbientTemperatureGridBehaviour> grid = AmbientTemperatureGridBehaviour::Instance;
  if (!grid || !IsFinite(from) || !IsFinite(to)) return;
  // Bresenham's line, both end cells included.
  Vec2i cell = grid->WorldToGridPoint(from);
  const Vec2i last = grid->WorldToGridPoint(to);
  const int w = last.x - cell.x, h = last.y - cell.y;
  const int stepX = w < 0 ? -1 : 1, stepY = h < 0 ? -1 : 1;
  int longest = std::abs(w), shortest = std::abs(h);
  // Along x by default; a steeper line steps along y and only now and then across.
  bool steep = false;
  if (longest < shortest) {
    std::swap(longest, shortest);
    steep = true;
  }
  // Starting at half the longer side centres the sideways steps. From (0, 0) to (5, 2) the sum
  // starts at 2 and the cells are (0, 0), (1, 0), (2, 1), (3, 1), (4, 2) and (5, 2).
  int numerator = longest / 2;
  // If both ends share a cell, `longest` is 0 and the loop visits that cell once.
  for (int i = 0; i <= longest; ++i) {
    const std::shared_ptr<AmbientTemperatureGridBehaviour::Cell> air = grid->GetOrCreate(cell);
    // A cell that takes no heat is passed over, but the line goes on beyond it.
    if (air->CanTransferTemperature) air->ForceSet(air->Get() + AmbientTemperatureIncrease);
    numerator += shortest;
    if (numerator >= longest) {
      numerator -= longest;
      cell.x += stepX;
      cell.y += stepY;
    } else if (steep) {
      cell.y += stepY;
    } else {
      cell.x += stepX;
    }
  }
}

}  // namespace game
