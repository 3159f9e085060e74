#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/math/color.h"
#include "engine/render/text/text_style.h"

namespace engine {

/// What the tags say about a character's colour. The text's own colour is applied only when it is
/// drawn, so that fading or tinting a text does not lay it out again.
struct TextTint {
  Color color{1, 1, 1, 1};
  /// Whether `color` replaces the text's own red, green and blue. Alphas always multiply.
  bool replaces = false;

  Color Over(const Color& own) const {
    const Color& hue = replaces ? color : own;
    return {hue.r, hue.g, hue.b, color.a * own.a};
  }
};

struct RichCharacter {
  char32_t code = 0;
  float size = 0;
  /// When above 0, the character is centred in a cell this wide.
  float cellWidth = 0;
  TextTint tint;
  FontWeight weight = FontWeight::Regular;
  TextAlign align = TextAlign::Left;
  bool italic = false;
  bool underline = false;
  bool strike = false;
  /// An index into `RichText::links`, or -1.
  int link = -1;
};

struct RichText {
  std::vector<RichCharacter> characters;
  std::vector<std::string> links;
};

/// Turns marked-up text into characters, reusing `result`'s storage. The tags, in any letter case
/// and with or without quotes around their values:
///
///     <b> <i> <u> <s>                           bold, italic, underlined, struck through
///     <color=red> <color=#f80> <#ff880080>      a name, or 3, 4, 6 or 8 hexadecimal digits
///     <alpha=#5A>                               opacity, until the next colour or alpha tag
///     <size=24> <size=+2> <size=80%> <size=2em> all but the first relative to the style's size
///     <mspace=12> <mspace=0.6em>                every character in a cell of that width
///     <align=center>                            left, center or right, for lines that start in it
///     <link=name>                               found again by `TextBlock::LinkAt`
///     <noparse>                                 no tags up to the next </noparse>
///     <br>                                      a line break
///
/// A tag holds until it is closed or the text ends, and tags may overlap. A closing tag with
/// nothing to close is dropped. Anything else between angle brackets is ordinary text.
void ParseRichText(std::string_view text, const TextStyle& style, RichText& result);

}  // namespace engine
