#pragma once

#include "core/prelude.h"

namespace engine {
class AudioClip;
class AudioSource;
class ParticleSystem;
}  // namespace engine

namespace game {

class PhysicalBehaviour;

/// Sprays arcs for as long as it is used continuously. A ray sets their reach, and what lies around its
/// end is struck at random: charged, pushed and sometimes lit, the more so the longer the burst.
class LightningGunBehaviour : public Component {
 public:
  /// Of the aiming ray, and of the strike zone around its end.
  float Range = 10;
  float Radius = 1;
  /// Per strike, and for each second held.
  float ChargeOnHit = 5;
  float PushForce = 1;
  float VibrateIntensity = 1;
  float CameraShakeIntensity = 0.01f;
  float IgnitionChance = 0.01f;
  /// The layer, by number, whose object trees can be struck.
  int PriorityLayer = 0;
  LayerMask Layers;
  /// The arcs. The ray starts where it is.
  Ref<engine::ParticleSystem> ParticleSystem;
  /// Where the arcs fly to.
  Ref<GameObject> TargetPosition;
  Asset<AudioClip> Start;
  Asset<AudioClip> End;
  Ref<PhysicalBehaviour> Phys;
  Ref<AudioSource> LoopSource;
  /// Seconds of the current burst.
  float heldTime = 0;

  void OnCreate() override;
  void OnFrame() override;
  void OnPhysicsStep() override;
  void OnDisable() override;

  /// Along the gun's own x axis, scaled and mirrored with it.
  Vec2 Direction() const { return object->TransformVector({1, 0}); }

 private:
  void StrikeStep();
  void Strike(PhysicalBehaviour& body, Vec2 point, Vec2 away);
};

}  // namespace game
