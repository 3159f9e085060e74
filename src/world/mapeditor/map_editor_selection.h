#pragma once

#include <vector>

#include "core/prelude.h"
#include "engine/math/bounds.h"
#include "frontend/mobile/mobile_input_system.h"

namespace engine {
class Collider;
}

namespace game {

/// Something in the map editor that the pointer can pick.
class MapEditorSelectable : public Component {
 public:
  static std::vector<MapEditorSelectable*>& Selectables();

  /// Lower is on top.
  int Depth = 0;
  /// Centred on the pivot, unrotated and at scale 1.
  Bounds LocalBounds;
  std::vector<Ref<Collider>> colliders;
  /// "drag" presses it has been selected through; 0 while not selected.
  int selectionAge = 0;

  bool MouseOverlaps() const;
  /// The corners of `LocalBounds` in the world: top left, top right, bottom left, bottom right.
  std::array<Vec2, 4> WorldCorners() const;

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnDestroy() override;
  void OnDeselected() { selectionAge = 0; }
};

/// Keeps the map editor's selection and picks with the pointer.
class MapEditorSelectionManager : public Component {
 public:
  static inline Ref<MapEditorSelectionManager> Instance;

  std::vector<Ref<MapEditorSelectable>> CurrentlySelected;
  std::vector<Ref<MapEditorSelectable>> HoveringOver;
  std::vector<Ref<MapEditorSelectable>> sortedSelectables;
  Event<Ref<MapEditorSelectable>> OnSelect;
  Event<Ref<MapEditorSelectable>> OnDeselect;

  void Select(Ref<MapEditorSelectable> selectable);
  void Deselect(Ref<MapEditorSelectable> selectable);
  void ClearSelection();
  bool IsSelected(Ref<MapEditorSelectable> selectable) const;
  Ref<MapEditorSelectable> TopMostHovering() const;
  void UpdateSortedSelectables();

  void OnCreate() override;
  void OnFrame() override;

 private:
  /// A touch screen has no "context": a double tap opens the menu, as in the sandbox.
  DoubleTap doubleTap;
};

/// Marks what the context menu may delete.
class MapEditorObjectBehaviour : public Component {
 public:
  void Delete();
};

/// The outline sprite of a selectable object, shown while it is selected.
class MapEditorSelectionOutlineBehaviour : public Component {
 public:
  void OnFirstFrame() override;
  void OnSelected();
  void OnDeselected();
};

}  // namespace game
