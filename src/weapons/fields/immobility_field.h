#pragma once

#include <vector>

#include "core/prelude.h"

namespace engine {
class Collider;
class AudioClip;
class FrictionJoint;
}  // namespace engine

namespace game {

class ActivationPropagation;
class PhysicalBehaviour;

/// While switched on, holds whatever enters its zone with a friction joint that its charge strengthens.
class ImmobilityFieldBehaviour : public Component {
 public:
  /// What holds one captured object, and the collider of it that came in.
  struct Hold {
    Ref<FrictionJoint> joint;
    Ref<Collider> coll;
  };

  bool Activated = false;
  Ref<game::PhysicalBehaviour> PhysicalBehaviour;
  /// The visible field, shown while it is on.
  Ref<GameObject> CaptureObject;
  /// The zone, enabled while it is on.
  Ref<Collider> Trigger;
  float Strength = 0;
  std::vector<Asset<AudioClip>> CaptureClips;
  Asset<AudioClip> EnableClip;
  LayerMask Layers;

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnPhysicsStep() override;

  void Use(const ActivationPropagation& signal);
  void OnTriggerEnter2D(Ref<Collider> other);
  void OnTriggerExit2D(Ref<Collider> other);

  /// The most force and torque that each joint gives.
  float FinalStrength() const;
  int CapturedCount() const { return static_cast<int>(joints.size()); }
  bool IsHolding(Ref<GameObject> captured) const { return joints.contains(captured); }

 private:
  void ApplyState();
  void ReleaseAll();

  OrderedMap<Ref<GameObject>, Hold> joints;
};

}  // namespace game
