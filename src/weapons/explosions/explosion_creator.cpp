/*
 * Turns a blast's parameters into physics queries, messages and impulses, and spawns its effect
 * from a prefab. The fragmentation path picks the effect for water or air, then casts rays in a
 * circle; a ray that strikes something notifies it, pushes its body and wounds a limb. The pulse
 * path is separate: it collects the colliders in a circle and pushes their bodies. The functions
 * keep no state between calls, but they rely on the scene's camera shake.
 */
#include "weapons/explosions/explosion_creator.h"

#include "bodies/limb/limb_behaviour.h"
#include "bodies/skin/skin_material_handler.h"
#include "core/global.h"
#include "core/messages.h"
#include "core/pools/object_pool.h"
#include "core/utils/random.h"
#include "engine/physics/physics.h"
#include "engine/reflect/describe.h"
#include "frontend/settings/preferences.h"
#include "weapons/ballistics/shrapnel_emitter.h"
#include "weapons/explosions/explosion_effects.h"
#include "world/environment/decals/decal.h"
#include "world/environment/water.h"
#include "world/view/camera_shake.h"

namespace game {
namespace {

/// Colliders beyond so many get neither a mark nor a push.
constexpr int kMaxColliders = 64;

// A blast that is given only its force
constexpr uint32_t kPlainRayCount = 24;
constexpr float kPlainRangePerForce = 2.5f;
constexpr float kPlainLargeForce = 30;
constexpr float kPlainDismemberChance = 0.025f;

constexpr float kLimbDamagePerForce = 1.5f;
constexpr int kLeastWoundPerForce = 3;
constexpr int kMostWoundPerForce = 7;
/// A limb that is torn off nearer than this bursts.
constexpr float kCrushDistance = 3;

constexpr float kRangePerMarkRadius = 10;
constexpr float kMinMarkRadius = 1;
constexpr float kMarkSize = 2;

constexpr LayerMask kPulseLayers{Layer::Objects, Layer::CollidingDebris, Layer::Debris};
constexpr float kPulseShake = 2;
constexpr float kPulseSpeedPerForce = 3;
// The upper bound is left out, so the rolls are 0 to 9: at a force of 4, five of the ten (5 to 9)
// break the object.
constexpr int kPulseBreakRolls = 10;

constexpr float kMinSplashDepth = 7;
constexpr float kMaxSplashDepth = 25;
constexpr float kUnderwaterScale = 0.8f;
constexpr float kUnderwaterScalePerRange = 0.02f;

// At a force of 2, the damage point gets 6 to 14 and the limb takes 3 damage. The dismember chance
// is rolled per fragment, so a limb struck by several runs the risk several times.
void Wound(LimbBehaviour& limb, const RayHit& hit, float force, float dismemberChance) {
  const DamageType type = Random::Value() > 0.5f ? DamageType::Bullet : DamageType::Blunt;
  const int severity = Random::RangeInt(kLeastWoundPerForce, kMostWoundPerForce + 1);
  limb.SkinMaterialHandler->AddDamagePoint(type, hit.point, static_cast<float>(severity) * force);
  limb.Damage(kLimbDamagePerForce * force);

  if (limb.SpeciesIdentity == Species::Android || !Utils::Chance(dismemberChance)) return;
  if (UserPreferenceManager::Current().ProceduralFragments && hit.distance < kCrushDistance)
    limb.Crush();
  else
    limb.Slice();
}

void LeaveBlastMarks(Vec2 centre, float range) {
  const float radius = Max(range / kRangePerMarkRadius, kMinMarkRadius);
  for (Ref<Collider> near : physics::OverlapCircle(centre, radius, QueryFilter().AtMost(kMaxColliders))) {
    near->object->Send<msg::Decal>({Global::main->BlastMarkDecal, near->ClosestPoint(centre), kMarkSize});
  }
}

}  // namespace

ENUM(ExplosionCreator::EffectSize, Medium, Small, Large);

STRUCT(ExplosionCreator::ExplosionParameters) {
  type.Saved(FIELDS(FragmentationRayCount, Position, Range, FragmentForce, CreateParticlesAndSound,
                    EffectSize, DismemberChance, BallisticShrapnelCount));
}

void ExplosionCreator::Explode(const ExplosionParameters& ex) {
  CreateExplosionWithWater(WaterBehaviour::IsPointUnderWater(ex.Position), ex);
}

// A force of 10 gives 24 rays 15 degrees apart, a range of 25 and the medium effect; the large one
// needs a force above 30, not 30 itself.
void ExplosionCreator::Explode(Vec2 center, float force) {
  Explode({.FragmentationRayCount = kPlainRayCount,
           .Position = center,
           .Range = kPlainRangePerForce * force,
           .FragmentForce = force,
           .CreateParticlesAndSound = true,
           .EffectSize = LargeOrMedium(force > kPlainLargeForce),
           .DismemberChance = kPlainDismemberChance});
}

void ExplosionCreator::CreateExplosionWithWater(bool isUnderWater, ExplosionParameters ex, bool doSplash) {
  if (isUnderWater) {
    CreateUnderwaterExplosionEffect(ex, doSplash);
    // ex is this function's own copy, so the caller's flag stays as it was. Clearing it keeps the
    // dry effect from appearing on top of the underwater one.
    ex.CreateParticlesAndSound = false;
  }
  CreateFragmentationExplosion(ex);
}

void ExplosionCreator::CreateFragmentationExplosion(const ExplosionParameters& ex) {
  CameraShakeBehaviour::main->Shake(ex.FragmentForce, ex.Position);
  if (ex.CreateParticlesAndSound) SpawnEffect(GetEffectPrefabForSize(ex.EffectSize), ex.Position);
  for (uint32_t index = 0; index < ex.FragmentationRayCount; ++index)
    FragmentationRay(index, ex.FragmentationRayCount, ex.Position, ex.Range, ex.FragmentForce,
                     ex.DismemberChance);
  LeaveBlastMarks(ex.Position, ex.Range);
  if (ex.BallisticShrapnelCount > 0 && GlobalShrapnelEmitter::Instance)
    GlobalShrapnelEmitter::Instance->EmitShrapnel(ex.Position, ex.BallisticShrapnelCount);
}

void ExplosionCreator::FragmentationRay(uint32_t index, uint32_t rayCount, Vec2 position, float range,
                                        float fragmentForce, float dismemberChance) {
  // index stays below rayCount, so 360 degrees is never reached and no ray doubles the first: of
  // 24, number 6 points straight up at 90.
  const Vec2 direction = FromAngle(static_cast<float>(index) / static_cast<float>(rayCount) * 360);
  const auto hit = physics::Raycast(position, direction, range);
  if (!hit) return;

  // ExplosiveBehaviour receives this message, which is how one blast can set off another.
  hit->object->Broadcast<msg::OnFragmentHit>(fragmentForce);
  // The impulse points from the blast to the object's own position, not along the ray, but acts at
  // the point struck, so it can also spin the body.
  if (hit->body)
    hit->body->AddImpulseAt(Normalised(hit->object->Position() - position) * fragmentForce, hit->point);
  if (const auto limb = hit->object->GetComponent<LimbBehaviour>())
    Wound(*limb, *hit, fragmentForce, dismemberChance);
}

void ExplosionCreator::CreatePulseExplosion(Vec2 position, float force, float range, bool soundAndEffects,
                                            bool breakObjects) {
  CameraShakeBehaviour::main->Shake(force * range * kPulseShake, position);
  if (soundAndEffects) SpawnEffect(GetEffectPrefabForSize(EffectSize::Medium), position);

  const QueryFilter filter = QueryFilter(kPulseLayers).AtMost(kMaxColliders);
  for (Ref<Collider> collider : physics::OverlapCircle(position, range, filter)) {
    // A body with several colliders in range is pushed once for each of them.
    const Ref<Rigidbody> body = collider ? collider->AttachedBody() : nullptr;
    if (!body) continue;
    const Vec2 away = collider->object->Position() - position;
    const float distance = Length(away);
    // A body exactly at the centre has no direction to go, and the division below would be by
    // zero.
    if (distance == 0) continue;

    // The search goes by colliders but distance by the object's position, so the push is full
    // inside the range and falls off only for objects whose position lies beyond it: at twice the
    // range it is a quarter.
    const Vec2 push = away / distance * (force * kPulseSpeedPerForce / Max(Square(distance / range), 1));
    // Below a mass of 1, bodies all gain the same speed; above it the impulse stays fixed, so a
    // mass of 4 gains a quarter.
    body->AddImpulse(push * Min(body->Mass(), 1));
    if (breakObjects && static_cast<float>(Random::RangeInt(0, kPulseBreakRolls)) > force)
      collider->object->Broadcast<msg::Break>(-push);
  }
}

void ExplosionCreator::CreateUnderwaterExplosionEffect(const ExplosionParameters& ex, bool doSplash) {
  const Ref<WaterBehaviour> water = WaterBehaviour::GetWaterAtPoint(ex.Position);
  const Ref<GameObject> effect = Instantiate(Load<Prefab>("Prefabs/UnderwaterExplosion"), ex.Position);
  const auto underwater = effect->GetComponent<UnderwaterExplosionBehaviour>();
  // The effect reads these fields on its first frame, so they must be set right away. Without
  // water the blast's own height stands in, which makes its depth 0.
  underwater->GivenTop = water ? water->GetGlobalSurfaceLevel() : ex.Position.y;
  underwater->DoSplash = doSplash;
  underwater->MaxDistanceToSurface = Clamp(ex.Range, kMinSplashDepth, kMaxSplashDepth);
  const float scale = kUnderwaterScale + kUnderwaterScalePerRange * ex.Range;
  effect->SetLocalScale({scale, scale});
}

Asset<Prefab> ExplosionCreator::GetEffectPrefabForSize(EffectSize size) {
  if (size == EffectSize::Small) return Load<Prefab>("Prefabs/SmallExplosion");
  if (size == EffectSize::Large) return Load<Prefab>("Prefabs/BigExplosion");
  return Load<Prefab>("Prefabs/Explosion");
}

}  // namespace game
