#pragma once

#include <vector>

#include "core/prelude.h"
#include "core/utils/lasers.h"

namespace engine {
class LineRenderer;
class SpriteRenderer;
}  // namespace engine

namespace game {

class ActivationPropagation;
class PhysicalBehaviour;
class PhysicalProperties;

/// Casts a beam and signals on every channel when what the beam ends on starts to fit its criteria, and,
/// set to double trigger, when it stops; while it fits, a continuous signal flows.
class DetectorBehaviour : public Component {
 public:
  /// 1 and 20 metres.
  static constexpr float MinRange = 1.2136364f;
  static constexpr float MaxRange = 24.272728f;

  /// Of the squared speed between the two at the end of the beam; tested only above 0.01.
  float RelativeVelocityThreshold = 0;
  LayerMask LayersToDetect;
  /// What it looks for: the living, the burning, and any of these materials.
  bool HasToBeAlive = false;
  bool HasToBeOnFire = false;
  std::vector<Asset<PhysicalProperties>> PropertyFilter;
  Ref<game::PhysicalBehaviour> PhysicalBehaviour;
  Ref<SpriteRenderer> EnabledLight;
  Ref<LineRenderer> Line;
  /// Where the beam starts before the first step has cast it.
  float BeamOffset = 0.05f;
  bool TriggerOnExit = true;
  bool ShowBeam = true;
  /// Before the body's charge is added, in units.
  float Range = 5;
  bool Activated = true;

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnPhysicsStep() override;
  void OnFrame() override;
  void OnBeforeDraw() override;
  void OnDisable() override;
  void Use();

  bool IsDetecting() const { return isDetecting; }
  /// In metres, as the player gives it.
  void SetRangeInMetres(float metres);

 private:
  static constexpr int kMostHits = 64;

  void UpdateActivation();
  void Detect();
  bool Fits(const Utils::LaserHit& end) const;
  void SendIsolated() const;
  void SendContinuous() const;

  /// Shared by all detectors, and emptied before each cast.
  static inline std::vector<Utils::LaserHit> hits;
  bool isDetecting = false;
  Ref<SpriteRenderer> renderer;
  float glow = 0;
};

}  // namespace game
