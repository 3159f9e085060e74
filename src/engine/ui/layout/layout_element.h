#pragma once

#include <optional>

#include "engine/ui/widget.h"

namespace engine {

/// Changes what its object asks of a layout or a size fitter. A part that is 0 changes nothing.
class LayoutElement : public Widget {
 public:
  /// The parent's layout leaves the object to its anchor.
  bool Ignore() const { return ignore; }
  void SetIgnore(bool value) { ChangeLayout(ignore, value); }
  Vec2 MinSize() const { return minSize; }
  void SetMinSize(Vec2 value) { ChangeLayout(minSize, value); }
  Vec2 PreferredSize() const { return preferredSize; }
  void SetPreferredSize(Vec2 value) { ChangeLayout(preferredSize, value); }
  /// The most that it asks for: where a text starts to wrap, or a list to scroll.
  Vec2 MaxSize() const { return maxSize; }
  void SetMaxSize(Vec2 value) { ChangeLayout(maxSize, value); }
  /// Its share of the room that is left over.
  Vec2 Flexible() const { return flexible; }
  void SetFlexible(Vec2 value) { ChangeLayout(flexible, value); }

  Extent Apply(Axis axis, Extent content) const;

 private:
  bool ignore = false;
  Vec2 minSize{0};
  Vec2 preferredSize{0};
  Vec2 maxSize{0};
  Vec2 flexible{0};
};

/// Makes its rectangle as large as its layout or graphic prefers. It grows away from its pivot.
class SizeFitter : public Widget {
 public:
  bool Width() const { return width; }
  void SetWidth(bool value) { ChangeLayout(width, value); }
  bool Height() const { return height; }
  void SetHeight(bool value) { ChangeLayout(height, value); }

  bool Fits(Axis axis) const { return axis == Axis::Horizontal ? width : height; }

 private:
  bool width = false;
  bool height = false;
};

/// Shrinks its object evenly about its pivot while its rectangle, with `margin` on every side, is larger
/// than its parent's; it never enlarges it. For a panel of a fixed size that a screen held upright is too
/// narrow for: the panel keeps its layout and shows whole.
class ShrinkToFit : public Widget {
 public:
  /// Canvas units kept clear around it.
  float margin = 0;
  /// The size to take while the parent is taller than wide, so that a panel whose content reflows keeps its
  /// full scale on a screen held upright. 0 on an axis keeps the authored size there.
  Vec2 uprightSize{0};

  void OnFrame() override;

 private:
  std::optional<Vec2> authoredSize;
};

/// Gives its rectangle another anchor, margin and size while its parent is taller than wide, so that pieces
/// that stand side by side on a screen lying down can stand one above the other on one held upright. All
/// three are taken together; the authored ones come back when the parent is wider again.
class UprightRect : public Widget {
 public:
  engine::Anchor anchor;
  Insets margin;
  Vec2 size{0};
  /// Follows the screen rather than the parent, for a piece of a panel that keeps its own shape as the
  /// screen turns, such as a strip across a column that is tall either way.
  bool screen = false;

  void OnEnable() override;
  void OnFrame() override;

 private:
  struct Placement {
    engine::Anchor anchor;
    Insets margin;
    Vec2 size;
  };
  void Apply();

  std::optional<Placement> authored;
};

/// Gives its rectangle another size while the player plays by touch, so that a control sized for a mouse
/// takes a fingertip: a row of a menu, say, that a finger would otherwise share with its neighbours. It
/// follows the last pointer input from one frame to the next.
class TouchSize : public Widget {
 public:
  /// 0 on an axis keeps the authored size there.
  Vec2 size{0};

  void OnEnable() override;
  void OnFrame() override;

 private:
  void Apply();

  std::optional<Vec2> authoredSize;
};

}  // namespace engine
