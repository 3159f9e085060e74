#pragma once

#include <span>
#include <unordered_set>
#include <vector>

#include "core/prelude.h"

namespace game {

class PhysicalBehaviour;

/// The bodies that the player has picked, and the one under the pointer. The tool controller makes it.
class SelectionController final : public Component {
 public:
  using Bodies = std::vector<Ref<PhysicalBehaviour>>;

  static inline Ref<SelectionController> Main;

  /// After every operation that could have changed the selection.
  Event<> SelectionChanged;

  void OnCreate() override { Main = this; }

  /// In the order of selection. Destroyed bodies stay in it: test each before use.
  const Bodies& SelectedObjects() const { return selected; }
  /// A copy without the destroyed ones, which can be walked while the selection changes.
  Bodies LiveObjects() const;
  /// The objects that those are on.
  std::vector<Ref<GameObject>> LiveSceneObjects() const;
  bool IsSelected(Ref<PhysicalBehaviour> body) const { return members.contains(body); }
  Ref<PhysicalBehaviour> CurrentlyUnderMouse() const { return hovered; }

  /// Bodies that are not selectable are ignored. Without `add` the selection is replaced.
  void Select(Ref<PhysicalBehaviour> body, bool add = false);
  /// Unlike the other, it does not tell mods of the bodies that it replaces.
  void Select(std::span<const Ref<PhysicalBehaviour>> bodies, bool add = false);
  void Deselect(Ref<PhysicalBehaviour> body);
  void ClearSelection();
  void SetHovering(Ref<PhysicalBehaviour> body);

  /// Outlines the hovered and the selected bodies, but not the one being dragged, and none while the
  /// pointer is over the interface. Costs nothing unless one of these has changed.
  void RefreshOutlines();
  /// Destroys the whole item of each deletable body and tells the player. The selection stays as it is.
  void UserDeleteSelection();

 private:
  /// All that decides which outlines show.
  struct OutlineState {
    Ref<PhysicalBehaviour> hovered;
    Ref<PhysicalBehaviour> held;
    unsigned revision = 0;
    bool hidden = false;

    bool operator==(const OutlineState&) const = default;
  };

  void Append(Ref<PhysicalBehaviour> body);
  void Empty();
  void ReportAllDeselected() const;

  Bodies selected;
  std::unordered_set<Ref<PhysicalBehaviour>> members;  // of `selected`
  unsigned revision = 0;                               // counts its changes
  Ref<PhysicalBehaviour> hovered;
  Bodies outlined;
  OutlineState outlinedFor;
};

}  // namespace game
