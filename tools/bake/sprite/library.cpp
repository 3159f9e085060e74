/*
 * Collects recipes and colours from source files, then draws and fingerprints recipes on demand.
 * `Add` sorts lines into palette entries, headings and statements, hashing their raw text on the
 * way. `Picture` asks for a fingerprint before calling `Draw`, which may ask for further pictures.
 * Both results are cached and never dropped, so all files must be added before the first picture
 * or fingerprint is requested.
 */
#include "bake/sprite/library.h"

#include <fmt/format.h>

#include "bake/sprite/drawing.h"
#include "bake/sprite/options.h"

namespace bake {
namespace {

constexpr float kMaxTexels = 2040;
constexpr int kMaxStampDepth = 16;

Recipe ReadHeading(const Line& line) {
  const std::string& command = line.Word(0);
  const bool isTexture = command == "texture";
  line.ExpectArguments(3, 3);
  line.ExpectOptions(isTexture ? "pivot border scale ppu smooth wrap" : "pivot border scale ppu smooth");

  Recipe recipe{.name = line.Word(1), .place = line.Where(), .size = {line.Integer(2), line.Integer(3)}};
  if (isTexture) recipe.kind = Recipe::Kind::Texture;
  if (command == "part") recipe.kind = Recipe::Kind::Part;
  recipe.scale = ReadPositive(line, "scale", recipe.scale);
  // The limit is on texels, not drawing pixels: a side of 100 passes at scale 20 but not at 21.
  for (const float side : {recipe.size.x * recipe.scale, recipe.size.y * recipe.scale}) {
    if (side < 1 || side > kMaxTexels) line.Fail(fmt::format("a side must be 1 to {} texels", kMaxTexels));
  }
  recipe.pixelsPerUnit = ReadPositive(line, "ppu", recipe.pixelsPerUnit);
  recipe.smooth = line.Option("smooth", command == "vector") != 0;
  // "repeat" comes first and so is the default for textures; other kinds never wrap.
  recipe.wraps = isTexture && ReadChoice(line, "wrap", "repeat clamp") == 0;
  const auto pivot = ReadNumbers(line, "pivot", 2, 2);
  recipe.pivot = pivot.empty() ? recipe.size / 2.f : glm::vec2(pivot[0], pivot[1]);
  if (const auto border = ReadNumbers(line, "border", 4, 4); !border.empty()) {
    recipe.border = {border[0], border[1], border[2], border[3]};
  }
  return recipe;
}

Recipe ReadLayer(const Line& line, const Recipe* skin) {
  if (!skin || skin->kind != Recipe::Kind::Sprite) line.Fail("a layer needs a sprite above it");
  line.ExpectArguments(1, 1);
  line.ExpectOptions("");
  // Takes over size, scale, pivot and the rest, so layer and skin match texel for texel. The
  // skin's statements and layers were copied too and are cleared below.
  Recipe layer = *skin;
  layer.kind = Recipe::Kind::Layer;
  layer.name += "." + line.Word(1);
  layer.place = line.Where();
  layer.skin = skin;
  layer.layers.clear();
  layer.statements.clear();
  return layer;
}

}  // namespace

std::vector<const Recipe*> Library::Add(const SourceFile& source) {
  const auto rawLines = Split(source.text, '\n');
  std::vector<const Recipe*> added;
  Recipe* sprite = nullptr;
  Recipe* current = nullptr;
  for (Line& line : ReadLines(source)) {
    const std::string& command = line.Word(0);
    // A view into the source text, so it can still be hashed after the line has been moved away.
    // Line numbers start at 1.
    const std::string_view raw = rawLines[line.Where().line - 1];
    if (command == "ramp" || command == "colour") {
      palette.Define(line);
      // The palette has one hash for all entries, so changing any ramp or colour changes every
      // fingerprint.
      paletteHash = Hash(raw, paletteHash);
      continue;
    }
    if (command == "sprite" || command == "vector" || command == "texture" || command == "part") {
      added.push_back(current = sprite = &Register(ReadHeading(line)));
    } else if (command == "layer") {
      // `sprite` stays at the heading, so several layers in a row all belong to the same sprite
      // rather than to each other.
      added.push_back(current = &Register(ReadLayer(line, sprite)));
      sprite->layers.push_back(current);
    } else if (current) {
      current->statements.push_back(std::move(line));
    } else {
      line.Fail("start a sprite before drawing");
    }
    current->textHash = Hash(raw, current->textHash);
  }
  return added;
}

Recipe& Library::Register(Recipe recipe) {
  // A map keeps its entries in place as it grows. Skins, layers and both caches rely on that, as
  // they hold recipe addresses.
  const auto [entry, isNew] = recipes.try_emplace(recipe.name, recipe);
  if (!isNew) {
    throw Error(recipe.place,
                fmt::format("\"{}\" is already defined at {}", recipe.name, entry->second.place.Text()));
  }
  return entry->second;
}

const Recipe& Library::Stamped(const Line& line) const {
  const auto found = recipes.find(line.Word(1));
  if (found == recipes.end()) line.Fail(fmt::format("unknown sprite \"{}\"", line.Word(1)));
  return found->second;
}

const Canvas& Library::Picture(const Recipe& recipe) {
  if (const auto found = pictures.find(&recipe); found != pictures.end()) return found->second;
  // `Draw` and `Picture` call each other, so a loop of stamps would otherwise never end.
  Fingerprint(recipe);  // Refuses a sprite that stamps itself.
  return pictures.emplace(&recipe, Draw(recipe, *this)).first->second;
}

uint64_t Library::Fingerprint(const Recipe& recipe, int depth) {
  if (const auto found = fingerprints.find(&recipe); found != fingerprints.end()) return found->second;
  uint64_t hash = recipe.textHash ^ paletteHash;
  const auto include = [&](const Recipe& other) {
    // Takes in the fingerprints of the skin and of stamped sprites, so a change deep down reaches
    // every picture built on it.
    hash = Hash(std::to_string(Fingerprint(other, depth + 1)), hash);
  };
  if (recipe.skin) include(*recipe.skin);
  for (const Line& line : recipe.statements) {
    if (!IsStamp(line)) continue;
    // A loop never reaches the cache below, so its depth grows until this stops it.
    if (depth > kMaxStampDepth) line.Fail(fmt::format("\"{}\" is stamped into itself", line.Word(1)));
    include(Stamped(line));
  }
  return fingerprints[&recipe] = hash;
}

}  // namespace bake
