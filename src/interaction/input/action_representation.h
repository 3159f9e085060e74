#pragma once

#include <string>
#include <vector>

#include "core/prelude.h"
#include "engine/input/key.h"

namespace game {

/// The scenes in which an action applies. The numbers are stored with the bindings.
enum class ActionUniverse { None, All, Game, MapEditor };
/// The headings of the key-binding editor.
enum class ActionCategory { General, UserInterface, Camera, MapEditor, Modded };

namespace Utils {
/// None matches nothing, and All everything else.
constexpr bool UniverseMatches(ActionUniverse a, ActionUniverse b) {
  using enum ActionUniverse;
  return a != None && b != None && (a == All || b == All || a == b);
}
}  // namespace Utils

/// An action that can be bound, with its default binding.
struct ActionRepresentation {
  std::string Name;  // shown to the player
  std::string Codename;
  ActionCategory Category = ActionCategory::General;
  ActionUniverse Universe = ActionUniverse::Game;
  Key DefaultKey = Key::None;
  Key SecondaryKey = Key::None;
  bool InvisibleInMenu = false;

  /// "Zoom in [Camera]"
  std::string ToString() const;
};

class ActionList : public Resource {
 public:
  /// The game's own actions.
  static Asset<ActionList> BuiltIn() { return Load<ActionList>("Input/Actions"); }

  std::vector<ActionRepresentation> Actions;
};

}  // namespace game
