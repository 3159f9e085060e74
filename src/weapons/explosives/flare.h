#pragma once

#include <vector>

#include "core/prelude.h"

namespace engine {
class AudioSource;
class Collider;
class ParticleSystem;
class SpriteRenderer;
struct Collision;
}  // namespace engine

namespace game {

class PhysicalBehaviour;

/// While enabled, sets fire to whatever touches its object, and heats it.
class TorchBehaviour : public Component {
 public:
  float TouchTemperature = 400;  // degrees Celsius
  /// The share of the difference that is made up in each physics step.
  float TransferSpeed = 0.01f;

  /// Takes on the body of a collider that is touched at `contactPoint`.
  void Register(Ref<Collider> collider, Vec2 contactPoint);

  void OnCollisionEnter2D(const Collision& collision);
  void OnCollisionExit2D(const Collision& collision);
  void OnEnable() override;
  void OnPhysicsStep() override;

 private:
  std::vector<Ref<PhysicalBehaviour>> currentlyColliding;
};

/// Loses its cap when used, and is a torch from then on.
class FlareBehaviour : public Component {
 public:
  Ref<AudioSource> FlareAudioSource;
  Ref<ParticleSystem> FlareSystem;
  /// The cap, and the cap flying off.
  Ref<SpriteRenderer> FlareTopSprite;
  Ref<ParticleSystem> FlareTopSystem;
  /// Disabled at first.
  Ref<game::TorchBehaviour> TorchBehaviour;

  bool Activated = false;

  void Use();
  void OnFirstFrame() override;

 private:
  void Light();
};

}  // namespace game
