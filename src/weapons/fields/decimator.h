#pragma once

#include "core/prelude.h"

namespace engine {
class Collider;
class AudioSource;
class ParticleSystem;
}  // namespace engine

namespace game {

class ActivationPropagation;
class PhysicalBehaviour;

/// What all decimators share for as long as the game runs.
struct DecimatorRecord {
  /// The instance id of the last object tree that any decimator deleted.
  int lastDestroyedRootId = -1;
};

/// While switched on, deletes what touches its zone. Overcharged, it collapses into a black hole.
class DecimatorBehaviour : public Component {
 public:
  static constexpr float kCollapseCharge = 50;

  Ref<Collider> DecimateTrigger;
  Ref<game::PhysicalBehaviour> PhysicalBehaviour;
  Ref<engine::AudioSource> AudioSource;
  Ref<engine::ParticleSystem> ParticleSystem;
  /// Left where an object was deleted.
  Asset<Prefab> DeleteEffect;
  Asset<Prefab> BlackHole;
  bool Activated = false;

  void OnFirstFrame() override;
  void OnDisable() override;
  void OnPhysicsStep() override;

  void Use(const ActivationPropagation& signal);
  void OnTriggerEnter2D(Ref<Collider> other);

 private:
  void ApplyState();
  void Collapse();

  bool collapsed = false;
};

}  // namespace game
