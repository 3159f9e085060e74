// The side of the harness that knows the game, and not only the engine.

#include <stdexcept>

#include "core/messages.h"
#include "engine/reflect/type.h"
#include "interaction/catalog/catalog_behaviour.h"
#include "interaction/dialogs/notifications.h"
#include "interaction/input/input_system.h"
#include "machines/signals/activation_propagation.h"
#include "playtest/state.h"
#include "world/maps/map_loader.h"

namespace playtest {
namespace {

// Never returns, which is why `MapNamed` can end on a call to it without a return value.
[[noreturn]] void Lacks(std::string_view what) {
  throw std::runtime_error(fmt::format("The game has no {}", what));
}

constexpr std::string_view kDefaultMap = "Default hall";

// The name must match exactly, and the first map that has it wins; an unknown name throws instead
// of yielding an empty asset.
engine::Asset<game::Map> MapNamed(std::string_view name) {
  for (const auto& map : game::MapRegistry::GetAllMaps()) {
    if (map->name == name) return map;
  }
  Lacks(fmt::format("map \"{}\"", name));
}

game::CatalogBehaviour& SceneCatalog() {
  if (!game::CatalogBehaviour::Main) Lacks("catalog in this scene");
  return *game::CatalogBehaviour::Main;
}

}  // namespace

void Playtest::Enter(const Options& options) {
  // Listening starts before any scene opens and before the early return for `Start::Empty`, so
  // notifications shown while a scene loads reach the log too.
  game::NotificationControllerBehaviour::Shown().Add(
      nullptr, [this](const std::string& text) { state->log.notifications.push_back(text); });
  if (options.start == Start::Empty) return;
  OpenScene("Start");
  if (options.start == Start::Menu) {
    // "Start" is only the way in: frames run until the current scene is "Menu", so the caller
    // never gets control halfway.
    RunUntil([] { return engine::CurrentSceneName() == "Menu"; });
    return;
  }
  // All that the sandbox needs of the menu.
  engine::Instantiate(engine::Load<engine::Prefab>("Menu/Background loader"));
  Frames();
  // Set before "Sandbox" opens, so the scene loads with this map already current. An empty option
  // means `kDefaultMap`.
  game::MapLoaderBehaviour::CurrentMap() = MapNamed(options.map.empty() ? kDefaultMap : options.map);
  OpenScene("Sandbox");
}

void Playtest::SetAction(std::string_view action, bool down) {
  if (!game::InputSystem::Has(action)) Lacks(fmt::format("action \"{}\"", action));
  const game::InputAction& binding = *game::InputSystem::Actions()[std::string(action)];
  // The modifier goes down first and up last.
  SetKey(down ? binding.SecondaryKey : binding.Key, down);
  // With Ctrl as `SecondaryKey` and Z as `Key`, down presses Ctrl, then Z, and up releases Z, then
  // Ctrl.
  SetKey(down ? binding.Key : binding.SecondaryKey, down);
}

std::vector<CatalogItem> Playtest::Catalog() {
  std::vector<CatalogItem> items;
  for (const auto& asset : SceneCatalog().Spawnables()) {
    // An item without a category is listed with an empty one.
    CatalogItem& item =
        items.emplace_back(CatalogItem{asset->name, asset->Category ? asset->Category->name : ""});
    const Ref<GameObject> root = asset->Prefab->Root();
    // Inactive children count as well, and each type name is listed once: two components of one
    // type on a prefab give one entry.
    for (auto component : root->GetComponentsInChildren<engine::Component>(engine::Search::IncludeInactive))
      engine::AddUnique(item.components, component->GetType().name);
  }
  return items;
}

Ref<GameObject> Playtest::SpawnItem(std::string_view item, Vec2 position, bool flipped) {
  const auto asset = SceneCatalog().GetSpawnable(item);
  if (!asset) Lacks(fmt::format("item \"{}\"", item));
  return SceneCatalog().SpawnAt(asset, position, flipped);
}

// Sends the message straight to the object, with no key press or pointer position involved, so it
// need not be in view.
void Playtest::Activate(Ref<GameObject> object, std::uint16_t channel) {
  object->Send<game::msg::Use>(game::ActivationPropagation::FromUser(channel));
}

}  // namespace playtest
