#include "engine/platform/files.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>

#include "engine/base/service.h"
#include "engine/platform/descriptor.h"

namespace engine {
namespace {

[[noreturn]] void Fail(const char* what, const std::filesystem::path& path) {
  const std::error_code code(errno, std::generic_category());
  throw std::filesystem::filesystem_error(what, path, code);
}

/// Null unless a test has asked for faults.
WriteFaults* Faults() {
  WriteFaults* faults = FindService<WriteFaults>();
  return faults && faults->bytesLeft ? faults : nullptr;
}

bool ReadOnly() {
  const WriteFaults* faults = FindService<WriteFaults>();
  return faults && faults->readOnly;
}

bool WriteAll(int descriptor, std::string_view bytes) {
  while (!bytes.empty()) {
    size_t size = bytes.size();
    if (WriteFaults* faults = Faults()) size = std::min(size, *faults->bytesLeft);
    if (size == 0) {
      errno = ENOSPC;
      return false;
    }
    const ssize_t written = write(descriptor, bytes.data(), size);
    if (written < 0 && errno != EINTR) return false;
    if (written <= 0) continue;
    bytes.remove_prefix(written);
    if (WriteFaults* faults = Faults()) *faults->bytesLeft -= written;
  }
  return true;
}

void DieIfKilled(const std::filesystem::path& path) {
  if (const WriteFaults* faults = Faults(); faults && faults->killed && *faults->bytesLeft == 0)
    throw KilledWhileWriting("killed while writing " + path.string());
}

}  // namespace

std::string ReadFile(const std::filesystem::path& path) {
  const Descriptor file(open(path.c_str(), O_RDONLY | O_CLOEXEC));
  std::string bytes;
  if (!file || !file.AppendTo(bytes)) Fail("cannot read", path);
  return bytes;
}

void WriteFile(const std::filesystem::path& path, std::string_view bytes) {
  // Not derived from the file's name, which may be as long as a name can be.
  static std::atomic<unsigned> serial = 0;
  const auto draft = path.parent_path() / fmt::format(".{}-{}.tmp", getpid(), serial++);

  if (ReadOnly()) {
    errno = EROFS;
    Fail("cannot write", path);
  }
  const Descriptor file(open(draft.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
  if (!file) Fail("cannot write", path);
  const bool written = WriteAll(file.Get(), bytes);
  DieIfKilled(path);
  if (written && fdatasync(file.Get()) == 0 && rename(draft.c_str(), path.c_str()) == 0) return;

  const int failure = errno;
  unlink(draft.c_str());
  errno = failure;
  Fail("cannot write", path);
}

TemporaryFolder::TemporaryFolder() {
  std::string pattern = std::filesystem::temp_directory_path() / "ragmire-XXXXXX";
  if (!mkdtemp(pattern.data())) Fail("cannot create", pattern);
  path = pattern;
}

TemporaryFolder::~TemporaryFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path, ignored);
}

}  // namespace engine
