/*
 * Turns a string into the positions of its lit pixels, using a small font written out as pictures
 * in text. SetText walks the string byte by byte, looks each one up in the glyph table and decodes
 * the rows it finds into pixel coordinates, measured from the top left of the lettering. The
 * running width serves both as the pen position for the next glyph and as the final width.
 */
#include "bake/sprite/pixel_font.h"

#include <algorithm>
#include <cctype>

namespace bake {
namespace {

// The character, then its rows from the top, each after a blank.
constexpr std::string_view kGlyphs[] = {"A .#. #.# ### #.# #.#",
                                        "B ##. #.# ##. #.# ##.",
                                        "C .## #.. #.. #.. .##",
                                        "D ##. #.# #.# #.# ##.",
                                        "E ### #.. ##. #.. ###",
                                        "F ### #.. ##. #.. #..",
                                        "G .## #.. #.# #.# .##",
                                        "H #.# #.# ### #.# #.#",
                                        "I ### .#. .#. .#. ###",
                                        "J ..# ..# ..# #.# .#.",
                                        "K #.# #.# ##. #.# #.#",
                                        "L #.. #.. #.. #.. ###",
                                        "M #...# ##.## #.#.# #...# #...#",
                                        "N #..# ##.# #.## #..# #..#",
                                        "O .#. #.# #.# #.# .#.",
                                        "P ##. #.# ##. #.. #..",
                                        "Q .#. #.# #.# ##. .##",
                                        "R ##. #.# ##. #.# #.#",
                                        "S .## #.. .#. ..# ##.",
                                        "T ### .#. .#. .#. .#.",
                                        "U #.# #.# #.# #.# ###",
                                        "V #.# #.# #.# #.# .#.",
                                        "W #...# #...# #.#.# ##.## #...#",
                                        "X #.# #.# .#. #.# #.#",
                                        "Y #.# #.# .#. .#. .#.",
                                        "Z ### ..# .#. #.. ###",
                                        "0 ### #.# #.# #.# ###",
                                        "1 .#. ##. .#. .#. ###",
                                        "2 ### ..# ### #.. ###",
                                        "3 ### ..# .## ..# ###",
                                        "4 #.# #.# ### ..# ..#",
                                        "5 ### #.. ### ..# ###",
                                        "6 ### #.. ### #.# ###",
                                        "7 ### ..# .#. .#. .#.",
                                        "8 ### #.# ### #.# ###",
                                        "9 ### #.# ### ..# ###",
                                        "- ... ... ### ... ...",
                                        "+ ... .#. ### .#. ...",
                                        "/ ..# ..# .#. #.. #..",
                                        "? ##. ..# .#. ... .#.",
                                        "% #.# ..# .#. #.. #.#",
                                        "_ ... ... ... ... ###",
                                        ". . . . . #",
                                        ": . # . # .",
                                        "! # # # . #"};
// A byte without a glyph, a space included, moves the pen by 3 and lights nothing, so a UTF-8
// character of two bytes leaves a gap of 6.
constexpr int kBlankAdvance = 3;

}  // namespace

Lettering SetText(std::string_view text) {
  Lettering lettering;
  // The bytes are read as unsigned because std::toupper is undefined for negative values other
  // than EOF, which a plain char may hold.
  for (const unsigned char character : text) {
    const auto glyph = std::find_if(std::begin(kGlyphs), std::end(kGlyphs), [&](std::string_view rows) {
      return rows[0] == std::toupper(character);
    });
    if (glyph == std::end(kGlyphs)) {
      lettering.width += kBlankAdvance;
      continue;
    }
    // Drops the character and the blank after it, so that index 0 is the top left pixel.
    const std::string_view rows = glyph->substr(2);
    // The first row's length plus its blank is the stride from row to row, so all rows of a glyph
    // must be equally long. The same number is the advance: "A" has rows of 3 and advances 4,
    // while "." has rows of 1 and advances 2.
    const int advance = static_cast<int>(rows.find(' ')) + 1;
    for (int i = 0; i < std::ssize(rows); ++i) {
      // The blank between rows falls in the last column and is never lit, which makes the gap
      // between letters. In "A", index 4 is column 4 % 4 = 0 of row 4 / 4 = 1.
      if (rows[i] == '#') lettering.pixels.emplace_back(lettering.width + i % advance, i / advance);
    }
    // The gap after the last letter counts too: "A" alone is 4 wide, though its pixels end at
    // column 2.
    lettering.width += advance;
  }
  return lettering;
}

}  // namespace bake
