#pragma once

#include <vector>

#include "bodies/liquids/blood_container.h"

namespace engine {
class Collider;
class ParticleSystem;
class Prefab;
}  // namespace engine

namespace game {

class FancyBloodSplatController;
class PhysicalBehaviour;
struct Shot;
struct Stabbing;

/// Turns bullets and the stabs of blades into holes in a liquid holder, which leak until they are repaired.
/// Each hole is a child made from `HolePrefab`; the list of them is saved, and the holes are made again.
class LiquidContainerLeakingBehaviour : public Component {
 public:
  struct Hole {
    /// In the container's space.
    Vec2 LocalPos;
    Vec2 LocalDir;
    float Intensity = 0;
  };

  float DrainIntensityMultiplier = 0.1f;
  float VisualPressureMultiplier = 1;
  Ref<game::PhysicalBehaviour> PhysicalBehaviour;
  Asset<Prefab> HolePrefab;
  /// What leaks.
  Ref<BloodContainer> Source;
  std::vector<Hole> SerialisableHoles;
  bool HasHoles = false;

  void OnFirstFrame() override;

  /// Intensities below 0.1 make no hole.
  void CreateHole(Vec2 localPosition, Vec2 localDirection, float intensity);
  void Repair();
  const std::vector<Hole>& Holes() const { return holes; }
  /// Also for "ExitShot".
  void Shot(const game::Shot& shot);
  void Unstabbed(const Stabbing& stab);
  void OnBeforeSerialise();

 private:
  /// Where a hit in the world makes a hole, and how large.
  void Pierce(Vec2 point, Vec2 normal, float intensity);

  std::vector<Hole> holes;
};

/// One hole in a liquid holder. In every physics step it lets some of the holder's liquid out, as a spray
/// that can fill other holders, or as a cloud under water.
class LiquidContainerHoleBehaviour : public Component {
 public:
  /// Units per physics step.
  float DrainRate = 0.1f;
  float ForceMultiplier = 0.001f;
  Ref<BloodContainer> Source;
  Ref<ParticleSystem> LiquidParticles;
  Ref<ParticleSystem> WaterPuffParticles;
  Ref<FancyBloodSplatController> PhysicalParticles;

  void OnCreate() override;
  void OnPhysicsStep() override;

 private:
  void OnDropletCollide(Ref<Collider> collider);
};

}  // namespace game
