#pragma once

#include "core/prelude.h"

namespace engine {
class AudioClip;
class AudioSource;
class RelativeJoint;
}  // namespace engine

namespace game {

class PhysicalBehaviour;
class SmoothLineControllerBehaviour;

/// Held active, it grabs the first body its beam meets and carries it at a fixed offset until let go.
class PhysicsGunBehaviour : public Component {
 public:
  Ref<engine::AudioSource> AudioSource;
  Asset<AudioClip> StartSound;
  Asset<AudioClip> EndSound;
  Ref<SmoothLineControllerBehaviour> LineRenderer;
  Ref<GameObject> LineStart;
  Ref<GameObject> LineTarget;
  LayerMask LayersToHit;
  LayerMask LayersToGrab;
  float MaxRange = 10;
  /// The held body, carried by copies and saves.
  Ref<PhysicalBehaviour> Target;

  void SetTarget(Ref<PhysicalBehaviour> target);

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnFrame() override;
  void OnDisable() override;

 private:
  void QueryTarget();
  void StopRay();

  Ref<PhysicalBehaviour> phys;
  Ref<RelativeJoint> joint;
};

}  // namespace game
