#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/reflect/json.h"

namespace engine {

/// What a content file says of one resource.
struct Definition {
  const Json& json;
  std::string path;
  std::string file;    // below its data folder, which is also its place in the content
  std::string folder;  // where that file is now

  std::string Place() const { return file + ": " + path; }
};

/// Null when there is none.
const Definition* FindDefinition(std::string_view path);

std::vector<std::string> ResourcePathsStartingWith(std::string_view prefix);

/// A resource without a path, from a definition that stands in place of one.
std::shared_ptr<Resource> MakeResource(const Json& json, const TypeInfo& expected, const JsonSource& source);

}  // namespace engine
