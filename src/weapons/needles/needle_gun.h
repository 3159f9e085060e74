#pragma once

#include <vector>

#include "core/prelude.h"

namespace engine {
class AudioClip;
class AudioSource;
class Collider;
class ParticleSystem;
}  // namespace engine

namespace game {

class LimbBehaviour;

/// Fires small needles that home on the nearest living thing they can see. An old design, kept for its fans.
class NeedleGunBehaviour : public Component {
 public:
  /// Both in its own space.
  Vec2 barrelPosition;
  Vec2 barrelDirection{1, 0};
  /// Nothing reads it.
  float FireInterval = 0.04f;
  std::vector<Asset<AudioClip>> FireSounds;
  float FireVolume = 0.5f;
  Ref<engine::AudioSource> Audio;
  Ref<ParticleSystem> flash;
  Asset<Prefab> needle;

  void Use();
};

/// A needle in flight. It becomes a static needle where it enters a solid collider.
class NeedleBehaviour : public Component {
 public:
  float Speed = 10;  // units a second
  Ref<GameObject> target;
  Asset<Prefab> staticNeedle;

  void OnFrame() override;
  void OnPhysicsStep() override;
  void OnTriggerEnter2D(Ref<Collider> other);

 private:
  void FindTarget();

  bool hit = false;
};

/// A needle lodged in something. In a limb it wounds it and pops after 3 seconds; the seventh in one limb
/// sets off a far larger blast at once.
class StaticNeedleBehaviour : public Component {
 public:
  Ref<LimbBehaviour> limb;
  Asset<Prefab> explosion;

  void OnFirstFrame() override;

 private:
  Routine Pop();
};

}  // namespace game
