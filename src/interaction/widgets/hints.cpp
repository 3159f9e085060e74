/*
 * Shows and hides on-screen hints. One kind appears near the pointer, one swaps with touch mode,
 * and one stays until its control is used, then stores that fact and opens the next step. Controls
 * performed by other means are noted by frame in a record that the hints share.
 */
#include "interaction/widgets/hints.h"

#include <algorithm>
#include <unordered_map>

#include "engine/input/input.h"
#include "engine/platform/store.h"
#include "engine/reflect/describe.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/text/utf8.h"
#include "interaction/input/input_system.h"

namespace game {
namespace {

struct PerformedControls {
  std::unordered_map<std::string, int> frames;
};

}  // namespace

COMPONENT(AppearWhenMouseNear) {
  type.Authored(FIELDS(MinDistance, Renderer, Center, ConsiderParentRenderers));
}

void AppearWhenMouseNear::OnFirstFrame() {
  if (!Center) Center = object;
  if (!ConsiderParentRenderers) return;
  for (Ref<GameObject> above = object->Parent(); above; above = above->Parent()) {
    for (auto renderer : above->GetComponents<engine::Renderer>()) parentRenderers.push_back(renderer);
  }
}

void AppearWhenMouseNear::OnFrame() {
  // A parent renderer that no longer exists hides nothing.
  const bool hidden =
      std::ranges::any_of(parentRenderers, [](auto above) { return above && !above->enabled; });
  const Vec2 centre = Camera::Main()->WorldToScreen(Center->Position());
  Renderer->enabled = !hidden && Distance(input::PointerPosition(), centre) < MinDistance;
}

COMPONENT(TouchVariant) { type.Authored(FIELDS(Keys, Touch)); }

void TouchVariant::OnFrame() {
  const bool touch = input::IsTouchMode();
  // Compared first, so that `SetActive` is called only when the state differs.
  if (Touch->IsActiveSelf() != touch) Touch->SetActive(touch);
  if (Keys->IsActiveSelf() == touch) Keys->SetActive(!touch);
}

COMPONENT(DisableWhenControlTrigger) {
  type.Authored(FIELDS(Control, IdentityOverride, NextStep, NeverSkip));
}

// Hints that share this key also share their stored completion.
const std::string& DisableWhenControlTrigger::Identity() const {
  return utf8::IsBlank(IdentityOverride) ? object->Name() : IdentityOverride;
}

void DisableWhenControlTrigger::OnFirstFrame() {
  // A step already stored as done opens the next one at once.
  if (!NeverSkip && store::Has(Identity())) Finish();
}

void DisableWhenControlTrigger::Performed(std::string_view control) {
  Service<PerformedControls>().frames[std::string(control)] = Time::FrameCount();
}

bool DisableWhenControlTrigger::WasPerformed() const {
  const auto& frames = Service<PerformedControls>().frames;
  const auto found = frames.find(Control);
  // The frame before counts too, as `Performed` may come after this hint's `OnFrame`: noted in
  // frame 100, it is still seen in 101 but not in 102.
  return found != frames.end() && found->second >= Time::FrameCount() - 1;
}

void DisableWhenControlTrigger::OnFrame() {
  if (!InputSystem::Up(Control) && !WasPerformed()) return;
  // Only the key's presence is tested on the first frame, so the value 0 still means done.
  store::SetInt(Identity(), 0);
  Finish();
}

void DisableWhenControlTrigger::Finish() {
  object->SetActive(false);
  if (NextStep) NextStep->object->SetActive(true);
}

}  // namespace game
