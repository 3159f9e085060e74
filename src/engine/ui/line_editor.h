#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace engine {

struct Keystroke;

/// What the player may type or paste into a text field.
enum class InputContentType { Standard, Integer, Decimal };

struct InputRules {
  InputContentType contentType = InputContentType::Standard;
  int characterLimit = 0;  // 0 for none
};

/// One line of text being edited: the caret, the selection, the editing keys, the clipboard and undo.
/// Positions count characters.
class LineEditor {
 public:
  /// Starts with all of `text` selected.
  explicit LineEditor(std::string_view text);
  ~LineEditor();

  std::string Text() const;
  /// Keeps the caret at its distance from the end, and forgets what could be undone.
  void SetText(std::string_view text);

  int Caret() const;
  /// The other end of the selection; the caret itself when nothing is selected.
  int Anchor() const;
  void Select(int anchor, int caret);
  void SelectWordAt(int position);

  void Press(const Keystroke& stroke, const InputRules& rules);

 private:
  struct State;

  /// Replaces the selection by as much of `typed` as the field accepts.
  void Insert(std::u32string_view typed, const InputRules& rules);
  void PressShortcut(const Keystroke& stroke, const InputRules& rules);

  std::unique_ptr<State> state;
};

}  // namespace engine
