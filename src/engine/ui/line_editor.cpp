/*
 * Edits a line of UTF-32 text by driving stb_textedit, which keeps the caret, the selection and
 * the undo records, while the text sits beside them in State. Press sorts a keystroke into
 * character, movement, deletion or shortcut. Typed and pasted characters both go through Insert,
 * which filters them before the library sees them. Text enters and leaves as UTF-8 and is
 * converted at the edges. The library's positions are indexes into the string, so whatever
 * replaces the text has to set them anew.
 */
#include "engine/ui/line_editor.h"

#include <algorithm>
#include <cstring>

#include "engine/input/input.h"
#include "engine/platform/window.h"
#include "engine/render/text/utf8.h"

// Has to come before the first include, which declares the state type; the second include, after
// the macros below, brings in the functions.
#define STB_TEXTEDIT_CHARTYPE char32_t
#include <stb_textedit.h>

namespace engine {
namespace {

/// Even a field without a limit of its own should survive the pasting of a book.
constexpr size_t kLongestLine = 16384;

enum Command : int {
  kNothing,
  kLeft,
  kRight,
  kUp,
  kDown,
  kPageUp,
  kPageDown,
  kWordLeft,
  kWordRight,
  kLineStart,
  kLineEnd,
  kTextStart,
  kTextEnd,
  kDelete,
  kBackspace,
  kUndo,
  kRedo,
  // Lies above the other values, so it can be or-ed onto any of them without changing which
  // command it is.
  kShift = 1 << 8,
};

Command MovementOf(const Keystroke& stroke) {
  switch (stroke.key) {
    case Key::Left: return stroke.control ? kWordLeft : kLeft;
    case Key::Right: return stroke.control ? kWordRight : kRight;
    case Key::Home:
    case Key::Up: return kTextStart;
    case Key::End:
    case Key::Down: return kTextEnd;
    default: return kNothing;
  }
}

bool IsAcceptable(InputContentType type, std::u32string_view before, char32_t character,
                  std::u32string_view after) {
  if (character < ' ' || (character >= 0x7F && character < 0xA0)) return false;
  if (type == InputContentType::Standard) return true;
  // Nothing may go in front of a minus sign, and a minus sign itself only at the very start.
  if (after.starts_with('-')) return false;
  if (character == '-') return before.empty();
  if (character == '.') {
    return type == InputContentType::Decimal && before.find('.') == before.npos &&
           after.find('.') == after.npos;
  }
  return character >= '0' && character <= '9';
}

// The field finds the character under the pointer itself, so the library is told no real widths.
#define STB_TEXTEDIT_STRING std::u32string
#define STB_TEXTEDIT_STRINGLEN(text) static_cast<int>((text)->size())
// Everything from `first` on counts as one row, so the library never wraps.
#define STB_TEXTEDIT_LAYOUTROW(row, text, first) \
  (*(row) = {.num_chars = STB_TEXTEDIT_STRINGLEN(text) - (first)})
#define STB_TEXTEDIT_GETWIDTH(text, first, i) 1.0f
// No key stands for text here: characters arrive through stb_textedit_paste instead.
#define STB_TEXTEDIT_KEYTOTEXT(key) (-1)
#define STB_TEXTEDIT_GETCHAR(text, i) (*(text))[i]
#define STB_TEXTEDIT_NEWLINE U'\n'
#define STB_TEXTEDIT_IS_SPACE(character) utf8::IsWhiteSpace(character)
#define STB_TEXTEDIT_DELETECHARS(text, at, count) (text)->erase(at, count)
#define STB_TEXTEDIT_INSERTCHARS(text, at, characters, count) ((text)->insert(at, characters, count), true)
#define STB_TEXTEDIT_K_SHIFT kShift
#define STB_TEXTEDIT_K_LEFT kLeft
#define STB_TEXTEDIT_K_RIGHT kRight
#define STB_TEXTEDIT_K_UP kUp
#define STB_TEXTEDIT_K_DOWN kDown
#define STB_TEXTEDIT_K_PGUP kPageUp
#define STB_TEXTEDIT_K_PGDOWN kPageDown
#define STB_TEXTEDIT_K_WORDLEFT kWordLeft
#define STB_TEXTEDIT_K_WORDRIGHT kWordRight
#define STB_TEXTEDIT_K_LINESTART kLineStart
#define STB_TEXTEDIT_K_LINEEND kLineEnd
#define STB_TEXTEDIT_K_TEXTSTART kTextStart
#define STB_TEXTEDIT_K_TEXTEND kTextEnd
#define STB_TEXTEDIT_K_DELETE kDelete
#define STB_TEXTEDIT_K_BACKSPACE kBackspace
#define STB_TEXTEDIT_K_UNDO kUndo
#define STB_TEXTEDIT_K_REDO kRedo
#define STB_TEXTEDIT_memmove std::memmove
#define STB_TEXTEDIT_IMPLEMENTATION
#include <stb_textedit.h>

}  // namespace

struct LineEditor::State {
  void Run(int command) { stb_textedit_key(&text, &edit, command); }

