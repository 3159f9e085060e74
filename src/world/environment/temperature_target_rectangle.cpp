#include "world/environment/temperature_target_rectangle.h"

#include <cmath>

#include "engine/reflect/describe.h"
#include "frontend/settings/preferences.h"
#include "world/environment/ambient_temperature_grid.h"

namespace game {

COMPONENT(TemperatureTargetRectangleBehaviour) {
  type.Saved(FIELDS(TargetAmbientTemperature, Size, Offset, TransferRateMultiplier));
  type.Runtime(FIELDS(Grid));
}

void TemperatureTargetRectangleBehaviour::OnFirstFrame() { Grid = AmbientTemperatureGridBehaviour::Instance; }

void TemperatureTargetRectangleBehaviour::OnPhysicsStep() {
  if (!UserPreferenceManager::Current().AmbientTemperatureTransfer || Size.x <= 0 || !Grid) return;
  // A room clear empties the air before it removes what it dooms, which must not warm it again in the
  // physics steps between.
  for (Ref<GameObject> above = object; above; above = above->Parent())
    if (above->IsBeingDestroyed()) return;
  const Vec2 position = object->Position();
  if (!IsFinite(position)) return;

  const float rate = Clamp01(Grid->ObjectToAirTransferRate * Max(TransferRateMultiplier, 0));
  // Halved in whole units, so an odd size lies half a unit off centre.
  const Vec2 corner = position + Vec2(Offset) - Vec2(Size.x / 2, Size.y / 2);
  for (int i = 0; i < Size.x; ++i) {
    for (int j = 0; j < Size.y; ++j) {
      const auto cell = Grid->GetOrCreate(Grid->WorldToGridPoint(corner + Vec2(i, j)));
      const float air = cell->Get();
      cell->ForceSet(air + (TargetAmbientTemperature - air) * rate);
    }
  }
}

}  // namespace game
