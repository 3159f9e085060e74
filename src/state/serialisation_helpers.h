#pragma once

// Snapshots hold nothing of the engine's own components. Each of these keeps one such thing in a
// saved field, and applies it again in the rebuilt copy.

#include "core/prelude.h"

namespace engine {
class Joint;
class ParticleSystem;
}  // namespace engine

namespace game {

class SpawnableAsset;

/// Keeps a built-in joint broken.
class JointSerialisationHelper : public Component {
 public:
  Ref<engine::Joint> Joint;
  bool Broken = false;

  void OnFirstFrame() override { RemoveIfBroken(); }
  void OnJointBreak(Ref<engine::Joint> broken) { Broken |= broken == Joint; }
  void RemoveIfBroken();
};

/// Keeps a particle system on or off.
class ParticleSystemSerialisationHelper : public Component {
 public:
  Ref<ParticleSystem> ParticleSystems;
  bool IsPlaying = false;

  void OnFirstFrame() override;
  void OnFrame() override;
};

/// Lets a template start frozen, and then remembers the player's choice.
class FreezeSerialisationHelper : public Component {
 public:
  bool IsFrozen = false;

  void OnFirstFrame() override;
  void OnUserFreeze() { IsFrozen = true; }
  void OnUserUnfreeze() { IsFrozen = false; }
};

/// Keeps the object's layer.
class LayerSerialisationBehaviour : public Component {
 public:
  int Layer = -1;  // -1 until it has been taken from the object

  void OnFirstFrame() override;
};

/// An item that never survives being copied or loaded: another takes its place.
class CannotShare : public Component {
 public:
  Asset<SpawnableAsset> Substitute;

  void OnAfterDeserialise();
};

}  // namespace game
