#pragma once

#include "core/prelude.h"

namespace engine {
class AudioClip;
class AudioSource;
class ParticleSystem;
}  // namespace engine

namespace game {

class ActivationPropagation;
class PhysicalBehaviour;

/// A steady, quiet thruster: switched on, it pushes its body against `LocalDirection` with a blue glow
/// and a hum. Charge adds to its thrust.
class IonThrusterBehaviour : public Component {
 public:
  Asset<AudioClip> ActivationSound;
  Ref<AudioSource> ThrusterAudioSource;
  Ref<ParticleSystem> FX;
  /// The way its exhaust leaves, in its own axes: it pushes the other way, and the way of it when mirrored.
  Vec2 LocalDirection{1, 0};
  Ref<game::PhysicalBehaviour> PhysicalBehaviour;
  float Thrust = 10;
  bool Activated = false;

  void OnFirstFrame() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnPhysicsStep() override;
  void Use(const ActivationPropagation& signal);
  /// Brings the exhaust and the hum in line with `Activated`.
  void UpdateEffects();
};

}  // namespace game
