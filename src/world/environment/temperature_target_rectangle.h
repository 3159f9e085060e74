#pragma once

#include "core/prelude.h"

namespace game {

class AmbientTemperatureGridBehaviour;

/// A source of heat, or of cold: pulls the air under a rectangle towards a temperature while the air's
/// temperature is simulated.
class TemperatureTargetRectangleBehaviour : public Component {
 public:
  float TargetAmbientTemperature = 975;  // degrees Celsius
  /// In world units, centred on the object's position plus `Offset`. Nothing happens below one column.
  Vec2i Size;
  Vec2i Offset;
  /// Of the grid's `ObjectToAirTransferRate`. At 1 a small rectangle warms the air by a few degrees only.
  float TransferRateMultiplier = 1;
  Ref<AmbientTemperatureGridBehaviour> Grid;

  void OnFirstFrame() override;
  void OnPhysicsStep() override;
};

}  // namespace game
