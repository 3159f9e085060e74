#pragma once

#include <unordered_map>

#include "core/prelude.h"
#include "engine/math/curve.h"

namespace game {

/// An experiment in radiation: a sparse grid of cells that trade a value with their eight
/// neighbours. Nothing reads it; in a scene it runs by itself, fed by the held left mouse button.
class RadiationGridController final : public Component {
 public:
  struct Cell {
    float PreviousValue = 0;
    float Value = 0;
    float Velocity = 0;
  };

  float GridSize = 0.2f;  // world units, a cell's edge
  float VelocityRetainment = 0.99f;
  float ValueDropRate = 0.4f;      // pull of a value back to 0
  float ValueTransferRate = 0.3f;  // coupling to each neighbour
  // Kept for a drawing that the experiment never got.
  Gradient VisualisationGradient;
  float VisualisationMin = -1;
  float VisualisationMax = 1;

  /// Makes the cell when missing.
  void SetCell(Vec2i cell, float value);
  /// The cell's value before the last step, or `fallback` when there is no such cell.
  float GetCell(Vec2i cell, float fallback) const;
  const Cell* Find(Vec2i cell) const;
  size_t CellCount() const { return grid.size(); }
  /// Truncates toward zero.
  Vec2i WorldToGridPos(Vec2 point) const;
  void UpdateGrid();

  void OnFirstFrame() override;
  void OnPhysicsStep() override;

 private:
  struct CellHash {
    size_t operator()(Vec2i cell) const;
  };

  static constexpr int kStartingSize = 64;  // cells along each side of the first square

  std::unordered_map<Vec2i, Cell, CellHash> grid;
};

}  // namespace game
