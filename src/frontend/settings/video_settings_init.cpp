/*
 * Applies the current preferences to physics, the window, the interface and the cameras. `Sync`
 * goes through the whole scene, and hands each post-processing volume to `SetPost`, which can also
 * be called alone for a single volume.
 */
#include "frontend/settings/video_settings_init.h"

#include "core/global.h"
#include "core/physical/physical_behaviour.h"
#include "core/utils/numbers.h"
#include "engine/physics/physics.h"
#include "engine/platform/window.h"
#include "engine/reflect/describe.h"
#include "engine/render/camera.h"
#include "engine/render/post_processing.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "frontend/settings/preference_switches.h"
#include "frontend/settings/preferences.h"
#include "world/view/light_render_camera.h"
#include "world/view/lights_effect.h"

namespace game {
namespace {

constexpr int kLowestFrameRate = 12;
constexpr Vec2 kWideReferenceSize{2688, 1080};
constexpr float kExposureOffset = 1.385869f;  // brings 100 percent to about 0 stops

/// With the dynamic quality, the bodies switch themselves from here on.
void SetCollisionQuality(CollisionQuality quality) {
  // Entries may be null or lack a rigidbody, so both are checked. A body with `ForceContinuous`
  // stays continuous whatever quality is chosen.
  for (const Ref<PhysicalBehaviour> body : Global::main->PhysicalObjectsInWorld) {
    if (body && body->rigidbody)
      body->rigidbody->SetContinuous(quality == CollisionQuality::Continuous || body->ForceContinuous);
  }
}

}  // namespace

COMPONENT(VideoSettingsInitBehaviour) {
  type.Authored(FIELDS(OnLoadStart));
  type.Operations(METHODS(Sync));
}

void VideoSettingsInitBehaviour::Sync() {
  OnLoadStart();
  const Preferences& preferences = UserPreferenceManager::Current();
  physics::SetIterations(preferences.PhysicsIterations);
  window::SetVSync(preferences.VSync);
  // The limit is set only while VSync is off. A stored limit of 5 is raised to 12.
  if (!preferences.VSync) window::SetTargetFrameRate(Max(preferences.FramerateLimit, kLowestFrameRate));
  if (const auto panels = FindComponent<PanelsBehaviour>()) panels->Refresh();
  if (const auto canvas = FindComponent<Canvas>()) canvas->referenceSize = kWideReferenceSize;
  if (Global::main) SetCollisionQuality(preferences.CollisionQuality);
  for (const Ref<PostProcessing> volume : FindComponents<PostProcessing>()) {
    SetPost(volume);
    volume->antiAliasing = preferences.SMAA;
  }
}

void VideoSettingsInitBehaviour::SetPost(Ref<PostProcessing> volume) {
  if (!volume) return;
  const Preferences& preferences = UserPreferenceManager::Current();
  const Ref<LightsEffect> lights = volume->object->GetComponent<LightsEffect>();
  const Ref<LightRenderCameraBehaviour> lightCamera =
      lights ? FindComponent<LightRenderCameraBehaviour>() : nullptr;
  // The light camera is looked up only for a volume that carries a `LightsEffect`. Camera and
  // effect are switched together, and stay off where high-range render textures are unsupported,
  // even if the preference is on.
  if (lightCamera) {
    lightCamera->ResetRT();
    const bool lit = preferences.Lighting && RenderTexture::SupportsHighRange();
    if (lightCamera->MyCamera) lightCamera->MyCamera->enabled = lit;
    lights->enabled = lit;
  }
  volume->bloom = preferences.BloomMode != BloomMode::Off;
  if (volume->bloom) volume->fastBloom = preferences.BloomMode == BloomMode::Fast;
  // Brightness 100 maps to -3 + 7 * 90 / 390, about -1.3846, and the offset brings that to roughly
  // 0.001.
  volume->exposure = Utils::MapRange(10, 400, -3, 4, preferences.Brightness) + kExposureOffset;
  // Every mode other than `Legacy` gets the Aces curve.
  volume->tonemapper =
      preferences.TonemappingMode == TonemappingMode::Legacy ? Tonemapper::Neutral : Tonemapper::Aces;
}

COMPONENT(GameSettingsInitBehaviour) {
  type.Authored(FIELDS(CollisionKey));
  type.Operations(METHODS(Sync));
}

}  // namespace game
