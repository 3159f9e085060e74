/*
 * Passes feedback requests to a replaceable `HapticsController`, whose default turns each into a
 * strength and a length. The triggers use the controller without a test, so one must be set first:
 * `OnCreate` supplies the default unless a controller is already there.
 */
#include "frontend/mobile/vibration_manager.h"

#include "engine/platform/haptics.h"
#include "engine/reflect/describe.h"

namespace game {
namespace {

/// Patterns as strength and length of one rumble.
class SdlHaptics final : public HapticsController {
 public:
  void Vibrate() override { haptics::Vibrate(0.6f, 0.4f); }
  void Impact(HapticImpact strength) override {
    switch (strength) {
      case HapticImpact::Light: haptics::Vibrate(0.25f, 0.03f); break;
      case HapticImpact::Medium: haptics::Vibrate(0.5f, 0.05f); break;
      case HapticImpact::Heavy: haptics::Vibrate(1.0f, 0.08f); break;
    }
  }
};

}  // namespace

COMPONENT(VibrationManager) {
  type.Operations(METHODS(TriggerSelectionImpact, TriggerExplosive, DefaultVibration));
}

std::unique_ptr<HapticsController> VibrationManager::MakeDefaultController() {
  return std::make_unique<SdlHaptics>();
}

void VibrationManager::OnCreate() {
  // The manager created last takes over `Current`.
  Current = Ref<VibrationManager>(this);
  if (!controller) controller = MakeDefaultController();
}

void VibrationManager::TriggerSelectionImpact() { StartRoutine(SelectionImpact()); }

Routine VibrationManager::SelectionImpact() {
  controller->Impact(HapticImpact::Medium);
  // The controller is looked up again after the wait, so one replaced meanwhile gives the second
  // impact.
  co_await RealSeconds(kSelectionEchoSeconds);
  controller->Impact(HapticImpact::Medium);
}

void VibrationManager::TriggerExplosive(float scale) {
  // 1.4 is light and 2 is medium, while 3 and NaN fail both tests and end up heavy.
  if (scale >= 0 && scale < 1.5f)
    controller->Impact(HapticImpact::Light);
  else if (scale > 1.5f && scale < 3)
    controller->Impact(HapticImpact::Medium);
  else
    controller->Impact(HapticImpact::Heavy);
}

void VibrationManager::DefaultVibration() { controller->Vibrate(); }

// Some phones drop a lone request, so this one asks over and over.
void VibrationManager::DefaultVibrationAndroid() {
  // All 120 requests go out within this one call, with no wait between them.
  for (int i = 0; i < kAndroidRepeats; i++) controller->Vibrate();
}

}  // namespace game
