#pragma once

#include <vector>

#include "engine/physics/queries.h"
#include "weapons/firearms/barrel.h"
#include "weapons/firearms/can_shoot.h"

namespace engine {
class AudioSource;
class LineRenderer;
class SpriteRenderer;
}  // namespace engine

namespace game {

class ActivationPropagation;
class PhysicalBehaviour;

/// Fires an instant beam that blasts, burns, cuts and shoves what it meets first. Charged above
/// `OverchargeThreshold`, the beam goes through everything in its way and blasts each thing it passes.
class BeamCannonBehaviour : public CanShoot {
 public:
  /// Hits an overcharged beam can see.
  static constexpr int kBufferSize = 32;

  /// Both in its own space.
  Vec2 barrelPosition;
  Vec2 barrelDirection{1, 0};
  Ref<game::PhysicalBehaviour> PhysicalBehaviour;
  /// In the coordinates of its own object, which sits at the barrel; its second point is moved.
  Ref<engine::LineRenderer> LineRenderer;
  /// Stretched along the beam, on a child of the line's object.
  Ref<engine::SpriteRenderer> GlowSprite;
  Ref<engine::AudioSource> AudioSource;
  float OverchargeThreshold = 50;  // charge
  float ScreenShake = 5;
  float Recoil = 25;  // impulse
  engine::LayerMask LayerMask;
  /// Hits of the last overcharged shot in `buffer`.
  int bufferLength = 0;

  void OnCreate() override;

  Vec2 BarrelPosition() const override { return object->TransformPoint(barrelPosition); }
  /// Mirrored with the cannon.
  Vec2 BarrelDirection() const { return MirroredBarrelDirection(*object, barrelDirection); }
  void Shoot() override;
  void Use(const ActivationPropagation& signal);

 private:
  void NormalShot(Vec2 barrel, Vec2 direction);
  void OverchargedShot(Vec2 barrel, Vec2 direction);
  void Hit(Ref<GameObject> target, Vec2 point, Vec2 direction);
  void SetGlow(float length);
  void PlayShot(float shake);
  Routine Blink();

  std::vector<RayHit> buffer;
};

}  // namespace game
