#pragma once

#include <vector>

#include "core/prelude.h"
#include "core/utils/lasers.h"

namespace engine {
class LineRenderer;
class ParticleSystem;
}  // namespace engine

namespace game {

class ActivationPropagation;
class HoverboxBehaviour;
class PhysicalBehaviour;

/// A beam that stays on while switched on. It passes through what lets light through, turns at mirrors, and
/// with charge heats, lights, cuts and at last blows up what it rests on. Also the light of a laser sight.
class LaserBehaviour : public Component {
 public:
  /// Seconds between the blasts of a beam charged above 700.
  static constexpr float ExplosionPeriod = 0.12f;

  /// Both in its own space.
  Vec2 barrelPosition;
  Vec2 barrelDirection{1, 0};
  Color UserSetColour{0, 1, 0, 1};
  /// Taken as the charge rises to 1000.
  Gradient LaserColourGradient;
  float Range = 5000;
  LayerMask LayersToHit;
  Ref<game::PhysicalBehaviour> PhysicalBehaviour;
  Ref<ParticleSystem> SmokeParticles;
  Ref<ParticleSystem> ImpactParticles;
  Ref<engine::LineRenderer> LineRenderer;
  bool Activated = false;
  /// Part of a firearm attachment, which switches it: "Use" leaves it alone.
  bool Attachment = false;
  /// How many energy wires link it to a hover box, and the box that was linked last.
  int ConnectedEggs = 0;
  /// Seconds toward the next blast.
  float timer = 0;
  /// The charge that the hover-box link lends it: 0 or 30.
  float pseudoCharge = 0;
  std::vector<Vec2> vertices;
  Ref<HoverboxBehaviour> hv;
  /// Shown where the linked beam ends.
  Ref<GameObject> e;
  Asset<Prefab> ep;

  /// Where the beam starts and where it points, in the world.
  Vec2 BarrelPosition() const;
  Vec2 BarrelDirection() const;

  void Use(const ActivationPropagation& signal);
  /// Shows the beam and its effects while `Activated`, and hides them otherwise.
  void UpdateActivation();
  /// Traces and draws the beam; true when it ends on a body.
  bool UpdateLaser();
  void ConnectEgg(Ref<HoverboxBehaviour> hoverbox) { hv = hoverbox; }
  void SetColour(Color colour);
  /// The last stop of the latest trace.
  const Utils::LaserHit& FinalHit() const { return finalHit; }

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnAfterFrame() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnAfterDeserialise() { isFit = false; }

 private:
  void FireLaser();
  void StepHoverboxLink();
  void SetEmission(float smoke, float impact);

  /// Cleared when it is rebuilt from a copy or a save, which never links to a hover box.
  bool isFit = true;
  Utils::LaserHit finalHit;
  /// The particle systems' own rates, that the charge multiplies.
  float smokeRate = 0, impactRate = 0;
  /// Shared by all lasers, and emptied before each trace.
  static std::vector<Utils::LaserHit> hits;
};

}  // namespace game
