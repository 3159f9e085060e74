#pragma once

#include <string>
#include <vector>

#include "engine/math/bounds.h"
#include "engine/scene/ref.h"

namespace engine {

class DrawList;
class GameObject;

namespace ui {

/// Fits the canvases to the screen and lays out whatever changed. The frame loop calls it.
void UpdateLayout();
/// Everything on screen, in pixels. Needs no graphics context, and is good until the next call.
const DrawList& Paint();

/// Something that the player can press or read.
struct VisibleWidget {
  Ref<GameObject> object;
  std::string name;
  /// For a control, the first text on it.
  std::string text;
  /// The part that shows, in pixels from the bottom left.
  Bounds bounds;
  /// A press on its middle would land on something else that lies in front of it.
  bool covered = false;
};

/// From back to front.
std::vector<VisibleWidget> VisibleWidgets();

}  // namespace ui
}  // namespace engine
