#pragma once

#include <vector>

#include "core/prelude.h"

namespace engine {
class AudioClip;
class AudioSource;
class PointEffector;
struct Collision;
}  // namespace engine

namespace game {

/// Turns into its blast when it is used or struck hard.
class SeismicChargeBehaviour : public Component {
 public:
  Asset<Prefab> ExplosionPrefab;

  void Use();
  void OnCollisionEnter2D(const Collision& collision);
};

/// Draws things in, silences the world for a moment, and then hurls and electrifies all that is on the map.
class SeismicChargeExplosionBehaviour : public Component {
 public:
  /// The object's scale over `Duration`, both from 0 to 1.
  Curve XScaleCurve;
  Curve YScaleCurve;
  float SizeMultiplier = 1;
  float Duration = 1;  // seconds
  Asset<AudioClip> SeismicChargeSound;
  Ref<AudioSource> ExplosionAudioSource;
  /// Acts until the blast, which reaches the layers of its mask.
  Ref<PointEffector> Magnet;
  /// The speed that the blast gives.
  float Strength = 55;
  /// Shown until the blast.
  Asset<Prefab> bolt;
  int BoltCount = 32;
  /// The blast comes as the silence ends.
  float MuteStartSecond = 0;
  float MuteEndSecond = 0;

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnFrame() override;
  void OnPhysicsStep() override;
  void OnDestroy() override { SetMuted(false); }

 private:
  void FollowCurves();
  void SetMuted(bool on);

  std::vector<Ref<GameObject>> bolts;
  float time = 0;
  bool muted = false;
};

}  // namespace game
