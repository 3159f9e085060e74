#pragma once

#include "weapons/melee/soft_blade.h"

namespace engine {
class AudioClip;
class AudioSource;
class ParticleSystem;
class SpriteRenderer;
}  // namespace engine

namespace game {

class DamagableMachineryBehaviour;

/// Spins up while it is held active. It saws through what is soft, is kicked away by what is hard, and
/// sticks fast in its victims when it slows down.
class ChainsawBehaviour : public SoftBlade {
 public:
  ChainsawBehaviour() : SoftBlade("Chainsaw", 8) {}

  Ref<Collider> SawCollider;
  Ref<AudioSource> IdleLoop;
  Ref<AudioSource> RevLoop;
  Ref<ParticleSystem> OverchargeSystem;
  Asset<AudioClip> Rev;
  /// The chain, on a child at the saw's origin.
  Ref<SpriteRenderer> Saw;
  Ref<DamagableMachineryBehaviour> DamagableMachinery;
  /// The share of its speed that it keeps in each step, and the speed that a second of use adds.
  float RotationSpeedDecay = 0.9f;
  float UseRotationSpeedAddition = 15;
  float JitterIntensity = 0.005f;
  float JitterSpeed = 0.1f;
  float MinSoftness = 0.5f;
  float SpeedCutThreshold = 1;
  /// Of each wound.
  float Damage = 25;

  float CurrentSpeed() const { return rotationSpeed; }
  /// The shake of this moment, along the axes of whatever it shakes.
  Vec2 ForceVector() const;

  void OnFirstFrame() override;
  void OnPhysicsStep() override;
  void OnFrame() override;
  void Use();

 private:
  Ref<Collider> Edge() const override { return SawCollider; }
  void OnTouch(game::PhysicalBehaviour& body) override;
  bool Bite(game::PhysicalBehaviour& body, Ref<Collider> collider) override;
  void OnHold(game::PhysicalBehaviour& victim, Vec2 point) override;

  /// The speed never quite reaches zero, and the least shake would keep bodies awake.
  bool IsSpinning() const { return rotationSpeed > 0.001f; }
  bool IsCutting() const { return rotationSpeed > SpeedCutThreshold; }
  Vec2 WayOutFrom(Vec2 point) const { return Normalised(object->Position() - point); }
  void MaybeWound(game::PhysicalBehaviour& victim, Vec2 point) const;

  float rotationSpeed = 0;
  float chainPos = 0;
  float seed = 0;
};

}  // namespace game