  std::u32string text;
  STB_TexteditState edit{};
};

LineEditor::LineEditor(std::string_view text) : state(std::make_unique<State>()) {
  SetText(text);
  Select(0, Caret());
}

// Defined here because unique_ptr needs the complete State to delete it.
LineEditor::~LineEditor() = default;

std::string LineEditor::Text() const { return utf8::Encode(state->text); }

void LineEditor::SetText(std::string_view text) {
  // Taken before the text and the state are replaced. With the caret at 3 of 5 characters it is 2,
  // so in a new text of 8 the caret lands at 6. If the new text is shorter than that distance,
  // Select clamps the caret to 0.
  const int fromEnd = static_cast<int>(state->text.size()) - Caret();
  state->text = utf8::Decode(text);
  stb_textedit_initialize_state(&state->edit, true);
  const int caret = static_cast<int>(state->text.size()) - fromEnd;
  Select(caret, caret);
}

int LineEditor::Caret() const { return state->edit.cursor; }

int LineEditor::Anchor() const {
  const STB_TexteditState& edit = state->edit;
  return edit.select_start == edit.select_end ? edit.cursor : edit.select_start;
}

void LineEditor::Select(int anchor, int caret) {
  const int length = static_cast<int>(state->text.size());
  state->edit.select_start = std::clamp(anchor, 0, length);
  state->edit.select_end = state->edit.cursor = std::clamp(caret, 0, length);
}

// In "one two", position 5 selects 4 to 7. Position 3, the space, selects 0 to 3, the word on its
// left; between two spaces the selection is empty.
void LineEditor::SelectWordAt(int position) {
  const std::u32string& text = state->text;
  const int length = static_cast<int>(text.size());
  int begin = std::clamp(position, 0, length);
  int end = begin;
  while (begin > 0 && !utf8::IsWhiteSpace(text[begin - 1])) --begin;
  while (end < length && !utf8::IsWhiteSpace(text[end])) ++end;
  Select(begin, end);
}

void LineEditor::Press(const Keystroke& stroke, const InputRules& rules) {
  if (stroke.character) {
    Insert({&stroke.character, 1}, rules);
  } else if (const Command movement = MovementOf(stroke); movement != kNothing) {
    state->Run(stroke.shift ? movement | kShift : movement);
  } else if (stroke.key == Key::Backspace || stroke.key == Key::Delete) {
    const bool backwards = stroke.key == Key::Backspace;
    // Without a selection, Control first selects up to the word boundary, and the deletion below
    // then removes that.
    if (stroke.control && Anchor() == Caret()) state->Run((backwards ? kWordLeft : kWordRight) | kShift);
    state->Run(backwards ? kBackspace : kDelete);
  } else if (stroke.control) {
    PressShortcut(stroke, rules);
  }
}

void LineEditor::PressShortcut(const Keystroke& stroke, const InputRules& rules) {
  switch (stroke.key) {
    case Key::A: Select(0, static_cast<int>(state->text.size())); break;
    case Key::C:
    case Key::X:
      if (Anchor() == Caret()) break;
      window::SetClipboardText(
          utf8::Encode(state->text.substr(std::min(Anchor(), Caret()), std::abs(Caret() - Anchor()))));
      // The library's cut only deletes the selection, so the copy has to be made first.
      if (stroke.key == Key::X) stb_textedit_cut(&state->text, &state->edit);
      break;
    case Key::V: Insert(utf8::Decode(window::ClipboardText()), rules); break;
    case Key::Y:
    case Key::Z:
      state->Run(stroke.key == Key::Y || stroke.shift ? kRedo : kUndo);
      // The library leaves the selection where it was.
      Select(Caret(), Caret());
      break;
    default: break;
  }
}

void LineEditor::Insert(std::u32string_view typed, const InputRules& rules) {
  const size_t limit = rules.characterLimit > 0 ? rules.characterLimit : kLongestLine;
  const size_t start = std::min(Anchor(), Caret());
  std::u32string before = state->text.substr(0, start);
  const std::u32string after = state->text.substr(std::max(Anchor(), Caret()));
  // Each accepted character joins `before`, and later ones are judged against it: pasting 1.2.3
  // into an empty decimal field gives 1.23. The selected text is in neither part, so it does not
  // count towards the limit.
  for (char32_t character : typed) {
    if (before.size() + after.size() >= limit) break;
    // Many keyboards have a comma on the number pad.
    if (character == ',' && rules.contentType == InputContentType::Decimal) character = '.';
    if (IsAcceptable(rules.contentType, before, character, after)) before += character;
  }
  // If nothing was accepted the selection stays, as pasting would delete it.
  if (before.size() == start) return;
  stb_textedit_paste(&state->text, &state->edit, before.data() + start,
                     static_cast<int>(before.size() - start));
}

}  // namespace engine
