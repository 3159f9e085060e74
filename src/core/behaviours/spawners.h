#pragma once

// Components that create other objects.

#include <vector>

#include "core/prelude.h"

namespace game {

class InstantiateObjectBehaviour : public Component {
 public:
  Asset<engine::Prefab> Prefab;
  /// From its object along the world's axes; with `WorldSpace`, from the world's origin.
  Vec2 Offset;
  bool InstantiateOnStart = false;
  bool WorldSpace = false;
  bool CopyRotation = false;
  bool CopyScale = false;
  bool DestroySelf = false;
  float DestroySelfDelay = 0;  // seconds

  void OnFirstFrame() override;
  void Instantiate();
};

/// Makes its object the first of a row of copies.
class ArrayCloner : public Component {
 public:
  /// Including the original.
  int Amount = 0;
  /// From one to the next, in the world.
  Vec2 Delta;

  void OnFirstFrame() override;
};

/// Keeps creating templates picked at random.
class RandomPrefabSpawnerBehaviour : public Component {
 public:
  enum class Shape { Point, Line };

  std::vector<Asset<Prefab>> Prefabs;
  float SpawnChancePerPeriod = 1;
  float PeriodInSeconds = 1;
  Shape SpawnShape = Shape::Point;
  /// In its object's space. The ends of the line count from `Offset`.
  Vec2 Offset;
  Vec2 LocalFrom;
  Vec2 LocalTo;

  bool IsLine() const { return SpawnShape == Shape::Line; }

  void OnFrame() override;

 private:
  Vec2 PickPosition() const;

  float sincePeriod = 0;
};

}  // namespace game
