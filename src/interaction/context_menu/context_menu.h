#pragma once

#include <vector>

#include "core/prelude.h"

namespace game {

class Hover;
class PhysicalBehaviour;
class TooltipDisplayBehaviour;
struct ContextMenuButton;

/// The menu of what can be done with the selection: the built-in entries of its template, which are bound to
/// the conditions and actions here, and beside them whatever the selected bodies offer.
class ContextMenuBehaviour : public Component {
 public:
  static inline Ref<ContextMenuBehaviour> Instance;

  Asset<Prefab> ButtonPrefab;
  Ref<GameObject> ButtonParent;
  /// Shown only when there are offers.
  Ref<GameObject> Separator;
  /// None stands for the scene's floating box.
  Ref<TooltipDisplayBehaviour> TooltipDisplay;
  bool isOpen = false;

  void OnCreate() override { Instance = this; }
  void OnFirstFrame() override;
  void OnAfterFrame() override;

  /// At a point of the screen, in pixels.
  void Show(Vec2 point);
  void Hide();

  // ---- Conditions. While the menu is on a connection, the selection does not count.

  bool HasObject();
  bool HasSingleObject();
  bool CanDelete();
  bool HasCopied() const;
  bool isFollowingObject();
  bool isFrozen();
  bool isNoCollide();
  bool isWeightless();
  bool isOnFire();
  bool isResizing();
  bool ShouldStopResizing();
  bool ShouldShowResizeButton();
  bool ShouldHideLayer() const;
  bool ShouldShowLayerButton();
  bool CanAmalgamate() const { return false; }

  // ---- Actions (context_menu_actions.cpp). Each does nothing unless the menu is open and it can be done.

  void DeleteAction();
  void CopyAction();
  void PasteAction();
  void FollowAction();
  void SaveAction();
  void ActivateAction();
  void FreezeAction();
  void NoCollideAction();
  void WeightlessAction();
  void IgniteAction();
  void ResizeAction();
  void EditLayerAction();
  /// No entry offers these two any more.
  void LoadAction() {}
  void AmalgamateAction();

 private:
  bool ActsOnSelection() { return isOpen && HasObject(); }
  /// Runs `action` on each selected body that still exists, and closes.
  void ActOnSelection(const std::function<void(PhysicalBehaviour&)>& action);
  void BuildDynamicEntries();
  void AddDynamicEntry(const std::vector<ContextMenuButton>& offers);

  std::vector<Ref<GameObject>> dynamicButtons;
  /// Where in the world it was asked for. Its own corner will not do: the screen's edge may push that far
  /// away.
  Vec2 worldPoint;
  /// Something was selected while it was open.
  bool hasObject = false;
  /// The connection that it was opened on.
  Ref<Hover> priorSelectedToolBehaviour;
};

}  // namespace game
