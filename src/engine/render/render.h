#pragma once

#include "engine/render/pixmap.h"

namespace engine {
class DrawList;
}

/// Drawing's part in the frame.
namespace engine::render {

/// Finds out which renderers the cameras see, and tells those for which that changed. Needs no context.
void UpdateVisibility();
/// Draws every enabled camera, or without `draw` only sends their messages.
void RunCameras(bool draw);
/// Draws over what is in the window. The list counts in pixels, from the bottom left.
void DrawOnScreen(const DrawList& list);

/// Those of the last drawn frame, post-processing and interface included.
int DrawCalls();
/// What has been drawn into the window and not yet presented. Opaque.
Pixmap Screenshot();

}  // namespace engine::render
