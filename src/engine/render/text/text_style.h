#pragma once

#include <cstdint>

namespace engine {

enum class FontWeight : uint8_t { Regular, Medium, SemiBold, Bold };
enum class TextAlign : uint8_t { Left, Center, Right };
enum class TextVerticalAlign : uint8_t { Top, Middle, Bottom };
/// What becomes of text that does not fit its box.
enum class TextOverflow : uint8_t { Spill, Ellipsis };

/// The share of the spare room that goes before the text.
constexpr float LeadingShare(TextAlign align) { return static_cast<float>(align) / 2; }
constexpr float LeadingShare(TextVerticalAlign align) { return static_cast<float>(align) / 2; }

/// How a text looks before its tags have had their say. Lengths are in the local units of the
/// object that shows it.
struct TextStyle {
  /// The height of the em square. A line is 1.21 times as high.
  float fontSize = 16;
  /// When above 0, the text shrinks as far as this size to fit its box.
  float minFontSize = 0;
  FontWeight weight = FontWeight::Regular;
  bool italic = false;
  bool underline = false;
  TextAlign align = TextAlign::Left;
  TextVerticalAlign verticalAlign = TextVerticalAlign::Top;
  bool wrap = true;
  TextOverflow overflow = TextOverflow::Spill;
  /// Whether tags are obeyed (see rich_text.h) or shown as they stand.
  bool richText = true;
  /// A factor on the distance between baselines.
  float lineSpacing = 1;
  /// Added after each character, in ems.
  float letterSpacing = 0;

  bool operator==(const TextStyle&) const = default;
};

}  // namespace engine
