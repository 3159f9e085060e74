// What every body offers in the context menu.

#include "core/physical/physical_behaviour.h"
#include "core/utils/dialogs.h"
#include "core/utils/temperature.h"
#include "engine/reflect/type_of.h"
#include "frontend/settings/preferences.h"
#include "interaction/context_menu/context_menu_options.h"
#include "interaction/selection/selection_controller.h"

namespace game {
namespace {

// Degrees Celsius.
constexpr float kLowestTarget = -273;
constexpr float kHighestTarget = 1e9f;

const SelectionController::Bodies& Selection() { return SelectionController::Main->SelectedObjects(); }

void AskForTemperature(PhysicalBehaviour& body) {
  const auto apply = [](PhysicalBehaviour& target, float value) {
    // Converted before clamping, because the limits are in Celsius while the number typed is in
    // the player's unit.
    target.Temperature = Clamp(Utils::PreferenceToCelsius(value), kLowestTarget, kHighestTarget);
  };
  // Several selected bodies have no single temperature to show, so the dialog then starts from the
  // ambient one.
  const float shown = Selection().size() < 2 ? body.Temperature : PhysicalBehaviour::AmbientTemperature;
  Utils::OpenFloatInputDialog(
      Utils::CelsiusToPreference(shown), &body, apply, "Selection target temperature",
      "Target temperature in " + EnumName(UserPreferenceManager::Current().TemperatureUnit));
}

void AskForAngle(PhysicalBehaviour& body) {
  // Sets an absolute rotation. The dialog starts at 0 whatever the body's present angle is.
  const auto apply = [](PhysicalBehaviour& target, float degrees) { target.object->SetRotation(degrees); };
  Utils::OpenFloatInputDialog(0, &body, apply, "Angle in degrees", "Angle in degrees");
}

}  // namespace

// The actions capture this body by pointer, so they must not run after it is gone.
void PhysicalBehaviour::AddContextMenuButtons() {
  ContextMenuOptionComponent& menu = *ContextMenuOptions;
  menu.Add(this, {"setTemperature", "Set temperature", "Set object temperature",
                  [this] { AskForTemperature(*this); }});
  menu.Add(this, {"setAngle", "Set angle", "Set exact rotation", [this] { AskForAngle(*this); }});
  // Deletable is passed as a function, so it is read when the function is called and not when the
  // option is added.
  menu.Add(this, {[this] { return Deletable; }, "flippingHeck", "Flip", "Flip the object",
                  [this] {
                    // With A, B and C live, only A's action flips, so running the action on each
                    // of them still flips once. With none live, the body flips itself.
                    const SelectionController::Bodies live = SelectionController::Main->LiveObjects();
                    // NOLINTNEXTLINE(clang-analyzer-core.CallAndMessage): this is never null
                    if (live.empty() || live.front() == this) Flip();
                  }});
}

}  // namespace game
