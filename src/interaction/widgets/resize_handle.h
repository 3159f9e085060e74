/*
 * Declares a drag handle that keeps its hover, drag and cursor state between pointer messages and
 * applies the drag once a frame.
 */
#pragma once

#include "core/prelude.h"

namespace engine {
class Graphic;
class RectTransform;
class Sprite;
struct PointerEvent;
}  // namespace engine

namespace game {

/// Dragging it resizes another rectangle along one axis.
class ResizableUIElementHandle : public Component {
 public:
  Asset<Sprite> CursorSprite;
  Ref<engine::Graphic> Graphic;
  Color Default = colors::kWhite;
  Color Hover = colors::kWhite;
  Color Active = colors::kWhite;
  Ref<RectTransform> ToResize;
  int Axis = 0;  // 0 is horizontal, 1 vertical
  // The least length in x and the greatest in y, for whichever axis is chosen.
  Vec2 SizeRange{300, 800};
  // The growth is rounded to multiples of this; 0 or less leaves it unrounded.
  float Step = 1;
  Event<> OnEndResize;

  void OnFirstFrame() override { ShowState(); }
  void OnFrame() override;
  void OnDisable() override;

  void PointerEnter();
  void PointerExit();
  void PointerDown(const PointerEvent& event);
  void Stop();

 private:
  void ShowState();

  bool hovered = false;
  bool isBeingDragged = false;
  // True while this handle's cursor is shown, so that it is reset once.
  bool ownsCursor = false;
  float initialSize = 0;
  Vec2 initialMousePos;
};

}  // namespace game
