/*
 * Keeps the light texture at half the main camera's pixel size. Before each draw the camera's size
 * is compared with the one last recorded, and a difference leads to ResetRT, which makes a texture
 * and hands it to the light camera, the LightsEffect and the multiply material.
 */
#include "world/view/light_render_camera.h"

#include "engine/platform/window.h"
#include "engine/reflect/describe.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "frontend/settings/preferences.h"
#include "world/view/lights_effect.h"

namespace game {
namespace {

const Symbol kLightsRenderTexture("_LightsRenderTexture");

}  // namespace

COMPONENT(LightRenderCameraBehaviour) {
  type.Authored(FIELDS(MyCamera, MainCamera, PostProcessVolume));
  type.Runtime(FIELDS(lastResolution));
  type.Operations(METHODS(ResetRT));
}

void LightRenderCameraBehaviour::OnCreate() {
  if (!MyCamera) MyCamera = object->GetComponent<Camera>();
  if (MyCamera) MyCamera->viewOf = MainCamera;
}

void LightRenderCameraBehaviour::OnBeforeDraw() {
  if (!MainCamera || MainCamera->PixelSize() == lastResolution) return;
  // The preference takes the window's size, not the camera's pixel size that was compared above.
  UserPreferenceManager::Current().Resolution = ScreenSize{window::Width(), window::Height()};
  ResetRT();
}

Asset<RenderTexture> LightRenderCameraBehaviour::CreateNewRendertexture() {
  if (!RenderTexture::SupportsHighRange()) {
    LogWarning("System does not support HDR RenderTextures");
    return nullptr;
  }
  const Vec2i screen = MainCamera->PixelSize(), half = screen / 2;
  // Halving rounds down, so a side of one pixel gives 0 and no texture. The size is then not
  // recorded, and the next draw tries again.
  if (half.x < 1 || half.y < 1) return nullptr;
  Asset<RenderTexture> texture = MakeAsset<RenderTexture>(half.x, half.y, TextureFormat::RGBAFloat);
  lastResolution = screen;
  LogInfo("New light overlay texture created: True, {}x{}", half.x, half.y);
  return texture;
}

void LightRenderCameraBehaviour::ResetRT() {
  const Asset<RenderTexture> texture = MainCamera ? CreateNewRendertexture() : nullptr;
  // A null texture is handed on as well, so that no user keeps the old one; the LightsEffect then
  // switches itself off.
  if (MyCamera) MyCamera->targetTexture = texture;
  if (PostProcessVolume) {
    if (const auto effect = PostProcessVolume->object->GetComponent<LightsEffect>())
      effect->LightTexture = texture;
  }
  if (MainCamera) {
    const auto renderer = MainCamera->object->GetComponent<LightTextureRenderer>();
    if (renderer && renderer->MultiplyShader)
      renderer->MultiplyShader->values.SetTexture(kLightsRenderTexture, texture);
  }
}

}  // namespace game
