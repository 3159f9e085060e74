#pragma once

// Sounds and particles that follow the motion of the rigid body on their object.

#include <vector>

#include "core/prelude.h"

namespace engine {
class AudioClip;
class AudioSource;
class ParticleSystem;
class Rigidbody;
}  // namespace engine

namespace game {

/// Tells how hard a body is shaken.
class ShakeMeter {
 public:
  /// The squared change of velocity since the last call, over the squared threshold. Call it every step.
  float Measure(const Rigidbody& body, float threshold);

 private:
  Vec2 previousVelocity;
};

/// Plays on the audio source of its object, one clip at a time.
class SoundOnShakeBehaviour : public Component {
 public:
  std::vector<Asset<AudioClip>> Clips;
  /// The change of speed within one step that can be heard.
  float ShakeThreshold = 0;

  void OnCreate() override;
  void OnPhysicsStep() override;

 private:
  Ref<Rigidbody> body;
  Ref<AudioSource> source;
  ShakeMeter meter;
};

/// Emits from the particle system of its object.
class EmitParticlesOnShakeBehaviour : public Component {
 public:
  /// The change of speed within one step at which it emits `EmissionCount`.
  float ShakeThreshold = 3;
  float EmissionCount = 1;

  void OnCreate() override;
  void OnPhysicsStep() override;

 private:
  Ref<Rigidbody> body;
  Ref<ParticleSystem> particles;
  ShakeMeter meter;
};

/// A loop that grows louder as the body spins faster.
class RotatingSoundBehaviour : public Component {
 public:
  Asset<AudioClip> loop;
  /// The volume at one degree a second.
  float foleyVolume = 1;

  void OnCreate() override;
  void OnPhysicsStep() override;

 private:
  Ref<Rigidbody> body;
  Ref<AudioSource> loopingSource;
};

}  // namespace game
