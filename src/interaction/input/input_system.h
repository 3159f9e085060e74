#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "interaction/input/action_representation.h"

namespace game {

/// One binding. It answers false to everything outside its universe.
class InputAction {
 public:
  InputAction(engine::Key key, engine::Key secondaryKey, ActionUniverse universe = ActionUniverse::None)
      : Key(key), SecondaryKey(secondaryKey), Universe(universe) {}

  /// Only for `Evaluate`.
  bool HoldRequired = false;
  engine::Key Key;
  /// A modifier that must be held as well; may be none.
  engine::Key SecondaryKey;
  ActionUniverse Universe;

  bool IsPressed() const;
  bool IsHeld() const;
  /// Never true once the modifier has been let go.
  bool IsReleased() const;
  bool Evaluate() const { return HoldRequired ? IsHeld() : IsReleased(); }
  /// "Left Mouse+LeftShift"
  std::string GetDisplayText() const;

  /// These do nothing. Old mods call them.
  void SimulateDown() {}
  void SimulateUp() {}

 private:
  bool Applies() const;
};

/// Commands are asked for by codename, such as "spawnRight", and answered from the player's bindings.
/// An unknown codename logs a warning and answers false.
class InputSystem {
 public:
  using ActionTable = OrderedMap<std::string, std::shared_ptr<InputAction>>;

  /// The name of the bindings in the key-value store.
  static constexpr std::string_view FilePath = "ControlScheme.json";

  /// For a scene's hub: sets the universe, loads the stored bindings and gives the rest their defaults.
  static void BeginScene(ActionUniverse universe);

  /// In this frame.
  static bool Down(std::string_view codename);
  static bool Held(std::string_view codename);
  /// In this frame.
  static bool Up(std::string_view codename);
  static bool Get(std::string_view codename);
  static bool Has(std::string_view codename) { return Actions().contains(codename); }
  /// "?" for an unknown codename.
  static std::string GetDisplayText(std::string_view codename);

  static ActionTable& Actions() { return Service<State>().actions; }
  /// Binds the action to its default keys, unless it has a binding.
  static void AddDefault(const ActionRepresentation& action);

  static ActionUniverse CurrentUniverse() { return Service<State>().universe; }
  static void SetCurrentUniverse(ActionUniverse universe) { Service<State>().universe = universe; }
  static bool IsInUniverse(ActionUniverse universe) {
    return Utils::UniverseMatches(universe, CurrentUniverse());
  }

  static void Save();
  /// Each stored binding takes the place of the registered one, as a new object. A damaged text is logged.
  static void Load();

  /// Does nothing. Old mods call it.
  static void SimulatePress(std::string_view) {}

 private:
  struct State {
    ActionTable actions;
    ActionUniverse universe = ActionUniverse::All;
  };
};

}  // namespace game
