/*
 * Lays out one text lazily, in two stages. Shape parses the text into characters and gives each a
 * glyph and an advance at full size; LayOut then picks a scale, breaks lines and places the
 * characters in the box, y down. The setters only clear flags: new text or style undoes both
 * stages, a new box only the second. The public queries first run the stages they need.
 */
#include "engine/render/text/text_block.h"

#include <algorithm>

#include "engine/render/text/font.h"
#include "engine/render/text/utf8.h"

namespace engine {
namespace {

/// A text still fits a box made to its measure after that has been through some rounding.
constexpr float kTolerance = 1.0005f;
// Each step halves the range: from a smallest scale of 0.5 the search ends with a range of 0.5 /
// 128, about 0.004.
constexpr int kFittingSteps = 7;
constexpr float kTabWidth = 4;  // spaces
constexpr char32_t kNoBreakSpace = 0xA0;
constexpr char32_t kZeroWidthSpace = 0x200B;

bool IsSpace(char32_t code) {
  return code == kZeroWidthSpace || (code != kNoBreakSpace && utf8::IsWhiteSpace(code));
}

bool HasNoWidth(char32_t code) {
  return (code < ' ' && code != '\t') || (code >= 0x7F && code < 0xA0) ||
         (code >= 0x200B && code <= 0x200F) || (code >= 0xFE00 && code <= 0xFE0F) || code == 0xFEFF;
}

/// Scripts written without spaces, and their punctuation.
bool IsIdeographic(char32_t code) {
  return (code >= 0x2E80 && code <= 0x9FFF) || (code >= 0xF900 && code <= 0xFAFF) ||
         (code >= 0xFF00 && code <= 0xFFEF) || (code >= 0x20000 && code <= 0x3FFFF);
}

bool MayBreakBetween(char32_t before, char32_t after) {
  constexpr std::u32string_view kNeverStartsLine = U"，。、；：？！）》」』】”’…·,.;:?!)]%";
  constexpr std::u32string_view kNeverEndsLine = U"（《「『【“‘([";
  if (IsSpace(before)) return true;
  // Digits come before 'A', so "-5" and "1/2" stay whole while "and/or" may break.
  if (before == '-' || before == '/') return after >= 'A';
  return (IsIdeographic(before) || IsIdeographic(after)) &&
         kNeverStartsLine.find(after) == std::u32string_view::npos &&
         kNeverEndsLine.find(before) == std::u32string_view::npos;
}

}  // namespace

Bounds PlacedCharacter::Cell() const {
  return {pen - Vec2(0, font::kAscent * size), pen + Vec2(advance, font::kDescent * size)};
}

bool TextBlock::SetText(std::string_view value) {
  if (text == value) return false;
  text = value;
  shaped = laidOut = false;
  return true;
}

bool TextBlock::SetStyle(const TextStyle& value) {
  if (style == value) return false;
  style = value;
  shaped = laidOut = false;
  return true;
}

void TextBlock::SetBox(Vec2 size) {
  if (box == size) return;
  box = size;
  laidOut = false;
}

std::string TextBlock::PlainText() {
  Shape();
  std::u32string codes;
  for (const RichCharacter& character : rich.characters) codes += character.code;
  return utf8::Encode(codes);
}

float TextBlock::PreferredWidth() {
  Shape();
  return preferredWidth;
}

float TextBlock::PreferredHeight(float width) {
  Shape();
  if (!measured || measured->x != width) measured = Vec2(width, Height(BreakLines(width)));
  return measured->y;
}

std::span<const PlacedCharacter> TextBlock::Characters() {
  LayOut();
  return placed;
}

Bounds TextBlock::Extent() {
  LayOut();
  return extent;
}

std::optional<std::string_view> TextBlock::LinkAt(Vec2 point) {
  for (const PlacedCharacter& character : Characters()) {
    if (character.source->link >= 0 && character.Cell().Contains(point)) {
      return rich.links[character.source->link];
    }
  }
  return {};
}

uint32_t TextBlock::Revision() {
  LayOut();
  return revision;
}

void TextBlock::Shape() {
  if (shaped) return;
  shaped = true;
  measured.reset();
  ParseRichText(text, style, rich);

  shapes.clear();
  const font::Glyph* previous = nullptr;
  for (const RichCharacter& character : rich.characters) {
    if (HasNoWidth(character.code)) {
      // Even a character without width gets an entry, as `shapes` and `rich.characters` share
      // their indices.
      shapes.push_back({nullptr, 0});
      previous = nullptr;
      continue;
    }
    const bool tab = character.code == '\t';
    const font::Glyph& glyph =
        font::FindGlyph(tab ? ' ' : character.code, character.weight, character.italic);
    const bool proportional = character.cellWidth <= 0;
    // The pair's kerning belongs to the character before, whose entry is still the last one.
    if (previous && proportional) shapes.back().advance += font::Kerning(*previous, glyph) * character.size;
    const float advance =
        proportional ? (glyph.advance + style.letterSpacing) * character.size : character.cellWidth;
    shapes.push_back(
        {utf8::IsWhiteSpace(character.code) ? nullptr : &glyph, tab ? advance * kTabWidth : advance});
    previous = proportional ? &glyph : nullptr;
  }

  preferredWidth = 0;
  for (const Line& line : BreakLines(kInfinity)) preferredWidth = std::max(preferredWidth, line.width);
}

std::span<const TextBlock::Line> TextBlock::BreakLines(float width) const {
  // Shared by all blocks: a span returned from here holds only until the next call, so a caller
  // must be done with its lines before anything breaks lines again.
  static std::vector<Line> lines;
  lines.clear();
  // Without wrapping, or at a width of 0 or less, only line feeds end a line.
  const float limit = style.wrap && width > 0 ? width * kTolerance : kInfinity;
  for (size_t begin = 0; begin < shapes.size(); begin = lines.back().end)
    lines.push_back(NextLine(begin, limit));
  return lines;
}

// Takes characters from `begin` until one goes past `width`, then goes back to the last place for
// a break. With "ab cd", 10 to a character and a width of 35, the break before c is noted with a
// line width of 20; c reaches 40, and the line returned is "ab" and its space.
TextBlock::Line TextBlock::NextLine(size_t begin, float width) const {
  Line line{begin, begin, 0, 0, false};
  std::optional<Line> upToLastBreak;
  float pen = 0;
  while (line.end < shapes.size()) {
    const RichCharacter& character = rich.characters[line.end];
    pen += shapes[line.end].advance;
    // White space may hang over the edge, and a line takes at least one character.
    if (!IsSpace(character.code)) {
      if (line.width > 0) {
        if (MayBreakBetween(rich.characters[line.end - 1].code, character.code)) upToLastBreak = line;
        if (pen > width) {
          // Reaches the caller only when no break was found, as the copy was made before.
          line.splitsWord = true;
          return upToLastBreak.value_or(line);
        }
      }
      line.width = pen;
    }
    const bool lineFeed = character.code == '\n';
    // A line feed counts towards the height only on an empty line, which would have none
    // otherwise.
    if (!lineFeed || line.end == begin) line.size = std::max(line.size, character.size);
    ++line.end;
    if (lineFeed) break;
  }
  return line;
}

float TextBlock::BaselineDistance(const Line& above, const Line& below) const {
  return (above.size * font::kDescent + below.size * font::kAscent) * style.lineSpacing;
}

float TextBlock::Height(std::span<const Line> lines) const {
  if (lines.empty()) return 0;
  float height = lines.front().size * font::kAscent + lines.back().size * font::kDescent;
  for (size_t i = 1; i < lines.size(); ++i) height += BaselineDistance(lines[i - 1], lines[i]);
  return height;
}

bool TextBlock::Fits(Vec2 room) const {
  const auto lines = BreakLines(room.x);
  // Breaking inside a word counts as not fitting, so text shrinks before that happens.
  return Height(lines) <= room.y * kTolerance &&
         std::none_of(lines.begin(), lines.end(),
                      [&](const Line& line) { return line.splitsWord || line.width > room.x * kTolerance; });
}

float TextBlock::FittingScale() const {
  if (style.minFontSize <= 0 || style.minFontSize >= style.fontSize || Fits(box)) return 1;
  float small = style.minFontSize / style.fontSize;
  float large = 1;
  for (int step = 0; step < kFittingSteps; ++step) {
    // Shrinking the text is the same as enlarging the box. `small` has passed the test or is the
    // minimum, which is returned even if it does not fit.
    const float middle = (small + large) / 2;
    (Fits(box / middle) ? small : large) = middle;
  }
  return small;
}

void TextBlock::LayOut() {
  if (laidOut) return;
  Shape();
  laidOut = true;
  ++revision;
  placed.clear();
  extent = {};

  // Shrunken text is set at its full size in a box that is larger by as much, and then scaled.
  const float scale = FittingScale();
  const Vec2 room = box / scale;
  // FittingScale breaks lines too, so this must come after it.
  auto lines = BreakLines(room.x);
  if (lines.empty()) return;

  const size_t lineCount = lines.size();
  float height = Height(lines);
  if (style.overflow == TextOverflow::Ellipsis) {
    for (; lines.size() > 1 && height > room.y * kTolerance; lines = lines.first(lines.size() - 1)) {
      const Line& above = lines[lines.size() - 2];
      // The line above becomes the last, so its descent replaces the dropped line's. With sizes 20
      // and 10 and a spacing of 1 this takes off 14.5 - 2.4 = 12.1, from 36.3 to 24.2.
      height -= BaselineDistance(above, lines.back()) + (lines.back().size - above.size) * font::kDescent;
    }
  }

  float baseline = (room.y - height) * LeadingShare(style.verticalAlign) + lines.front().size * font::kAscent;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) baseline += BaselineDistance(lines[i - 1], lines[i]);
    PlaceLine(lines[i], baseline, room.x, scale, i + 1 == lines.size() && lines.size() < lineCount);
  }
  extent = placed.front().Cell();
  for (const PlacedCharacter& character : placed) extent.Encapsulate(character.Cell());
}

