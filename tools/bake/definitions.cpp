#include "bake/definitions.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace bake {
namespace {

using nlohmann::json;

Place PlaceAt(const SourceFile& source, size_t offset) {
  const std::string_view before = std::string_view(source.text).substr(0, offset);
  return {source.label, 1 + static_cast<int>(std::count(before.begin(), before.end(), '\n'))};
}

/// The parser does not tell where a key stood, so this looks for the quoted key before a colon.
size_t FindKey(std::string_view text, const std::string& key) {
  const size_t offset = text.find(Quote(key) + ':');
  return offset == std::string_view::npos ? 0 : offset;
}

}  // namespace

void CopyFile(const SourceFile& source, Products& products) {
  products.AddFile(std::filesystem::path(source.path).filename(), source.text);
}

void CopyDefinitions(const SourceFile& source, Products& products) {
  const auto noteResource = [&](int depth, json::parse_event_t event, json& parsed) {
    if (depth == 1 && event == json::parse_event_t::key) {
      const auto path = parsed.get<std::string>();
      products.AddResource(path, PlaceAt(source, FindKey(source.text, path)));
    }
    return true;
  };
  try {
    if (!json::parse(source.text, noteResource, true, /*ignore_comments=*/true).is_object()) {
      throw Error({source.label}, "expected an object that maps resource paths to definitions");
    }
  } catch (const json::parse_error& error) {
    const std::string_view message = error.what();
    throw Error(PlaceAt(source, error.byte - 1), message.substr(message.find(": ") + 2));
  } catch (const json::exception& error) {
    throw Error({source.label}, error.what());
  }
  CopyFile(source, products);
}

}  // namespace bake
