#include "world/maps/props/bathroom_mirror.h"

#include <algorithm>

#include "core/global.h"
#include "engine/reflect/describe.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"

namespace game {

COMPONENT(BathroomMirrorController) { type.Authored(FIELDS(Target)); }

void BathroomMirrorController::OnCreate() { surfaces = object->GetComponentsInChildren<Renderer>(); }

void BathroomMirrorController::OnFirstFrame() {
  // One handler for all cameras: a second mirror takes over from the first.
  Camera::SetAfterRender(this, [this](const Camera& camera) { AfterRender(camera); });
}

void BathroomMirrorController::OnDestroy() { Camera::ClearAfterRender(this); }

void BathroomMirrorController::AfterRender(const Camera& camera) const {
  if (!Global::main || Global::main->camera.Get() != &camera || !Target) return;
  // The copy covers the whole screen, which software rendering pays for by the pixel.
  if (std::ranges::none_of(surfaces, [](Ref<Renderer> surface) { return surface && surface->IsVisible(); }))
    return;
  camera.CopyPicture(*Target);
}

}  // namespace game
