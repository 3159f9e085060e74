#pragma once

#include "bodies/liquids/blood_container.h"

namespace game {

class LiquidContainerController;
class PhysicalBehaviour;

/// The passive holders: conduits fill and empty them, and they do nothing by themselves.

/// A flask. A new one is filled with its start liquid once; a copy or a loaded one keeps what it had.
class FlaskBehaviour : public BloodContainer {
 public:
  float Capacity = 2.8f;
  SerialisableDistribution StartLiquid;
  Ref<LiquidContainerController> LiquidContainer;
  bool NewlySpawned = true;

  Vec2 Limits() const override { return {0, Capacity}; }
  bool AllowsOverflow() const override { return false; }

  void OnFirstFrame() override;
  void OnFrame() override;
};

/// A flask of 20 units, for gases.
class GasTankBehaviour : public FlaskBehaviour {
 public:
  Vec2 Limits() const override { return {0, 20}; }
};

/// A holder of 28 units that conduits fill and drain.
class LiquidFilterBehaviour : public BloodContainer {
 public:
  Vec2 Limits() const override { return {0, 28}; }
  bool AllowsOverflow() const override { return false; }
};

}  // namespace game
