#pragma once

#include <array>
#include <vector>

#include "core/prelude.h"
#include "engine/physics/queries.h"
#include "weapons/firearms/barrel.h"

namespace engine {
class AudioSource;
class LineRenderer;
class ParticleSystem;
class Rigidbody;
class SpriteRenderer;
}  // namespace engine

namespace game {

class ActivationPropagation;
class PhysicalBehaviour;

/// An instant beam that cuts through everything along it, blasting, burning and severing each body, and
/// then needs `TemperatureCooldown` seconds to cool. Its glow shows how ready it is.
class BeamRifleBehaviour : public Component {
 public:
  /// Hits that any beam rifle can see in one shot.
  static constexpr int kBufferSize = 1024;

  /// Seconds of cooling still to go: the weapon's own, not its body's temperature.
  float temperature = 0;
  /// Glows at 1 when cool, 0 just after a shot.
  Ref<engine::SpriteRenderer> renderer;
  Ref<engine::AudioSource> AudioSource;
  /// Both in its own space.
  Vec2 barrelPosition;
  Vec2 barrelDirection{1, 0};
  float TemperatureCooldown = 1;  // seconds
  Ref<engine::ParticleSystem> MuzzleFlash;
  Ref<engine::LineRenderer> AimLineRenderer;
  /// In world coordinates, three points; shown for a moment at each shot.
  Ref<engine::LineRenderer> BeamLineRenderer;
  engine::LayerMask LayersToHit;
  Ref<engine::Rigidbody> rigidBody;
  float BeamRange = 1100;
  float ExplosionForce = 1;
  float DirectionalForce = 1;
  float RecoilForce = 0;  // impulse
  float BeamWidth = 0.05f;
  std::array<Vec2, 3> positions{};
  Ref<PhysicalBehaviour> phys;

  void OnFirstFrame() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnFrame() override;
  void OnBeforeDraw() override;

  Vec2 BarrelPosition() const { return object->TransformPoint(barrelPosition); }
  /// Mirrored with the rifle.
  Vec2 BarrelDirection() const { return MirroredBarrelDirection(*object, barrelDirection); }
  void Shoot();
  void Use(const ActivationPropagation& signal);

 private:
  Routine Beam(Vec2 barrel, Vec2 direction);
  void Damage(Vec2 barrel, Vec2 direction);
  void RefreshGlow();

  static std::vector<RayHit>& Buffer();
};

}  // namespace game
