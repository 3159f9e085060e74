/*
 * Runs a recipe's statements in order on an empty canvas, so later ones lie over, or blend with,
 * earlier ones. Stamped sprites and typed grids both become a `Stamp`, which `Lay` recolours,
 * poses and composes texel by texel; other shapes go to `PaintShape`. Asking the library for
 * another sprite's picture may lead back into `Draw`, so stamps must not form a loop. Positions
 * are in drawing pixels until `Lay` applies the recipe's scale.
 */
#include "bake/sprite/drawing.h"

#include <fmt/format.h>

#include <algorithm>
#include <glm/common.hpp>
#include <glm/matrix.hpp>
#include <span>

#include "bake/sprite/brush.h"
#include "bake/sprite/options.h"
#include "bake/sprite/placement.h"

namespace bake {
namespace {

using glm::ivec2;
using glm::vec2;

constexpr std::string_view kPictureOptions = "flip angle scale swap tone alpha blend repeat around mirror";

bool IsGridRow(const Line& line) { return line.Word(0).starts_with('|'); }

/// A picture to be laid into another.
struct Stamp {
  const Canvas& picture;
  float scale;  ///< Texels to a pixel of its drawing.
  vec2 pivot;
  vec2 corner;  ///< Where its top left corner goes, before it is turned and scaled.
};

Canvas Recoloured(Canvas picture, const Line& line, const Palette& palette) {
  std::map<const Ramp*, const Ramp*> swaps;
  if (const auto option = line.Option("swap")) {
    for (const std::string_view pair : Split(*option, ',')) {
      const auto names = Split(pair, ':');
      if (names.size() != 2) line.Fail("\"swap\" takes pairs such as red:teal");
      // Keyed by the ramp's address, which is also what pixels remember. Pixels without a ramp are
      // therefore never swapped.
      swaps[&palette.FindRamp(line, names[0])] = &palette.FindRamp(line, names[1]);
    }
  }
  const int tones = static_cast<int>(line.Option("tone", 0));
  for (Pixel& pixel : picture.pixels) {
    if (const auto swap = swaps.find(pixel.ramp); swap != swaps.end()) {
      const float alpha = pixel.colour.a;
      // The tone carries over: tone 3 of red becomes tone 3 of teal. `FromRamp` brings the ramp's
      // own alpha, so the pixel's is restored after it.
      pixel = Pixel::FromRamp(*swap->second, pixel.tone);
      pixel.colour.a = alpha;
    }
    pixel = pixel.Shifted(tones);
  }
  return picture;
}

/// The picture's colour at one texel of the target, as the mean of `samples` squared points.
Pixel Sample(const Canvas& picture, const Placement& toPicture, ivec2 texel, int samples) {
  const auto at = [&](int x, int y) {
    const ivec2 source(
        glm::floor(toPicture(vec2(texel) + (vec2(x, y) + 0.5f) / static_cast<float>(samples))));
    // Points outside the picture count as empty, which softens its edge: with 3 of 9 points on
    // opaque texels, alpha is 1/3.
    return picture.Contains(source) ? picture[source] : Pixel{};
  };
  // A single point returns the whole pixel, so its ramp and tone survive; a mean has neither.
  if (samples == 1) return at(0, 0);
  Colour sum(0);
  for (int i = 0; i < samples * samples; ++i) sum += Premultiplied(at(i % samples, i / samples).colour);
  return {Straight(sum / static_cast<float>(samples * samples))};
}

Placement ReadPose(const Line& line, const Stamp& stamp) {
  const auto scale = ReadNumbers(line, "scale", 1, 2);
  // One number stretches both ways, as front and back are then the same.
  const vec2 stretch = scale.empty() ? vec2(1) : vec2(scale.front(), scale.back());
  if (stretch.x <= 0 || stretch.y <= 0) line.Fail("\"scale\" must be above zero");
  // The position in the list doubles as bits: x is 1, y is 2, xy is 3.
  const int flip = ReadChoice(line, "flip", "none x y xy");
  // Whatever the statement positions stays put: the pivot for "place", otherwise the rectangle.
  const bool byPivot = line.Word(0) == "place";
  const vec2 middle = vec2(stamp.picture.size) / stamp.scale / 2.f;
  const Placement sized =
      Placement::Scaled({flip & 1 ? -1 : 1, flip & 2 ? -1 : 1}, byPivot ? stamp.pivot : middle)
          .Then(Placement::Scaled(stretch, byPivot ? stamp.pivot : vec2(0)));
  // The order matters: texels become drawing pixels, then come flip and stretch, the turn, and the
  // move. The turn is about the place the pivot has reached by then. For a stamp 10 wide with its
  // pivot at x = 2, a flip takes it to 8 and a scale of 2 to 16.
  return Placement::Scaled(vec2(1 / stamp.scale))
      .Then(sized)
      .Then(Placement::Turned(line.Option("angle", 0), sized(stamp.pivot)))
      .Then(Placement::Moved(stamp.corner));
}

void Lay(const Stamp& stamp, const Line& line, const Recipe& recipe, const Palette& palette, Canvas& canvas) {
  const Canvas picture = Recoloured(stamp.picture, line, palette);
  const float alpha = line.Option("alpha", 1);
  const Blend blend = ReadBlend(line);
  for (const Placement& copy : ReadCopies(line, ReadPose(line, stamp), recipe.size)) {
    const Placement toTexels = copy.Then(Placement::Scaled(vec2(recipe.scale)));
    // Goes from target to picture, so that an enlarged picture leaves no gaps.
    const Placement toPicture = toTexels.Inverse();
    // True for pictures at their own texel size, flipped or not. They take one sample even in a
    // smooth recipe, which keeps them crisp and on their ramps.
    const bool texelForTexel =
        glm::abs(toTexels.linear[0]) == vec2(1, 0) && glm::abs(toTexels.linear[1]) == vec2(0, 1);
    const int samples = recipe.smooth && !texelForTexel ? 3 : 1;
    const Area area = toTexels.Covered(vec2(0), vec2(picture.size), {ivec2(0), canvas.size});
    for (int y = area.min.y; y < area.max.y; ++y) {
      for (int x = area.min.x; x < area.max.x; ++x) {
        Compose(canvas[{x, y}], Sample(picture, toPicture, {x, y}, samples), alpha, blend);
      }
    }
  }
}

Canvas ReadGrid(const Line& line, std::span<const Line> rows, const Palette& palette) {
  line.ExpectArguments(3, 3);
  if (rows.empty()) line.Fail("a grid needs rows that start with \"|\"");
  const Ramp& ramp = palette.FindRamp(line, line.Word(1));
  // The first row sets the width, less its leading bar: "|01.2" is 4 wide.
  Canvas grid(ivec2(rows[0].Word(0).size() - 1, rows.size()));
  for (int y = 0; y < grid.size.y; ++y) {
    const std::string_view row = std::string_view(rows[y].Word(0)).substr(1);
    rows[y].ExpectArguments(0, 0);
    if (std::ssize(row) != grid.size.x) rows[y].Fail("the rows of a grid must be equally long");
    for (int x = 0; x < grid.size.x; ++x) {
      // An option named by the character comes first, so it can also give a digit or "." another
      // meaning. Only the paint's pixel is used; "none" leaves the cell empty.
      if (const auto paint = line.Option(row.substr(x, 1))) {
        grid[{x, y}] = palette.ReadPaint(line, *paint).pixel;
      } else if (row[x] >= '0' && row[x] < '0' + kToneCount) {
        grid[{x, y}] = Pixel::FromRamp(ramp, row[x] - '0');
      } else if (row[x] != '.') {
        rows[y].Fail(fmt::format("the grid gives no paint for \"{}\"", row[x]));
      }
    }
  }
  return grid;
}

}  // namespace

bool IsStamp(const Line& line) { return line.Word(0) == "stamp" || line.Word(0) == "place"; }

Canvas Draw(const Recipe& recipe, Library& library) {
  Canvas canvas(recipe.TexelSize());
  const Palette& palette = library.Colours();
  // Drawn before the layer itself. The reference stays good while further pictures are added to
  // the library's map.
  const Canvas* silhouette = recipe.skin ? &library.Picture(*recipe.skin) : nullptr;
  for (auto next = recipe.statements.begin(); next != recipe.statements.end();) {
    const Line& line = *next++;
    if (IsStamp(line)) {
      line.ExpectArguments(3, 3);
      line.ExpectOptions(kPictureOptions);
      const Recipe& other = library.Stamped(line);
      // "place" puts the pivot at the given point: at 20,10 with a pivot of 4,6 the corner is
      // 16,4. "stamp" gives the corner directly.
      const vec2 corner = ReadPair(line, 2) - (line.Word(0) == "place" ? other.pivot : vec2(0));
      Lay({library.Picture(other), other.scale, other.pivot, corner}, line, recipe, palette, canvas);
    } else if (line.Word(0) == "grid") {
      const std::span rows(next, std::find_if_not(next, recipe.statements.end(), IsGridRow));
      // The rows belong to the grid and must not be run as statements.
      next += std::ssize(rows);
      const Canvas grid = ReadGrid(line, rows, palette);
      Lay({grid, 1, vec2(grid.size) / 2.f, ReadPair(line, 2)}, line, recipe, palette, canvas);
    } else if (line.Word(0) == "blur") {
      line.ExpectArguments(1, 1);
      line.ExpectOptions("");
      // Softens only what has been drawn so far; later statements stay sharp.
      canvas.Blur(line.Number(1) * recipe.scale, recipe.wraps);
    } else {
      PaintShape(line, recipe, palette, silhouette, canvas);
    }
  }
  if (silhouette) {
    // Stamps, grids and blurs are not held back by the silhouette, so what spilled over is cleared
    // here. The indices match because a layer copies its skin's size and scale.
    for (size_t i = 0; i < canvas.pixels.size(); ++i) {
      if (silhouette->pixels[i].colour.a <= 0) canvas.pixels[i] = {};
    }
  }
  return canvas;
}

}  // namespace bake
