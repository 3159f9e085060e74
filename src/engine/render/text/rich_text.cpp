/*
 * Reads marked-up text once from front to back and emits characters stamped with the style then in
 * force. Parser keeps that style in `pen`; most tags change a field of it through the Nesting
 * bound to that field, which remembers the replaced value for the closing tag. Obey sorts out the
 * tags and reports false for what is none, and Parse then shows the '<' as text and goes on behind
 * it.
 */
#include "engine/render/text/rich_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <optional>

#include "engine/render/text/utf8.h"

namespace engine {
namespace {

// In bytes, with both brackets. It also bounds the search that each '<' starts.
constexpr size_t kMaxTagLength = 256;
constexpr float kMaxSizeFactor = 32;

/// Lighter than the pure hues, which cannot be read on a dark panel.
constexpr std::pair<std::string_view, std::string_view> kNamedColors[] = {
    {"black", "#000000"},  {"white", "#ffffff"}, {"grey", "#8d97a8"},   {"gray", "#8d97a8"},
    {"red", "#ff5a52"},    {"green", "#5fd36b"}, {"blue", "#62aeff"},   {"yellow", "#f7d147"},
    {"orange", "#ff9a3c"}, {"cyan", "#4fdde6"},  {"purple", "#b582ff"}, {"magenta", "#ff62e1"},
};

/// Compares ASCII text with a lower-case word.
bool Is(std::string_view text, std::string_view word) {
  return std::equal(text.begin(), text.end(), word.begin(), word.end(),
                    [](char a, char b) { return (a >= 'A' && a <= 'Z' ? a - 'A' + 'a' : a) == b; });
}

std::optional<TextTint> ParseTint(std::string_view text) {
  for (const auto& [name, hex] : kNamedColors) {
    if (Is(text, name)) text = hex;
  }
  const std::optional<Color> color = text.starts_with('#') ? Color::FromHex(text) : std::nullopt;
  if (!color) return {};
  return TextTint{*color, true};
}

/// "#5A"
std::optional<float> ParseAlpha(std::string_view text) {
  if (text.size() != 3 || text[0] != '#') return {};
  uint8_t value = 0;
  if (std::from_chars(text.data() + 1, text.data() + 3, value, 16).ptr != text.data() + 3) return {};
  return value / 255.0f;
}

// With a font size of 20, "80%" gives 16, "+2" gives 22, "-50%" gives 10 and "1.5em" gives 30.
std::optional<float> ParseLength(std::string_view text, float fontSize) {
  const bool relative = text.starts_with('+') || text.starts_with('-');
  // from_chars takes a minus sign but not a plus.
  if (text.starts_with('+')) text.remove_prefix(1);
  float value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars also reads "inf" and "nan".
  if (error != std::errc() || !std::isfinite(value)) return {};
  const std::string_view unit(end, text.data() + text.size());
  if (unit == "%") {
    value *= fontSize / 100;
  } else if (Is(unit, "em")) {
    value *= fontSize;
  } else if (!unit.empty() && !Is(unit, "px")) {
    return {};
  }
  return std::max(0.0f, std::min(relative ? fontSize + value : value, fontSize * kMaxSizeFactor));
}

std::optional<TextAlign> ParseAlign(std::string_view text) {
  if (Is(text, "left")) return TextAlign::Left;
  if (Is(text, "center")) return TextAlign::Center;
  if (Is(text, "right")) return TextAlign::Right;
  return {};
}

/// The values that nested tags of one kind have replaced. Beyond its depth the outermost are forgotten.
template <class T>
class Nesting {
 public:
  explicit Nesting(T& current) : current(current), base(current) {}

  /// Returns whether the tag was well formed.
  bool Apply(bool closing, const std::optional<T>& value) {
    if (closing) {
      // An extra closing tag falls back to the value from before the first tag.
      current = depth > 0 ? outer[--depth] : base;
    } else if (value) {
      // When full, drops the oldest value to make room at the end. With ten tags open, eight
      // closings lead back to the second tag's value and the ninth straight to the base.
      if (depth == outer.size()) std::shift_left(outer.begin(), outer.begin() + depth--, 1);
      outer[depth++] = std::exchange(current, *value);
    }
    return closing || value;
  }

