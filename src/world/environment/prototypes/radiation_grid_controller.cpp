/*
 * Spreads values over a hash map of cells, each with a velocity that is pulled towards 0 and
 * towards its eight neighbours. While the button is held, a physics step sets the cell under the
 * pointer to 1 before the whole grid advances.
 */
#include "world/environment/prototypes/radiation_grid_controller.h"

#include <cstdint>

#include "core/global.h"
#include "engine/input/input.h"
#include "engine/reflect/describe.h"

namespace game {

COMPONENT(RadiationGridController) {
  type.Authored(FIELDS(GridSize, VelocityRetainment, ValueDropRate, ValueTransferRate, VisualisationGradient,
                       VisualisationMin, VisualisationMax));
}

size_t RadiationGridController::CellHash::operator()(Vec2i cell) const {
  // Going through 32 unsigned bits keeps a negative y from filling the upper half with ones, which
  // would wipe out x.
  return std::hash<uint64_t>()(static_cast<uint64_t>(static_cast<uint32_t>(cell.x)) << 32 |
                               static_cast<uint32_t>(cell.y));
}

void RadiationGridController::OnFirstFrame() {
  for (int x = 0; x < kStartingSize; x++)
    for (int y = 0; y < kStartingSize; y++) SetCell({x, y}, 0);
}

void RadiationGridController::SetCell(Vec2i cell, float value) {
  Cell& target = grid[cell];
  // The jump counts as velocity, so it must be taken before the value is overwritten. Setting the
  // same value again stops the cell.
  target.Velocity = value - target.Value;
  target.Value = value;
}

const RadiationGridController::Cell* RadiationGridController::Find(Vec2i cell) const {
  const auto found = grid.find(cell);
  return found == grid.end() ? nullptr : &found->second;
}

float RadiationGridController::GetCell(Vec2i cell, float fallback) const {
  const Cell* found = Find(cell);
  return found ? found->PreviousValue : fallback;
}

Vec2i RadiationGridController::WorldToGridPos(Vec2 point) const {
  return {static_cast<int>(point.x / GridSize), static_cast<int>(point.y / GridSize)};
}

void RadiationGridController::UpdateGrid() {
  static constexpr Vec2i kNeighbours[] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0},
                                          {1, 0},   {-1, 1}, {0, 1},  {1, 1}};
  // All old values are stored first, so the result does not depend on the map's order.
  for (auto& [position, cell] : grid) cell.PreviousValue = cell.Value;
  for (auto& [position, cell] : grid) {
    float velocity = cell.Velocity - cell.PreviousValue * ValueDropRate;
    // A missing neighbour counts as 0 and is not created, since inserting here could upset the
    // loop. A lone cell set from 0 to 1 gets (1 - 0.4 - 8 × 0.3) × 0.99 = -1.782 and lands at
    // -0.782.
    for (Vec2i offset : kNeighbours)
      velocity += (GetCell(position + offset, 0) - cell.PreviousValue) * ValueTransferRate;
    velocity *= VelocityRetainment;
    cell.Value += velocity;
    cell.Velocity = velocity;
  }
}

void RadiationGridController::OnPhysicsStep() {
  if (engine::input::Held(Key::MouseLeft) && Global::main)
    SetCell(WorldToGridPos(Global::main->MousePosition), 1);
  UpdateGrid();
}

}  // namespace game
