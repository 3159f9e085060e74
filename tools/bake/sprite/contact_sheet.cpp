/*
 * Loads a subject together with the base folder it draws on, then shows the result either as a
 * labelled sheet or as one enlarged sprite. The sheet is made in two passes: the first draws each
 * picture and finds its zoom and corner, the second paints, since the sheet's size is known only
 * after the last cell is placed. Both entry points own their `Library`, which must outlive the
 * pictures borrowed from it.
 */
#include "bake/sprite/contact_sheet.h"

#include <fmt/format.h>

#include <algorithm>
#include <glm/common.hpp>
#include <stdexcept>

#include "bake/sprite/library.h"
#include "bake/sprite/pixel_font.h"
#include "bake/sprite/sprites.h"

namespace bake {
namespace {

namespace fs = std::filesystem;
using glm::ivec2;

constexpr int kSheetWidth = 1500;
constexpr int kLargestPicture = 720;
constexpr int kGap = 14;
constexpr int kLabelZoom = 2;
constexpr int kLabelHeight = (kFontHeight + 3) * kLabelZoom;
const Image::Texel kPaper(30, 34, 42, 255);
const Image::Texel kBackdrop(66, 75, 91, 255);  // Much like the hall's wall.
const Image::Texel kLabelInk(200, 208, 218, 255);

struct Entry {
  // Borrowed from the library, whose map leaves pictures in place as more are added.
  const Canvas& picture;
  Lettering label;
  int zoom;
  ivec2 corner;
};

void PaintBlock(Image& sheet, ivec2 corner, int side, Image::Texel colour) {
  for (int i = 0; i < side * side; ++i) sheet[corner + ivec2(i % side, i / side)] = colour;
}

void PaintEntry(Image& sheet, const Entry& entry) {
  for (const ivec2& pixel : entry.label.pixels)
    PaintBlock(sheet, entry.corner + pixel * kLabelZoom, kLabelZoom, kLabelInk);
  for (int y = 0; y < entry.picture.size.y; ++y) {
    for (int x = 0; x < entry.picture.size.x; ++x) {
      const Colour colour = glm::clamp(entry.picture[{x, y}].colour, 0.f, 1.f);
      // Blends by hand over the backdrop, then forces the result opaque, so the sheet has no
      // holes.
      Image::Texel shown(glm::mix(Colour(kBackdrop), colour * 255.f, colour.a));
      shown.a = 255;
      PaintBlock(sheet, entry.corner + ivec2(0, kLabelHeight) + ivec2(x, y) * entry.zoom, entry.zoom, shown);
    }
  }
}

std::vector<const Recipe*> Load(const fs::path& subject, const fs::path& base, Library& library) {
  const std::vector<SourceFile> shown = fs::is_directory(subject)
                                            ? ReadSpriteFiles(subject)
                                            : std::vector<SourceFile>{{subject, subject, ReadFile(subject)}};
  for (const SourceFile& source : ReadSpriteFiles(base)) {
    const auto same = [&](const SourceFile& other) { return fs::equivalent(source.label, other.label); };
    // A base file that is also shown is left out here, or its names would be defined twice.
    if (std::none_of(shown.begin(), shown.end(), same)) library.Add(source);
  }
  std::vector<const Recipe*> recipes;
  for (const SourceFile& source : shown) {
    for (const Recipe* recipe : library.Add(source)) {
      // Parts stay available for stamping but are not listed; layers are.
      if (recipe->kind != Recipe::Kind::Part) recipes.push_back(recipe);
    }
  }
  return recipes;
}

}  // namespace

Image DrawContactSheet(const fs::path& subject, const fs::path& base, int zoom) {
  Library library;
  std::vector<Entry> entries;
  ivec2 cursor(kGap);
  ivec2 extent(kGap);
  for (const Recipe* recipe : Load(subject, base, library)) {
    const Canvas& picture = library.Picture(*recipe);
    // Whole division gives 0 for a side above 720, which the `max` below raises to 1. Dividing
    // `zoom` by the scale shows drawing pixels equally large: zoom 8 at scale 2 gives 4.
    const int fitting = kLargestPicture / std::max(picture.size.x, picture.size.y);
    Entry entry{picture, SetText(fmt::format("{} {}x{}", recipe->name, recipe->size.x, recipe->size.y)),
                std::max(1, std::min(fitting, static_cast<int>(zoom / recipe->scale)))};
    const ivec2 cell(std::max(picture.size.x * entry.zoom, entry.label.width * kLabelZoom) + kGap,
                     picture.size.y * entry.zoom + kLabelHeight + kGap);
    // A new row starts below the tallest cell so far. A cell wider than the sheet still gets a
    // row, and `extent` widens the image for it.
    if (cursor.x + cell.x > kSheetWidth) cursor = {kGap, extent.y};
    entry.corner = cursor;
    extent = glm::max(extent, cursor + cell);
    cursor.x += cell.x;
    entries.push_back(std::move(entry));
  }
  Image sheet(extent, kPaper);
  for (const Entry& entry : entries) PaintEntry(sheet, entry);
  return sheet;
}

Image DrawSprite(const fs::path& subject, const fs::path& base, std::string_view name, int zoom) {
  Library library;
  for (const Recipe* recipe : Load(subject, base, library)) {
    if (recipe->name != name) continue;
    const Image drawn(library.Picture(*recipe));
    zoom = std::max(zoom, 1);
    Image enlarged(drawn.size * zoom);
    for (int y = 0; y < enlarged.size.y; ++y) {
      // Whole division repeats each texel: at zoom 4, columns 4 to 7 all read column 1.
      for (int x = 0; x < enlarged.size.x; ++x) enlarged[{x, y}] = drawn[ivec2(x, y) / zoom];
    }
    return enlarged;
  }
  throw std::runtime_error(fmt::format("{} has no sprite {}", subject.string(), name));
}

}  // namespace bake