 private:
  T& current;
  T base;
  std::array<T, 8> outer{};
  size_t depth = 0;
};

class Parser {
 public:
  Parser(const TextStyle& style, RichText& result)
      : style(style),
        result(result),
        pen{.size = style.fontSize,
            .weight = style.weight,
            .align = style.align,
            .italic = style.italic,
            .underline = style.underline} {}

  void Parse(std::string_view text) {
    while (!text.empty()) {
      if (style.richText && text.front() == '<') {
        // Another '<' before the '>' makes the first one plain text, so in "a < b <i>" only the
        // last is a tag.
        const size_t end = text.substr(0, kMaxTagLength).find_first_of("<>", 1);
        if (end != text.npos && text[end] == '>' && Obey(text.substr(1, end - 1))) {
          text.remove_prefix(end + 1);
          continue;
        }
      }
      // Dropping the carriage return turns CR LF into one line break.
      if (const char32_t code = utf8::Pop(text); code != '\r') Emit(code);
    }
  }

 private:
  void Emit(char32_t code) {
    pen.code = code;
    result.characters.push_back(pen);
  }

  /// Returns false when `tag` is not one, and so is to be shown.
  bool Obey(std::string_view tag) {
    if (literal) {
      // Only the closing tag is obeyed here; false for the rest has them shown as written.
      literal = !Is(tag, "/noparse");
      return !literal;
    }
    // Shares the nesting of `color`, so a closing color tag ends it.
    if (tag.starts_with('#')) return tints.Apply(false, ParseTint(tag));
    const bool closing = tag.starts_with('/');
    if (closing) tag.remove_prefix(1);

    const size_t equals = tag.find('=');
    if (equals == tag.npos && ObeySwitch(tag, closing)) return true;
    // A setting needs a value to open and must have none to close: a bare "size" or a "/size=3" is
    // shown as text.
    if ((equals == tag.npos) != closing) return false;
    std::string_view value = closing ? "" : tag.substr(equals + 1);
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
      value = value.substr(1, value.size() - 2);
    return ObeySetting(tag.substr(0, equals), value, closing);
  }

  bool ObeySwitch(std::string_view name, bool closing) {
    if (Is(name, "b")) return weights.Apply(closing, FontWeight::Bold);
    if (Is(name, "i")) return italics.Apply(closing, true);
    if (Is(name, "u")) return underlines.Apply(closing, true);
    if (Is(name, "s")) return strikes.Apply(closing, true);
    if (Is(name, "noparse")) {
      literal = !closing;
      return true;
    }
    if (Is(name, "br") && !closing) {
      Emit('\n');
      return true;
    }
    return false;
  }

  bool ObeySetting(std::string_view name, std::string_view value, bool closing) {
    if (Is(name, "color")) return tints.Apply(closing, ParseTint(value));
    // Sizes are relative to the style and so do not add up when nested, while a cell's em is the
    // size in force at the tag.
    if (Is(name, "size")) return sizes.Apply(closing, ParseLength(value, style.fontSize));
    if (Is(name, "mspace")) return cells.Apply(closing, ParseLength(value, pen.size));
    if (Is(name, "align")) return aligns.Apply(closing, ParseAlign(value));
    if (Is(name, "alpha")) {
      const auto alpha = ParseAlpha(value);
      // Written into the current tint without nesting: a colour tag that follows saves it and
      // brings its own alpha, and closing that tag brings this one back.
      if (alpha) pen.tint.color.a = *alpha;
      return alpha.has_value();
    }
    if (Is(name, "link")) {
      pen.link = closing ? -1 : static_cast<int>(result.links.size());
      if (!closing) result.links.emplace_back(value);
      return true;
    }
    return false;
  }

  const TextStyle& style;
  RichText& result;
  RichCharacter pen;
  bool literal = false;
  // Each binds to a field of `pen` and copies it as the base, so they must stay declared after
  // `pen`.
  Nesting<FontWeight> weights{pen.weight};
  Nesting<bool> italics{pen.italic};
  Nesting<bool> underlines{pen.underline};
  Nesting<bool> strikes{pen.strike};
  Nesting<TextTint> tints{pen.tint};
  Nesting<float> sizes{pen.size};
  Nesting<float> cells{pen.cellWidth};
  Nesting<TextAlign> aligns{pen.align};
};

}  // namespace

void ParseRichText(std::string_view text, const TextStyle& style, RichText& result) {
  result.characters.clear();
  result.links.clear();
  Parser(style, result).Parse(text);
}

}  // namespace engine
