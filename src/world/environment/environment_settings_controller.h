#pragma once

#include <optional>
#include <string_view>

#include "core/prelude.h"

namespace engine {
struct Member;
class InputField;
class RectTransform;
class Text;
class Toggle;
}  // namespace engine

namespace game {

class HasTooltipBehaviour;
class MapConfig;

/// One row of the environment panel: a label and either a switch or a number field.
class EnvironmentControlBehaviour : public Component {
 public:
  Ref<engine::Text> Label;
  Ref<HasTooltipBehaviour> Tooltip;
  Ref<engine::Toggle> Toggle;
  Ref<GameObject> Button;
  Ref<engine::InputField> NumberInput;

  void OnDisable() override { ReleaseBlocker(); }

  /// While the field has the keyboard, the game's shortcuts stay quiet.
  void HoldBlocker();
  void ReleaseBlocker();

 private:
  bool blocking = false;
};

/// The panel in which the player changes the map's gravity, weather, lights and air: one row for each
/// field of the map's settings. An edit applies a changed copy of them.
class EnvironmentSettingsController : public Component {
 public:
  static inline Ref<EnvironmentSettingsController> Main;

  Asset<Prefab> CheckboxControl;
  Asset<Prefab> NumberControl;
  Ref<GameObject> TooltipTarget;
  Ref<GameObject> Container;
  /// Optional. What stands over the panel and grows downwards, such as the hints of the first steps: the
  /// panel keeps below it rather than hide it.
  Ref<engine::RectTransform> Above;
  Ref<MapConfig> currentMapConfig;
  /// Raised as the panel is shown, so that what pops out where it lies can make way.
  Event<> Shown;

  void OnCreate() override { Main = this; }
  void OnFirstFrame() override { Restart(); }
  void OnFrame() override;

  /// Hides the panel, finds the map's environment and builds the rows anew.
  void Restart();
  void Show();
  void Hide() { object->SetActive(false); }
  /// On a screen held upright, where the panel would lie over a panel at the left, it narrows to stand
  /// beside it while that is out. Where that leaves too little room, whichever of the two opens last makes
  /// the other go: the one at the left is asked to through `Shown`, and this one closes.
  static void StayBeside(Ref<engine::RectTransform> panel) { besidePanel = panel; }
  /// Whether the panel, as it lies now, fits beside the one at the left.
  bool HasRoomBeside() const;
  void RegenerateControls();
  void SetValue(const Member& field, const Value& value);

 private:
  void CreateToggle(const Member& field);
  void CreateNumberInput(const Member& field);
  Ref<EnvironmentControlBehaviour> PrepareControl(const Member& field, Ref<GameObject> row);
  void EndNumberEdit(const Member& field, Ref<engine::InputField> input);
  /// Canvas units between the panel's right edge and the panel at its left; none stands for plenty.
  std::optional<float> Room() const;
  void StayBesidePanel();
  void StayBelowAbove();

  static inline Ref<engine::RectTransform> besidePanel;
  std::optional<float> authoredWidth;  // canvas units
  std::optional<Vec2> authoredOffset;  // canvas units
  std::optional<float> roomBefore;     // canvas units, as the last frame left it
};

}  // namespace game
