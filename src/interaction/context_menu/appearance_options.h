#pragma once

#include "core/prelude.h"

namespace game {

/// Lets the player colour its body, whose material must take "_Tint".
class EditableTintBehaviour : public Component {
 public:
  Color Tint = colors::kWhite;

  void OnFirstFrame() override;
  void SetTint(Color colour);
};

/// Lets the player hide its body's sprite.
class InvisibleOptionInContextMenu : public Component {
 public:
  bool Invisible = false;
  /// A hidden body still shows in the detail view, so that it can be found again.
  bool VisibleInDetailView = true;

  void OnCreate() override;
  void OnFirstFrame() override;
  void UpdateVisibility();
};

}  // namespace game
