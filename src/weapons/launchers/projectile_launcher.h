#pragma once

#include <vector>

#include "core/prelude.h"
#include "weapons/firearms/barrel.h"

namespace engine {
class AudioClip;
class AudioSource;
class Rigidbody;
}  // namespace engine

namespace game {

class ActivationPropagation;
class PhysicalBehaviour;
class SpawnableAsset;

/// Throws a new object from its barrel at each use: a grenade, a bolt, a missile. Automatic ones go on
/// throwing while used continuously.
class ProjectileLauncherBehaviour : public Component {
 public:
  /// Both in its own space.
  Vec2 barrelPosition;
  Vec2 barrelDirection{1, 0};
  Asset<Prefab> projectilePrefab;
  Asset<Prefab> muzzleFlashPrefab;
  /// A catalog item, thrown as if spawned from the catalog, in place of the template.
  Asset<SpawnableAsset> projectileAsset;
  bool IsAutomatic = false;
  float AutomaticInterval = 0.5f;  // seconds
  /// The impulse given to the projectile.
  float projectileLaunchStrength = 1;
  float recoilMultiplier = 1;
  Asset<AudioClip> launchSound;
  /// One is picked at random when there is no `launchSound`.
  std::vector<Asset<AudioClip>> LaunchClips;
  /// The body's own sound when there is none.
  Ref<AudioSource> launchAudioSource;
  float ScreenShake = 0;
  bool ShouldPutProjectileInOtherLayer = false;
  int LayerToPutProjectileOn = -1;
  /// Its projectiles go when it goes.
  bool RemoveLaunchedObjectsWithMe = false;

  /// The launcher and what it has just thrown.
  Event<Ref<ProjectileLauncherBehaviour>, Ref<GameObject>> OnLaunch;

  void OnCreate() override;
  void OnFrame() override;
  void OnPhysicsStep() override;
  void OnDestroy() override;

  Vec2 BarrelPosition() const { return object->TransformPoint(barrelPosition); }
  /// Mirrored with the launcher.
  Vec2 BarrelDirection() const { return MirroredBarrelDirection(*object, barrelDirection); }
  void Use(const ActivationPropagation& signal);
  /// Throws one in the next physics step, enabled or not.
  void Launch();

 private:
  Routine LaunchRoutine();
  Ref<GameObject> SpawnProjectile(float degrees) const;
  void ShowMuzzleFlash(Vec2 muzzle, Vec2 direction) const;

  std::vector<Ref<GameObject>> linkedObjects;
  Ref<Rigidbody> rb;
  Ref<PhysicalBehaviour> phys;
  float automaticTimer = 0;  // seconds of continuous use since the last throw
};

/// Gives its body one push along its own direction on its first frame: what a thrown shell flies on.
class ProjectileBehaviour : public Component {
 public:
  /// In its own space.
  Vec2 LocalDirection{1, 0};
  float Force = 5;  // impulse
  Ref<engine::Rigidbody> Rigidbody;

  void OnFirstFrame() override;
};

}  // namespace game
