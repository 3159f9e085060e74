/*
 * Drives the sandbox's status indicators by reading the game's state afresh in every frame,
 * without events. StatusController switches whole view objects on and off, the two view behaviours
 * write their texts, and each StateToggle shows or hides one image according to its subclass's
 * Visible.
 */
#include "frontend/indicators/indicators.h"

#include <cmath>

#include "core/global.h"
#include "engine/reflect/describe.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "frontend/settings/preferences.h"
#include "world/view/thermal_vision.h"

namespace game {
namespace {

/// How far from 1 a time scale still counts as normal speed.
constexpr float kNormalSpeedTolerance = 0.02f;

}  // namespace

COMPONENT(StatusController) {
  type.Authored(
      FIELDS(ThermalVisionBehaviour, TimeScaleView, FramerateView, ThermalVisionView, LimbStatusView));
}

void StatusController::OnFrame() {
  // Scales of 0.99 and 1.01 count as normal and hide the view; 0.5 and 0 show it.
  TimeScaleView->SetActive(std::abs(Time::Scale() - 1) > kNormalSpeedTolerance);
  LimbStatusView->SetActive(Global::main->ShowLimbStatus);
  FramerateView->SetActive(UserPreferenceManager::Current().ShowFramerate);
  ThermalVisionView->SetActive(ThermalVisionBehaviour && ThermalVisionBehaviour->ThermalVisionEnabled);
}

COMPONENT(TimeScaleViewBehaviour) { type.Authored(FIELDS(Text)); }

void TimeScaleViewBehaviour::OnFrame() { Text->SetText(fmt::format("{}%", std::lrint(Time::Scale() * 100))); }

COMPONENT(FramerateViewBehaviour) { type.Authored(FIELDS(Text)); }

void FramerateViewBehaviour::OnFrame() {
  ++framesRenderedLastSecond;
  t += Time::RealDelta();
  // Real time keeps slow motion out of the count. The window closes on the first frame past one
  // second, and the excess is dropped with the reset.
  if (t <= 1) return;
  Text->SetText(fmt::format("{} fps", framesRenderedLastSecond));
  framesRenderedLastSecond = 0;
  t = 0;
}

COMPONENT(StateToggle) {}
COMPONENT(SlowmotionToggle) {}
COMPONENT(TimeToggle) {}
COMPONENT(LimbStatusToggle) {}
COMPONENT(ThermalVisionToggle) {}

// The Image has to be on the same object, as OnFrame uses it without a test.
void StateToggle::OnCreate() { image = object->GetComponent<Image>(); }
// Switches the image and not the object, so this component stays active and can show it again.
void StateToggle::OnFrame() { image->enabled = Visible(); }

bool SlowmotionToggle::Visible() const { return Global::main->SlowMotion; }
bool TimeToggle::Visible() const { return Global::main->Paused(); }
bool LimbStatusToggle::Visible() const { return Global::main->ShowLimbStatus; }
bool ThermalVisionToggle::Visible() const {
  return ThermalVisionBehaviour::Instance && ThermalVisionBehaviour::Instance->ThermalVisionEnabled;
}

}  // namespace game
