/*
 * Carries out the three clearing buttons, each behind a confirmation dialog. Clearing debris or
 * living things removes just those objects, while clearing everything empties the sandbox, drops
 * the undo history and reloads the map. The player's environment settings are read before the
 * reload and put back by a routine one frame later.
 */
#include "interaction/clearing/clear_buttons.h"

#include "bodies/alive_behaviour.h"
#include "core/breakage/debris_component.h"
#include "core/pools/object_pool.h"
#include "core/utils/dialogs.h"
#include "engine/reflect/describe.h"
#include "frontend/localization/localization.h"
#include "interaction/catalog/catalog_behaviour.h"
#include "interaction/dialogs/notifications.h"
#include "state/undo.h"
#include "world/environment/ambient_temperature_grid.h"
#include "world/environment/decals/decal_controller.h"
#include "world/environment/environment_settings_controller.h"
#include "world/maps/map_config.h"
#include "world/maps/map_light.h"
#include "world/maps/map_loader.h"

namespace game {
namespace {

void ClearDecals() {
  for (auto decals : FindComponents<DecalControllerBehaviour>()) decals->Clear();
}

// Looks through whole subtrees, so a part on a listed layer goes even if its root is on another.
// The list of spawned objects is swapped for an empty one before its roots are destroyed, so it
// keeps no references to them.
void DestroyAllOn(LayerMask layers) {
  for (Ref<GameObject> root : RootObjects()) {
    for (Ref<GameObject> object : root->Subtree()) {
      if (layers.Has(object->GetLayer())) Destroy(object);
    }
  }
  // The root of an item of several bodies may be on any layer.
  for (Ref<GameObject> root : std::exchange(CatalogBehaviour::SpawnedObjects(), {})) Destroy(root);
}

void ClearDebris() {
  ClearDecals();
  for (auto debris : FindComponents<DebrisComponent>()) {
    Destroy(debris->object);
    // The undo entry that concerns this debris goes with it. Debris without an entry is simply
    // destroyed.
    if (const auto* action = UndoControllerBehaviour::FindRelevantAction(debris->object))
      UndoControllerBehaviour::DeregisterAction(action);
  }
  NotificationControllerBehaviour::Show("Cleared debris");
}

// A frame after the map has been rebuilt, when its new content has had its first frame: the environment that
// the player had set up comes back, and the floodlights take its state at once.
Routine RestoreEnvironment(EnvironmentalSettings kept) {
  // The settings are a parameter by value, so the routine has its own copy after ClearNow has
  // returned and its local one is gone.
  co_await NextFrame();
  // Looked up only after the wait, because the config that ClearNow read belonged to the map that
  // has been replaced. A map without a config ends the routine.
  const Ref<MapConfig> environment = MapConfig::Instance;
  if (!environment) co_return;
  environment->Settings = kept;
  environment->ApplySettings(kept);
  if (const auto panel = EnvironmentSettingsController::Main) panel->Restart();
  for (const Ref<MapLightBehaviour> light : FindComponents<MapLightBehaviour>()) {
    // Disabled lights are left as they are, whatever the kept state.
    if (!light->enabled) continue;
    if (kept.Floodlights) {
      light->ActivateInstantly();
    } else {
      light->DeactivateInstantly();
    }
  }
}

// Destroys from the root, so everything that hangs under the same root as a living part goes too.
void ClearLiving() {
  for (auto living : FindComponents<AliveBehaviour>()) Destroy(living->object->Root());
  NotificationControllerBehaviour::Show("Cleared living");
}

}  // namespace

COMPONENT(ClearButtonBehaviour) {
  type.Authored(FIELDS(ToRemove));
  type.Operations(METHODS(ClearEverything));
}

// Only opens the dialog. ClearNow does the work if the player confirms.
void ClearButtonBehaviour::ClearEverything() {
  Utils::OpenConfirmActionDialog([self = Ref(this)] { self->ClearNow(); }, Translated("Clear scene?"));
}

// The order matters: settings are read while the old map still stands, objects are removed before
// the new map is loaded, and the restoring routine starts last. Without a MapConfig nothing is
// kept and the new map's own settings stand.
void ClearButtonBehaviour::ClearNow() {
  std::optional<EnvironmentalSettings> kept;
  if (const Ref<MapConfig> environment = MapConfig::Instance) {
    kept = environment->Settings;
    // Set before Load, so the value is in place when the new map's lights come into being.
    // RestoreEnvironment settles their state afterwards.
    MapLightBehaviour::StartEnabled() = kept->Floodlights;
  }
  for (auto pool : FindComponents<ObjectPoolBehaviour>()) pool->Clear();
  DestroyAllOn(ToRemove);
  ClearDecals();
  // The objects that the recorded actions refer to have just been destroyed, so the whole history
  // goes instead of single entries.
  UndoControllerBehaviour::ClearHistory();
  if (const auto grid = AmbientTemperatureGridBehaviour::Instance) grid->Clear();
  // The temperature grid is optional, but the scene must have a loader, as it is used without a
  // check.
  const Ref<MapLoaderBehaviour> loader = FindComponent<MapLoaderBehaviour>();
  loader->Load();
  NotificationControllerBehaviour::Show("Cleared room");
  // The loader stays while the map it holds is replaced.
  if (kept) loader->StartRoutine(RestoreEnvironment(*kept));
}

COMPONENT(ClearDebrisBehaviour) { type.Operations(METHODS(Clear)); }

void ClearDebrisBehaviour::Clear() { Utils::OpenConfirmActionDialog(ClearDebris, Translated("Clear mess?")); }

COMPONENT(ClearLivingBehaviour) { type.Operations(METHODS(Clear)); }

void ClearLivingBehaviour::Clear() {
  Utils::OpenConfirmActionDialog(ClearLiving, Translated("Clear livings?"));
}

}  // namespace game
