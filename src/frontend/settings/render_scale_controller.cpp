/*
 * Writes a fixed rendering scale to the main camera's post-processing in every frame, and apart
 * from that makes a render texture on request.
 */
#include "frontend/settings/render_scale_controller.h"

#include "engine/platform/window.h"
#include "engine/reflect/describe.h"
#include "engine/render/camera.h"
#include "engine/render/post_processing.h"

namespace game {

COMPONENT(RenderScaleController) {
  type.Runtime(FIELDS(target));
  type.Operations(METHODS(SetRenderScale));
}

void RenderScaleController::OnFrame() {
  constexpr float kPinnedScale = 0.1f;
  const Ref<Camera> camera = Camera::Main();
  if (!camera) return;
  if (const auto post = camera->object->GetComponent<PostProcessing>()) post->renderScale = kPinnedScale;
}

void RenderScaleController::SetRenderScale(float scale) {
  // Clamped to 0 to 1, so 2 gives the full window. A window 1921 wide at 0.5 gives 960.5, floored
  // to 960.
  const Vec2 size = window::Size() * Clamp01(scale);
  target = MakeAsset<RenderTexture>(FloorToInt(size.x), FloorToInt(size.y), TextureFormat::RGBAFloat);
}

}  // namespace game
