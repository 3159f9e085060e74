#pragma once

#include "core/prelude.h"

namespace engine {
class GridLayout;
class RectTransform;
class Sprite;
}  // namespace engine

namespace game {

/// Gives the catalog the width that suits a known model of phone or tablet.
class UIResolutionManager final : public Component {
 public:
  Ref<RectTransform> catalogRectTransform;
  /// Keeps its padding on every device.
  Ref<GridLayout> catalogGridLayout;

  void OnCreate() override;
};

/// A named picture for the pointer. Nothing uses one.
class MouseBehaviour final : public Resource {
 public:
  Asset<Sprite> MouseSprite;
  std::string NameMouse;
};

}  // namespace game
