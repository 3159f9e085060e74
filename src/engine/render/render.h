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

/// What a draw call of the frame was for.
enum class Pass {
  /// Cameras that draw into textures, such as the light, and what they draw afterwards.
  Offscreen,
  /// The main camera's scene.
  World,
  /// Bloom, tonemapping and the screen effects.
  Post,
  /// Drawn over the finished picture: the camera's overlay layers and what is sent with `CameraRendered`.
  Overlay,
  Interface,
};
inline constexpr int kPassCount = 5;

/// Those of the last drawn frame, post-processing and interface included.
int DrawCalls();
/// Those of one pass of the last drawn frame.
int DrawCalls(Pass pass);
/// What has been drawn into the window and not yet presented. Opaque.
Pixmap Screenshot();

}  // namespace engine::render
