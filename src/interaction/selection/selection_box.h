#pragma once

#include "core/prelude.h"

namespace engine {
class Text;
}

namespace game {

/// The box that the player draws around bodies, with its size written along two of its sides.
class SelectionBoxBehaviour final : public Component {
 public:
  static inline Ref<SelectionBoxBehaviour> Main;

  Ref<Text> WidthDisplay;
  Ref<Text> HeightDisplay;

  void OnEnable() override { Main = this; }
  void OnFirstFrame() override { Hide(); }

  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  /// Lays it over a part of the screen, given in pixels.
  void Cover(const Bounds& screen);
  /// In canvas units.
  void SetSize(Vec2 size);
  void SetSizeDisplay(Vec2 metres);

 private:
  void SetVisible(bool visible);
};

}  // namespace game
