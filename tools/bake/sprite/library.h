#pragma once

#include <map>

#include "bake/sprite/palette.h"

namespace bake {

/// One picture, as its source describes it.
struct Recipe {
  enum class Kind { Sprite, Texture, Part, Layer };

  Kind kind = Kind::Sprite;
  std::string name;
  Place place;
  glm::vec2 size{0};    ///< In the pixels of the drawing, like the pivot and the border.
  glm::vec2 pivot{0};   ///< From the top left.
  glm::vec4 border{0};  ///< Left, bottom, right, top.
  float scale = 1;      ///< Texels to a pixel of the drawing.
  float pixelsPerUnit = 35;
  bool smooth = false;
  bool wraps = false;
  const Recipe* skin = nullptr;  ///< For a layer, the sprite that it lies within.
  std::vector<const Recipe*> layers;
  std::vector<Line> statements;
  uint64_t textHash = 0;

  glm::ivec2 TexelSize() const { return glm::ivec2(size * scale + 0.5f); }
};

/// All ramps and recipes of a content folder. Pictures are drawn when first asked for.
class Library {
 public:
  /// Returns the recipes that the file holds, in order.
  std::vector<const Recipe*> Add(const SourceFile& source);

  const Palette& Colours() const { return palette; }
  /// The recipe that a "stamp" or "place" statement names.
  const Recipe& Stamped(const Line& line) const;
  const Canvas& Picture(const Recipe& recipe);
  /// Changes whenever the picture may, and is found without drawing it.
  uint64_t Fingerprint(const Recipe& recipe, int depth = 0);

 private:
  Recipe& Register(Recipe recipe);

  Palette palette;
  uint64_t paletteHash = 0;
  std::map<std::string, Recipe> recipes;
  std::map<const Recipe*, uint64_t> fingerprints;
  std::map<const Recipe*, Canvas> pictures;
};

}  // namespace bake
