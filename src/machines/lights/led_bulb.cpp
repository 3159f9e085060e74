/*
 * Colours a bulb's light and glow sprites by a chosen colour and its charge, and redraws them only
 * when needed. OnFrame compares the new brightness with the last one drawn, while SetColour and
 * UpdateActivation clear colourCached to force a redraw. The lens is tinted apart from this by
 * RefreshMask, since it follows the colour and not the charge.
 */
#include "machines/lights/led_bulb.h"

#include <cmath>

#include "core/messages.h"
#include "core/physical/physical_behaviour.h"
#include "core/utils/dialogs.h"
#include "engine/reflect/describe.h"
#include "engine/render/sprite_renderer.h"
#include "interaction/context_menu/context_menu_options.h"
#include "interaction/dialogs/colour_picker.h"

namespace game {
namespace {

constexpr float kGlowShare = 0.4f;
constexpr float kMaskAlpha = 0.53f;
/// Smaller changes of brightness are not worth redrawing.
constexpr float kIntensityStep = 0.01f;

}  // namespace

COMPONENT(LEDBulbBehaviour) {
  type.Saved(FIELDS(Color, Activated));
  type.Authored(FIELDS(LightSprite, GlowSprite, BulbMask, PhysicalBehaviour, MinBrightness, MaxCharge));
  type.Operations(METHODS(Use, UpdateActivation));
  type.Receives<msg::Use>(&LEDBulbBehaviour::Use);
}

void LEDBulbBehaviour::OnFirstFrame() {
  ContextMenuButton& button = AddContextMenuButton(
      this, {[] { return !ColorpickerDialogBehaviour::IsOpen; }, "setBulbColour", "Change colour",
             "Change the light colour",
             [this] {
               // The choice arrives through SetColour, which also refreshes the lens and forces a
               // redraw; writing Color alone would do neither.
               Utils::OpenColourInputDialog<LEDBulbBehaviour>(
                   Color, "Pick a colour", "Set colour for selected lights", &LEDBulbBehaviour::SetColour);
             }});
  button.LabelWhenMultipleAreSelected = "Change the light colour";
  UpdateActivation();
  RefreshMask();
}

void LEDBulbBehaviour::SetColour(engine::Color colour) {
  Color = colour;
  colourCached = false;
  RefreshMask();
}

void LEDBulbBehaviour::RefreshMask() {
  if (!BulbMask) return;
  const Vec3 hsv = Color.ToHsv();
  // Keeps hue and saturation but raises the value to full, so a dark red of (0.5, 0, 0) still
  // gives a lens of (1, 0, 0).
  BulbMask->color = engine::Color::FromHsv(hsv.x, hsv.y, 1).WithAlpha(kMaskAlpha);
}

void LEDBulbBehaviour::Use() {
  if (!enabled) return;
  Activated = !Activated;
  UpdateActivation();
}

void LEDBulbBehaviour::UpdateActivation() {
  if (LightSprite) LightSprite->enabled = Activated;
  if (GlowSprite) GlowSprite->enabled = Activated;
  colourCached = false;
}

// Switches the bulb off for good, not just while disabled: enabling it again leaves Activated
// false.
void LEDBulbBehaviour::OnDisable() {
  Activated = false;
  UpdateActivation();
}

void LEDBulbBehaviour::OnFrame() {
  const float charge = PhysicalBehaviour ? PhysicalBehaviour->Charge() : 0;
  // With the defaults, a charge of 0 gives 0.2, 2.5 gives 0.6 and 5 gives 1. It is not capped, so
  // a charge of 10 gives 1.8.
  const float intensity = MinBrightness + (1 - MinBrightness) * charge / MaxCharge;
  // Measured against the brightness last drawn and not that of the last frame, so a slow change
  // adds up until it is drawn.
  if (colourCached && std::abs(intensity - lastIntensity) <= kIntensityStep) return;
  lastIntensity = intensity;
  const engine::Color lit{intensity * Color.r, intensity * Color.g, intensity * Color.b, 1};
  if (LightSprite) LightSprite->color = lit;
  if (GlowSprite) GlowSprite->color = (lit * kGlowShare).WithAlpha(kGlowShare);
  colourCached = true;
}

}  // namespace game
