#pragma once

#include <optional>
#include <vector>

#include "engine/math/color.h"
#include "engine/ui/pointer.h"
#include "engine/ui/widget.h"

namespace engine {

class Graphic;

/// What a graphic's colour is multiplied by in each state of a control.
struct StateTints {
  /// None stands for the graphic on the control's own object.
  Ref<Graphic> target;
  Color normal = colors::kWhite;
  Color hover{1.3f, 1.3f, 1.3f};
  Color pressed{0.85f, 0.85f, 0.85f};
  Color disabled{1, 1, 1, 0.4f};
  /// If set, it holds for as long as the control has the focus.
  std::optional<Color> selected;
};

/// The base of the controls: it follows the pointer, can have the focus, and shows its state by tints.
class Selectable : public Widget {
 public:
  std::vector<StateTints> tints{StateTints{}};
  /// Real seconds.
  float fadeDuration = 0.1f;

  /// Its own switch.
  bool Interactable() const { return interactable; }
  void SetInteractable(bool value);
  /// Whether the player can use it now: it is enabled, interactable, and in no group that is not.
  bool IsUsable() const;

  bool IsSelected() const { return selected; }
  /// Gives it the focus.
  void Select();

  /// Fades to the tints of its present state. Call it after changing `tints`.
  void RefreshState();
  /// Whether a drag begins with the first movement, so that small adjustments are possible.
  virtual bool DragsAtOnce() const { return false; }

  void OnEnable() override;
  void OnDisable() override;

  void PointerEnter();
  void PointerExit();
  void PointerDown(const PointerEvent& event);
  void PointerUp(const PointerEvent& event);
  void WidgetSelected();
  void WidgetDeselected();

 protected:
  /// The primary button or a finger went down on it while it is usable.
  virtual void OnPointerDown(const PointerEvent&) {}
  /// These come in pairs: it also loses the focus by being disabled, deactivated, locked or destroyed.
  virtual void OnSelect() {}
  virtual void OnDeselect() {}

 private:
  Color TintOf(const StateTints& states) const;
  Ref<Graphic> TargetOf(const StateTints& states) const;
  void ShowState(float share);
  Routine Fade();

  bool interactable = true;
  bool selected = false;
  int pointersInside = 0;
  int pointersDown = 0;
  RoutineHandle fade;
};

}  // namespace engine
