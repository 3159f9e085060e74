/*
 * Turns the spawn keys into objects in the world. Pressing a key starts a timer, holding it brings
 * up the outline of a selected contraption, and releasing it spawns the selection at the mouse. A
 * single item goes through SpawnAt, which dresses the instance, registers it for undo and
 * statistics, and ends in PerformMod, where the mod's own action and the spawn events run. A
 * contraption is rebuilt from its saved states instead and becomes one undo step.
 */
#include "core/behaviours/audio_source_time_scale.h"
#include "core/global.h"
#include "frontend/stats/local_stats.h"
#include "frontend/stats/stat_manager.h"
#include "interaction/catalog/catalog_behaviour.h"
#include "interaction/catalog/spawnable_outline.h"
#include "interaction/input/input_system.h"
#include "mods/mod_api.h"
#include "mods/mod_meta_data.h"
#include "mods/modification.h"
#include "mods/texture_pack_applier.h"
#include "state/contraptions/contraption.h"
#include "state/contraptions/contraption_outline.h"
#include "state/object_state_converter.h"
#include "state/serialise_instructions.h"
#include "state/undo.h"

namespace game {
namespace {

constexpr float kOutlineDelay = 0.1f;  // real seconds

// Holds the roots made by SpawnAt. Contraptions aren't added to it here.
struct SpawnHistory {
  std::vector<Ref<GameObject>> roots;
};

}  // namespace

std::vector<Ref<GameObject>>& CatalogBehaviour::SpawnedObjects() { return Service<SpawnHistory>().roots; }

// The left key spawns mirrored. If both keys are held or released in the same frame, the right one
// decides.
void CatalogBehaviour::HandleSpawnKeys() {
  if (InputSystem::Down("spawnRight") || InputSystem::Down("spawnLeft")) RestartSpawnHold();
  if (const bool right = InputSystem::Held("spawnRight"); right || InputSystem::Held("spawnLeft"))
    HoldSpawn(!right);
  if (const bool right = InputSystem::Up("spawnRight"); right || InputSystem::Up("spawnLeft"))
    SpawnSelection(!right);
}

void CatalogBehaviour::HoldSpawn(bool flipped) {
  // Past the delay nothing more happens, so the outline is loaded once per hold. With frames of
  // 0.04 s the timer reads 0.04, 0.08, 0.12, and the third frame shows it.
  if (!SelectedContraption || secondsSpawnKeyHeld >= kOutlineDelay) return;
  secondsSpawnKeyHeld += Time::RealDelta();
  if (secondsSpawnKeyHeld >= kOutlineDelay) ShowContraptionOutline(flipped);
}

void CatalogBehaviour::SpawnSelection(bool flipped) {
  // Hidden before anything spawns, which also sets the timer back.
  HideContraptionOutline();
  // A contraption takes precedence over an item. The local copy stays as it is even if the
  // selection changes during the spawn.
  if (const auto contraption = SelectedContraption)
    Spawn(*contraption, flipped);
  else if (const auto item = SelectedItem)
    Spawn(item, flipped);
}

Ref<GameObject> CatalogBehaviour::Spawn(const Asset<SpawnableAsset>& item, bool flipped) {
  return SpawnAt(item, Global::main->MousePosition, flipped);
}

Ref<GameObject> CatalogBehaviour::SpawnAt(const Asset<SpawnableAsset>& item, Vec2 position, bool flipped) {
  const Ref<GameObject> root = Instantiate(item->Prefab, position);
  root->AddComponent<DeregisterBehaviour>();
  // Mirrored by negating the horizontal scale, which keeps the prefab's own size.
  if (flipped) root->SetLocalScale(root->LocalScale() * Vec2(-1, 1));
  root->AddComponent<TexturePackApplier>();
  root->AddComponent<AudioSourceTimeScaleBehaviour>();
  // Records which asset the object came from.
  root->AddComponent<SerialiseInstructions>()->OriginalSpawnableAsset = item;
  root->SetName(item->name);

  SpawnedObjects().push_back(root);
  UndoControllerBehaviour::RegisterAction(std::make_unique<ObjectCreationAction>(root));
  StatManager::IncrementInteger(StatManager::Stat::TOTAL_SPAWNED_ITEMS);
  NonSteamStatManager::Stats().Increment(NonSteamStatManager::SpawnCount);
  // Comes last, so that a mod's action finds the object named, mirrored, fitted with its
  // components and registered for undo.
  PerformMod(item, root);
  return root;
}

// Call it only for the selected contraption, since the name of the undo step is read from
// SelectedContraptionMetaData.
void CatalogBehaviour::Spawn(const Contraption& contraption, bool flipped) {
  const auto roots =
      ObjectStateConverter::Convert(contraption.ObjectStates, Global::main->MousePosition, flipped);
  UndoControllerBehaviour::RegisterAction(
      std::make_unique<PasteLoadAction>(roots, SelectedContraptionMetaData->DisplayName));
}

void CatalogBehaviour::PerformMod(std::string_view itemName, Ref<GameObject> instance) {
  // Prior names are found too. An unknown name does nothing.
  if (const auto item = Main->GetSpawnable(itemName)) PerformMod(item, instance);
}

void CatalogBehaviour::PerformMod(const Asset<SpawnableAsset>& item, Ref<GameObject> instance) {
  // Reset for each spawn, because RunAfterSpawn reads it after the mod's action. A value left by
  // one spawn thus doesn't carry over to the next.
  ShouldRemoveToRemoveWhenModded = true;
  Main->RunAfterSpawn(item, instance);
  // Both events are raised for the game's own items as well, for which RunAfterSpawn returns
  // early.
  ModAPI::InvokeItemSpawned(Main, {instance, item});
  Global::main->OnItemSpawned({instance, item});
}

void CatalogBehaviour::RunAfterSpawn(const Asset<SpawnableAsset>& item, Ref<GameObject> instance) {
  const auto mod = GetModOfSpawnable(item);
  if (!mod || !mod->Active) return;
  try {
    // Names the mod as the current one for just as long as its action runs.
    const ModAPI::Context context(mod);
    // The key must exist, as GetModOfSpawnable gives a mod only for items in this table.
    modActionByAsset.at(item)(instance);
  } catch (const std::exception& error) {
    LogError("{} caused an error\n{}", mod->Name, error.what());
  }
  // Reached even when the action threw, so the marked parts go in that case too.
  if (!ShouldRemoveToRemoveWhenModded) return;
  for (Ref<RemoveWhenModded> marker : instance->GetComponentsInChildren<RemoveWhenModded>())
    Destroy(marker->object);
}

void CatalogBehaviour::ShowContraptionOutline(bool flipped) {
  if (!SelectedContraption) return;
  const std::filesystem::path& path = SelectedContraptionMetaData->PathToOutlineFile;
  // With an error code, a path that can't be examined counts as no file instead of throwing.
  if (std::error_code unreadable; !std::filesystem::is_regular_file(path, unreadable)) {
    LogWarning("Path to outline file does not exist: {}", path.string());
    return;
  }
  try {
    // An empty result shows nothing, and a bad file is only logged, so the contraption can still
    // be spawned.
    if (const auto rectangles = ContraptionOutlineSerialiser::LoadOutline(path))
      SpawnableOutline->Show(*rectangles, flipped);
  } catch (const std::exception& error) {
    LogError("Failed to load contraption outline: {}", error.what());
  }
}

void CatalogBehaviour::HideContraptionOutline() {
  // The next hold has to count its delay from the start again.
  RestartSpawnHold();
  SpawnableOutline->Hide();
}

}  // namespace game
