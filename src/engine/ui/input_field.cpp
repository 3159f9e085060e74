/*
 * Runs the editing of one line of text around a LineEditor that exists only while the field has
 * the focus. Keystrokes go to the editor, and its text comes back through SetText, which tells the
 * listeners and refreshes the label. The presence of the editor is the test for focus throughout,
 * and the frame tick is switched on and off along with it.
 */
#include "engine/ui/input_field.h"

#include "engine/input/input.h"
#include "engine/platform/window.h"
#include "engine/render/text/text_members.h"
#include "engine/scene/time.h"
#include "engine/ui/event_system.h"
#include "engine/ui/text.h"

namespace engine {
namespace {

constexpr float kBlinkPeriod = 1.06f;  // real seconds
/// A press that wanders less than this many pixels is still a click.
constexpr float kDragDistance = 4;

}  // namespace

ENUM(InputContentType, Standard, Integer, Decimal);

COMPONENT(InputField) {
  type.Authored(FIELDS(label, placeholder, contentType, characterLimit, selectionColor));
  type.Authored({detail::DeclareTextMember<InputField, &InputField::SetTextWithoutNotify>()});
  type.Authored(FIELDS(onValueChanged, onSubmit, onSelect, onEndEdit, onDeselect));
  type.Receives<msg::PointerDrag>(&InputField::PointerDrag);
}

void InputField::SetText(std::string_view value) {
  if (value == text) return;
  SetTextWithoutNotify(value);
  // A copy, since a listener may set the text again.
  onValueChanged(std::string(text));
}

void InputField::SetTextWithoutNotify(std::string_view value) {
  text = value;
  // Text that came from the editor matches already and is not written back; only a change from
  // outside replaces what is being edited.
  if (editor && editor->Text() != text) editor->SetText(text);
  // A disabled field leaves its label alone, and OnEnable catches up.
  if (IsActiveAndEnabled()) ShowText();
}

void InputField::OnEnable() {
  Selectable::OnEnable();
  SetTicking(Phase::Frame, false);
  ShowText();
}

void InputField::OnSelect() {
  editor = std::make_unique<LineEditor>(text);
  textBeforeEdit = text;
  // OnPointerDown and OnFrame compare this with the current frame to tell the input that brought
  // the focus from later input.
  focusFrame = Time::FrameCount();
  blinkStart = Time::RealNow();
  SetTicking(Phase::Frame, true);
  window::StartTextInput(Rect().ScreenBounds());
  // Raised last, so that a listener finds the editor and the saved text in place.
  onSelect();
}

void InputField::OnDeselect() {
  // Dropped before the events below, so a listener that sets the text changes only the field and
  // its label.
  editor.reset();
  if (label) label->cursor.reset();
  SetTicking(Phase::Frame, false);
  window::StopTextInput();
  onEndEdit(std::string(text));
  onDeselect();
}

void InputField::OnPointerDown(const PointerEvent& event) {
  if (!editor) return;
  dragAnchor = label->CaretAt(event.position);
  blinkStart = Time::RealNow();
  // The press that brings the focus leaves everything selected, ready to be typed over.
  if (focusFrame == Time::FrameCount()) return;
  if (event.clickCount >= 2) return editor->SelectWordAt(dragAnchor);
  if (input::Held(Key::LeftShift) || input::Held(Key::RightShift)) {
    editor->Select(editor->Anchor(), dragAnchor);
  } else {
    editor->Select(dragAnchor, dragAnchor);
  }
  // After a press with Shift this is the old end of the selection, so a drag goes on extending
  // from there. After a plain press it is the pressed place.
  dragAnchor = editor->Anchor();
}

void InputField::PointerDrag(const PointerEvent& event) {
  // Without the threshold, a slight wobble would replace the selection that a focusing press or a
  // double click has just made.
  if (editor && Distance(event.position, event.pressPosition) >= kDragDistance) {
    editor->Select(dragAnchor, label->CaretAt(event.position));
  }
}

void InputField::OnFrame() {
  // The key that opened the field is not meant for it.
  if (focusFrame != Time::FrameCount()) {
    for (const Keystroke& stroke : input::Keystrokes()) {
      // Tested for each stroke, since an earlier one in the same frame may have given the focus
      // away.
      if (editor) Press(stroke);
    }
  }
  if (editor) ShowCursor();
}

void InputField::Press(const Keystroke& stroke) {
  blinkStart = Time::RealNow();
  if (stroke.key == Key::Enter || stroke.key == Key::NumpadEnter) {
    // The focus goes before the event, so that a listener can select another field without losing
    // it again here.
    ui::Select(nullptr);
    onSubmit(std::string(text));
  } else if (stroke.key == Key::Escape) {
    // Undone while the field still has the focus, so that onEndEdit reports the restored text.
    SetText(textBeforeEdit);
    ui::Select(nullptr);
  } else {
    editor->Press(stroke, {contentType, characterLimit});
    // Raises onValueChanged only if the stroke changed the text, so moving the caret stays silent.
    SetText(editor->Text());
  }
}

void InputField::ShowText() {
  if (placeholder) placeholder->enabled = text.empty();
  if (!label) return;
  // The caret counts on finding every character of the text, all in one line.
  TextStyle style = label->Style();
  style.richText = style.wrap = false;
  style.overflow = TextOverflow::Spill;
  label->SetStyle(style);
  label->SetText(text);
}

void InputField::ShowCursor() {
  const float width = label->Rect().Width();
  const float caret = label->CaretOffset(editor->Caret());
  const float start = label->CaretOffset(0);
  const float end = label->CaretOffset(std::numeric_limits<int>::max());
  float scroll = label->cursor ? label->cursor->scroll : 0;
  // Starts from the last scroll and moves just far enough to show the caret, then stops at the
  // ends of the text. With a width of 100, a caret at 130 and an end at 150, a scroll of 0 becomes
  // 30; the limit is 50.
  scroll = Clamp(Clamp(scroll, caret - width, caret), Min(start, 0), Max(end - width, 0));
  // Lit for the first half of each period; input resets blinkStart, so the caret shows at once
  // while typing.
  const bool lit = Repeat(Time::RealNow() - blinkStart, kBlinkPeriod) < kBlinkPeriod / 2;
  label->cursor = {editor->Anchor(), editor->Caret(), lit, selectionColor, scroll};
}

}  // namespace engine
