#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace bake {

struct Options {
  std::filesystem::path content;
  std::filesystem::path output;
  /// Optional: another content folder, whose ramps and sprites may be drawn with.
  std::filesystem::path base;
  /// Identifies the program that bakes. What another version made is made again.
  uint64_t version = 0;
};

struct Report {
  std::vector<std::string> errors;
  int filesWritten = 0;
};

/// Brings the output folder up to date with the content. Of what is already there, only files that an
/// earlier bake made are ever removed.
Report Bake(const Options& options);

}  // namespace bake
