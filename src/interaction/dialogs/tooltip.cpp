/*
 * Shows a text box for the element under the pointer. An element's enter handler translates and
 * punctuates its text, records itself in the display as the one being shown, and fills the box;
 * its exit handler hides the box only while that record still names it. Elements without a display
 * of their own share Main, which a box that follows the pointer sets when it is created.
 */
#include "interaction/dialogs/tooltip.h"

#include <algorithm>

#include "engine/input/input.h"
#include "engine/reflect/describe.h"
#include "engine/render/text/utf8.h"
#include "engine/ui/pointer.h"
#include "engine/ui/text.h"
#include "frontend/localization/localization.h"
#include "interaction/dialogs/popup_placement.h"

namespace game {
namespace {

/// From the pointer to the box, in canvas units: clear of the cursor.
constexpr Vec2 kPointerGap{22, 30};

constexpr std::string_view kClosingMarks[] = {".", "!",  "¡", "?",  "~",  ";",  ":", ")",
                                              "]", "\"", "'", "。", "！", "？", "）"};

}  // namespace

COMPONENT(TooltipDisplayBehaviour) {
  type.Authored(FIELDS(TooltipText, FollowsPointer));
  type.Operations(METHODS(Hide));
}

void TooltipDisplayBehaviour::OnCreate() {
  if (FollowsPointer) Main = this;
  Hide();
}

void TooltipDisplayBehaviour::OnBeforeDraw() {
  // Placing it just before drawing measures the box with the text set during this frame.
  if (FollowsPointer) PlaceBeside(*object, input::PointerPosition(), kPointerGap);
}

void TooltipDisplayBehaviour::DisplayText(std::string_view text) {
  TooltipText->SetText(text);
  object->SetActive(true);
}

void TooltipDisplayBehaviour::Hide() { object->SetActive(false); }

COMPONENT(HasTooltipBehaviour) {
  type.Authored(FIELDS(tooltipDisplayBehaviour, Text));
  type.Receives<msg::PointerEnter>(&HasTooltipBehaviour::OnPointerEnter);
  type.Receives<msg::PointerExit>(&HasTooltipBehaviour::OnPointerExit);
}

Ref<TooltipDisplayBehaviour> HasTooltipBehaviour::Display() const {
  return tooltipDisplayBehaviour ? tooltipDisplayBehaviour : TooltipDisplayBehaviour::Main;
}

void HasTooltipBehaviour::OnPointerEnter() {
  const Ref<TooltipDisplayBehaviour> display = Display();
  if (!display || !enabled || utf8::IsBlank(Text)) return;
  // The latest element to enter owns the box. If B is entered before A is left, A's exit finds B
  // here and leaves B's text up.
  display->shownFor = this;
  display->DisplayText(Punctuate(Translated(Text)));
}

void HasTooltipBehaviour::OnPointerExit() {
  const Ref<TooltipDisplayBehaviour> display = Display();
  if (display && display->shownFor == this) display->Hide();
}

std::string HasTooltipBehaviour::Punctuate(std::string_view text) {
  std::string sentence(utf8::Trim(text));
  // The marks are compared as strings because some take several bytes. "Delete " becomes "Delete."
  // while "Sure?" stays. An empty text would become a lone full stop, which the blank check in
  // OnPointerEnter prevents.
  if (std::ranges::none_of(kClosingMarks, [&](std::string_view mark) { return sentence.ends_with(mark); }))
    sentence += '.';
  return sentence;
}

COMPONENT(HasArrowPointerBehaviour) {
  type.Authored(FIELDS(ArrowPointer));
  type.Receives<msg::PointerEnter>(&HasArrowPointerBehaviour::OnPointerEnter);
  type.Receives<msg::PointerExit>(&HasArrowPointerBehaviour::OnPointerExit);
}

}  // namespace game
