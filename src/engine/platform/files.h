#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

/// The whole file, as bytes. Throws std::filesystem::filesystem_error.
std::string ReadFile(const std::filesystem::path& path);

/// Replaces the file in one step, so that a crash or a full disk leaves the old one whole. Its folder must
/// exist. Throws std::filesystem::filesystem_error.
void WriteFile(const std::filesystem::path& path, std::string_view bytes);

/// For tests: `WriteFile` fails once this many more bytes have gone to disk, as on a full disk, or as if the
/// program had been killed there. Set it through `Service<WriteFaults>()`.
struct WriteFaults {
  std::optional<size_t> bytesLeft;
  /// Then nothing is tidied up or renamed after the last byte, and `KilledWhileWriting` is thrown.
  bool killed = false;
  /// Then no file can be made at all, as in a read-only folder, whatever `bytesLeft` holds.
  bool readOnly = false;
};

class KilledWhileWriting : public std::runtime_error {
 public:
  using runtime_error::runtime_error;
};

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
