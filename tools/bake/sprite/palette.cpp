/*
 * Holds named ramps and single colours and turns the text of a paint into a `Paint`. `Define` must
 * have seen a name before it can be looked up, and pixels made here point into `ramps`, so the
 * palette must outlive them.
 */
#include "bake/sprite/palette.h"

#include <fmt/format.h>

#include <charconv>

namespace bake {
namespace {

Colour ReadColour(const Line& line, std::string_view hex) {
  if (hex.starts_with('#')) hex.remove_prefix(1);
  uint32_t bits = 0;
  const char* end = std::from_chars(hex.data(), hex.data() + hex.size(), bits, 16).ptr;
  // Parsing stops at the first character that is not a hex digit, so stopping early means bad
  // text.
  if (end != hex.data() + hex.size() || (hex.size() != 6 && hex.size() != 8)) {
    line.Fail(fmt::format("\"{}\" is not a colour rrggbb or rrggbbaa", hex));
  }
  // Six digits get full alpha: ff8000 becomes ff8000ff.
  if (hex.size() == 6) bits = bits << 8 | 0xff;
  return Colour(bits >> 24, bits >> 16 & 0xff, bits >> 8 & 0xff, bits & 0xff) / 255.f;
}

}  // namespace

void Palette::Define(const Line& line) {
  const std::string& name = line.Word(1);
  // Ramps and colours share one set of names, because a paint gives only the name.
  if (ramps.contains(name) || colours.contains(name))
    line.Fail(fmt::format("\"{}\" is already defined", name));
  line.ExpectOptions("");
  if (line.Word(0) == "colour") {
    line.ExpectArguments(2, 2);
    colours[name] = ReadColour(line, line.Word(2));
    return;
  }
  line.ExpectArguments(1 + kToneCount, 1 + kToneCount);
  for (int tone = 0; tone < kToneCount; ++tone) ramps[name][tone] = ReadColour(line, line.Word(2 + tone));
}

const Ramp& Palette::FindRamp(const Line& line, std::string_view name) const {
  const auto found = ramps.find(name);
  if (found == ramps.end()) line.Fail(fmt::format("unknown ramp \"{}\"", name));
  return found->second;
}

Paint Palette::ReadPaint(const Line& line, std::string_view text) const {
  const auto readTone = [&](std::string_view digit) {
    if (digit.size() != 1 || digit[0] < '0' || digit[0] >= '0' + kToneCount)
      line.Fail("tones run from 0 to 4");
    return digit[0] - '0';
  };
  if (text == "none") return {Paint::Kind::Erase};
  if (text.starts_with('#')) return {Paint::Kind::Flat, {ReadColour(line, text)}};
  if (text.starts_with('+')) return {Paint::Kind::Shift, {}, readTone(text.substr(1))};
  if (text.starts_with('-')) return {Paint::Kind::Shift, {}, -readTone(text.substr(1))};
  if (const auto named = colours.find(text); named != colours.end())
    return {Paint::Kind::Flat, {named->second}};

  const size_t dot = text.find('.');
  const Ramp& ramp = FindRamp(line, text.substr(0, dot));
  // A bare ramp name such as "red" is shaded from base tone 2, while "red.4" is flat in tone 4.
  // Named colours were tried with the whole text above, so they take no tone.
  if (dot == std::string_view::npos) return {Paint::Kind::Shaded, Pixel::FromRamp(ramp, kBaseTone)};
  return {Paint::Kind::Flat, Pixel::FromRamp(ramp, readTone(text.substr(dot + 1)))};
}

}  // namespace bake
