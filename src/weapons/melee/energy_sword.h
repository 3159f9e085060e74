#pragma once

#include "core/utils/geometry.h"
#include "weapons/melee/soft_blade.h"

namespace engine {
class AudioClip;
class AudioSource;
class ParticleSystem;
struct Collision;
}  // namespace engine

namespace game {

/// A blade of light, switched by "Use", that enters any material and heats, chars and severs it.
class EnergySwordBehaviour : public SoftBlade {
 public:
  EnergySwordBehaviour() : SoftBlade("Energy sword", 16) {}

  /// The hilt. What passes through that, such as its wielder, is spared.
  Ref<Collider> MainCollider;
  /// On `BladeObject`.
  Ref<Collider> BladeCollider;
  LineSegment LocalBladeLine;
  Ref<GameObject> BladeObject;
  Ref<ParticleSystem> HitParticle;
  Ref<ParticleSystem> BoilingVFX;
  Ref<ParticleSystem> RainParticles;
  std::vector<Asset<AudioClip>> ImpactSound;
  Asset<AudioClip> PowerOn;
  Asset<AudioClip> PowerOff;
  float Damage = 256;  // per second
  /// Optional.
  Ref<GameObject> MotionBlur;
  Ref<AudioSource> ImpactSource;
  Ref<AudioSource> LoopSource;
  float BladeTemperature = 900;  // degrees Celsius
  bool Activated = false;

  /// Call after changing `Activated`.
  void SetActivation(bool playActivationSounds);

  void OnCreate() override { ShowBlade(false); }
  void OnFirstFrame() override { SetActivation(false); }
  void OnPhysicsStep() override;
  void OnFrame() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Use();

 private:
  Ref<Collider> Edge() const override { return BladeCollider; }
  bool Bite(game::PhysicalBehaviour& body, Ref<Collider> collider) override;
  void OnHold(game::PhysicalBehaviour& victim, Vec2 point) override;
  void OnEnter(game::PhysicalBehaviour& victim, Vec2 point) override;
  Vec2 GetHitPoint(const Collider& collider) const override;

  void ShowBlade(bool on);
  void ShowCutting(bool on);

  float impactSoundHeat = 0;  // seconds until the next impact is heard
};

/// On the blade's object: an effect wherever it meets what it cannot enter.
class EnergySwordBladeClashBehaviour : public Component {
 public:
  Asset<Prefab> CollideWithOtherSwordVFX;

  void OnCollisionEnter2D(const Collision& collision);
};

}  // namespace game