void TextBlock::PlaceLine(Line line, float baseline, float room, float scale, bool continues) {
  const RichCharacter& first = rich.characters[line.begin];
  const RichCharacter* beforeEllipsis = nullptr;
  Shaped ellipsis{};
  if (continues || (style.overflow == TextOverflow::Ellipsis && line.width > room * kTolerance)) {
    ellipsis.glyph = &font::FindGlyph(U'…', first.weight, first.italic);
    ellipsis.advance = ellipsis.glyph->advance * line.size;
    beforeEllipsis = &first;
    // Starts again with the ellipsis alone and adds characters while both fit. The end moves only
    // at a visible character: with a room of 45 and 10 for each character and the ellipsis, "ab
    // cd" becomes "ab…", as the space fits but c does not.
    const size_t end = std::exchange(line.end, line.begin);
    line.width = ellipsis.advance;
    float pen = ellipsis.advance;
    for (size_t i = line.begin; i < end && (pen += shapes[i].advance) <= room; ++i) {
      if (!shapes[i].glyph) continue;
      beforeEllipsis = &rich.characters[i];
      line.end = i + 1;
      line.width = pen;
    }
  }

  // The alignment at the line's first character holds for the whole line.
  float x = (room - line.width) * LeadingShare(first.align);
  const auto place = [&](const RichCharacter& character, const Shaped& shape) {
    placed.push_back(
        {&character, shape.glyph, Vec2(x, baseline) * scale, shape.advance * scale, character.size * scale});
    x += shape.advance;
  };
  for (size_t i = line.begin; i < line.end; ++i) place(rich.characters[i], shapes[i]);
  // The ellipsis borrows the character before it, and with it its colour and link; the pointer
  // lasts until the text is parsed again.
  if (beforeEllipsis) place(*beforeEllipsis, ellipsis);
}

}  // namespace engine
