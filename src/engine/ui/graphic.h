#pragma once

#include <string>

#include "engine/math/color.h"
#include "engine/ui/widget.h"

namespace engine {

class Painter;

/// Something that is drawn in a rectangle, and that the pointer can hit. An object has at most one.
class Graphic : public Widget {
 public:
  Color color = colors::kWhite;
  /// Multiplies the colour. It belongs to the control that shows its state here.
  Color tint = colors::kWhite;
  /// When false the pointer passes through. Otherwise it is hit even where it is transparent.
  bool raycastTarget = true;

  /// Called in every drawn frame in which its rectangle is on screen. It must not change the scene.
  virtual void Paint(Painter& painter) = 0;
  /// The room its content needs. When the height is asked for, `Rect().Width()` is final.
  virtual Extent Measure(Axis) { return {}; }
  /// What the player can read on it.
  virtual std::string PlainText() { return {}; }
};

}  // namespace engine
