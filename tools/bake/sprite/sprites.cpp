#include "bake/sprite/sprites.h"

#include <fmt/format.h>
#include <stb_rect_pack.h>

#include <algorithm>
#include <glm/common.hpp>
#include <memory>
#include <set>

#include "bake/sprite/image.h"
#include "bake/sprite/library.h"

namespace bake {
namespace {

using glm::ivec2;

constexpr int kPageSide = 4096;
/// Texels round each sprite that repeat its edge, so that no filter reaches a neighbour.
constexpr int kPadding = 2;
/// Round each picture of an atlas of repeating textures: that much of it again, wrapped round, and corners
/// on multiples of it. So each mipmap level up to a texel of 32 holds only the picture's own texels, as its
/// own texture's would.
constexpr int kTilePadding = 32;
/// A texture larger than this both ways, such as a map's preview, keeps a picture of its own.
constexpr int kLargestTile = 512;

struct Slot {
  const Recipe* recipe;
  ivec2 corner;
};

/// One image file and the sprites on it.
struct Page {
  ivec2 size{0};
  int padding = 0;
  /// Of repeating textures, with mipmaps.
  bool tiles = false;
  std::vector<Slot> slots;
};

/// Fills one page, and leaves in `recipes` those that found no room on it.
Page PackPage(std::vector<const Recipe*>& recipes, bool tiles) {
  Page page{.padding = tiles ? kTilePadding : kPadding, .tiles = tiles};
  const int padding = page.padding;
  // Tiles are packed in cells of their padding, which keeps their corners on its multiples.
  const int cell = tiles ? kTilePadding : 1, side = kPageSide / cell;
  std::vector<stbrp_rect> rects;
  for (const Recipe* recipe : recipes) {
    const ivec2 size = recipe->TexelSize() + 2 * padding;
    const int width = size.x * static_cast<int>(1 + recipe->layers.size());
    if (width > kPageSide) throw Error(recipe->place, "too wide for an atlas with its layers");
    rects.push_back({.w = (width + cell - 1) / cell, .h = (size.y + cell - 1) / cell});
  }
  std::vector<stbrp_node> nodes(side);
  stbrp_context packer;
  stbrp_init_target(&packer, side, side, nodes.data(), side);
  stbrp_pack_rects(&packer, rects.data(), static_cast<int>(rects.size()));

  std::vector<const Recipe*> left;
  for (size_t i = 0; i < rects.size(); ++i) {
    const stbrp_rect& rect = rects[i];
    if (!rect.was_packed) {
      left.push_back(recipes[i]);
      continue;
    }
    page.size = glm::max(page.size, ivec2(rect.x + rect.w, rect.y + rect.h) * cell);
    ivec2 corner = ivec2(rect.x, rect.y) * cell + padding;
    page.slots.push_back({recipes[i], corner});
    for (const Recipe* layer : recipes[i]->layers) {
      corner.x += layer->TexelSize().x + 2 * padding;
      page.slots.push_back({layer, corner});
    }
  }
  recipes = std::move(left);
  return page;
}

Image DrawPage(const Page& page, Library& library) {
  Image image(page.size);
  const int padding = page.padding;
  for (const Slot& slot : page.slots) {
    const Image sprite(library.Picture(*slot.recipe));
    const bool wraps = page.tiles && slot.recipe->wraps;
    for (int y = -padding; y < sprite.size.y + padding; ++y) {
      for (int x = -padding; x < sprite.size.x + padding; ++x) {
        const ivec2 from = wraps ? (ivec2(x, y) % sprite.size + sprite.size) % sprite.size
                                 : glm::clamp(ivec2(x, y), ivec2(0), sprite.size - 1);
        image[slot.corner + ivec2(x, y)] = sprite[from];
      }
    }
  }
  return image;
}

std::string ResourcePath(std::string_view folder, const std::string& name) {
  return name.starts_with('/') ? name.substr(1) : fmt::format("{}/{}", folder, name);
}

std::string SpriteDefinition(const Slot& slot, const std::string& texture) {
  const Recipe& recipe = *slot.recipe;
  const ivec2 size = recipe.TexelSize();
  const glm::vec2 pivot = recipe.pivot / recipe.size;
  const glm::vec4 border = recipe.border * recipe.scale;
  // The engine measures a pivot from the bottom left, as it does the world.
  return fmt::format(R"({{"$type": "Sprite", "texture": {}, "rect": [{}, {}, {}, {}], "pivot": [{}, {}], )"
                     R"("pixelsPerUnit": {}, "border": [{}, {}, {}, {}]}})",
                     Quote(texture), slot.corner.x, slot.corner.y, size.x, size.y, pivot.x, 1 - pivot.y,
                     recipe.pixelsPerUnit * recipe.scale, border[0], border[1], border[2], border[3]);
}

uint64_t PageHash(const Page& page, Library& library) {
  uint64_t hash = page.tiles;
  for (const Slot& slot : page.slots) {
    hash = Hash(fmt::format("{} {} {} {}", library.Fingerprint(*slot.recipe), slot.corner.x, slot.corner.y,
                            slot.recipe->wraps),
                hash);
  }
  return hash;
}

/// A repeating image of its own, as "Textures/NAME". With `sprite`, also a sprite of all of it.
void AddTexture(const Recipe& recipe, bool sprite, const std::shared_ptr<Library>& library,
                Products& products) {
  const std::string texture = ResourcePath("Textures", recipe.name), file = FileName(texture) + ".png";
  // What repeats covers whole walls, which would shimmer from afar without mipmaps.
  products.AddResource(
      texture, recipe.place,
      fmt::format(R"({{"$type": "Texture", "file": {}, "filter": "{}", "wrap": "{}", "mipmaps": {}}})",
                  Quote(file), recipe.smooth ? "Bilinear" : "Point", recipe.wraps ? "Repeat" : "Clamp",
                  recipe.wraps));
  const Page page{recipe.TexelSize(), 0, false, {{&recipe, ivec2(0)}}};
  if (sprite)
    products.AddResource(ResourcePath("Sprites", recipe.name), recipe.place,
                         SpriteDefinition(page.slots[0], texture));
  products.AddFile(file, PageHash(page, *library),
                   [page, library] { return DrawPage(page, *library).EncodePng(); });
}

// One picture holds pixel art and smooth sprites alike: a second texture shows it with the other filter.
void AddPage(const Page& page, const std::string& texture, const std::shared_ptr<Library>& library,
             Products& products) {
  const std::string file = FileName(texture) + ".png", smooth = texture + "-smooth";
  const Recipe& first = *page.slots[0].recipe;
  // Nothing reads the pixels of the map's surfaces, which need not be kept beside those on the card.
  products.AddResource(
      texture, first.place,
      fmt::format(R"({{"$type": "Texture", "file": {}, "filter": "Point", "mipmaps": {}, "readable": {}}})",
                  Quote(file), page.tiles, !page.tiles));
  bool anySmooth = false;
  for (const Slot& slot : page.slots) {
    anySmooth |= slot.recipe->smooth;
    products.AddResource(ResourcePath("Sprites", slot.recipe->name), slot.recipe->place,
                         SpriteDefinition(slot, slot.recipe->smooth ? smooth : texture));
  }
  if (anySmooth) {
    products.AddResource(
        smooth, first.place,
        fmt::format(R"({{"$type": "Texture", "picture": {}, "filter": "Bilinear"}})", Quote(texture)));
  }
  products.AddFile(file, PageHash(page, *library),
                   [page, library] { return DrawPage(page, *library).EncodePng(); });
}

}  // namespace

void BakeSprites(const std::vector<SourceFile>& sources, const std::vector<SourceFile>& base,
                 const std::string& title, Products& products) {
  const auto library = std::make_shared<Library>();
  for (const SourceFile& source : base) library->Add(source);
  std::vector<const Recipe*> recipes;
  std::set<const Recipe*> ofItems;
  for (const SourceFile& source : sources) {
    for (const Recipe* recipe : library->Add(source)) {
      recipes.push_back(recipe);
      if (source.path.starts_with("items/")) ofItems.insert(recipe);
    }
  }

  std::vector<const Recipe*> sprites, tiles;
  for (const Recipe* recipe : recipes) {
    if (recipe->kind == Recipe::Kind::Sprite) sprites.push_back(recipe);
    if (recipe->kind != Recipe::Kind::Texture) continue;
    // Its sprite goes into an atlas of textures, where it joins the draw calls of the map's other strips; the
    // texture stays for what repeats it by texture coordinates, such as a wire.
    const ivec2 size = recipe->TexelSize();
    const bool hasSprite = ResourcePath("Sprites", recipe->name) != ResourcePath("Textures", recipe->name);
    // An item's pictures are read back, for its outline and the particles of its spawning, and so stay out of
    // the pages of map surfaces, which let go of their pixels (AddPage).
    const bool tiled =
        hasSprite && !ofItems.contains(recipe) && (size.x <= kLargestTile || size.y <= kLargestTile);
    AddTexture(*recipe, hasSprite && !tiled, library, products);
    if (tiled) tiles.push_back(recipe);
  }
  for (int number = 1; !sprites.empty(); ++number) {
    AddPage(PackPage(sprites, false), fmt::format("Textures/Atlas/{}-{}", title, number), library, products);
  }
  for (int number = 1; !tiles.empty(); ++number) {
    AddPage(PackPage(tiles, true), fmt::format("Textures/Atlas/{}-tiles-{}", title, number), library,
            products);
  }
}

std::vector<SourceFile> ReadSpriteFiles(const std::filesystem::path& folder) {
  std::vector<SourceFile> sources = ReadFolder(folder);
  std::erase_if(sources, [](const SourceFile& source) { return !source.path.ends_with(".sprites"); });
  return sources;
}

}  // namespace bake
