/*
 * Runs a text screen that can be switched and edited. `Value` holds the text and `Activated` the
 * switch, and the two update methods carry them over to the glow, the text and the hum, so whoever
 * changes a field must call the matching one. The dialog hands its text to SetText, which also
 * raises the events tied to certain texts.
 */
#include "machines/displays/display.h"

#include "core/messages.h"
#include "core/utils/dialogs.h"
#include "core/utils/playing.h"
#include "core/utils/random.h"
#include "engine/audio/audio_source.h"
#include "engine/reflect/describe.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text/world_text.h"
#include "interaction/context_menu/context_menu_options.h"
#include "world/view/light_sprite.h"

namespace game {

STRUCT(DisplayBehaviour::TotallyNotAnEasterEgg) { type.Authored(FIELDS(Match, Event)); }

COMPONENT(DisplayBehaviour) {
  type.Saved(FIELDS(Value, Activated));
  type.Authored(FIELDS(PhysicalBehaviour, Light, TextMesh, Hum, DontMindMe, randomStartStrings));
  type.Operations(METHODS(UpdateActivation, UpdateDisplay));
  type.Receives<msg::Use>(&DisplayBehaviour::Use);
}

// A stored text is written over this before the first frame, so only new displays keep it.
void DisplayBehaviour::OnCreate() {
  // The draw must exceed 0.9, so about one new display in ten gets a random text.
  if (Random::Value() > 1 - kRandomStartChance) Value = Utils::PickRandom(randomStartStrings);
}

void DisplayBehaviour::OnFirstFrame() {
  AddContextMenuButton(
      this, {"changeDisplayText", "Edit text", "Change what the display displays on its display", [this] {
               Utils::OpenTextInputDialog(Value, this, &DisplayBehaviour::SetText, "Huh?",
                                          "Enter your text here");
             }});
  // UpdateActivation writes the text only for a display that is on, so this call fills one that
  // starts switched off.
  UpdateDisplay();
  UpdateActivation();
}

void DisplayBehaviour::OnDisable() {
  // The switch itself is cleared, so a display that is enabled again stays dark until it is used.
  Activated = false;
  UpdateActivation();
}

void DisplayBehaviour::Use(const ActivationPropagation&) {
  if (!enabled) return;
  Activated = !Activated;
  UpdateActivation();
}

void ShowScreen(SpriteRenderer& screen, bool shown) {
  screen.enabled = shown;
  for (const Ref<LightSprite>& light : screen.object->GetComponentsInChildren<LightSprite>()) {
    if (const Ref<SpriteRenderer> pool = light->object->GetComponent<SpriteRenderer>()) pool->enabled = shown;
  }
}

void DisplayBehaviour::UpdateActivation() {
  if (Light) ShowScreen(*Light, Activated);
  if (TextMesh) TextMesh->enabled = Activated;
  if (Hum) SetPlaying(*Hum, Activated);
  if (Activated) UpdateDisplay();
}

void DisplayBehaviour::UpdateDisplay() {
  if (TextMesh) TextMesh->SetText(Value);
}

void DisplayBehaviour::SetText(const std::string& text) {
  // Stored before the events are raised, so that their listeners find the new text, and drawn
  // after them, so that a change they make to `Value` is shown as well.
  Value = text;
  for (const TotallyNotAnEasterEgg& record : DontMindMe)
    if (record.Match == text) record.Event();
  UpdateDisplay();
}

}  // namespace game
