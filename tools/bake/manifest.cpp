#include "bake/manifest.h"

#include <fmt/format.h>

#include <charconv>

namespace bake {
namespace {

// One record a line: its kind, a number, a name and a source file, separated by tabs.
constexpr std::string_view kFileName = ".baked";

}  // namespace

Manifest LoadManifest(const std::filesystem::path& output) {
  if (!std::filesystem::exists(output / kFileName)) return {};
  const std::string text = ReadFile(output / kFileName);
  Manifest manifest;
  StepRecord* step = nullptr;
  for (const std::string_view line : Split(text, '\n')) {
    if (line.empty()) continue;
    const auto fields = Split(line, '\t');
    if (fields.size() != 4) return {};
    uint64_t number = 0;
    std::from_chars(fields[1].data(), fields[1].data() + fields[1].size(), number);
    const std::string name(fields[2]);
    if (fields[0] == "step") {
      step = &manifest[name];
      step->key = number;
    } else if (step && fields[0] == "file") {
      step->files[name] = number;
    } else if (step && fields[0] == "resource") {
      step->resources.emplace_back(name, Place{std::string(fields[3]), static_cast<int>(number)});
    } else {
      return {};
    }
  }
  return manifest;
}

void SaveManifest(const std::filesystem::path& output, const Manifest& manifest) {
  std::string text;
  for (const auto& [name, step] : manifest) {
    text += fmt::format("step\t{}\t{}\t\n", step.key, name);
    for (const auto& [path, hash] : step.files) text += fmt::format("file\t{}\t{}\t\n", hash, path);
    for (const auto& [path, place] : step.resources) {
      text += fmt::format("resource\t{}\t{}\t{}\n", place.line, path, place.file);
    }
  }
  WriteFile(output / kFileName, text);
}

}  // namespace bake
