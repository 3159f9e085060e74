#pragma once

#include <map>

#include "bake/source.h"

namespace bake {

/// What a step made when it last ran.
struct StepRecord {
  uint64_t key = 0;                       ///< The hash of its inputs; 0 after a failure.
  std::map<std::string, uint64_t> files;  ///< Hashes by path within the output folder.
  std::vector<std::pair<std::string, Place>> resources;
};

/// The bake's memory between runs, by step name.
using Manifest = std::map<std::string, StepRecord>;

/// A missing or damaged manifest is an empty one.
Manifest LoadManifest(const std::filesystem::path& output);
void SaveManifest(const std::filesystem::path& output, const Manifest& manifest);

}  // namespace bake
