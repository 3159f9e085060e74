#pragma once

#include <optional>

#include "engine/render/text/glyph_mesh.h"
#include "engine/render/text/text_properties.h"
#include "engine/ui/graphic.h"

namespace engine {

/// What a text field draws on its label while it is being edited. Positions count characters.
struct TextCursor {
  int anchor = 0;
  int caret = 0;
  bool caretLit = true;
  Color selectionColor;
  /// How far the line is moved to the left, to keep the caret in view.
  float scroll = 0;
};

/// Rich text in its rectangle. Templates set "text" and the fields of `TextStyle`; code uses `SetText`,
/// `SetFontSize` and `Restyle`.
class Text : public Graphic, public TextProperties {
 public:
  /// Only for a single line of plain text.
  std::optional<TextCursor> cursor;

  /// The width at which nothing wraps.
  float PreferredWidth() const { return block.PreferredWidth(); }
  /// The height that it needs at the given width, or at its present one.
  float PreferredHeight(float width) const { return block.PreferredHeight(width); }
  float PreferredHeight() const { return PreferredHeight(Rect().Width()); }

  /// The name of the `<link=name>` at a point of the screen. Good until the text changes.
  std::optional<std::string_view> LinkAt(Vec2 screen) const;
  /// For a single line: the gap between characters that is nearest to a point of the screen.
  int CaretAt(Vec2 screen) const;
  /// For a single line: how far the gap before a character is from the left edge, before scrolling.
  float CaretOffset(int position) const;

  void Paint(Painter& painter) override;
  Extent Measure(Axis axis) override;
  std::string PlainText() override { return block.PlainText(); }

 private:
  void OnTextChanged() override { MarkLayoutDirty(); }
  /// The text, set in the rectangle as it is now.
  TextBlock& Block() const;
  /// The top left corner of the text's box, in the object's space.
  Vec2 BoxOrigin() const;
  Vec2 ScreenToBox(Vec2 screen) const;
  void PaintCursor(Painter& painter) const;

  GlyphMesh mesh;
  float lastPixelsPerUnit = 0;
};

}  // namespace engine
