// The skin material of a person's limbs, and its colours.

#include "bodies/limb/limb_behaviour.h"
#include "bodies/person/person_behaviour.h"
#include "core/physical/physical_behaviour.h"
#include "engine/render/sprite_renderer.h"
#include "frontend/settings/preferences.h"

namespace game {

// Goreless mode wins over the legacy setting. The choice is made once, in OnCreate, so a later
// change of preference does not reach people who already exist.
void PersonBehaviour::ChooseMaterial() {
  const Preferences& preferences = UserPreferenceManager::Current();
  if (preferences.GorelessMode)
    chosenMaterial = GorelessMaterial;
  else
    chosenMaterial = preferences.GoreMode == GoreShaderMode::Legacy ? LegacyMaterial : DefaultMaterial;
}

void PersonBehaviour::SetBruiseColor(uint8_t r, uint8_t g, uint8_t b) {
  SetSkinColour("_BruiseColor", r, g, b);
}

void PersonBehaviour::SetSecondBruiseColor(uint8_t r, uint8_t g, uint8_t b) {
  SetSkinColour("_SecondBruiseColor", r, g, b);
}

void PersonBehaviour::SetThirdBruiseColor(uint8_t r, uint8_t g, uint8_t b) {
  SetSkinColour("_ThirdBruiseColor", r, g, b);
}

// The property names belong to the skin's shader and differ from the method names: blood is the
// plain colour, and rot below goes by the zombie one.
void PersonBehaviour::SetBloodColour(uint8_t r, uint8_t g, uint8_t b) { SetSkinColour("_Color", r, g, b); }

void PersonBehaviour::SetRottenColour(uint8_t r, uint8_t g, uint8_t b) { SetSkinColour("_Zombie", r, g, b); }

// Bytes become fractions, so 51 turns into 0.2. It reaches the limbs listed at the time of the
// call, so calling it before AdoptLimbs colours nothing.
void PersonBehaviour::SetSkinColour(std::string_view property, uint8_t r, uint8_t g, uint8_t b) {
  const Symbol name(property);
  const Color colour{r / 255.f, g / 255.f, b / 255.f};
  for (Ref<LimbBehaviour> limb : Limbs)
    limb->PhysicalBehaviour->spriteRenderer->values.SetColor(name, colour);
}

}  // namespace game
