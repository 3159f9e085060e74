// The side of the harness that knows the game, and not only the engine.

#include <stdexcept>

#include "core/messages.h"
#include "interaction/input/input_system.h"
#include "machines/signals/activation_propagation.h"
#include "playtest/state.h"

namespace playtest {
namespace {

[[noreturn]] void Lacks(std::string_view what) {
  throw std::runtime_error(fmt::format("The game has no {}", what));
}

}  // namespace

void Playtest::Enter(const Options& options) {
  if (options.start == Start::Menu) Lacks("menu");
  if (options.start == Start::Sandbox && !options.map.empty()) Lacks("maps");
}

void Playtest::SetAction(std::string_view action, bool down) {
  if (!game::InputSystem::Has(action)) Lacks(fmt::format("action \"{}\"", action));
  const game::InputAction& binding = *game::InputSystem::Actions()[std::string(action)];
  // The modifier goes down first and up last.
  SetKey(down ? binding.SecondaryKey : binding.Key, down);
  SetKey(down ? binding.Key : binding.SecondaryKey, down);
}

std::vector<CatalogItem> Playtest::Catalog() { Lacks("catalog"); }
Ref<GameObject> Playtest::SpawnItem(std::string_view, Vec2, bool) { Lacks("catalog"); }

void Playtest::Activate(Ref<GameObject> object, std::uint16_t channel) {
  object->Send<game::msg::Use>(game::ActivationPropagation::FromUser(channel));
}

}  // namespace playtest
