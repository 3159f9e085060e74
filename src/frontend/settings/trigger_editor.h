#pragma once

#include <string>
#include <vector>

#include "core/prelude.h"
#include "engine/input/key.h"
#include "interaction/input/action_representation.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace game {

class InputAction;

/// The binding button of a row of the controls page: clicked, it takes the next key that is let go, with
/// the last key held meanwhile as its modifier.
class TriggerEditorBehaviour : public Component {
 public:
  /// The player is pressing the keys of a new binding, which nothing else may answer.
  static inline bool IsBeingEdited = false;
  /// A row is listening; the others ignore their clicks.
  static inline bool someoneIsWaiting = false;
  /// The pointer may move this far, in pixels, while a row listens.
  static constexpr float kCancelDistance = 200;

  std::string ActionName;
  Key SetKey = Key::None;
  Key SetSecondaryKey = Key::None;
  Ref<GameObject> UnbindButton;
  Ref<engine::Text> Text;
  /// Turns red while another binding shares a key with this one.
  Ref<engine::Image> Image;
  ActionUniverse Universe = ActionUniverse::None;

  void OnCreate() override;
  void OnFirstFrame() override { SetText(); }
  void OnFrame() override;
  void OnDisable() override;

  void StartWaiting();
  void Unbind();
  /// "LeftShift + A": the modifier first.
  void SetText();
  bool IsWaiting() const { return waiting; }

  /// Whether the row's binding and the action could answer the same keys in one scene. Sharing only a
  /// modifier counts.
  static bool AreConflicting(const TriggerEditorBehaviour& row, const InputAction& action);
  /// Takes this frame's keys: the first one let go as the key, the last one held as its modifier.
  bool HasReceivedUserInput();

 private:
  Routine Wait();
  /// Ends listening; the binding goes to the input system only when it is kept.
  void StopWaiting(bool keep);

  Ref<Button> button;
  bool waiting = false;
  bool conflicted = false;
  Key previousKey = Key::None;
  Key previousSecondaryKey = Key::None;
};

/// A row of the controls page: the action's name and its binding.
class ActionControlBehaviour : public Component {
 public:
  Ref<engine::Text> Action;
  Ref<GameObject> Trigger;
};

/// Lists every action that the player may rebind, by category, with a row each.
class ControlSchemeEditorBehaviour : public Component {
 public:
  /// Set when a mod has added an input, so that an open editor lists it on its next frame.
  static inline bool shouldReinitialiseForModdedEntry = false;

  Asset<ActionList> Actions;
  Asset<Prefab> RowTemplate;
  Asset<Prefab> HeaderTemplate;
  Ref<GameObject> Container;

  void OnCreate() override;
  void OnFrame() override;

  static void LoadInputSystem();
  static void SaveInputSystem();
  /// Gives every entry, listed or not, its universe and, unless it has one, its default binding; then
  /// lists the visible ones.
  void InitialiseControlScheme();
  /// "UserInterface" becomes "User Interface".
  static std::string CategoryTitle(ActionCategory category);

 private:
  void CreateControlObject(const ActionRepresentation& entry);
  /// Those of mods, after the built-in ones.
  std::vector<ActionRepresentation> Entries() const;
};

}  // namespace game
