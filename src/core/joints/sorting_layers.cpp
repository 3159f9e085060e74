/*
 * Converts plain numbers to sorting layers and steps between neighbours.
 */
#include "core/joints/sorting_layers.h"

namespace game::SortingLayers {
namespace {

bool GetNeighbour(int value, int step, SortingLayer& layer) {
  SortingLayer neighbour;
  // The first call already stores the layer asked about, which stays in place if the neighbour
  // does not exist: above Top, the answer is Top.
  if (!TryGetLayerIdForLayerValue(value, layer) || !TryGetLayerIdForLayerValue(value + step, neighbour))
    return false;
  layer = neighbour;
  return true;
}

}  // namespace

bool TryGetLayerIdForLayerValue(int value, SortingLayer& layer) {
  // Relies on the layers' values running without gaps.
  const bool exists = value >= Bottom && value <= Top;
  layer = exists ? static_cast<SortingLayer>(value) : SortingLayer::Default;
  return exists;
}

bool GetLayerAbove(int value, SortingLayer& layer) { return GetNeighbour(value, 1, layer); }
bool GetLayerUnder(int value, SortingLayer& layer) { return GetNeighbour(value, -1, layer); }

}  // namespace game::SortingLayers
