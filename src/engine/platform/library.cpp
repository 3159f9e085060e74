#include "engine/platform/library.h"

#include <dlfcn.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {
namespace {

constexpr std::string_view kElfMagic =
    "\x7f"
    "ELF";

void WriteAll(const Descriptor& file, std::string_view bytes, std::string_view name) {
  while (!bytes.empty()) {
    const ssize_t written = write(file.Get(), bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) throw LibraryError(fmt::format("Cannot load {}: {}", name, std::strerror(errno)));
    bytes.remove_prefix(static_cast<size_t>(written));
  }
}

}  // namespace

std::shared_ptr<NativeLibrary> NativeLibrary::Load(std::string_view bytes, std::string_view name) {
  // The loader's own message for these ("invalid ELF header") says less than this.
  if (!bytes.starts_with(kElfMagic)) throw LibraryError(fmt::format("{} is no shared library", name));

  Descriptor file(memfd_create(std::string(name).c_str(), MFD_CLOEXEC));
  if (!file) throw LibraryError(fmt::format("Cannot load {}: {}", name, std::strerror(errno)));
  WriteAll(file, bytes, name);

  const std::string path = fmt::format("/proc/self/fd/{}", file.Get());
  dlerror();
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* reason = dlerror();
    throw LibraryError(fmt::format("Cannot load {}: {}", name, reason ? reason : "unknown failure"));
  }
  return std::shared_ptr<NativeLibrary>(new NativeLibrary(std::string(name), path, std::move(file), handle));
}

void* NativeLibrary::Find(const char* symbol) const {
  // A handle's look-up also reaches the libraries this one needs, such as the C library: keep only its own.
  void* found = dlsym(handle, symbol);
  Dl_info info{};
  if (!found || !dladdr(found, &info) || !info.dli_fname || path != info.dli_fname) return nullptr;
  return found;
}

bool NativeLibrary::Contains(const void* address) const {
  Dl_info info{};
  return address && dladdr(address, &info) && info.dli_fname && path == info.dli_fname;
}

}  // namespace engine
