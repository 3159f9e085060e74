/*
 * Switches a lamp with its light object, hum and clicks, and sets its glow from charge. Use flips
 * Activated and calls UpdateActivation, which brings the sound and the light object in line;
 * OnFirstFrame does the same for a loaded lamp. OnFrame then works out the glow, writing it to the
 * highlights at once and leaving the lamp's own in rendererGlow for OnBeforeDraw.
 */
#include "machines/lights/floodlight.h"

#include "core/messages.h"
#include "core/physical/physical_behaviour.h"
#include "core/utils/random.h"
#include "engine/audio/audio_source.h"
#include "engine/reflect/describe.h"
#include "engine/render/sprite_renderer.h"

namespace game {
namespace {

const Symbol kGlowIntensity("_GlowIntensity");
/// The charge at which the highlights are white.
constexpr float kWhiteCharge = 20;
/// The lamp's own glow while on, and how much more charge gives it.
constexpr float kLampGlow = 0.09f;
// Counted in units of kWhiteCharge, since OnFrame divides the charge by that first.
constexpr float kLampGlowPerCharge = 0.01f;

}  // namespace

STRUCT(SingleFloodlightBehaviour::Highlight) { type.Authored(FIELDS(SpriteRenderer, Colour, Intensity)); }

COMPONENT(SingleFloodlightBehaviour) {
  type.Saved(FIELDS(Activated));
  type.Authored(FIELDS(ToToggle, PhysicalBehaviour, Renderer, Highlights, SwitchSoundSource, SwitchSounds,
                       OnSwitchSound));
  type.Operations(METHODS(Use, UpdateActivation));
  type.Receives<msg::Use>(&SingleFloodlightBehaviour::Use);
}

void SingleFloodlightBehaviour::OnFirstFrame() { UpdateActivation(); }

void SingleFloodlightBehaviour::Use() {
  // OnDisable has switched the lamp off, and a use must not light it again while it is disabled.
  if (!enabled) return;
  Activated = !Activated;
  UpdateActivation();
  // Comes after UpdateActivation, whose Stop acts on the same source when the lamp goes off.
  if (SwitchSoundSource && !SwitchSounds.empty())
    SwitchSoundSource->PlayOneShot(Utils::PickRandom(SwitchSounds));
}

void SingleFloodlightBehaviour::UpdateActivation() {
  if (SwitchSoundSource) {
    if (Activated) {
      SwitchSoundSource->Play();
      if (!OnSwitchSound.empty()) SwitchSoundSource->PlayOneShot(Utils::PickRandom(OnSwitchSound));
    } else {
      SwitchSoundSource->Stop();
    }
  }
  if (ToToggle) ToToggle->SetActive(Activated);
}

// Clears Activated as well, so that the lamp is still off when it is enabled again. The highlights
// are darkened here because OnFrame does not run for a disabled component.
void SingleFloodlightBehaviour::OnDisable() {
  Activated = false;
  if (SwitchSoundSource) SwitchSoundSource->Stop();
  if (ToToggle) ToToggle->SetActive(false);
  for (Highlight& highlight : Highlights)
    if (highlight.SpriteRenderer) highlight.SpriteRenderer->values.SetFloat(kGlowIntensity, 0);
}

void SingleFloodlightBehaviour::OnFrame() {
  const float charge = (PhysicalBehaviour ? PhysicalBehaviour->Charge() : 0) / kWhiteCharge;
  // At a charge of 10 the share is 0.5: the lamp glows at 0.5 * 0.01 + 0.09 = 0.095, and a
  // highlight of intensity 1 at 1.5, its colour halfway to white.
  rendererGlow = Activated ? charge * kLampGlowPerCharge + kLampGlow : 0;
  for (Highlight& highlight : Highlights) {
    if (!highlight.SpriteRenderer) continue;
    highlight.SpriteRenderer->values.SetFloat(kGlowIntensity, Activated ? charge + highlight.Intensity : 0);
    highlight.SpriteRenderer->color = Lerp(highlight.Colour, colors::kWhite, charge);
  }
}

void SingleFloodlightBehaviour::OnBeforeDraw() {
  if (Renderer) Renderer->values.SetFloat(kGlowIntensity, rendererGlow);
}

}  // namespace game
