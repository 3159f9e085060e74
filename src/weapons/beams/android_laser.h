#pragma once

#include "core/prelude.h"

namespace engine {
class AudioSource;
class ParticleSystem;
}  // namespace engine

namespace game {

class ActivationPropagation;
class PhysicalBehaviour;

/// A short hard pulse of light along its right axis (the other way when mirrored) that knocks back and
/// scorches what it hits. It fires when used, or by itself while its trigger body is charged, then rests
/// `cooldownTime` seconds; disabled, as when broken, it does neither. An older design, kept working.
class AndroidLaserBehaviour : public Component {
 public:
  /// Above this charge on the trigger body it fires at every chance.
  static constexpr float kFiringCharge = 10;

  Ref<engine::AudioSource> audioSource;
  /// Its charge fires the laser, and it takes the recoil.
  Ref<PhysicalBehaviour> trigger;
  Ref<engine::ParticleSystem> particles;
  int cooldownTime = 1;  // seconds
  float recoil = 0;      // impulse
  float hitKnockback = 0;
  /// Seconds until it can fire again.
  float cooldown = 0;
  engine::LayerMask HitLayer;

  void OnFrame() override;
  void OnPhysicsStep() override;
  void Use(const ActivationPropagation& signal);
  void Fire();
};

}  // namespace game
