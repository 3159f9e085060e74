#include "bake/sprite/sprites.h"

#include <fmt/format.h>
#include <stb_rect_pack.h>

#include <algorithm>
#include <glm/common.hpp>
#include <memory>

#include "bake/sprite/image.h"
#include "bake/sprite/library.h"

namespace bake {
namespace {

using glm::ivec2;

constexpr int kPageSide = 2048;
/// Texels round each sprite that repeat its edge, so that no filter reaches a neighbour.
constexpr int kPadding = 2;

struct Slot {
  const Recipe* recipe;
  ivec2 corner;
};

/// One image file and the sprites on it.
struct Page {
  ivec2 size{0};
  int padding = 0;
  std::vector<Slot> slots;
};

/// Fills one page, and leaves in `recipes` those that found no room on it.
Page PackPage(std::vector<const Recipe*>& recipes) {
  std::vector<stbrp_rect> rects;
  for (const Recipe* recipe : recipes) {
    const ivec2 cell = recipe->TexelSize() + 2 * kPadding;
    const int width = cell.x * static_cast<int>(1 + recipe->layers.size());
    if (width > kPageSide) throw Error(recipe->place, "too wide for an atlas with its layers");
    rects.push_back({.w = width, .h = cell.y});
  }
  std::vector<stbrp_node> nodes(kPageSide);
  stbrp_context packer;
  stbrp_init_target(&packer, kPageSide, kPageSide, nodes.data(), kPageSide);
  stbrp_pack_rects(&packer, rects.data(), static_cast<int>(rects.size()));

  Page page{.padding = kPadding};
  std::vector<const Recipe*> left;
  for (size_t i = 0; i < rects.size(); ++i) {
    const stbrp_rect& rect = rects[i];
    if (!rect.was_packed) {
      left.push_back(recipes[i]);
      continue;
    }
    page.size = glm::max(page.size, ivec2(rect.x + rect.w, rect.y + rect.h));
    ivec2 corner = ivec2(rect.x, rect.y) + kPadding;
    page.slots.push_back({recipes[i], corner});
    for (const Recipe* layer : recipes[i]->layers) {
      corner.x += layer->TexelSize().x + 2 * kPadding;
      page.slots.push_back({layer, corner});
    }
  }
  recipes = std::move(left);
  return page;
}

Image DrawPage(const Page& page, Library& library) {
  Image image(page.size);
  for (const Slot& slot : page.slots) {
    const Image sprite(library.Picture(*slot.recipe));
    for (int y = -page.padding; y < sprite.size.y + page.padding; ++y) {
      for (int x = -page.padding; x < sprite.size.x + page.padding; ++x) {
        image[slot.corner + ivec2(x, y)] = sprite[glm::clamp(ivec2(x, y), ivec2(0), sprite.size - 1)];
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

void AddPage(const Page& page, const std::string& texture, const std::shared_ptr<Library>& library,
             Products& products) {
  const Recipe& first = *page.slots[0].recipe;
  const std::string file = FileName(texture) + ".png";
  // What repeats covers whole walls, which would shimmer from afar without mipmaps.
  products.AddResource(
      texture, first.place,
      fmt::format(R"({{"$type": "Texture", "file": {}, "filter": "{}", "wrap": "{}", "mipmaps": {}}})",
                  Quote(file), first.smooth ? "Bilinear" : "Point", first.wraps ? "Repeat" : "Clamp",
                  first.wraps));
  uint64_t hash = 0;
  for (const Slot& slot : page.slots) {
    hash =
        Hash(fmt::format("{} {} {}", library->Fingerprint(*slot.recipe), slot.corner.x, slot.corner.y), hash);
    // A texture that takes a whole path leaves none for its sprite.
    const std::string sprite = ResourcePath("Sprites", slot.recipe->name);
    if (sprite != texture) products.AddResource(sprite, slot.recipe->place, SpriteDefinition(slot, texture));
  }
  products.AddFile(file, hash, [page, library] { return DrawPage(page, *library).EncodePng(); });
}

}  // namespace

void BakeSprites(const std::vector<SourceFile>& sources, const std::vector<SourceFile>& base,
                 const std::string& title, Products& products) {
  const auto library = std::make_shared<Library>();
  for (const SourceFile& source : base) library->Add(source);
  std::vector<const Recipe*> recipes;
  for (const SourceFile& source : sources) {
    for (const Recipe* recipe : library->Add(source)) recipes.push_back(recipe);
  }

  std::vector<const Recipe*> crisp, smooth;
  for (const Recipe* recipe : recipes) {
    if (recipe->kind == Recipe::Kind::Sprite) (recipe->smooth ? smooth : crisp).push_back(recipe);
    if (recipe->kind == Recipe::Kind::Texture) {
      AddPage({recipe->TexelSize(), 0, {{recipe, ivec2(0)}}}, ResourcePath("Textures", recipe->name), library,
              products);
    }
  }
  for (int number = 1; !crisp.empty(); ++number) {
    AddPage(PackPage(crisp), fmt::format("Textures/Atlas/{}-crisp-{}", title, number), library, products);
  }
  for (int number = 1; !smooth.empty(); ++number) {
    AddPage(PackPage(smooth), fmt::format("Textures/Atlas/{}-smooth-{}", title, number), library, products);
  }
}

std::vector<SourceFile> ReadSpriteFiles(const std::filesystem::path& folder) {
  std::vector<SourceFile> sources = ReadFolder(folder);
  std::erase_if(sources, [](const SourceFile& source) { return !source.path.ends_with(".sprites"); });
  return sources;
}

}  // namespace bake
