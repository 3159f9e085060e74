/*
 * Runs the cameras of a frame: first those that draw into textures, then the main one, which can
 * so show what the others drew. Each camera renders its scene, then sends CameraRendered to
 * collect an overlay, which is drawn on top. The device's counters only run on, so RunCameras
 * notes them at the start of a drawn frame and DrawCalls subtracts: 1000 noted and 1042 now makes
 * 42 calls.
 */
#include "engine/render/render.h"

#include <array>

#include "engine/base/service.h"
#include "engine/render/camera.h"
#include "engine/render/gl/device.h"
#include "engine/render/stage.h"
#include "engine/scene/game_object.h"

namespace engine::render {
namespace {

struct FrameState {
  std::vector<Ref<Camera>> cameras;
  DrawList overlay;
  int drawCallsBefore = 0;
  std::array<int, kPassCount> passCallsBefore{};
};

void RunCamera(Camera& camera, bool draw) {
  if (draw) {
    camera.Render();
    Camera::AfterRender(camera);
  }

  DrawList& overlay = Service<FrameState>().overlay;
  // One list serves all cameras in turn, so what the last one left must go before the listeners
  // add to it.
  overlay.Clear();
  const View view = camera.CurrentView();
  const Asset<RenderTexture> texture = camera.targetTexture;
  // The listeners fill the overlay during this call, so drawing it has to come after. Without
  // `draw` they fill it all the same, and it is dropped.
  camera.object->Send<msg::CameraRendered>({view, &overlay});
  if (draw) {
    gl::Device& device = Service<gl::Device>();
    // The former pass is put back below, so that later calls are not counted as this camera's
    // overlay.
    const Pass before = device.SetPass(texture ? Pass::Offscreen : Pass::Overlay);
    device.Draw(overlay, view, texture ? gl::Target::Of(texture->Surface()) : gl::Target::Window());
    device.SetPass(before);
  }
}

}  // namespace

void UpdateVisibility() { Service<Stage>().UpdateVisibility(); }

void RunCameras(bool draw) {
  FrameState& frame = Service<FrameState>();
  const Ref<Camera> main = Camera::Main();
  // A frame that is not drawn leaves the noted counts alone, so DrawCalls goes on telling of the
  // last drawn one.
  if (draw) {
    const gl::Device& device = Service<gl::Device>();
    frame.drawCallsBefore = device.DrawCalls();
    for (int pass = 0; pass < kPassCount; ++pass)
      frame.passCallsBefore[pass] = device.DrawCalls(static_cast<Pass>(pass));
    // With no main camera to fill the window, the previous picture would otherwise stay in it.
    if (!main) gl::Target::Window().Clear(colors::kBlack);
  }

  // The cameras are gathered before any runs, because their messages can run code that changes the
  // stage's list while it is being walked.
  frame.cameras.clear();
  for (const Camera* camera : Service<Stage>().cameras) {
    if (camera->targetTexture) frame.cameras.push_back(camera);
  }
  frame.cameras.push_back(main);
  for (const Ref<Camera> camera : frame.cameras) {
    // Skips a missing main camera, which is in the list as null.
    if (camera) Guarded(camera.Get(), "Render", [&] { RunCamera(*camera, draw); });
  }
}

void DrawOnScreen(const DrawList& list) {
  gl::Device& device = Service<gl::Device>();
  const gl::Target target = gl::Target::Window();
  const Pass before = device.SetPass(Pass::Interface);
  device.Draw(list, View::OfPixels(Vec2(target.width, target.height)), target);
  device.SetPass(before);
}

int DrawCalls() {
  // Without a device nothing can have been drawn, so the count is 0.
  const gl::Device* device = FindService<gl::Device>();
  return device ? device->DrawCalls() - Service<FrameState>().drawCallsBefore : 0;
}

int DrawCalls(Pass pass) {
  const gl::Device* device = FindService<gl::Device>();
  return device ? device->DrawCalls(pass) - Service<FrameState>().passCallsBefore[static_cast<int>(pass)] : 0;
}

Pixmap Screenshot() {
  Pixmap pixmap = gl::Target::Window().Read();
  // Blending can leave any alpha in the window, which would make parts of a saved picture
  // see-through.
  for (Color32& pixel : pixmap.pixels) pixel.a = 255;
  return pixmap;
}

}  // namespace engine::render
