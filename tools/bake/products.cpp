#include "bake/products.h"

#include <fmt/format.h>

#include <algorithm>

namespace bake {

void Products::AddFile(std::string name, std::string bytes) {
  const uint64_t hash = Hash(bytes);
  AddFile(std::move(name), hash, [bytes = std::move(bytes)] { return bytes; });
}

void Products::AddFile(std::string name, uint64_t hash, std::function<std::string()> encode) {
  files.push_back({std::move(name), hash, std::move(encode)});
}

void Products::AddResource(std::string path, const Place& place, std::string definition) {
  resources.push_back({std::move(path), place, std::move(definition)});
}

std::string Quote(std::string_view text) {
  std::string quoted = "\"";
  for (const unsigned char c : text) {
    if (c == '"' || c == '\\' || c < ' ') {
      quoted += fmt::format("\\u{:04x}", c);
    } else {
      quoted += static_cast<char>(c);
    }
  }
  return quoted + '"';
}

std::string FileName(std::string resourcePath) {
  std::replace(resourcePath.begin(), resourcePath.end(), '/', '.');
  return resourcePath;
}

}  // namespace bake
