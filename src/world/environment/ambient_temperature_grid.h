#pragma once

#include <atomic>
#include <optional>
#include <vector>

#include "core/prelude.h"
#include "engine/base/concurrent.h"
#include "engine/math/bounds.h"
#include "engine/platform/task.h"

namespace game {

class PhysicalBehaviour;

/// The temperature of the air, in a sparse grid of square cells. Where there is no cell the air has the
/// global ambient temperature. Bodies trade heat with the cells under them, and a pass on a task lets the
/// heat spread to the neighbours and leak away into the ambient air. It runs only while the preference
/// `AmbientTemperatureTransfer` is on.
///
/// The pass shares `World` and the cells with the main thread, which goes on reading and writing them
/// meanwhile: a change that the main thread makes to a cell during a pass may be lost to it.
class AmbientTemperatureGridBehaviour : public Component {
 public:
  /// Shared by both threads. Every temperature is read and written whole.
  class Cell {
   public:
    explicit Cell(float temperature) : ReadTemperature(temperature), WriteTemperature(temperature) {}

    RelaxedAtomic<float> ReadTemperature;   // degrees Celsius: what everybody reads
    RelaxedAtomic<float> WriteTemperature;  // what a pass makes of it, until it syncs
    /// Only the pass reads and clears this.
    bool CanCreateNeighbours = true;
    /// A cell without it reads as ambient and ignores changes. Nothing clears it.
    bool CanTransferTemperature = true;

    float Get() const { return ReadTemperature; }
    void Set(float temperature) { WriteTemperature = temperature; }
    void ForceSet(float temperature) {
      ReadTemperature = temperature;
      WriteTemperature = temperature;
    }
    void Sync() { ReadTemperature = WriteTemperature.Load(); }
  };

  struct CellHash {
    size_t operator()(Vec2i cell) const;
  };
  using CellMap = ConcurrentMap<Vec2i, Cell, CellHash>;

  static inline Ref<AmbientTemperatureGridBehaviour> Instance;

  CellMap World;
  float ObjectToAirTransferRate = 0.002f;
  float AirToObjectTransferRate = 0.002f;
  int GridSize = 1;  // world units
  /// Only for the two obsolete operations.
  ConcurrentMap<Vec2i, bool, CellHash> BlockedCells;

  void OnCreate() override;
  void OnPhysicsStep() override;
  void OnDestroy() override;

  /// Degrees Celsius: the cell's, or the global ambient temperature where there is none.
  float GetTemperatureAt(Vec2i cell) const;
  float GetTemperatureAtPoint(Vec2 point) const;
  /// Halves go to the even cell. Huge and infinite points saturate and NaN gives 0: the callers skip points
  /// that are not finite.
  Vec2i WorldToGridPoint(Vec2 point) const;
  Vec2 GridToWorldPoint(Vec2i cell) const;

  /// Reaches the cell only if a pass is between averaging and syncing it; nothing calls it.
  void ChangeTemperatureAt(Vec2 point, float celsiusChange);
  void ChangeTemperatureAt(Vec2i cell, float celsiusChange);
  /// Nothing calls these two, and a pass overwrites what they write.
  void SetTemperatureAt(Vec2 point, float celsius);
  void SetTemperatureAt(Vec2i cell, float celsius);
  void EnsureExistence(Vec2i cell);
  /// The cell, made at the global ambient temperature if it was missing.
  std::shared_ptr<Cell> GetOrCreate(Vec2i cell);

  /// One physics step of exchange between a body and the air under its sprite.
  void TransferHeat(PhysicalBehaviour& body);
  void Transfer(PhysicalBehaviour& body, Cell& cell, float multiplier);

  /// What a pass reads of the main thread's world, copied when it is queued.
  struct DiffusionInput {
    float ambient = 0;
    /// None without a map.
    std::optional<Bounds> mapBounds;
  };
  DiffusionInput ReadDiffusionInput() const;
  /// One pass: every cell becomes the average of itself and its four neighbours, and the grid grows around
  /// cells far from ambient. It runs on a task, and must not run twice at once.
  void Diffuse(const DiffusionInput& input);

  /// Empties `World`. A pass in flight keeps the cells it holds and finishes harmlessly.
  void Clear();
  /// Blocks until no pass is in flight.
  void WaitForDiffusion();
  bool DiffusionIsFree() const { return diffuseIsFree; }

  [[deprecated("walls do not block the air")]] void ComputeBlockedCellPositions();
  [[deprecated("walls do not block the air")]] bool IsInsideWorldWall(Vec2i cell) const;

 private:
  float GetAverageNeighbouringTemperature(Cell& centre, Vec2i coordinates, const DiffusionInput& input);

  // Cleared by the main thread when it queues a pass, and set again last by the pass, once every cell has
  // synced.
  std::atomic<bool> diffuseIsFree = true;
  std::optional<Task<void>> pass;
  // Only the pass uses it.
  std::vector<CellMap::Entry> passEntries;
};

}  // namespace game
