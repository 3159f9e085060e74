// The side of the harness that knows the game, and not only the engine.

#include <stdexcept>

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

void Playtest::SetAction(std::string_view, bool) { Lacks("input actions"); }
std::vector<CatalogItem> Playtest::Catalog() { Lacks("catalog"); }
Ref<GameObject> Playtest::SpawnItem(std::string_view, Vec2, bool) { Lacks("catalog"); }
void Playtest::Activate(Ref<GameObject>) { Lacks("activations"); }

}  // namespace playtest
