/*
 * Connects texts to the rest of the interface: a click on a link is looked up by name among the
 * targets, placeholders give way to the display text of the bound keys, and a text's colour
 * follows whether a control can be used.
 */
#include "interaction/widgets/text_widgets.h"

#include <algorithm>

#include "engine/platform/process.h"
#include "engine/reflect/describe.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "interaction/catalog/catalog_text.h"
#include "interaction/input/input_system.h"

namespace game {

STRUCT(TextHyperlink::LinkTarget) { type.Authored(FIELDS(Name, Target, Event)); }

COMPONENT(TextHyperlink) {
  type.Authored(FIELDS(Targets));
  type.Receives<msg::PointerClick>(&TextHyperlink::Click);
}

void TextHyperlink::Click(const PointerEvent& event) {
  const auto name = object->GetComponent<Text>()->LinkAt(event.position);
  if (!name) return;
  const auto link = std::ranges::find(Targets, *name, &LinkTarget::Name);
  // A link in the text that has no target of its name does nothing; of two with the same name the
  // first counts.
  if (link == Targets.end()) return;
  link->Event();
  if (!link->Target.empty()) OpenLink(link->Target);
}

STRUCT(TextControlReplacer::ControlSubstituteInstruction) {
  type.Authored(FIELDS(ToReplace, ControlCodeName));
  type.AsArray();
}

COMPONENT(TextControlReplacer) { type.Authored(FIELDS(Text, ToReplace)); }

void TextControlReplacer::OnFirstFrame() {
  Replace();
  // A change of language brings the placeholders back.
  OnLanguageChanged(this, [this] { Replace(); });
}

void TextControlReplacer::Replace() {
  // Works on the text as it stands. Placeholders already replaced are gone from it, so another
  // call finds only those that have been written anew.
  std::string text = Text->GetText();
  for (const auto& [placeholder, action] : ToReplace) {
    // An empty string is found at every position, so the loop below would insert keys without end.
    if (placeholder.empty()) continue;
    const std::string key = InputSystem::GetDisplayText(action);
    // Continues behind the inserted key, so a key that contains its own placeholder is not
    // replaced again: with "F" replaced by "F1", the search goes on two characters further.
    for (size_t at = 0; (at = text.find(placeholder, at)) != text.npos; at += key.size())
      text.replace(at, placeholder.size(), key);
  }
  Text->SetText(text);
}

COMPONENT(TextMeshInteractableSync) { type.Authored(FIELDS(TextMesh, Other, NormalColour, DisabledColour)); }

void TextMeshInteractableSync::OnFrame() {
  TextMesh->color = Other->Interactable() ? NormalColour : DisabledColour;
}

}  // namespace game
