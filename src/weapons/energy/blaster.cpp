/*
 * Fires bolts and carries each one to its impact. The blaster keeps one timer, grown each frame
 * and zeroed by each shot, which paces automatic fire; a shot kicks the weapon back and sends out
 * a bolt with its own scatter. The bolt casts a ray over each frame's distance and flies on,
 * reflects, or ends in Impact, which deals out blast, heat, marks and damage. Impact only sets
 * closing, and the bolt is hidden and cleared away on its next frame.
 */
#include "weapons/energy/blaster.h"

#include <cmath>

#include "bodies/skin/skin_material_handler.h"
#include "core/global.h"
#include "core/messages.h"
#include "core/physical/physical_behaviour.h"
#include "core/utils/lasers.h"
#include "core/utils/random.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/describe.h"
#include "engine/render/particles/particle_system.h"
#include "engine/render/shapes/trail_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "machines/signals/activation_propagation.h"
#include "weapons/ballistics/shot.h"
#include "weapons/explosions/explosion_creator.h"
#include "world/environment/decals/decal.h"
#include "world/environment/water.h"
#include "world/view/camera_shake.h"

namespace game {
namespace {

constexpr float kShake = 0.5f;
constexpr int kMaxSteps = 8;
constexpr float kReflectHeat = 0.02f;
constexpr float kReflectBurn = 0.002f;
constexpr float kAbsorbBurn = 0.2f;
constexpr float kHeatRate = 0.015f;
constexpr float kBurnMarkPerDegree = 0.01f;

}  // namespace

COMPONENT(BlasterBehaviour) {
  type.Authored(FIELDS(Bolt, Muzzleflash, blasterSoundSource, ScreenShakeMultiplier, FlipMuzzleFlash));
  type.Saved(
      FIELDS(Recoil, InaccuracyMultiplier, Automatic, Interval, Clips, barrelPosition, barrelDirection));
  type.Receives<msg::Use>(&BlasterBehaviour::Use);
  type.Receives<msg::UseContinuous>(&BlasterBehaviour::UseContinuous);
}

void BlasterBehaviour::OnCreate() { physicalBehaviour = object->GetComponent<PhysicalBehaviour>(); }

void BlasterBehaviour::OnFirstFrame() {
  if (Muzzleflash && FlipMuzzleFlash && object->LocalScale().x < 0) Muzzleflash->object->SetRotation(180);
}

void BlasterBehaviour::OnFrame() { t += Time::Delta(); }

void BlasterBehaviour::Use(const ActivationPropagation&) {
  if (enabled) Shoot();
}

// Fires once Interval has passed since the last shot of either kind, as Shoot zeroes the timer.
// Use does not look at the timer, so single shots come as fast as they are called for.
void BlasterBehaviour::UseContinuous(const ActivationPropagation&) {
  if (physicalBehaviour && !physicalBehaviour->IsBeingUsedContinuously()) return;
  if (Automatic && t >= Interval && enabled) Shoot();
}

void BlasterBehaviour::Shoot() {
  t = 0;
  const Vec2 muzzle = BarrelPosition();
  const Vec2 direction = BarrelDirection();
  if (physicalBehaviour && physicalBehaviour->rigidbody)
    physicalBehaviour->rigidbody->AddImpulseAt(-direction * Recoil, muzzle);
  if (Bolt) {
    const Ref<GameObject> bolt = Instantiate(Bolt, muzzle);
    // The scatter is added to the vector, not to an angle: with a direction of length 1 and
    // InaccuracyMultiplier 0.1 the bolt strays by at most about 5.7 degrees.
    bolt->SetRight(direction + Random::InsideUnitCircle() * InaccuracyMultiplier);
  }
  if (blasterSoundSource) {
    if (Clips.empty())
      blasterSoundSource->PlayOneShot(blasterSoundSource->clip);
    else
      blasterSoundSource->PlayOneShot(Utils::PickRandom(Clips));
  }
  if (CameraShakeBehaviour::main) CameraShakeBehaviour::main->Shake(ScreenShakeMultiplier * kShake, muzzle);
  if (Muzzleflash) Muzzleflash->Play();
}

COMPONENT(BlasterboltBehaviour) {
  type.Saved(FIELDS(Speed, ImpactStrength, layers, damage, createHitDecal, SpawnExplosionEffect,
                    CreateExplosion, DecalSizeMultiplier, TemperatureTarget, ExplosionDamage));
  type.Authored(FIELDS(ImpactEffect, HitDecal, Trail, ImpactDecal));
}

void BlasterboltBehaviour::OnFrame() {
  // Without this early return, a bolt waiting for its trail to fade would cast again and strike
  // twice.
  if (closing) {
    if (const Ref<SpriteRenderer> look = object->GetComponent<SpriteRenderer>()) look->enabled = false;
    if (Trail) {
      Trail->destroyWhenFaded = true;
      Trail->emitting = false;
    } else {
      Destroy(object);
    }
    return;
  }
  const Vec2 position = object->Position();
  const Vec2 direction = object->Right();
  const float distance = Speed * Time::Delta();
  const Utils::LaserHit result =
      Utils::MaterialAwareRaycast(position, direction, distance, layers, kMaxSteps);
  if (!result.hit) {
    object->SetPosition(position + direction * distance);
    return;
  }
  const RayHit& hit = *result.hit;
  const Ref<PhysicalBehaviour> body = PhysicalBehaviour::Of(hit.object);
  if (!body || body->isDisintegrated) return Impact(hit);

  // Energy fields are triggers; the hub's energy layers also hold ordinary solid bodies, which burn.
  const bool energyLayer = hit.collider->IsTrigger() && Global::main &&
                           Global::main->EnergyLayers.Has(hit.collider->object->GetLayer());
  // A reflection returns without Impact, so the bolt flies on from the surface next frame. The
  // heat is small and random, for damage 50 at most 50 * 0.02 = 1 degree, and energy fields take
  // no burn.
  if (energyLayer || body->ReflectsLasers) {
    if (body->rigidbody) body->rigidbody->AddImpulseAt(-hit.normal * ImpactStrength, hit.point);
    object->SetPosition(hit.point);
    object->SetRight(Reflect(direction, hit.normal));
    if (body->SimulateTemperature) body->Temperature += damage * Random::Value() * kReflectHeat;
    if (!energyLayer) body->BurnProgress += Random::Value() * kReflectBurn;
    return;
  }
  // Adds a push and a burn, then goes on to Impact like an ordinary hit.
  if (body->AbsorbsLasers) {
    object->SetPosition(hit.point);
    if (hit.body) hit.body->AddForceAt(-hit.normal * ImpactStrength, hit.point);
    body->BurnProgress += Random::Value() * kAbsorbBurn;
  }
  Impact(hit);
}

// Under water, an underwater blast effect takes the place of the impact effect and the hit decal;
// heat, burn mark and damage are dealt as in air.
void BlasterboltBehaviour::Impact(const RayHit& hit) {
  const bool underWater = WaterBehaviour::IsPointUnderWater(hit.point);
  if (underWater) {
    ExplosionCreator::ExplosionParameters ex;
    ex.Position = hit.point;
    ExplosionCreator::CreateUnderwaterExplosionEffect(ex, false);
  } else {
    if (ImpactEffect) Instantiate(ImpactEffect, hit.point)->SetUp(hit.normal);
    if (createHitDecal && HitDecal) Instantiate(HitDecal, hit.point, 0, hit.collider->object);
  }
  ExplosionCreator::CreatePulseExplosion(hit.point, ImpactStrength, 1, !underWater && SpawnExplosionEffect,
                                         false);
  if (CreateExplosion) {
    ExplosionCreator::ExplosionParameters ex;
    ex.FragmentationRayCount = 8;
    ex.Position = hit.point;
    ex.Range = 4;
    ex.FragmentForce = ExplosionDamage;
    ex.EffectSize = ExplosionCreator::EffectSize::Medium;
    ex.DismemberChance = 0.2f;
    ExplosionCreator::CreateExplosionWithWater(underWater, ex, false);
  }
  // Moves the temperature part of the way to TemperatureTarget, less for a larger heat capacity.
  // With capacity 0.5 the share is 0.015 / 0.5 = 0.03, so a body at 20 with a target of 120 goes
  // to 23. The clamp keeps a tiny capacity from overshooting the target.
  if (const Ref<PhysicalBehaviour> body = PhysicalBehaviour::Of(hit.object);
      body && body->SimulateTemperature)
    body->Temperature =
        Lerp(body->Temperature, TemperatureTarget, Clamp(kHeatRate / body->GetHeatCapacity(), 0, 1));
  if (hit.object->Tag() == "Limb")
    if (const Ref<SkinMaterialHandler> skin = hit.object->GetComponent<SkinMaterialHandler>())
      skin->AddDamagePoint(DamageType::Burn, hit.point, TemperatureTarget * kBurnMarkPerDegree);
  hit.object->Send<msg::Shot>({hit.normal, hit.point, damage, true, {}});
  // Damage changes the size only from about 139 up: damage 100 gives 0.05 and is raised to the
  // floor of 0.15, while damage 200 gives about 0.51.
  if (ImpactDecal)
    hit.object->Send<msg::Decal>(
        DecalInstruction(ImpactDecal, hit.point, Color{1, 1, 1, 1},
                         DecalSizeMultiplier * Max(std::pow(damage, 3.35f) / 100000000, 0.15f)));
  closing = true;
}

}  // namespace game
