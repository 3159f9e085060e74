/*
 * Both labels look up their key and write the result to the `Text` on their own object, which must
 * be there because neither tests for it. One can repeat this through `SetText`; the other does it
 * once and may also set the font size.
 */
#include "frontend/localization/localized_labels.h"

#include "engine/platform/log.h"
#include "engine/reflect/describe.h"
#include "engine/render/text/utf8.h"
#include "engine/ui/text.h"

namespace game {

COMPONENT(TextMeshLocalizedUI) {
  type.Authored(FIELDS(LocalizedString));
  type.Operations(METHODS(SetText));
}

void TextMeshLocalizedUI::SetText() { Show(LocalizedString.value()); }

void TextMeshLocalizedUI::Show(std::string_view text) { object->GetComponent<Text>()->SetText(text); }

COMPONENT(TextLocalizedUI) { type.Authored(FIELDS(LocalizedString, useUpper, _fontSize)); }

void TextLocalizedUI::OnFirstFrame() {
  const Ref<Text> label = object->GetComponent<Text>();
  // The label's size is rounded to a whole number, so 23.6 becomes 24 and is applied below.
  if (_fontSize == 0) _fontSize = RoundToInt(label->FontSize());
  const std::string& text = LocalizedString.value();
  label->SetText(useUpper ? utf8::ToUpper(text) : text);
  if (text.empty()) {
    LogError("Object <color=yellow>{}</color> with text: <color=green>{}</color>", object->Name(),
             LocalizedString.key);
  } else {
    label->SetFontSize(_fontSize);
  }
}

}  // namespace game
