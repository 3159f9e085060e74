#pragma once

#include <memory>
#include <string>

#include "engine/scene/event.h"
#include "engine/ui/line_editor.h"
#include "engine/ui/selectable.h"

namespace engine {

class Text;

/// One line of text that the player can edit. `Select` gives it the keyboard, with all its text selected.
/// Enter gives the keyboard back, and so does Escape, after undoing the edit.
class InputField : public Selectable {
 public:
  /// Shows the text. Its parent should clip it.
  Ref<Text> label;
  /// Shown while the text is empty. Optional.
  Ref<Text> placeholder;
  /// These two limit what the player enters, not what code sets. A limit of 0 means none.
  InputContentType contentType = InputContentType::Standard;
  int characterLimit = 0;
  Color selectionColor{0.38f, 0.62f, 1, 0.45f};

  Event<std::string> onValueChanged;
  /// Enter was pressed.
  Event<std::string> onSubmit;
  Event<> onSelect;
  /// It has lost the focus, in whatever way: first the one, then the other.
  Event<std::string> onEndEdit;
  Event<> onDeselect;

  const std::string& GetText() const { return text; }
  /// Raises `onValueChanged` if the text is different.
  void SetText(std::string_view value);
  void SetTextWithoutNotify(std::string_view value);

  bool DragsAtOnce() const override { return true; }
  void OnEnable() override;
  void OnFrame() override;
  void PointerDrag(const PointerEvent& event);

 protected:
  void OnPointerDown(const PointerEvent& event) override;
  void OnSelect() override;
  void OnDeselect() override;

 private:
  void Press(const Keystroke& stroke);
  void ShowText();
  void ShowCursor();

  std::string text;

  // While it has the focus.
  std::unique_ptr<LineEditor> editor;
  std::string textBeforeEdit;
  int focusFrame = 0;
  int dragAnchor = 0;
  float blinkStart = 0;
};

}  // namespace engine
