#include <fmt/format.h>

#include <algorithm>

#include "bake/bake.h"
#include "bake/sound/sound_sheet.h"
#include "bake/source.h"
#include "bake/sprite/contact_sheet.h"

namespace {

constexpr std::string_view kUsage =
    "usage: ragmire-bake CONTENT OUTPUT [--base CONTENT]\n"
    "       ragmire-bake --sheet FOLDER-OR-FILE PICTURE.png [--zoom N] [--base CONTENT] [--sprite NAME]\n"
    "       ragmire-bake --sound-sheet FILE.sounds PICTURE.png\n";

/// Removes "name value" from the arguments and returns the value.
std::optional<std::string> TakeOption(std::vector<std::string>& arguments, std::string_view name) {
  const auto found = std::find(arguments.begin(), arguments.end(), name);
  if (arguments.end() - found < 2) return std::nullopt;
  std::string value = found[1];
  arguments.erase(found, found + 2);
  return value;
}

}  // namespace

int main(int argc, char** argv) try {
  std::vector<std::string> arguments(argv + 1, argv + argc);
  if (const auto recipes = TakeOption(arguments, "--sound-sheet"); recipes && arguments.size() == 1) {
    const bake::SourceFile source{.label = *recipes, .text = bake::ReadFile(*recipes)};
    bake::WriteFile(arguments[0], bake::sound::DrawSoundSheet(bake::sound::Synthesise(source)));
    return 0;
  }
  const auto base = TakeOption(arguments, "--base");
  const auto sheet = TakeOption(arguments, "--sheet");
  const auto zoom = TakeOption(arguments, "--zoom");
  const auto sprite = TakeOption(arguments, "--sprite");
  if (arguments.size() != (sheet ? 1 : 2) || arguments[0].starts_with("--")) {
    fmt::print(stderr, kUsage);
    return 2;
  }
  if (sheet) {
    const int times = std::atoi(zoom.value_or(sprite ? "1" : "4").c_str());
    const std::string from = base.value_or("content");
    const bake::Image picture =
        sprite ? bake::DrawSprite(*sheet, from, *sprite, times) : bake::DrawContactSheet(*sheet, from, times);
    bake::WriteFile(arguments[0], picture.EncodePng());
    return 0;
  }
  const bake::Report report = bake::Bake({.content = arguments[0],
                                          .output = arguments[1],
                                          .base = base.value_or(""),
                                          .version = bake::Hash(bake::ReadFile("/proc/self/exe"))});
  for (const std::string& error : report.errors) fmt::print(stderr, "{}\n", error);
  return report.errors.empty() ? 0 : 1;
} catch (const std::exception& error) {
  fmt::print(stderr, "{}\n", error.what());
  return 1;
}
