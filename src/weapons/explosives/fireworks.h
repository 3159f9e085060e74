#pragma once

#include <vector>

#include "core/prelude.h"

namespace engine {
class AudioSource;
class ParticleSystem;
}  // namespace engine

namespace game {

class PhysicalBehaviour;

/// A rocket that flies for a while when used, and bursts. Fire or a bullet bursts it at once.
class FireworksBehaviour : public Component {
 public:
  Ref<AudioSource> Audio;
  Ref<game::PhysicalBehaviour> PhysicalBehaviour;
  /// The exhaust.
  Ref<engine::ParticleSystem> ParticleSystem;
  /// Each has an explosive and a particle system on its root.
  std::vector<Asset<Prefab>> Bursts;
  std::vector<Asset<Prefab>> LowChanceBursts;
  /// What a gigantic rocket makes instead; optional.
  Asset<Prefab> FireworksNuke;
  Ref<GameObject> Killzone;
  /// Both at scale 1. The force is in the rocket's own space.
  Vec2 Thrust;
  float Range = 5;
  /// Seconds, and the width of the span that chance spreads them over.
  float TimeUntilBurst = 0;
  float TimeUntilBurstRandomisation = 0.5f;

  bool Activated = false;

  /// The factor by which its area has grown.
  float GetScale() const;
  /// Makes the exhaust agree with `Activated`.
  void UpdateActivation();
  void Explode();

  void Use();
  void OnCreate() override;
  void OnFirstFrame() override { UpdateActivation(); }
  void OnPhysicsStep() override;
  void OnFrame() override;

 private:
  void Burst(float scale) const;

  float flightLeft = 0;  // seconds
};

}  // namespace game
