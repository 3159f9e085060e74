/*
 * A throw starts in Use or in OnPhysicsStep, and both go through Launch, which starts a routine
 * that waits for the next step. The routine makes the projectile, announces it through OnLaunch,
 * then pushes it and the launcher's own body apart and plays the sound, shake and flash. For
 * automatic fire, OnFrame gathers time in automaticTimer and OnPhysicsStep spends it. The body and
 * physical behaviour found in OnCreate are both optional, and the steps that need them are left
 * out when they are absent.
 */
#include "weapons/launchers/projectile_launcher.h"

#include "core/behaviours/audio_source_time_scale.h"
#include "core/ignore_collision.h"
#include "core/messages.h"
#include "core/physical/physical_behaviour.h"
#include "core/pools/object_pool.h"
#include "core/utils/random.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/describe.h"
#include "interaction/catalog/catalog_behaviour.h"
#include "interaction/catalog/spawnable_asset.h"
#include "machines/signals/activation_propagation.h"
#include "mods/texture_pack_applier.h"
#include "state/serialise_instructions.h"
#include "world/view/camera_shake.h"

namespace game {

COMPONENT(ProjectileLauncherBehaviour) {
  type.Authored(FIELDS(projectilePrefab, muzzleFlashPrefab, projectileAsset, launchSound, LaunchClips,
                       launchAudioSource, OnLaunch));
  type.Saved(FIELDS(barrelPosition, barrelDirection, IsAutomatic, AutomaticInterval, projectileLaunchStrength,
                    recoilMultiplier, ScreenShake, ShouldPutProjectileInOtherLayer, LayerToPutProjectileOn,
                    RemoveLaunchedObjectsWithMe));
  type.Operations(METHODS(Launch));
  type.Receives<msg::Use>(&ProjectileLauncherBehaviour::Use);
}

void ProjectileLauncherBehaviour::OnCreate() {
  rb = object->GetComponent<Rigidbody>();
  phys = object->GetComponent<PhysicalBehaviour>();
}

// The list holds what was thrown while RemoveLaunchedObjectsWithMe was set, so clearing the flag
// later does not spare those. A projectile may be gone before its launcher, hence the test.
void ProjectileLauncherBehaviour::OnDestroy() {
  for (const Ref<GameObject>& launched : linkedObjects)
    if (launched) Destroy(launched);
}

void ProjectileLauncherBehaviour::Use(const ActivationPropagation&) {
  if (!enabled) return;
  // Makes the first automatic throw wait a full interval after this one. With 0.4 s left over from
  // an earlier hold and an interval of 0.5, it would otherwise follow about 0.1 s later.
  automaticTimer = 0;
  Launch();
}

void ProjectileLauncherBehaviour::OnFrame() {
  if (IsAutomatic && phys && phys->IsBeingUsedContinuously()) automaticTimer += Time::Delta();
}

void ProjectileLauncherBehaviour::OnPhysicsStep() {
  // At most one throw per physics step, and time beyond the interval is dropped. With an interval
  // of 0.5 and frames of 0.2 s, the timer passes it at 0.6 and restarts from 0, not 0.1.
  if (!IsAutomatic || automaticTimer <= AutomaticInterval) return;
  automaticTimer = 0;
  Launch();
}

// Two calls before the next step start two routines, and so throw two projectiles.
void ProjectileLauncherBehaviour::Launch() { StartRoutine(LaunchRoutine()); }

// The catalog item wins over the template, which is made without any of the set-up below. The
// result is null when neither is set, and the launch then ends without sound or recoil.
Ref<GameObject> ProjectileLauncherBehaviour::SpawnProjectile(float degrees) const {
  const Vec2 muzzle = BarrelPosition();
  if (!projectileAsset) return projectilePrefab ? Instantiate(projectilePrefab, muzzle, degrees) : nullptr;
  const Ref<GameObject> made = Instantiate(projectileAsset->Prefab, muzzle, degrees);
  if (const Ref<PhysicalBehaviour> body = made->GetComponent<PhysicalBehaviour>())
    body->SpawnSpawnParticles = false;
  made->AddComponent<AudioSourceTimeScaleBehaviour>();
  made->AddComponent<TexturePackApplier>();
  made->AddComponent<SerialiseInstructions>()->OriginalSpawnableAsset = projectileAsset;
  made->SetName(projectileAsset->name);
  // Comes last, so that the item's mod works on an object that already has its name and its added
  // components.
  CatalogBehaviour::PerformMod(projectileAsset, made);
  return made;
}

Routine ProjectileLauncherBehaviour::LaunchRoutine() {
  co_await NextStep();
  // The sign of the scale does not show in the rotation, so a mirrored launcher needs the half
  // turn: at 30 degrees with an x scale of -1 the projectile is made at 210. barrelDirection plays
  // no part here; it turns the muzzle flash.
  const float degrees = object->Rotation() + (object->WorldScale().x < 0 ? 180 : 0);
  const Ref<GameObject> projectile = SpawnProjectile(degrees);
  if (!projectile) co_return;
  // A number outside the layers, such as the default -1, leaves the projectile on its prefab's
  // layer.
  if (ShouldPutProjectileInOtherLayer && LayerToPutProjectileOn >= 0 && LayerToPutProjectileOn < kLayerCount)
    projectile->SetLayer(static_cast<Layer>(LayerToPutProjectileOn));
  // Listeners run before the direction is read below, so one that turns the projectile also turns
  // the impulse and the recoil.
  OnLaunch(this, projectile);

  const Vec2 direction = projectile->Right();
  if (const Ref<Rigidbody> body = projectile->GetComponent<Rigidbody>()) {
    const Ref<PhysicalBehaviour> thrown = projectile->GetComponent<PhysicalBehaviour>();
    // A projectile from a hot launcher starts out as hot, provided that both bodies simulate
    // temperature.
    if (thrown && phys && thrown->SimulateTemperature && phys->SimulateTemperature)
      thrown->Temperature = phys->Temperature;
    // Never released: the two would otherwise catch on each other whenever they meet again.
    const Found<Collider> own = object->GetComponentsInChildren<Collider>();
    const Found<Collider> theirs = projectile->GetComponentsInChildren<Collider>();
    for (const Ref<Collider>& a : own)
      for (const Ref<Collider>& b : theirs) IgnoreCollisionStackController::RequestIgnoreCollision(a, b);
    body->AddImpulse(direction * projectileLaunchStrength);
  }
  // Applied even when the projectile has no body of its own. A strength of 4 with a multiplier of
  // 0.5 sends the projectile off with 4 and the launcher back with 2.
  if (rb) rb->AddImpulse(-direction * projectileLaunchStrength * recoilMultiplier);
  if (RemoveLaunchedObjectsWithMe) linkedObjects.push_back(projectile);

  const Asset<AudioClip> clip = launchSound ? launchSound : Utils::PickRandom(LaunchClips);
  if (clip) {
    if (launchAudioSource)
      launchAudioSource->PlayOneShot(clip);
    else if (phys)
      phys->PlayClipOnce(clip);
  }
  if (CameraShakeBehaviour::main) CameraShakeBehaviour::main->Shake(ScreenShake, object->Position());
  ShowMuzzleFlash(BarrelPosition(), BarrelDirection());
}

void ProjectileLauncherBehaviour::ShowMuzzleFlash(Vec2 muzzle, Vec2 direction) const {
  if (!muzzleFlashPrefab) return;
  // A pooled flash may be all in use, and is then skipped.
  if (const Ref<GameObject> flash = SpawnEffect(muzzleFlashPrefab, muzzle)) flash->SetRight(direction);
}

COMPONENT(ProjectileBehaviour) {
  type.Saved(FIELDS(LocalDirection, Force));
  type.Authored(FIELDS(Rigidbody));
}

// LocalDirection is not normalised, so its length scales the push: (2, 0) with a force of 5 gives
// 10. The push comes on top of the impulse from a launcher.
void ProjectileBehaviour::OnFirstFrame() {
  if (Rigidbody) Rigidbody->AddImpulse(object->TransformDirection(LocalDirection) * Force);
}

}  // namespace game
