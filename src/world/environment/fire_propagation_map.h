#pragma once

#include <vector>

#include "core/prelude.h"

namespace engine {
class Collider;
}

namespace game {

class PhysicalBehaviour;

/// Burn points inside a body's collider, along which its fire creeps from where it started and dies down
/// again. The body places its flames at the points that burn. Fire passes only between listed neighbours,
/// so a template needs them baked: one that has no points gets both points and neighbours when it is made.
///
/// Nothing of it is saved: a copy starts from its template's points, unburnt.
class LocalFirePropagationMap : public Component {
 public:
  struct BurnPoint {
    /// In the object's own space.
    Vec2 LocalPoint;
    float FireIntensity = 0;  // 0..1
    /// How readily it takes and loses fire. Drawn anew on every first frame.
    float Softness = 0;
    /// Up to three points that fire passes to and from. Empty for none.
    std::vector<int> NeighbourIndices;
  };

  static constexpr int kMostNeighbours = 3;

  /// The area that the points fill.
  Ref<engine::Collider> Collider;
  std::vector<BurnPoint> Points;
  /// Added to every candidate point when points are calculated.
  Vec2 CalculationOffset;
  /// Jitter of calculated points, as a share of `GridStep`.
  float Randomisation = 0.4f;
  float MergeDistanceMultiplier = 0.6f;
  float GridStep = 0.2f;  // world units between points
  /// Rate at which the points go out while the body is not on fire, per second.
  float FireIntensityDampening = 3;
  /// Rate at which fire passes between neighbours, per second.
  float FireSpreadSpeed = 1;
  /// Made on the first frame. Nothing reads it.
  std::vector<int> RandomisedIndices;
  Ref<PhysicalBehaviour> phys;

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnPhysicsStep() override;

  /// Sets the points around the place of `Collider` nearest to a world point burning.
  void IgniteAt(Vec2 worldPoint);
  /// A point that burns more than `minimum`, chosen at random, or -1.
  int GetRandomFireyIndex(float minimum) const;

  // Authoring. Only `CalculatePoints` and `CalculateNeighbours` run in the game, for a template without
  // points.

  /// Fills `Collider` with a jittered lattice of points, without neighbours.
  void CalculatePoints();
  /// Pushes the points apart a little, keeping them inside `Collider`.
  void StepRepulse();
  /// Drops each point that lies close to a later one.
  void MergeByDistance();
  /// Lists for every point up to three others within two steps.
  void CalculateNeighbours();

 private:
  /// The per-step factors of the approach, which depend on each point's softness.
  void UpdateFactors();
  void DropBrokenNeighbours();

  /// e^(-rate × step) for spreading and for going out, for a point of that softness.
  struct Factors {
    float softness = -1;
    float spread = 1;
    float fade = 1;
  };
  std::vector<Factors> factors;
  float factorsSpreadSpeed = -1;
  float factorsDampening = -1;
  /// Set by a fire, cleared once every point is out.
  bool glowing = false;
};

}  // namespace game
