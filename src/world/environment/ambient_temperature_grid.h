#pragma once

#include "core/prelude.h"

namespace game {

class PhysicalBehaviour;

/// The temperature of the air, cell by cell.
class AmbientTemperatureGridBehaviour : public Component {
 public:
  static inline Ref<AmbientTemperatureGridBehaviour> Instance;

  /// One physics step of exchange between a body and the air around it.
  void TransferHeat(PhysicalBehaviour&) {}
  /// Removes all cells.
  void Clear() {}
};

}  // namespace game
