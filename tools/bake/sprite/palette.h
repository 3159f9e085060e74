#pragma once

#include <map>

#include "bake/source.h"
#include "bake/sprite/canvas.h"

namespace bake {

/// What a shape is filled with.
struct Paint {
  enum class Kind { Flat, Shaded, Shift, Erase };

  Kind kind = Kind::Flat;
  Pixel pixel;    ///< For `Shaded`, the ramp's base tone.
  int shift = 0;  ///< Tones, for `Shift`.
};

/// The named ramps and colours.
class Palette {
 public:
  /// Takes a "ramp" or "colour" statement.
  void Define(const Line& line);

  const Ramp& FindRamp(const Line& line, std::string_view name) const;
  Paint ReadPaint(const Line& line, std::string_view text) const;

 private:
  std::map<std::string, Ramp, std::less<>> ramps;
  std::map<std::string, Colour, std::less<>> colours;
};

}  // namespace bake
