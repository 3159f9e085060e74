#include "weapons/energy/blaster.h"

#include <cmath>

#include "bodies/skin/skin_material_handler.h"
#include "core/behaviours/timers.h"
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
constexpr float kIonBurn = 0.5f;
constexpr float kIonLifeKept = 0.9f;
constexpr float kIonSpawnEffectScale = 0.3f;
constexpr float kParticlesLinger = 1;  // seconds
constexpr float kDropRate = 0.1f;
constexpr int kIonBufferSize = 16;

Overlaps& IonBuffer() {
  static Overlaps buffer;
  return buffer;
}

Ref<GameObject> InstantiateFacing(const Asset<Prefab>& prefab, Vec2 position, Vec2 up) {
  if (!prefab) return nullptr;
  Ref<GameObject> made = Instantiate(prefab, position);
  made->SetUp(up);
  return made;
}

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
  if (energyLayer || body->ReflectsLasers) {
    if (body->rigidbody) body->rigidbody->AddImpulseAt(-hit.normal * ImpactStrength, hit.point);
    object->SetPosition(hit.point);
    object->SetRight(Reflect(direction, hit.normal));
    if (body->SimulateTemperature) body->Temperature += damage * Random::Value() * kReflectHeat;
    if (!energyLayer) body->BurnProgress += Random::Value() * kReflectBurn;
    return;
  }
  if (body->AbsorbsLasers) {
    object->SetPosition(hit.point);
    if (hit.body) hit.body->AddForceAt(-hit.normal * ImpactStrength, hit.point);
    body->BurnProgress += Random::Value() * kAbsorbBurn;
  }
  Impact(hit);
}

void BlasterboltBehaviour::Impact(const RayHit& hit) {
  const bool underWater = WaterBehaviour::IsPointUnderWater(hit.point);
  if (underWater) {
    ExplosionCreator::ExplosionParameters ex;
    ex.Position = hit.point;
    ExplosionCreator::CreateUnderwaterExplosionEffect(ex, false);
  } else {
    InstantiateFacing(ImpactEffect, hit.point, hit.normal);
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
  if (const Ref<PhysicalBehaviour> body = PhysicalBehaviour::Of(hit.object);
      body && body->SimulateTemperature)
    body->Temperature =
        Lerp(body->Temperature, TemperatureTarget, Clamp(kHeatRate / body->GetHeatCapacity(), 0, 1));
  if (hit.object->Tag() == "Limb")
    if (const Ref<SkinMaterialHandler> skin = hit.object->GetComponent<SkinMaterialHandler>())
      skin->AddDamagePoint(DamageType::Burn, hit.point, TemperatureTarget * kBurnMarkPerDegree);
  hit.object->Send<msg::Shot>({hit.normal, hit.point, damage, true, {}});
  if (ImpactDecal)
    hit.object->Send<msg::Decal>(
        DecalInstruction(ImpactDecal, hit.point, Color{1, 1, 1, 1},
                         DecalSizeMultiplier * Max(std::pow(damage, 3.35f) / 100000000, 0.15f)));
  closing = true;
}

COMPONENT(IonBoltBehaviour) {
  type.Saved(FIELDS(Speed, ImpactStrength, Layers, Damage, DecalSize, AoERadius));
  type.Authored(FIELDS(ImpactDecal, ImpactEffect, EndOfLifeEffect, Particles, DeleteAfterTime));
}

void IonBoltBehaviour::OnCreate() {
  if (DeleteAfterTime) DeleteAfterTime->OnEndOfLife.Add(this, &IonBoltBehaviour::EndOfLife);
}

void IonBoltBehaviour::OnFirstFrame() {
  if (const Ref<GameObject> effect = ImpactEffect ? Instantiate(ImpactEffect, object->Position()) : nullptr)
    effect->SetLocalScale(effect->LocalScale() * kIonSpawnEffectScale);
}

void IonBoltBehaviour::EndOfLife() {
  if (EndOfLifeEffect) Instantiate(EndOfLifeEffect, object->Position());
  if (!Particles) return;
  Particles->SetParent(nullptr);
  Particles->AddComponent<game::DeleteAfterTime>()->Life = kParticlesLinger;
}

void IonBoltBehaviour::OnFrame() {
  const Vec2 position = object->Position();
  const float distance = Speed * Time::Delta();
  if (const std::optional<RayHit> hit = physics::Raycast(position, object->Right(), distance, Layers))
    Hit(*hit);
  else
    object->SetPosition(position + object->Right() * distance);
}

void IonBoltBehaviour::Hit(const RayHit& hit) {
  InstantiateFacing(ImpactEffect, hit.point, hit.normal);
  ExplosionCreator::CreatePulseExplosion(hit.point, ImpactStrength, 1, false, true);
  Overlaps& nearby = IonBuffer();
  nearby.clear();
  for (const Ref<Collider>& collider :
       physics::OverlapCircle(hit.point, AoERadius, QueryFilter(Layers).AtMost(kIonBufferSize)))
    nearby.push_back(collider);
  for (const Ref<Collider>& collider : nearby) {
    if (!collider) continue;
    const Ref<PhysicalBehaviour> body = PhysicalBehaviour::Of(collider->object);
    if (!body) continue;
    if (Utils::Chance(0.5f)) body->object->Send<msg::Break>(-hit.normal * ImpactStrength);
    if (body->rigidbody) body->rigidbody->AddImpulseAt(-hit.normal * ImpactStrength, hit.point);
    body->BurnProgress += Random::Value() * kIonBurn;
  }
  if (ImpactDecal)
    hit.object->Send<msg::Decal>(DecalInstruction(ImpactDecal, hit.point, Color{0, 1, 0, 1}, DecalSize));
  object->SetRight(Reflect(object->Right(), hit.normal));
  if (DeleteAfterTime) DeleteAfterTime->Life *= kIonLifeKept;
  object->SetPosition(hit.point);
}

COMPONENT(StunnerBehaviour) {
  type.Saved(FIELDS(Speed, Gravity, mask));
  type.Authored(FIELDS(ImpactEffect));
}

Vec2 StunnerBehaviour::Direction() const {
  const Vec2 heading = object->Right() - Vec2(0, t);
  return Length(heading) <= 0.00001f ? Vec2() : Normalised(heading);
}

void StunnerBehaviour::OnFrame() {
  const Vec2 direction = Direction();
  const Vec2 position = object->Position();
  const float distance = Speed * Time::Delta();
  if (const std::optional<RayHit> hit = physics::Raycast(position, direction, distance, mask)) {
    Destroy(object);
    if (ImpactEffect) Instantiate(ImpactEffect, position);
    hit->object->Send<msg::StunImpact>({hit->normal, hit->point, 0, true, {}});
  } else {
    object->SetPosition(position + direction * distance);
  }
  t += Time::Delta() * kDropRate * Gravity;
}

COMPONENT(GenericScifiProjectileBehaviour) { type.Saved(FIELDS(LayersToHit, Speed)); }

}  // namespace game
