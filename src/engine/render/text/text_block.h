#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/bounds.h"
#include "engine/render/text/rich_text.h"

namespace engine {

namespace font {
struct Glyph;
}

/// A character in its place, measured from the top left corner of the box, with y downwards.
struct PlacedCharacter {
  const RichCharacter* source = nullptr;
  /// Null for white space and control characters.
  const font::Glyph* glyph = nullptr;
  /// The left end of its stretch of the baseline, and that stretch's length.
  Vec2 pen;
  float advance = 0;
  /// The font size, after any shrinking to fit.
  float size = 0;

  Bounds Cell() const;
};

/// A text set in a box. It is parsed, measured and laid out on demand, each only after a change that
/// calls for it. Needs no graphics context.
class TextBlock {
 public:
  TextBlock() = default;
  // The placed characters point into the block's own storage.
  TextBlock(TextBlock&&) = default;
  TextBlock& operator=(TextBlock&&) = default;

  const std::string& Text() const { return text; }
  const TextStyle& Style() const { return style; }
  /// These return whether anything changed.
  bool SetText(std::string_view value);
  bool SetStyle(const TextStyle& value);
  void SetBox(Vec2 size);

  /// The text as the player reads it, without its tags.
  std::string PlainText();
  /// The width of the longest line when nothing wraps or shrinks.
  float PreferredWidth();
  /// The height of the whole text in a box of the given width, at its full font size.
  float PreferredHeight(float width);

  /// In reading order. Without an ellipsis there is one for each character of the plain text.
  std::span<const PlacedCharacter> Characters();
  /// The box around the placed characters, which may reach beyond the text's own.
  Bounds Extent();
  /// The name of the link at a point of the box.
  std::optional<std::string_view> LinkAt(Vec2 point);
  /// Differs after every new layout.
  uint32_t Revision();

 private:
  struct Shaped {
    const font::Glyph* glyph;
    float advance;
  };
  struct Line {
    size_t begin, end;
    /// Without trailing white space.
    float width;
    /// Of its largest character.
    float size;
    bool splitsWord;
  };

  void Shape();
  /// The lines of the text at its full size. They are valid until the next call, on any block.
  std::span<const Line> BreakLines(float width) const;
  Line NextLine(size_t begin, float width) const;
  float Height(std::span<const Line> lines) const;
  float BaselineDistance(const Line& above, const Line& below) const;
  bool Fits(Vec2 room) const;
  float FittingScale() const;
  void LayOut();
  void PlaceLine(Line line, float baseline, float room, float scale, bool continues);

  std::string text;
  TextStyle style;
  Vec2 box{0, 0};

  bool shaped = false;
  RichText rich;
  std::vector<Shaped> shapes;
  float preferredWidth = 0;
  /// The last answer of `PreferredHeight`: the width asked about, and the height.
  std::optional<Vec2> measured;

  bool laidOut = false;
  std::vector<PlacedCharacter> placed;
  Bounds extent;
  uint32_t revision = 0;
};

}  // namespace engine
