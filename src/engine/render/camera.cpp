/*
 * Turns a camera's object and size into a View, draws the scene through it and converts points
 * between screen and world. Enabled cameras stand in the Stage's list, which Main and AnySees
 * search. Drawing to the window, to a texture or into a one-off picture goes through RenderInto,
 * which measures the view from the pixels it is given. The after-render handler is one record
 * shared by all cameras.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <stdexcept>

#include "engine/base/service.h"
#include "engine/platform/window.h"
#include "engine/reflect/describe.h"
#include "engine/render/draw_queue.h"
#include "engine/render/gl/device.h"
#include "engine/render/gl/post_chain.h"
#include "engine/render/post_processing.h"
#include "engine/render/stage.h"
#include "engine/scene/game_object.h"

namespace engine {
namespace {

// Keeps the division in ViewFor finite when orthographicSize is zero or negative.
constexpr float kSmallestSize = 1e-4f;
constexpr float kLeastRenderScale = 0.1f;
constexpr float kMostRenderScale = 2;

struct AfterRenderHandler {
  Ref<Component> owner;
  std::function<void(const Camera&)> handler;
};

}  // namespace

COMPONENT(Camera) {
  type.Authored(FIELDS(orthographicSize, backgroundColor, cullingMask, overlayMask, targetTexture, viewOf));
}

Ref<Camera> Camera::Main() {
  for (const Camera* camera : Service<Stage>().cameras) {
    if (!camera->targetTexture && !camera->viewOf) return camera;
  }
  return nullptr;
}

bool Camera::AnySees(const Bounds& box) {
  return std::ranges::any_of(Service<Stage>().cameras, [&](const Camera* camera) {
    return camera->CurrentView().bounds.Intersects(box);
  });
}

void Camera::OnEnable() {
  std::vector<Camera*>& cameras = Service<Stage>().cameras;
  // Inserting by id keeps the list sorted however often cameras are switched off and on, so the
  // first match in Main is the one with the lowest id.
  cameras.insert(std::ranges::upper_bound(cameras, InstanceId(), {}, &Camera::InstanceId), this);
}

void Camera::OnDisable() { std::erase(Service<Stage>().cameras, this); }

// At least one pixel each way for the window, so that one without area does not make Aspect divide
// by zero.
Vec2i Camera::PixelSize() const {
  return targetTexture ? targetTexture->Resolution()
                       : Vec2i(Max(window::Width(), 1), Max(window::Height(), 1));
}

float Camera::Aspect() const {
  const Vec2 size = PixelSize();
  return size.x / size.y;
}

View Camera::CurrentView() const { return ViewFor(PixelSize()); }

// Follows one step only: the viewOf of the shown camera is ignored, so two cameras that name each
// other cannot loop.
const Camera& Camera::Shown() const { return viewOf && viewOf.Get() != this ? *viewOf : *this; }

View Camera::ViewFor(Vec2 pixelSize) const {
  const Camera& shown = Shown();
  // The height alone sets the scale. With a size of 5 and 1080 pixels it is 1080 / 10 = 108 pixels
  // per unit, and a width of 1920 then shows about 17.8 units.
  const float pixelsPerUnit = pixelSize.y / (2 * Max(shown.orthographicSize, kSmallestSize));
  const GameObject& place = *shown.object;
  const Affine frame{place.Right(), place.Up(), place.Position()};
  // The last value is the box around the turned rectangle, so for a tilted camera it also covers
  // places outside the picture.
  return {frame.origin, frame.x, pixelsPerUnit, pixelSize,
          frame.Box(Bounds::FromCentre({}, pixelSize / pixelsPerUnit))};
}

// Works from the middle of the picture. At 1920 by 1080 and a size of 5, pixel (960, 1080) is 540
// pixels above it, hence 5 units along the shown camera's up direction.
Vec2 Camera::ScreenToWorld(Vec2 pixel) const {
  const View view = CurrentView();
  return view.centre +
         Shown().object->TransformDirection((pixel - view.pixelSize * 0.5f) / view.pixelsPerUnit);
}

Vec2 Camera::WorldToScreen(Vec2 point) const {
  const View view = CurrentView();
  return Shown().object->InverseTransformDirection(point - view.centre) * view.pixelsPerUnit +
         view.pixelSize * 0.5f;
}

void Camera::Render() const { RenderInto(targetTexture.Get()); }

Pixmap Camera::TakePicture(int width, int height) const {
  const RenderTexture picture(width, height);
  RenderInto(&picture);
  return picture.ReadPixels();
}

void Camera::CopyPicture(RenderTexture& into) const {
  gl::Device& device = Service<gl::Device>();
  const gl::Target target = gl::Target::Of(into.Surface());
  // Blit is kept for equal formats, and Copy converts between others. The window has no texture to
  // hand to Copy, which is why it is held to one format.
  if (targetTexture && targetTexture->Format() != into.Format()) return device.Copy(*targetTexture, target);
  if (!targetTexture && into.Format() != TextureFormat::RGBA8)
    throw std::invalid_argument("A picture of the window goes only into an RGBA8 texture");
  device.Blit(targetTexture ? gl::Target::Of(targetTexture->Surface()) : gl::Target::Window(), target);
}

void Camera::SetAfterRender(Ref<Component> owner, std::function<void(const Camera&)> handler) {
  Service<AfterRenderHandler>() = {owner, std::move(handler)};
}

// The ownership test stops a component from removing a handler that another has set since.
void Camera::ClearAfterRender(Ref<Component> owner) {
  if (HasAfterRender(owner)) Service<AfterRenderHandler>() = {};
}

bool Camera::HasAfterRender(Ref<Component> owner) {
  const AfterRenderHandler& current = Service<AfterRenderHandler>();
  return owner && current.owner == owner && current.handler;
}

void Camera::AfterRender(const Camera& camera) {
  // A copy, since the handler may replace itself.
  const AfterRenderHandler current = Service<AfterRenderHandler>();
  // The owner is tested at the time of the call, since the stored function outlives it.
  if (current.owner && current.handler) current.handler(camera);
}

void Camera::RenderInto(const RenderTexture* texture) const {
  gl::Device& device = Service<gl::Device>();
  const gl::Target target = texture ? gl::Target::Of(texture->Surface()) : gl::Target::Window();
  // What a camera draws into a texture counts as its own pass, whatever the steps.
  const auto count = [&device, texture](render::Pass pass) {
    return device.SetPass(texture ? render::Pass::Offscreen : pass);
  };
  // SetPass gives back the pass in force until now. It is restored at the end, so that a picture
  // taken during another pass does not disturb the counting.
  const render::Pass before = count(render::Pass::World);
  const PostProcessing* post = object->GetComponent<PostProcessing>().Get();
  if (post && !post->enabled) post = nullptr;

  gl::Target canvas = target;
  if (post) {
    // A scale of 0.5 draws a 1920 by 1080 target on a 960 by 540 canvas, and a scale of 5 is held
    // to 2. The view is then measured from the canvas, so the same part of the world fills it at
    // any scale.
    const float scale = Clamp(post->renderScale, kLeastRenderScale, kMostRenderScale);
    canvas = device.Post().Begin(Max(RoundToInt(target.width * scale), 1),
                                 Max(RoundToInt(target.height * scale), 1));
  }
  const View view = ViewFor(Vec2(canvas.width, canvas.height));
  const LayerMask overlaid = cullingMask & overlayMask;
  // The list belongs to the queue and the next Fill clears it, so it must be drawn before the
  // overlay is gathered.
  const DrawList& list = Service<DrawQueue>().Fill(view, cullingMask & ~overlaid);
  canvas.Clear(backgroundColor);
  device.Draw(list, view, canvas);
  if (post) {
    count(render::Pass::Post);
    device.Post().Finish(*post, Service<Stage>().ActiveEffects(), target);
  }

  if (overlaid != LayerMask{}) {
    count(render::Pass::Overlay);
    // Measured from the target, not the canvas: the overlay goes on after Finish, at full
    // resolution whatever the render scale.
    const View targetView = ViewFor(Vec2(target.width, target.height));
    device.Draw(Service<DrawQueue>().Fill(targetView, overlaid), targetView, target);
  }
  device.SetPass(before);
}

}  // namespace engine
