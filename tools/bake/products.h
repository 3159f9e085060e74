#pragma once

#include <functional>

#include "bake/source.h"

namespace bake {

/// What one step of the bake makes: files, and the asset definitions that tell the engine of them.
/// Files and definitions land in the folder of the step's source, so a "file" field is a bare name.
class Products {
 public:
  struct File {
    std::string name;
    uint64_t hash;
    std::function<std::string()> encode;
  };
  struct Resource {
    std::string path;
    Place place;
    std::string definition;  ///< Empty when one of the files defines it.
  };

  void AddFile(std::string name, std::string bytes);
  /// For a file that is slow to encode: `encode` runs only if `hash` has changed since the last bake.
  void AddFile(std::string name, uint64_t hash, std::function<std::string()> encode);
  /// `definition` is the text of a JSON object. A path that is defined twice fails the bake.
  void AddResource(std::string path, const Place& place, std::string definition = {});

  std::vector<File> files;
  std::vector<Resource> resources;
};

/// `text` as a JSON string, with its quotes.
std::string Quote(std::string_view text);

/// A resource path as the name of one file: "Sounds/Wood hit" gives "Sounds.Wood hit".
std::string FileName(std::string resourcePath);

}  // namespace bake
