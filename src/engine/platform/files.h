#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

/// The whole file, as bytes. Throws std::filesystem::filesystem_error.
std::string ReadFile(const std::filesystem::path& path);

/// Replaces the file in one step, so that a crash or a full disk leaves the old one whole. Its folder must
/// exist. Throws std::filesystem::filesystem_error.
void WriteFile(const std::filesystem::path& path, std::string_view bytes);

/// A new, empty folder that is removed with all it holds when this goes.
class TemporaryFolder {
 public:
  TemporaryFolder();
  ~TemporaryFolder();
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;

  const std::filesystem::path& Path() const { return path; }

 private:
  std::filesystem::path path;
};

}  // namespace engine
