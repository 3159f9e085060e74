#pragma once

#include <functional>

#include "engine/render/texture.h"
#include "engine/render/view.h"
#include "engine/scene/component.h"
#include "engine/scene/layer.h"
#include "engine/scene/message.h"

namespace engine {

class DrawList;

/// What a camera has just shown, and a list for shapes to go on top of it, in world space and untouched by
/// post-processing.
struct CameraOverlay {
  View view;
  DrawList* list = nullptr;
};

namespace msg {
/// To an enabled camera's object in every frame, drawn or not.
MESSAGE(CameraRendered, CameraOverlay);
}  // namespace msg

/// An orthographic view, centred on its object and turned with it. Screen points are pixels from the bottom
/// left.
class Camera : public Component {
 public:
  /// The camera that the window shows: the oldest enabled one without a target texture, of those that show
  /// their own view.
  static Ref<Camera> Main();
  /// Whether any enabled camera has a part of the box in view.
  static bool AnySees(const Bounds& box);

  /// Half the height of the view, in world units.
  float orthographicSize = 5;
  Color backgroundColor = colors::kBlack;
  LayerMask cullingMask = LayerMask::All();
  /// Those of `cullingMask` that go on top of the finished picture, untouched by its post-processing, such
  /// as a false-colour view that the scene's light must not darken.
  LayerMask overlayMask;
  /// None is the window. Cameras with a texture draw first, so that the others can show it in the same frame.
  Asset<RenderTexture> targetTexture;
  /// Shows what that camera shows: its place, turn and size, wherever this one is, and at the moment of
  /// drawing, so that a camera drawing into a texture stays in step with the one whose picture it goes into.
  Ref<Camera> viewOf;

  Vec2i PixelSize() const;
  /// Width over height.
  float Aspect() const;
  View CurrentView() const;

  Vec2 ScreenToWorld(Vec2 pixel) const;
  Vec2 WorldToScreen(Vec2 point) const;

  /// Draws into its target now, enabled or not. Sends no messages and runs no callbacks.
  void Render() const;
  /// The same into a picture of any size, leaving its own target alone.
  Pixmap TakePicture(int width, int height) const;
  /// Stretches what it drew last over the texture, which must be RGBA8 for a camera that draws into the
  /// window. Meant for the after-render handler: later drawing may have changed the picture since.
  void CopyPicture(RenderTexture& into) const;

  /// One handler for all cameras, called after each has drawn in a frame that is drawn (not for Render or
  /// TakePicture). Setting one replaces the last; it lapses when its owner is destroyed.
  static void SetAfterRender(Ref<Component> owner, std::function<void(const Camera&)> handler);
  /// Only if `owner` set the one in force.
  static void ClearAfterRender(Ref<Component> owner);
  static bool HasAfterRender(Ref<Component> owner);
  /// For the frame's drawing.
  static void AfterRender(const Camera& camera);

  void OnEnable() override;
  void OnDisable() override;

 private:
  /// This one, or the one whose view it takes.
  const Camera& Shown() const;
  View ViewFor(Vec2 pixelSize) const;
  void RenderInto(const RenderTexture* texture) const;
};

}  // namespace engine
