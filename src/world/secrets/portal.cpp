/*
 * Adds up watching time on frames and, past the limit, lifts off: it raises the event, counts the
 * statistic, empties the temperature grid and the undo history, then makes a map built in memory
 * the current one and asks for a clear. The watch must be unbroken, since one unseen frame resets
 * the time.
 */
#include "world/secrets/portal.h"

#include "engine/reflect/describe.h"
#include "engine/render/renderer.h"
#include "frontend/stats/stat_manager.h"
#include "interaction/clearing/clear_buttons.h"
#include "state/undo.h"
#include "world/environment/ambient_temperature_grid.h"
#include "world/maps/map_loader.h"

namespace game {

COMPONENT(wh) {
  type.Authored(FIELDS(OnLiftoff, Uncharted, ToRemove, NoClearTag));
  type.Saved(FIELDS(t, liftoff));
}

void wh::OnCreate() { renderer = object->GetComponent<Renderer>(); }

void wh::OnFrame() {
  // Each camera that shows it watches it, so two see it through in half the time.
  const int cameras = renderer ? renderer->SeenBy() : 0;
  if (cameras == 0) {
    t = 0;
    return;
  }
  t += Time::Delta() * static_cast<float>(cameras);
  if (t > kWatchSeconds && !liftoff) Liftoff();
}

void wh::Liftoff() {
  liftoff = true;
  OnLiftoff();
  StatManager::IncrementInteger(StatManager::Stat::PORTAL);
  if (const auto grid = AmbientTemperatureGridBehaviour::Instance) grid->Clear();
  UndoControllerBehaviour::ClearHistory();

  const Asset<Map> hidden = MakeAsset<Map>();
  hidden->RegenerateIdentity();
  // The prefab is captured by value, so the map does not need this component to outlive the clear.
  hidden->InstantiateOverride = [uncharted = Uncharted](Ref<GameObject> parent) {
    if (uncharted) Instantiate(uncharted, Vec2{}, 0, parent);
  };
  MapLoaderBehaviour::CurrentMap() = hidden;
  if (const Ref<ClearButtonBehaviour> clear = FindComponent<ClearButtonBehaviour>()) clear->ClearEverything();
}

}  // namespace game
