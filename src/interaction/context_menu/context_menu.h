#pragma once

#include "core/prelude.h"

namespace game {

/// The menu of what can be done with the selection.
class ContextMenuBehaviour : public Component {
 public:
  static inline Ref<ContextMenuBehaviour> Instance;

  bool isOpen = false;

  void OnCreate() override { Instance = this; }

  /// At a point of the screen, in pixels.
  void Show(Vec2) { isOpen = true; }
  void Hide() { isOpen = false; }
};

}  // namespace game
