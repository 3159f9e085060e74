#pragma once

#include "core/prelude.h"

namespace engine {
class CircleCollider;
class Collider;
class ParticleSystem;
class PointEffector;
class Renderer;
class SpriteRenderer;
struct Collision;
}  // namespace engine

namespace game {

class DeleteAfterTime;

/// The largest explosive of the sandbox: used or struck hard, it turns into its blast object.
class AtomBombBehaviour : public Component {
 public:
  Asset<Prefab> ExplosionPrefab;

  void Use();
  void OnCollisionEnter2D(const Collision& collision);

 private:
  bool detonated = false;
};

/// Heats, vaporises and disables the bodies of the whole scene at once, unless something that absorbs lasers
/// shields them, and then grows a ring that pushes everything outward and shakes the camera as it passes.
class NewAtomBombExplosionBehaviour : public Component {
 public:
  /// The ring's reach.
  Ref<CircleCollider> ShockwaveCollider;
  Ref<SpriteRenderer> ShockwaveSprite;
  /// The ring's progress, 0 to 1, over seconds.
  Curve ShockwaveGrowth;
  Ref<engine::PointEffector> PointEffector;
  /// The effector's force at progress 0 and 1.
  float MaxForceMagnitude = 25000;
  float MinForceMagnitude = 0;
  /// The ring's radius at progress 0 and 1.
  float MinColliderSize = 10;
  float MaxColliderSize = 910.2273f;
  float SpeedMultiplier = 1;
  float ShakeIntensity = 15;
  /// Soft bodies within it may be vaporised.
  float VaporisationDistance = 0;
  float TemperatureMultiplier = 1;
  /// Of each body receiving a pulse.
  float EmpChance = 0;

  void OnFirstFrame() override;
  void OnFrame() override;

  void ExpandShockwave(float progress);
  void ShakeScreen(float progress);

 private:
  float time = 0;  // seconds since creation
};

/// A shockwave picture that swells and darkens, with smoke where its rim meets the ground.
class NukeShockwaveBehaviour : public Component {
 public:
  float Duration = 0.02f;  // seconds
  float SizeMultiplier = 5;
  Curve GrowingCurve = Curve::Linear(0, 0, 1, 1);
  Ref<SpriteRenderer> Renderer;
  /// Smoke, emitted a particle at a time.
  Ref<engine::ParticleSystem> ParticleSystem;
  int RayCount = 256;
  LayerMask ShockwaveEffectMask;
  float PushAwayDistance = 0;
  float RangeFragment = 10;
  bool DoShockwaveSmoke = false;

  void OnFirstFrame() override;
  void OnFrame() override;
  void OnPhysicsStep() override;

  /// Moves it clear of a wall that lies within `PushAwayDistance` along `direction`.
  void PushAway(Vec2 direction);
  /// Smoke where a circle of radius `range` meets something, on more rays as it grows.
  void SpawnParticles(float range);

 private:
  float startSize = 0;
  Color startColor;
  float currentRange = 0;
  float currentProgress = 0;
  float t = 0;
};

/// The older blast object: burns everything at once, then throws and breaks what its ring passes.
class AtomBombExplosionBehaviour : public Component {
 public:
  Ref<CircleCollider> ShockwaveCollider;
  /// Its timed removal; not read here.
  Ref<game::DeleteAfterTime> DeleteAfterTime;
  Ref<engine::Renderer> ShockwaveRenderer;
  float ShockwaveStrength = 0;
  float InverseSquareLawMultiplier = 0.5f;

  void OnFirstFrame() override;
  void OnAfterFrame() override;
  void OnTriggerEnter2D(Ref<Collider> collider);

 private:
  float lastRadius = 0;  // squared
};

/// The older ring picture, which fades as it grows and then removes itself.
class ShockwaveBehaviour : public Component {
 public:
  float Duration = 0.02f;  // seconds
  float SizeMultiplier = 5;
  Curve GrowingCurve = Curve::Linear(0, 0, 1, 1);

  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  Ref<engine::Renderer> renderer;
  float startSize = 0;
  float t = 0;
};

}  // namespace game
